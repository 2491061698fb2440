/*
 * Writes the suggested bets of an export as fixed-width text, grouped by meeting. The writer's
 * append builds the race line first and adds the meeting header only when there is a line, so a
 * meeting without bets leaves no trace. Races should arrive grouped by meeting, since only the
 * last one is remembered and a return to an earlier one repeats its header.
 */
#include "calendar/suggestedbetstext.h"

#include "base/version.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::PadText;
using text::sj;

std::string Number2(int n)
{
    return PadText(true, 2, std::to_string(n));
}

std::string WeekdayText(int code)
{
    // Codes start at 1, so code 1 reads entry 0; a code outside 1 to 8 gives a question mark.
    static const char *const days[] = {"土", "日", "祝", "月", "火", "水", "木", "金"};
    return sj(code >= 1 && code <= 8 ? days[code - 1] : "？");
}

std::string Separator()
{
    return std::string(76, '-');
}

} // namespace

std::string MeetingHeader(const records::JV_RA &race)
{
    return records::RacecourseName(race.courseCode) + " " + std::to_string(race.year) + sj("年 ")
        + Number2(race.meetingNumber) + sj("回 ") + Number2(race.meetingDay) + sj("日目 ") + Number2(race.month)
        + sj("月 ") + Number2(race.day) + sj("日(") + WeekdayText(race.weekdayCode) + sj(") [9999] ケルバ Ver")
        + base::kVersionText;
}

std::string SuggestedBetsLine(const records::JV_RA &race, const prediction::BetSuggestion &bets)
{
    // -1 marks a missing number. A pair lacking either number counts as absent.
    auto hasPair = [](const prediction::BetSuggestion::Triple &pair) { return pair.first != -1 && pair.second != -1; };
    if (bets.winPick == -1 && !hasPair(bets.pairs[0]))
        return {};
    // The widths add up to 76: 5 for the race, 3 for the win bet, 36 for six pairs, 3 for the bar,
    // 28 for the title and a closing blank. Missing bets are filled with blanks of the same width,
    // so the columns hold.
    std::string line = Number2(race.raceNumber) + "R  ";
    line += bets.winPick != -1 ? Number2(bets.winPick) + " " : std::string(3, ' ');
    for (std::size_t p = 0; p < 6; ++p) {
        const auto &pair = bets.pairs[p];
        line += hasPair(pair) ? Number2(pair.first) + "-" + Number2(pair.second) + " " : std::string(6, ' ');
    }
    return line + " | " + PadText(false, 28, records::RaceTitleText(race, true, true, true)) + " ";
}

void SuggestedBetsWriter::append(const records::JV_RA &race, const prediction::BetSuggestion &bets, bool predicted,
                                 std::vector<std::string> &out)
{
    if (!predicted)
        return;
    std::string line = SuggestedBetsLine(race, bets);
    if (line.empty())
        return;
    const std::string meeting = records::Field(race.raceKey, 1, 14);
    if (meeting != m_meeting) {
        if (!out.empty())
            out.emplace_back();
        out.push_back(Separator());
        out.push_back(MeetingHeader(race));
        out.push_back(Separator());
        // Set only after a line is certain, so a race without bets cannot use up its meeting's
        // header.
        m_meeting = meeting;
    }
    out.push_back(std::move(line));
}

} // namespace kv::calendar
