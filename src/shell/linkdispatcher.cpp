#include "shell/linkdispatcher.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "base/messages.h"
#include "base/nodatamessage.h"
#include "race/cardload.h"
#include "race/currentrace.h"
#include "records/field.h"
#include "records/jv_bn.h"
#include "records/jv_br.h"
#include "records/jv_ch.h"
#include "records/jv_hn.h"
#include "records/jv_ks.h"
#include "records/jv_ra.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/jv_ys.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::shell {

using records::Field;

namespace {

// A result window lists at most 28 runners.
constexpr int kMaxResultRunners = 28;

// The hourglass while a race loads: shown on request, the default cursor again on every way out.
class Hourglass {
public:
    explicit Hourglass(const std::function<void(bool)> &cursor) : m_cursor(cursor) {}
    ~Hourglass() { restore(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

    void show()
    {
        if (m_cursor && !m_shown)
            m_cursor(true);
        m_shown = true;
    }
    void restore()
    {
        if (m_cursor && m_shown)
            m_cursor(false);
        m_shown = false;
    }

private:
    const std::function<void(bool)> &m_cursor;
    bool m_shown = false;
};

} // namespace

LinkDispatcher::LinkDispatcher(Services services) : m_s(std::move(services)), m_state(m_s.session.State()) {}

void LinkDispatcher::OpenLink(std::string_view kind, std::string_view key)
{
    if (m_state.Busy)
        return;
    if (m_s.session.DataAccessBlocked())
        return;
    // Whatever road a link takes and wherever it stops, it leaves Busy at 0.
    BusyGuard busy(m_state, BusyGuard::Later);
    m_busy = &busy;

    if (kind == "UM")
        openRecordWindow("UM", key, ScreenKind::Uma, Activation::BringOnly);
    else if (kind == "SK")
        openRecordWindow("SK", key, ScreenKind::Sanku, Activation::BringOnly);
    else if (kind == "DE" || kind == "TK")
        openRaceCard(kind, key);
    else if (kind == "RA")
        openRaceResult(key);
    else if (kind == "BN" || kind == "BR")
        openRecordWindow(kind, key, ScreenKind::Umanushi, Activation::BringOnly);
    else if (kind == "HN")
        openRecordWindow("HN", key, ScreenKind::Hanshoku, Activation::BringOnly);
    else if (kind == "KS" || kind == "CH")
        openRecordWindow(kind, key, ScreenKind::KCData, Activation::After);
    else if (kind == "CHData")
        openRecordWindow("CH", key, ScreenKind::CData, Activation::After);
    else if (kind == "KSData")
        openRecordWindow("KS", key, ScreenKind::KData, Activation::After);
    else if (kind == "BL")
        openPedigree(key);
    else if (kind == "CS")
        openCourse(key);
    else if (kind == "HL")
        openSearchList(ScreenKind::HList, Activation::After, key);
    else if (kind == "RL")
        openSearchList(ScreenKind::RList, Activation::After, key);
    else if (kind == "DL")
        openMeetings(false, key);
    else if (kind == "SL")
        openMeetings(true, key);
    else if (kind == "YS")
        openSearchList(ScreenKind::Yosou, Activation::BringOnly, key);
    m_busy = nullptr;
}

void LinkDispatcher::openWindow(ScreenKind kind, Activation activation, std::optional<HandOver> handOver,
                                bool keepOpenMode)
{
    // The course window's flag says whether a key was given; the dispatcher set it already.
    if (kind != ScreenKind::Course)
        m_state.SetPending(kind);
    if (!keepOpenMode)
        m_state.OpenMode = 0;
    m_state.WindowOpening = true;
    if (handOver)
        m_state.handOver = std::move(*handOver);
    if (ScreenWindow *open = m_s.screens.FindScreen(kind)) {
        if (activation == Activation::Before) {
            // The race card runs its activation free of Busy; the result window with it still set.
            if (kind == ScreenKind::Denma)
                m_busy->lower();
            open->FormActivate();
        }
        m_s.screens.BringForward(*open);
        if (activation == Activation::After)
            open->FormActivate();
    } else {
        if (kind == ScreenKind::Course)
            m_state.SetPending(ScreenKind::Course);
        m_s.screens.CreateScreen(kind);
    }
    m_state.WindowOpening = false;
}

bool LinkDispatcher::recordValid(std::string_view kind, const std::string &line) const
{
    if (kind == "UM")
        return records::JV_UM(line, false).Valid;
    if (kind == "SK")
        return records::JV_SK(line, false).Valid;
    if (kind == "BN")
        return records::JV_BN(line, false).Valid;
    if (kind == "BR")
        return records::JV_BR(line, false).Valid;
    if (kind == "HN")
        return records::JV_HN(line, false).Valid;
    if (kind == "KS")
        return records::JV_KS(line, false).Valid;
    if (kind == "CH")
        return records::JV_CH(line, false).Valid;
    return false;
}

void LinkDispatcher::openRecordWindow(std::string_view readKind, std::string_view key, ScreenKind screen,
                                      Activation activation)
{
    m_busy->raise();
    std::string line = m_s.readers.ReadRecordLine(readKind, key);
    // A record that is not in the database is no error: nothing happens.
    if (line.empty())
        return;
    if (!recordValid(readKind, line)) {
        base::Inform(m_s.session.notifier(), base::msg::DamagedData());
        return;
    }
    // A horse the service deleted (division 0) keeps its runs in its races but has no record.
    if (readKind == "UM" && records::JV_UM(line, false).dataDivision == "0") {
        base::ShowNoDataMessage(m_s.session.notifier(), 2);
        return;
    }
    openWindow(screen, activation, handover::Record{std::move(line)}, false);
}

void LinkDispatcher::openPedigree(std::string_view key)
{
    m_busy->raise();
    std::string prefix(key.substr(0, 2));
    std::string line;
    if (prefix == "HN")
        line = m_s.readers.ReadRecordLine("HN", Field(key, 3, 11));
    else if (prefix == "UM" || prefix == "SK")
        line = m_s.readers.ReadRecordLine(prefix, Field(key, 3, 10));
    else {
        base::Inform(m_s.session.notifier(), base::msg::DamagedData());
        return;
    }
    if (line.empty())
        return;
    if (!recordValid(prefix, line)) {
        base::Inform(m_s.session.notifier(), base::msg::DamagedData());
        return;
    }
    openWindow(ScreenKind::Kettou, Activation::After, handover::Record{std::move(line)}, false);
}

void LinkDispatcher::openRaceResult(std::string_view key)
{
    Notifier &notifier = m_s.session.notifier();
    m_busy->raise();
    std::string line = m_s.readers.ReadRecordLine("RA", key);
    if (line.empty())
        return;
    records::JV_RA race(line, true);
    // The service deletes a race by sending its race record with division 0: it has no result.
    if (race.dataDivision == "0") {
        base::ShowNoDataMessage(notifier, 1);
        return;
    }
    // Before anything else; a line of the wrong length counts no runners.
    if (race.runnerCount > kMaxResultRunners) {
        base::Inform(notifier, base::msg::TooManyResultRunners());
        return;
    }
    if (race.dataDivision == "2") {
        // The card stage: the result is only in the real-time files yet.
        std::string real = m_s.readers.ReadRealtimeLine("RA", key);
        if (real.empty()) {
            base::Inform(notifier, base::msg::NoResult());
            return;
        }
        line = real;
        race = records::JV_RA(line, true);
        // The window shows this line: its runner count is the one that must fit.
        if (race.runnerCount > kMaxResultRunners) {
            base::Inform(notifier, base::msg::TooManyResultRunners());
            return;
        }
    }
    if (!race.Valid) {
        base::Inform(notifier, base::msg::DamagedData());
        return;
    }
    openWindow(ScreenKind::Seiseki, Activation::Before, handover::Record{std::move(line)}, false);
}

void LinkDispatcher::openRaceCard(std::string_view kind, std::string_view key)
{
    Notifier &notifier = m_s.session.notifier();
    const records::RecordReaders &readers = m_s.readers;
    m_busy->raise();

    std::optional<race::CardRace> card = race::ReadCardRace(kind, key, readers, notifier);
    if (!card)
        return;
    // A registration is no card of the day: nothing stale stays handed over.
    if (card->provisional)
        m_state.handOver = std::monostate{};

    if (std::optional<race::RealtimeNeed> need = race::RealtimeNeedFor(*card, m_s.session.Settings().AutoRealtime, readers)) {
        const bool download = need->download();
        m_state.handOver = handover::Realtime{std::move(need->date), std::move(need->raceKeys)};
        if (download) {
            if (m_s.progressPanel)
                m_s.progressPanel(true);
            m_state.DownloadBusy = true;
            m_busy->raise();
            // Its result is not looked at: a failed download has told the user, and the race goes
            // on as it was read.
            (void)m_s.download.DownloadRealtimeData();
            m_state.DownloadBusy = false;
            m_busy->raise();
            if (m_s.progressPanel)
                m_s.progressPanel(false);
        }
    }
    race::TakeRealtimeRace(*card, readers);

    race::CurrentRace &cache = m_s.currentRace;
    if (ScreenWindow *open = m_s.screens.FindScreen(ScreenKind::Denma))
        open->ClearCardData();
    // Also after the card was closed: the cache still holds its race, and a load over it fails.
    race::FreeCurrentRace(cache);

    bool ok = false;
    // The hourglass of the race loading; the cursor is the default again on every way out.
    Hourglass hourglass(m_s.hourglass);
    if (card->race->dataDivision != "9") {
        ok = race::CanShowRaceCard(card->race.get(), &notifier);
        m_state.RaceLoading = true;
        if (ok) {
            hourglass.show();
            ok = race::LoadCurrentRace(cache, std::move(card->race), card->runners, readers, notifier, m_s.pumpEvents);
        }
        m_state.RaceLoading = false;
    }
    if (!ok) {
        race::FreeCurrentRace(cache);
        return;
    }
    hourglass.restore();
    openWindow(ScreenKind::Denma, Activation::Before, std::nullopt, false);
}

void LinkDispatcher::openMeetings(bool results, std::string_view key)
{
    m_busy->raise();
    std::vector<std::string> list;
    if (!key.empty()) {
        std::string first(key.substr(0, 10));
        std::string line = m_s.readers.ReadRecordLine("RA", first);
        auto addPieces = [&] {
            for (std::size_t i = 0; i < key.size(); i += 10)
                list.emplace_back(key.substr(i, 10));
        };
        if (!line.empty()) {
            records::JV_RA race(line, false);
            int division = records::TextToIntDef(race.dataDivision, 0);
            if (race.Valid && (results ? race.dataDivision == "7" : division >= 2 && division <= 7))
                addPieces();
        }
        if (results && list.empty() && !m_s.readers.ReadRealtimeLine("RA", first).empty())
            addPieces();
    } else {
        int year = m_s.session.clock().now().year;
        scanSchedule(results, year, list);
        // The first days of a year may have nothing yet: last year's schedule then.
        if (list.empty())
            scanSchedule(results, year - 1, list);
    }
    if (list.empty()) {
        m_state.handOver = handover::Meetings{};
        base::Inform(m_s.session.notifier(), results ? base::msg::NoMeetingResults() : base::msg::NoMeetingThisWeek());
        return;
    }
    openWindow(results ? ScreenKind::Senshuu : ScreenKind::Konshuu, Activation::After,
               handover::Meetings{std::move(list)}, true);
}

void LinkDispatcher::scanSchedule(bool results, int year, std::vector<std::string> &list)
{
    const auto &folders = m_s.readers.folders();
    if (folders.dataFolder.empty())
        return;
    char yyyy[8];
    std::snprintf(yyyy, sizeof yyyy, "%04d", year % 10000);
    records::RecordCache::LinesPtr lines = m_s.cache.lines(records::DataFilePath(folders.dataFolder, "YS", yyyy));
    if (!lines)
        return;
    const double today = records::DateKeyToDateTime(m_s.session.clock().todayKey()).dateTime;
    bool found = false;
    for (auto it = lines->rbegin(); it != lines->rend(); ++it) {
        records::JV_YS ys(*it, false);
        if (!ys.Valid)
            continue;
        std::string meeting = ys.key.substr(0, 10);
        if (ys.dataDivision == "2") {
            bool there = results ? !m_s.readers.ReadRealtimeLine("RA", meeting).empty()
                                 : !m_s.readers.ReadRecordLine("RA", meeting).empty();
            if (there) {
                found = true;
                (void)records::InsertSortedByKey(list, meeting, 10, 1);
            }
        } else if (ys.dataDivision == "3") {
            // A finished meeting after an announced one ends the week.
            if (found)
                break;
            double date = records::DateKeyToDateTime(meeting.substr(0, 8)).dateTime;
            if (records::DaysBetween(today, date) < 7)
                (void)records::InsertSortedByKey(list, meeting, 10, 1);
        }
    }
}

void LinkDispatcher::openCourse(std::string_view key)
{
    m_state.SetPending(ScreenKind::Course, !key.empty());
    // Brought forward, its activation runs only with a key; a new window always computes, an
    // empty key meaning the saved conditions.
    openWindow(ScreenKind::Course, Activation::After, handover::Key{std::string(key), {}}, false);
}

void LinkDispatcher::openSearchList(ScreenKind kind, Activation activation, std::string_view key)
{
    // The caller may have left the condition lines; the key joins them.
    handover::Key request = m_state.TakeHandOver<handover::Key>();
    request.key = std::string(key);
    openWindow(kind, activation, std::move(request), false);
}

} // namespace kv::shell
