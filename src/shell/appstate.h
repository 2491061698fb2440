#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "shell/screenkind.h"

namespace kv::shell {

// What one screen hands to the window it opens. The opener stores one of these in
// AppState::handOver and sets the window kind's pending flag; the window's activation takes it.
namespace handover {

// A record window's record: the line as read from the database (horse, progeny, owner, breeder,
// breeding horse, jockey, trainer, pedigree, race result).
struct Record {
    std::string line;
};

// A key and, for the search lists and the prediction check, the condition lines the caller left
// before opening them (the key is empty then). The course analysis takes its course key here;
// an empty key means its saved conditions.
struct Key {
    std::string key;
    std::vector<std::string> lines;
};

// The weekly lists' meetings: 10-character meeting keys (date, racecourse code), sorted.
struct Meetings {
    std::vector<std::string> keys;
};

// The real-time download's request: the race days as 8-character dates one after another, and
// the race keys whose real-time records are fetched.
struct Realtime {
    std::string dates;
    std::vector<std::string> raceKeys;
};

} // namespace handover

// Nothing (std::monostate) or one of the hand-overs above.
using HandOver = std::variant<std::monostate, handover::Record, handover::Key, handover::Meetings,
                              handover::Realtime>;

// The main window's shared state: the busy flags, one pending flag per screen kind and the one
// hand-over value through which a screen opens another. It lives as long as the main window;
// every flag starts clear. Busy is raised and lowered through BusyGuard only.
struct AppState {
    // A data job runs: every command and link returns at once, child windows refuse to close.
    bool Busy = false;
    // A real-time download runs: the main menu commands and the main window's close refuse too.
    bool DownloadBusy = false;
    bool FirstRun = false;            // no database was known at start; consumed by the first activation
    bool StartWindowPending = false;  // the start window waits for the next activation
    bool RestartPending = false;      // user data was migrated; lasts until the program ends
    bool Closing = false;             // the close test is asking the data-access guard
    bool DebugMode = false;           // KELVARO2_DEBUG=1 at start; the caption shows it
    // Set while the dispatcher or a menu command opens or re-activates a window.
    bool WindowOpening = false;
    bool RaceLoading = false;         // the race cache is being loaded; the card draws nothing

    // ---- Pending flags, one per screen kind ----------------------------------------------------
    // Set by whoever hands something over (or changes what the window shows); the window's
    // activation takes it with TakePending and does its work only when it was set. The race card's
    // flag means "the race cache holds a new race"; the course analysis's "a course key was given";
    // the betting book's, favourites' and memo list's "reload at the next activation".
    void SetPending(ScreenKind kind, bool on = true) { m_pending[index(kind)] = on; }
    [[nodiscard]] bool IsPending(ScreenKind kind) const { return m_pending[index(kind)]; }
    // For an activation handler: true (and the flag cleared) when a hand-over waits.
    [[nodiscard]] bool TakePending(ScreenKind kind) { return std::exchange(m_pending[index(kind)], false); }

    // ---- The hand-over ---------------------------------------------------------------------------
    HandOver handOver;

    // The hand-over when it is a T, else nullptr. The window may keep reading it until the next
    // hand-over replaces it.
    template <class T>
    [[nodiscard]] T *HandOverAs()
    {
        return std::get_if<T>(&handOver);
    }
    template <class T>
    [[nodiscard]] const T *HandOverAs() const
    {
        return std::get_if<T>(&handOver);
    }
    // Moves a T out and leaves nothing handed over; a default T when the hand-over is not a T.
    template <class T>
    [[nodiscard]] T TakeHandOver()
    {
        T value;
        if (T *held = std::get_if<T>(&handOver))
            value = std::move(*held);
        handOver = std::monostate{};
        return value;
    }

    int OpenMode = 0;                 // mode for the next window (jockey list: 1 jockeys, 0 trainers)
    int AggregationMode = 0;          // 0 search only, 1 aggregate only, 2 both
    int HelpTopicIndex = 0;

    std::string ReferenceDate;        // yyyymmdd, today at start; the analyses' reference date
    // The race the card shows, written by its activation and emptied by its "閉じる"; the betting
    // book's activation fills its entry panel from it. It is no hand-over: links from the card
    // to other screens leave it standing.
    std::string BakenRaceKey;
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

    // Clears Busy, the opening flag, every pending flag, the hand-over and the betting book's race
    // (the main window's creation does this).
    void ClearFlags();

    // For a one-shot flag of its own: true (and the flag cleared) when it was set.
    [[nodiscard]] static bool Take(bool &flag) { return std::exchange(flag, false); }

private:
    [[nodiscard]] static std::size_t index(ScreenKind kind) { return static_cast<std::size_t>(kind); }

    std::array<bool, kScreenKindCount> m_pending{};
};

// The one way Busy is raised and lowered. A guard made with Raise sets Busy at once; one made
// with Later leaves it until raise(). Busy is 0 again when the guard goes out of scope, whatever
// path the code took; lower() clears it early (a window that must run free of it).
class BusyGuard {
public:
    enum Start { Raise, Later };

    explicit BusyGuard(AppState &state, Start start = Raise) : m_state(state)
    {
        if (start == Raise)
            raise();
    }
    ~BusyGuard() { m_state.Busy = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

    void raise() { m_state.Busy = true; }
    void lower() { m_state.Busy = false; }

private:
    AppState &m_state;
};

} // namespace kv::shell
