/*
 * Turns the opener's text into a request and walks a list of race keys into result rows. A key
 * passes the race line, the final-results test, the runner count and, where needed, the payout
 * line before a row is formatted, so a refused race costs no further reads. Rows and accepted runs
 * leave through the callbacks of KeyListSearch; the search itself returns just the row count.
 */
#include "lists/racesearch.h"

#include <set>

#include "platform/text/cp932.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using text::sj;

bool Contains(std::string_view line, std::string_view word)
{
    return text::ContainsText(line, word);
}

bool ResultsFinal(const records::JV_RA &race)
{
    return race.Valid && (race.dataDivision == "7" || race.dataDivision == "A" || race.dataDivision == "B");
}

} // namespace

RListRequest ReadRListRequest(std::vector<std::string> lines)
{
    RListRequest r;
    if (lines.empty())
        return r;
    const std::string header = lines.front();
    static const std::string kNew = sj("新規");
    static const std::string kAggregate = sj("集計");
    static const std::string kResults = sj("成績");
    static const std::string kHorse = sj("競走馬");
    static const std::string kNewHorse = sj("新規競走馬");
    // The words overlap: 新規競走馬 also contains 新規 and 競走馬, so such a header resets the aggregates,
    // starts a new list and asks for horse runs as well as naming the horse.
    if (Contains(header, kNew)) {
        r.resetAggregates = true;
        r.newList = true;
    }
    if (Contains(header, kAggregate))
        r.newList = true;
    r.raceKeys = Contains(header, kResults);
    r.horseRuns = Contains(header, kHorse);
    // Five double-byte characters take ten bytes, so the name starts at offset 10.
    if (Contains(header, kNewHorse) && header.size() > 10)
        r.horseName = records::ShownName(std::string_view(header).substr(10));
    // The flags are the last two bytes; a header ending in a double-byte character has neither
    // (trail bytes are never digits).
    if (header.size() >= 2)
        r.raceInfoOnly = header[header.size() - 2] == '1';
    if (!header.empty())
        r.recordTime = header.back() == '1';
    lines.erase(lines.begin());
    r.lines = std::move(lines);
    return r;
}

int RunKeyListSearch(const KeyListSearch &search, const std::vector<std::string> &keys)
{
    // The set puts the keys in ascending order and drops duplicates once they are cut to the
    // 16-character race key; the step count is therefore that of distinct races.
    std::set<std::string> sorted;
    for (const std::string &key : keys)
        sorted.insert(key.substr(0, 16));
    const int steps = static_cast<int>(sorted.size());
    int rows = 0;
    int step = 0;
    for (const std::string &key : sorted) {
        ++step;
        if (search.onStep && !search.onStep(step, steps))
            break;
        // Tested between races, not between rows: with 9998 rows so far, a race of 16 runners is
        // still written whole and ends at 10014.
        if (search.writeRows && search.rowsBefore + rows >= kRowLimit)
            break;
        const std::string raLine = search.readers.ReadRecordLine("RA", key);
        if (raLine.empty())
            continue;
        const records::JV_RA race(raLine, true);
        if (!ResultsFinal(race))
            continue;
        const records::RaceHorseList runners = search.readers.ReadRaceHorses(key, false, false);
        if (!RunnersListable(race, runners))
            continue;
        // Payouts matter to race rows and to the aggregated returns of runs.
        std::unique_ptr<records::JV_HR> payout;
        if (!search.horseUnit || search.onAccept) {
            const std::string hrLine = search.readers.ReadRecordLine("HR", key);
            if (!hrLine.empty()) {
                payout = std::make_unique<records::JV_HR>(hrLine, true);
                // A payout line that does not parse is treated like a missing one: the race row is
                // still made, with blank payout cells.
                if (!payout->Valid)
                    payout.reset();
            }
        }
        if (!search.horseUnit) {
            if (search.writeRows && search.onRow)
                search.onRow(FormatResultRow(race, {}, -1, payout.get(), runners, search.timeIndex));
            ++rows;
            if (search.onAccept)
                search.onAccept(race, runners, -1, payout.get());
            continue;
        }
        // Built from all runners before the name filter, since one horse's gaps are measured
        // against the others.
        const std::string reference = ReferenceText(runners);
        for (int i : RunnersByPlace(runners)) {
            const records::JV_SE &se = *runners[static_cast<std::size_t>(i)];
            if (!search.horseName.empty() && !text::SameText(records::ShownName(se.horseName), search.horseName))
                continue;
            if (search.writeRows && search.onRow)
                search.onRow(FormatResultRow(race, reference, i, nullptr, runners, search.timeIndex));
            ++rows;
            if (search.onAccept)
                search.onAccept(race, runners, i, payout.get());
        }
    }
    return rows;
}

} // namespace kv::lists
