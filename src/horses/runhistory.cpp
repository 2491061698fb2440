/*
 * Turns a horse's stored history lines into parsed runs in race order and answers questions about
 * them. LoadRunHistory sorts, parses and adds the pace and time index; RunInterval relies on that
 * oldest-first order, as it walks back from the given index.
 */
#include "horses/runhistory.h"

#include <algorithm>

#include "race/timeanalysis.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::horses {

records::HistoryList LoadRunHistory(const records::RecordReaders &readers, const race::TimeAnalysis &time,
                                    std::string_view horseId)
{
    records::StringList lines = readers.ReadHorseHistory(horseId);
    // The sort works on the raw lines, by the 16 characters from position 11; lines with equal
    // keys keep the order they were read in.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string &a, const std::string &b) {
        return records::FieldView(a, 11, 16) < records::FieldView(b, 11, 16);
    });
    records::HistoryList history;
    history.reserve(lines.size());
    for (const std::string &line : lines) {
        auto run = std::make_unique<records::JV_KRS>(line, true);
        if (!run->Valid)
            continue;
        const std::string pace = time.ReadRacePace(run->raceKey);
        // A first character '7' gives 7; an empty text or a non-digit gives -1.
        run->paceClass = static_cast<std::int16_t>(!pace.empty() && pace[0] >= '0' && pace[0] <= '9' ? pace[0] - '0' : -1);
        time.SetRunTimeIndex(pace, *run);
        history.push_back(std::move(run));
    }
    return history;
}

bool RunWasStarted(const records::JV_KRS &run)
{
    // The division is one character; a letter counts as a run.
    const bool notRun = !run.dataDivision.empty() && run.dataDivision[0] >= '0' && run.dataDivision[0] <= '2';
    // Codes 1-3 rule the run out whatever its division says.
    return !notRun && (run.abnormalCode < 1 || run.abnormalCode > 3);
}

int RunInterval(const records::HistoryList &history, std::size_t index)
{
    if (index == 0 || index >= history.size())
        return -1;
    const records::JV_KRS &run = *history[index];
    // The test sits before the decrement, so the loop visits index - 1 down to 0 without the
    // unsigned counter wrapping. Runs with codes 1-3 are stepped over; a day count of 14 returns
    // 12.
    for (std::size_t j = index; j-- > 0;) {
        const records::JV_KRS &older = *history[j];
        if (older.abnormalCode == 0 || older.abnormalCode > 3)
            return records::DaysBetween(records::DateKeyToDateTime(records::FieldView(run.raceKey, 1, 8)).dateTime,
                                        records::DateKeyToDateTime(records::FieldView(older.raceKey, 1, 8)).dateTime)
                   - 2;
    }
    return -1;
}

} // namespace kv::horses
