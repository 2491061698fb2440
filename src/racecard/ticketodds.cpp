/*
 * Joins expanded tickets with the odds records the card holds. The ticket texts go into a set;
 * then the record of the bet kind is walked, and an entry whose printed combination is in the set
 * becomes a row, so rows follow the record's order. The match is by text: Combination has to print
 * the same bytes as the ticket expansion, less its comma.
 */
#include "racecard/ticketodds.h"

#include <cstdio>
#include <unordered_set>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/ticketselection.h"
#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"

namespace kv::racecard {

namespace {

using text::sj;

// An odds text of `width` digits (tenths): the digits but the last with leading zeros as blanks,
// a point, the last digit. "ﾄﾘｹｼ" for a withdrawn combination, "無投票" for no votes.
std::string OddsText(std::string_view raw, std::size_t width)
{
    static const std::string cancelled = sj("ﾄﾘｹｼ");
    static const std::string noVotes = sj("無投票");
    // Tested before the number is read: one dash or asterisk anywhere decides the cell.
    if (raw.find_first_of("-*") != std::string_view::npos)
        return cancelled;
    if (text::TextToIntDef(text::TrimmedAscii(raw), 0) == 0)
        return noVotes;
    const std::string digits = text::Field(raw, 1, width);
    if (digits.empty())
        return noVotes;
    // With width 5, "00123" splits into "0012" and "3" and becomes "  12.3".
    return text::SwapSpacesAndZeros(false, digits.substr(0, digits.size() - 1)) + "." + digits.substr(digits.size() - 1);
}

// One side of a wide range: its last four digits, "999.9" from 1000.0 on.
std::string WideSide(std::string_view raw)
{
    // The value is in tenths, so 10000 means 1000.0. Four digits cannot hold that: the last four
    // of "12345" would read as 234.5.
    if (text::TextToIntDef(text::TrimmedAscii(raw), 0) >= 10000)
        return "999.9";
    const std::string last4 = raw.size() >= 4 ? std::string(raw.substr(raw.size() - 4)) : std::string(raw);
    return OddsText(last4, 4);
}

std::string Combination(int a, int b)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%2d-%2d", a, b);
    return buf;
}

std::string Combination(int a, int b, int c)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%2d-%2d-%2d", a, b, c);
    return buf;
}

} // namespace

std::string NoOddsDataMessage() { return sj("オッズデータがありません。"); }

TicketOddsList BuildTicketOddsList(const CardState &card, int betKind, int boxKind, std::string_view tickets)
{
    TicketOddsList list;
    std::unordered_set<std::string> wanted;
    for (const std::string &t : SplitTickets(std::string(tickets)))
        wanted.insert(t);
    auto add = [&](const std::string &combination, std::string odds) {
        // A ticket without an entry in the record gets no row, so the count shown can be lower
        // than the number of tickets.
        if (wanted.count(combination))
            list.rows.push_back({combination, std::move(odds)});
    };
    auto pairs = [&](const auto &entries, std::size_t width) {
        for (const auto &e : entries)
            add(Combination(e.first, e.second), OddsText(e.oddsText, width));
    };
    auto triples = [&](const auto &entries, std::size_t width) {
        for (const auto &e : entries)
            add(Combination(e.horse[0], e.horse[1], e.horse[2]), OddsText(e.oddsText, width));
    };
    static const std::string cancelled = sj("ﾄﾘｹｼ");
    static const std::string noVotes = sj("無投票");
    static const std::string tilde = sj("～");
    switch (betKind) {
    case OddsBracket:
        if (!card.CardOdds1)
            return list;
        pairs(card.CardOdds1->bracketOdds, 5);
        break;
    case OddsQuinella:
        if (!card.CardOdds2)
            return list;
        pairs(card.CardOdds2->quinellaOdds, 6);
        break;
    case OddsWide:
        if (!card.CardOdds3)
            return list;
        for (const records::OData2w &e : card.CardOdds3->wideOdds) {
            std::string odds = OddsText(e.minOddsText, 5);
            // The minimum alone decides whether there is a range. The comparison needs these texts
            // to equal the ones OddsText returns.
            if (odds != cancelled && odds != noVotes)
                odds = WideSide(e.minOddsText) + tilde + WideSide(e.maxOddsText);
            add(Combination(e.first, e.second), odds);
        }
        break;
    case OddsExacta:
        if (!card.CardOdds4)
            return list;
        pairs(card.CardOdds4->exactaOdds, 6);
        break;
    case OddsTrio:
        if (!card.CardOdds5)
            return list;
        triples(card.CardOdds5->trioOdds, 6);
        break;
    case OddsTrifecta:
        if (!card.CardOdds6)
            return list;
        triples(card.CardOdds6->trifectaOdds, 7);
        break;
    default: return list;
    }
    // Set after the record was found, so an empty list with hasOdds true means that no ticket
    // matched, not that the record is missing.
    list.hasOdds = true;
    list.corner = boxKind == 0 ? "BOX" : boxKind == 6 || boxKind == 9 || boxKind == 10 ? sj("ﾌｫｰﾒ") : sj("流し");
    list.countText = std::to_string(list.rows.size()) + sj("通り");
    return list;
}

} // namespace kv::racecard
