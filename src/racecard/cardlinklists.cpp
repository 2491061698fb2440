/*
 * Turns what the race card holds into texts for other screens: a course key, two kinds of search
 * request and a vote summary. KakoRaceKeys pulls the race keys out of grid text, and both request
 * builders take such a key list. A request is a list of lines with a CP932 heading first. Only
 * HorseListRequest reads records; the rest work on their arguments alone.
 */
#include "racecard/cardlinklists.h"

#include <array>
#include <cstdio>
#include <set>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/recordreaders.h"

namespace kv::racecard {

using text::sj;

std::string CourseLinkKey(const records::JV_RA &race)
{
    // Precision in the format pads with zeros, so distance 800 and track code 17 give "080017".
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.4d%.2d", static_cast<int>(race.distance), static_cast<int>(race.trackCode));
    return text::Field(race.raceKey, 1, 10) + buf;
}

std::vector<std::string> KakoRaceKeys(const std::vector<std::string> &column1)
{
    std::vector<std::string> keys;
    // First rows are 1, 6, 11 and so on; row 0 is the header.
    for (std::size_t row = 1; row < column1.size(); row += kKakoRowsPerRace) {
        std::string key = text::Field(column1[row], 8, 16);
        // A text too short to hold a whole key is skipped, so the result can have fewer entries
        // than the grid has races.
        if (key.size() == 16)
            keys.push_back(std::move(key));
    }
    return keys;
}

std::vector<std::string> RaceResultListRequest(const std::vector<std::string> &raceKeys)
{
    std::vector<std::string> lines{sj("新規成績")};
    lines.insert(lines.end(), raceKeys.begin(), raceKeys.end());
    return lines;
}

std::vector<std::string> HorseListRequest(const records::RecordReaders &readers, const std::vector<std::string> &raceKeys)
{
    if (raceKeys.empty())
        return {};
    // The set drops a horse met in several races and fixes the ascending id order of the request.
    std::set<std::string> ids;
    for (const std::string &line : readers.ReadRecordLines("RA", raceKeys)) {
        const records::JV_RA race(line, false);
        if (!race.Valid)
            continue;
        // A popularity of 0 or an id that is not 10 bytes long keeps a runner out.
        for (const auto &runner : readers.ReadRaceHorses(race.raceKey, false, false))
            if (runner->popularity > 0 && runner->horseId.size() == 10)
                ids.insert(runner->horseId);
    }
    if (ids.empty())
        return {};
    std::vector<std::string> lines = readers.ReadRecordLines("UM", {ids.begin(), ids.end()});
    if (lines.empty())
        return {};
    // The heading goes in last so that the check above sees record lines only.
    lines.insert(lines.begin(), sj("新規馬"));
    return lines;
}

std::string VoteTotalsText(const std::vector<std::string> &totals)
{
    static const std::array<std::string, kVotePools> pools{sj("単勝　"), sj("複勝　"), sj("枠連　"), sj("馬連　"),
                                                           sj("ワイド"), sj("馬単　"), sj("３連複"), sj("３連単")};
    static const std::string space = sj("　");
    static const std::string votes = sj("票　\n");
    std::string lines;
    // Totals pair with pools by position; a short list ends the loop early and entries past the
    // eighth are ignored.
    for (std::size_t i = 0; i < pools.size() && i < totals.size(); ++i)
        if (!totals[i].empty())
            lines += pools[i] + space + text::SwapSpacesAndZeros(false, totals[i]) + votes;
    return lines.empty() ? std::string() : sj("[ 合計票数 ]\n\n") + lines;
}

} // namespace kv::racecard
