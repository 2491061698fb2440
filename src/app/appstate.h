#pragma once

#include <string>
#include <vector>

namespace kv::app {

// The main window's shared state: the busy and pending flags and the hand-over fields through
// which one screen opens another. It lives as long as the main window; every flag starts clear.
// The set and clear points of each flag belong to the code that owns its meaning (the link
// dispatcher for the pending flags, the screens for their own).
struct AppState {
    // A data job runs: every command and link returns at once, child windows refuse to close.
    bool Busy = false;
    // A real-time download runs: the main menu commands and the main window's close refuse too.
    bool DownloadBusy = false;
    bool FirstRun = false;            // no database was known at start; consumed by the first activation
    bool StartWindowPending = false;  // the start window waits for the next activation
    bool RestartPending = false;      // user data was migrated; lasts until the program ends
    bool Closing = false;             // the close test is asking the data-access guard
    bool DebugMode = false;           // set nowhere; the caption shows it
    // 1 while the dispatcher or a menu command opens or re-activates a window.
    bool WindowOpening = false;
    bool RaceLoading = false;         // the race cache is being loaded; the card draws nothing

    // One pending flag per window kind: a hand-over waits for that window's activation.
    bool PendingUma = false;
    bool PendingSanku = false;
    bool NewRaceLoaded = false;       // race card: the race cache holds a new race
    bool PendingSeiseki = false;
    bool PendingUmanushi = false;
    bool PendingHanshoku = false;
    bool PendingKCData = false;
    bool PendingCData = false;
    bool PendingKData = false;
    bool PendingKettou = false;
    bool CourseKeyGiven = false;      // course analysis
    bool PendingHList = false;
    bool PendingRList = false;
    bool PendingYosou = false;
    bool PendingKonshuu = false;
    bool PendingSenshuu = false;
    bool PendingKCList = false;       // jockey and trainer list, set by its menu command

    bool BakenChanged = false;        // the betting book reloads at its next activation
    bool FavouritesChanged = false;   // the favourites window reloads at its next activation
    bool MemoChanged = false;         // the memo list reloads at its next activation

    int OpenMode = 0;                 // mode for the next window (jockey list: 1 jockeys, 0 trainers)
    int AggregationMode = 0;          // 0 search only, 1 aggregate only, 2 both
    int HelpTopicIndex = 0;

    // Hand-over to the window being opened: the record line (or key), and a list.
    std::string LinkRecord;
    std::vector<std::string> LinkList;

    std::string BakenRaceKey;         // race key handed to the betting book
    std::string ReferenceDate;        // yyyymmdd, today at start; the analyses' reference date
    // Set by callers (never by the dispatcher) to have the next window select or mark rows.
    std::string SelectHorseId;
    bool SelectHorsePending = false;
    bool MarkHorses = false;
    std::string MarkedHorseIds;       // "*" + horse id entries
    std::string SelectRaceDate;       // yyyymmdd the horse window pre-selects
    std::string LinkJockeyCode;       // jockey whose results with the horse are counted
    std::string HorseStatsDate;       // yyyymmdd handed to the horse window

    // The print page's measuring hand-over.
    bool PrintMeasureMode = false;
    int PrintPanelWidth = 0;
    int PrintPanelHeight = 0;

    // Clears every busy, opening and pending flag (the main window's creation does this).
    void ClearFlags();

    // For an activation handler: true (and the flag cleared) when a hand-over waits.
    [[nodiscard]] static bool Take(bool &flag)
    {
        bool was = flag;
        flag = false;
        return was;
    }
};

// Puts Busy back to 0 when it goes out of scope, whatever path the code took.
class BusyGuard {
public:
    explicit BusyGuard(AppState &state) : m_state(state) {}
    ~BusyGuard() { m_state.Busy = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    AppState &m_state;
};

} // namespace kv::app
