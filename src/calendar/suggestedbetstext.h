#pragma once

#include <string>
#include <vector>

#include "prediction/betsuggestion.h"

namespace kv::records {
class JV_RA;
}

namespace kv::calendar {

// The suggested-bets text file ME<yyyymmdd>.txt (CP932 lines): under a header per meeting, framed
// by 76 "-" and preceded by a blank line from the second on, one 76-byte line per race with a
// bet: race number, "R", the win bet, six quinella slots of 6 bytes, " | " and the title.
// One writer serves one export: it remembers the meeting of the last race line it wrote.
class SuggestedBetsWriter {
public:
    // Appends the race's line, and its meeting's header when the meeting changes. A race that
    // was not predicted, or has neither a win bet nor a first quinella pair, writes nothing.
    void append(const records::JV_RA &race, const prediction::BetSuggestion &bets, bool predicted,
                std::vector<std::string> &out);

private:
    std::string m_meeting;   // race key characters 1-14 of the last race line
};

// "東京 2024年  4回  2日目 10月 13日(日) [9999] ケルバ Ver2.33a"
[[nodiscard]] std::string MeetingHeader(const records::JV_RA &race);

// The 76-byte line of a race; "" when it has neither a win bet nor a first quinella pair.
[[nodiscard]] std::string SuggestedBetsLine(const records::JV_RA &race, const prediction::BetSuggestion &bets);

} // namespace kv::calendar
