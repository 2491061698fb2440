/*
 * Builds the odds page as plain data: runner rows, odds matrix, odds list, labels and widths.
 * BuildOddsPageModel settles which records to read (a time series snapshot or the card's own),
 * falls back to the year's default kind where the wanted one has no record, and lets one filler
 * per kind turn raw digits into cell texts and list rows. The card is also written to: win odds,
 * popularity, vote totals, sold flags and the kind shown are stored there, and a later build
 * starts from them. Cell texts keep fixed widths, because sorting and painting read numbers back
 * by position.
 */
#include "racecard/oddspage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>

#include "base/messages.h"
#include "platform/look/gridsort.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/estimatedodds.h"
#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using records::DigitToFullWidth;
using records::PadText;
using text::Field;
using text::sj;

constexpr int kPairEntries = 153;
constexpr int kBracketEntries = 36;

// Leading zeros shown as blanks.
std::string Z(std::string_view t)
{
    return text::SwapSpacesAndZeros(false, t);
}

// A dash or an asterisk anywhere in the raw text marks the odds as cancelled. Ask this before
// Number, which makes 0 of a text such as "----" and would let it pass for no votes.
bool Cancelled(std::string_view t)
{
    for (char c : t)
        if (c == '-' || c == '*')
            return true;
    return false;
}

// The cast matters where char is signed: the bytes of ﾄﾘｹｼ in CP932 all lie above 127, would
// compare as negative and make the word look blank. An empty text is blank too.
bool Blank(std::string_view t)
{
    for (char c : t)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

int Number(std::string_view t)
{
    return text::TextToIntDef(t, 0);
}

// Converted to CP932 once and then shared. OddsKey compares list texts with it byte for byte, so
// the fillers have to take the word from here.
const std::string &NoVotes()
{
    static const std::string s = sj("無投票");
    return s;
}

// Serves both as a label and as a test: a picked snapshot item that contains this word makes
// TakeSources use the card's own records.
const std::string &Confirmed()
{
    static const std::string s = sj("確定オッズ");
    return s;
}

// The drawing code recognises a scratched cell by searching for this same word, so the two
// spellings have to stay alike.
const std::string &Torikeshi()
{
    static const std::string s = sj("ﾄﾘｹｼ");
    return s;
}

// A number of 1-99 right-aligned in two characters.
// The two characters of 0-99 in a label, a blank for the tens below 10.
constexpr auto kTwoPlaces = [] {
    std::array<std::array<char, 2>, 100> t{};
    for (int n = 0; n < 100; ++n)
        t[static_cast<std::size_t>(n)] = {n >= 10 ? static_cast<char>('0' + n / 10) : ' ', static_cast<char>('0' + n % 10)};
    return t;
}();

// Writes exactly two characters and no terminator. From 100 up only the last two digits are kept:
// 123 gives "23".
void PutNumber(char *out, int n)
{
    if (n >= 0 && n < 100) {
        out[0] = kTwoPlaces[static_cast<std::size_t>(n)][0];
        out[1] = kTwoPlaces[static_cast<std::size_t>(n)][1];
        return;
    }
    out[0] = static_cast<char>('0' + n / 10 % 10);
    out[1] = static_cast<char>('0' + n % 10);
}

// 3 and 12 give " 3-12". A click on the list reads the numbers back from characters 1 and 4, so
// the width must not change.
std::string PairLabel(int a, int b)
{
    char buf[5] = {' ', ' ', '-', ' ', ' '};
    PutNumber(buf, a);
    PutNumber(buf + 3, b);
    return std::string(buf, 5);
}

// As with pairs, each number has a fixed place, here characters 1, 4 and 7.
std::string TripleLabel(int a, int b, int c)
{
    char buf[8] = {' ', ' ', '-', ' ', ' ', '-', ' ', ' '};
    PutNumber(buf, a);
    PutNumber(buf + 3, b);
    PutNumber(buf + 6, c);
    return std::string(buf, 8);
}

// The odds text of width w + 1 from a w-digit odds text: the integer part with its leading zeros
// as blanks, ".", the tenths.
std::string Decimal(std::string_view t, std::size_t digits)
{
    // With 6 digits "000123" becomes "   12.3": five characters of integer part, the point and the
    // last digit. The cap of 15 keeps point and tenths inside the buffer. A text shorter than
    // digits is taken whole as integer part and ends in the point, without tenths. digits has to
    // be at least 1.
    char buf[16];
    const std::size_t n = std::min({digits, std::size_t{15}, t.size() + 1}) - 1;
    bool leading = true;
    for (std::size_t i = 0; i < n; ++i) {
        leading = leading && t[i] == '0';
        buf[i] = leading ? ' ' : t[i];
    }
    buf[n] = '.';
    const bool tenths = digits <= 15 && digits - 1 < t.size();
    if (tenths)
        buf[n + 1] = t[digits - 1];
    return std::string(buf, n + 1 + (tenths ? 1 : 0));
}

// The numbers of the pairs in record order: a < b of 1-18 (a slowest), or a <= b of 1-8 for
// brackets.
std::vector<std::pair<int, int>> Pairs(bool brackets)
{
    // The position in this list is the link to the record: entry e names the pair of the record's
    // entry e. Brackets run 1-1 to 1-8 and then 2-2 at index 8; horses run 1-2 to 1-18 and then
    // 2-3 at index 17.
    std::vector<std::pair<int, int>> out;
    const int top = brackets ? 8 : 18;
    for (int a = 1; a <= top; ++a)
        for (int b = brackets ? a : a + 1; b <= top; ++b)
            out.emplace_back(a, b);
    return out;
}

// All 816 triples with a < b < c, matched to the trio record by position. The third number is the
// largest, which lets FillTrio compare it alone with the runner count.
std::vector<std::array<int, 3>> Triples()
{
    std::vector<std::array<int, 3>> out;
    for (int a = 1; a <= 18; ++a)
        for (int b = a + 1; b <= 18; ++b)
            for (int c = b + 1; c <= 18; ++c)
                out.push_back({a, b, c});
    return out;
}

const std::string &KindItemText(int k)
{
    return OddsKindName(k);
}

// A total of nothing sold, or none given, is no total.
std::string VoteTotal(const std::string &text)
{
    return text == "00000000000" || Blank(text) ? std::string() : text;
}

// The odds time of a record: "mm/dd hh:mm" with the month's leading zero blank and the division's
// word, or "確定オッズ" once the odds are confirmed.
std::string OddsTimeLabel(const records::OddsHead &head)
{
    const std::string &t = head.announceTime;
    // A record without a time gets no label at all, even one of division 4 or 5, since this test
    // comes first.
    if (Blank(t))
        return {};
    if (head.dataDivision == "4" || head.dataDivision == "5")
        return Confirmed();
    // "07051430" of division "1" gives " 7/05 14:30(中間)". A division not named below leaves the
    // time without a word.
    std::string label = Z(Field(t, 1, 2)) + "/" + Field(t, 3, 2) + " " + Field(t, 5, 2) + ":" + Field(t, 7, 2);
    if (head.dataDivision == "1")
        label += sj("(中間)");
    else if (head.dataDivision == "2")
        label += sj("(前日最終)");
    else if (head.dataDivision == "3")
        label += sj("(最終)");
    return label;
}

// The snapshots are owned here, while o1 to o6 merely point, either into them or at the card's
// records. The struct therefore has to live as long as anything reads through those pointers.
struct Sources {
    std::unique_ptr<records::JV_O1> snapshot1;
    std::unique_ptr<records::JV_O2> snapshot2;
    const records::JV_O1 *o1 = nullptr;
    const records::JV_O2 *o2 = nullptr;
    const records::JV_O3 *o3 = nullptr;
    const records::JV_O4 *o4 = nullptr;
    const records::JV_O5 *o5 = nullptr;
    const records::JV_O6 *o6 = nullptr;

    // Gives the common head of a kind's record, or null where the record is absent, so that
    // callers can test for presence without knowing the record type.
    [[nodiscard]] const records::OddsHead *record(int k) const
    {
        switch (k) {
        case OddsBracket: return o1;
        case OddsQuinella: return o2;
        case OddsWide: return o3;
        case OddsExacta: return o4;
        case OddsTrio: return o5;
        case OddsTrifecta: return o6;
        default: return nullptr;
        }
    }
};

// Fetches the time series lines of one record kind, finds the line for the picked time and parses
// it. Null comes back when there is no line source, no matching line or no valid record, and the
// caller then uses the card's record.
template <class Record>
std::unique_ptr<Record> Snapshot(const OddsPageRequest &request, std::string_view kind)
{
    if (!request.timeSeriesLines)
        return nullptr;
    const records::StringList lines = request.timeSeriesLines(kind);
    const int at = FindSnapshotLine(lines, request.snapshotItem, kind == "O2");
    if (at < 0)
        return nullptr;
    auto record = std::make_unique<Record>(lines[static_cast<std::size_t>(at)], true, true);
    return record->Valid ? std::move(record) : nullptr;
}

Sources TakeSources(const CardState &card, const OddsPageRequest &request)
{
    Sources s;
    // Only the first two records have snapshots; the other four come from the card in any case.
    // The two fall back separately, so one may be a snapshot while the other is the card's.
    if (request.useTimeSeriesOdds && !request.snapshotItem.empty()
        && request.snapshotItem.find(Confirmed()) == std::string::npos) {
        s.snapshot1 = Snapshot<records::JV_O1>(request, "O1");
        s.snapshot2 = Snapshot<records::JV_O2>(request, "O2");
    }
    s.o1 = s.snapshot1 ? s.snapshot1.get() : card.CardOdds1;
    s.o2 = s.snapshot2 ? s.snapshot2.get() : card.CardOdds2;
    s.o3 = card.CardOdds3;
    s.o4 = card.CardOdds4;
    s.o5 = card.CardOdds5;
    s.o6 = card.CardOdds6;
    return s;
}

void TakeTotals(OddsPageState &odds, const Sources &s)
{
    // Cleared first, so that a missing record leaves its totals empty rather than those of the
    // race before. The first record fills places 0 to 2, the others one place each from 3 to 7.
    odds.VoteTotals = {};
    if (s.o1) {
        for (std::size_t i = 0; i < 3; ++i)
            odds.VoteTotals[i] = VoteTotal(s.o1->voteTotal[i]);
    }
    if (s.o2)
        odds.VoteTotals[3] = VoteTotal(s.o2->voteTotal);
    if (s.o3)
        odds.VoteTotals[4] = VoteTotal(s.o3->voteTotal);
    if (s.o4)
        odds.VoteTotals[5] = VoteTotal(s.o4->voteTotal);
    if (s.o5)
        odds.VoteTotals[6] = VoteTotal(s.o5->voteTotal);
    if (s.o6)
        odds.VoteTotals[7] = VoteTotal(s.o6->voteTotal);
    // Every flag is taken afresh, the exacta's too: a flag left from the race before would print a
    // pool that is not sold.
    odds.BracketQuinellaSold = s.o1 && s.o1->bracketSold == 7;
    odds.QuinellaSold = s.o2 && s.o2->sold == 7;
    odds.WideSold = s.o3 && s.o3->sold == 7;
    odds.ExactaSold = s.o4 && s.o4->sold == 7;
}

// The body weight of the runner's most recent past run (of five) that has one; -1 when none.
std::int32_t PreviousWeight(const CardState &card, int slot)
{
    for (int j = 0; j < 5; ++j) {
        const records::JV_KRS &run = card.GetPastRace(slot, j);
        // Runs without a year or weight are passed over, as is 999, which BodyWeightCell shows as
        // not measurable. A difference against it would be meaningless.
        if (run.year != 0 && run.bodyWeight != 0 && run.bodyWeight != 999)
            return run.bodyWeight;
    }
    return -1;
}

// Fills one row per runner and brings the card's win odds and popularity up to date on the way.
// m.runnerColumns must be set beforehand, as it sizes the rows, and must be at least 6.
void FillRunnerRows(CardState &card, const Sources &s, const OddsPageRequest &request, OddsPageModel &m)
{
    const int n = std::clamp(card.RunnerCount, 0, kCardRunners);
    m.runnerRows.assign(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(m.runnerColumns)));
    for (int i = 0; i < n; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        std::vector<std::string> &row = m.runnerRows[slot];
        if (const records::JV_SE *runner = card.CardRunners[slot]) {
            if (runner->bracket != 0)
                row[0] = DigitToFullWidth(runner->bracket);
            if (runner->horseNumber != 0)
                row[1] = DigitToFullWidth(runner->horseNumber);
            row[2] = PadText(false, 18, runner->horseName);
        } else {
            row[2] = PadText(false, 18, "");
        }
        std::string &win = row[3];
        // The record is read when the card holds no odds yet or time series odds are asked for.
        // Otherwise the odds stored in the card are shown, with the scratched mark taking
        // precedence. A stored 99999 leaves the cell empty.
        if (card.WinOdds[slot] == 0 || (request.useTimeSeriesOdds && s.o1)) {
            if (!s.o1)
                win = "     ";
            else
                win = slot < s.o1->winOdds.size() ? WinOddsCell(s.o1->winOdds[slot].oddsText) : WinOddsCell("");
        } else if (card.Scratched[slot]) {
            win = Torikeshi();
        } else if (card.WinOdds[slot] != 99999) {
            win = WinOddsCell(card.WinOdds[slot]);
        }
        // The shown text is read back into the card as odds x 10: " 12.3" gives "12" and "3", so
        // 123. A cell with text but no number, a dash or the scratched word, stores 99999, and a
        // blank cell leaves the stored value as it was.
        if (Number(Field(win, 1, 3)) != 0) {
            card.WinOdds[slot] = Number(Field(win, 1, 3) + Field(win, 5, 1));
            if (i < kPredictedRunners)
                card.Yosou[slot].winOdds10 = card.WinOdds[slot];
        } else if (!Blank(win)) {
            card.WinOdds[slot] = 99999;
        }
        if (s.o1 && slot < s.o1->placeOdds.size())
            row[4] = PlaceOddsCell(s.o1->placeOdds[slot].minOddsText, s.o1->placeOdds[slot].maxOddsText);
        if (i < kWeightRunners)
            row[5] = BodyWeightCell(card.BodyWeight[slot], PreviousWeight(card, i));
    }

    // Ranking needs the whole field, hence a second pass once all the odds are settled.
    std::vector<std::int32_t> values(card.WinOdds.begin(), card.WinOdds.begin() + n);
    const std::vector<std::int32_t> ranks = WinPopularity(values);
    for (int i = 0; i < n; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        card.Popularity[slot] = ranks[slot];
        if (i < kPredictedRunners)
            card.Yosou[slot].popularity = ranks[slot];
        std::string &win = m.runnerRows[slot][3];
        // 99999 is ranked behind the real odds in the card, yet the cell shows a dash instead of
        // that rank. Odds of 0 have rank 0 and get empty brackets.
        if (values[slot] == 99999)
            win += "( -)";
        else if (ranks[slot] == 0)
            win += "(  )";
        else
            win += "(" + PadText(true, 2, std::to_string(ranks[slot])) + ")";
    }
}

// For bets without order: the text goes to both mirrored cells, so either way round finds it. Only
// the upper bound is checked; callers pass numbers from 1 up, as 0 would overwrite a header.
void PutPair(OddsPageModel &m, int a, int b, const std::string &text)
{
    if (a < m.matrixSize && b < m.matrixSize) {
        m.matrix[static_cast<std::size_t>(b * m.matrixSize + a)] = text;
        m.matrix[static_cast<std::size_t>(a * m.matrixSize + b)] = text;
    }
}

// For bets where order counts: one cell only. Row 0 and column 0 are the headers and are never
// written here.
void PutCell(OddsPageModel &m, int column, int row, const std::string &text)
{
    if (column > 0 && row > 0 && column < m.matrixSize && row < m.matrixSize)
        m.matrix[static_cast<std::size_t>(row * m.matrixSize + column)] = text;
}

void FillBracket(const records::JV_O1 &o1, int n, OddsPageModel &m)
{
    // Follows the matrix size, which has room for 8 brackets at most and for fewer when there are
    // fewer runners.
    const int top = std::min(8, n);
    const auto pairs = Pairs(true);
    for (std::size_t e = 0; e < pairs.size() && e < o1.bracketOdds.size(); ++e) {
        const auto [a, b] = pairs[e];
        // Skips rather than stops, since smaller pairs still follow: with a top of 5, 1-6 is left
        // out but 2-2 comes later.
        if (a > top || b > top)
            continue;
        const std::string &t = o1.bracketOdds[e].oddsText;
        // Blank and cancelled pairs show in the matrix but do not enter the list. A pair without
        // votes does, with the word in place of odds, and sorts behind all numbers.
        if (Blank(t)) {
            PutPair(m, a, b, t);
        } else if (Cancelled(t)) {
            PutPair(m, a, b, Torikeshi());
        } else {
            const std::string s = Number(t) != 0 ? Decimal(t, 5) : NoVotes();
            PutPair(m, a, b, s);
            m.list.emplace_back(PairLabel(a, b), s);
        }
    }
}

void FillQuinella(const records::JV_O2 &o2, int n, OddsPageModel &m)
{
    const auto pairs = Pairs(false);
    for (std::size_t e = 0; e < pairs.size() && e < o2.quinellaOdds.size(); ++e) {
        const auto [a, b] = pairs[e];
        if (a > n || b > n)
            continue;
        const std::string &t = o2.quinellaOdds[e].oddsText;
        if (Blank(t)) {
            PutPair(m, a, b, {});
        } else if (Cancelled(t)) {
            PutPair(m, a, b, Torikeshi());
        } else {
            // Six digits give five characters of integer part, one more than for brackets. The
            // mask and the text colours count on that width.
            const std::string s = Number(t) != 0 ? Decimal(t, 6) : NoVotes();
            PutPair(m, a, b, s);
            m.list.emplace_back(PairLabel(a, b), s);
        }
    }
}

// Wide odds below 1000.0 from a 5-digit text, "999.9" from 1000.0 up.
std::string WideOdds(std::string_view t)
{
    // Below 10000 the first of the five digits is 0 and can be dropped: "00123" gives " 12.3".
    // Both forms are five characters long, which keeps the high end of a range at a fixed
    // position.
    return Number(t) >= 10000 ? std::string("999.9") : Z(Field(t, 2, 3)) + "." + Field(t, 5, 1);
}

void FillWide(const records::JV_O3 &o3, int n, OddsPageModel &m)
{
    static const std::string wave = sj("～");
    const auto pairs = Pairs(false);
    for (std::size_t e = 0; e < pairs.size() && e < o3.wideOdds.size(); ++e) {
        const auto [a, b] = pairs[e];
        if (a > n || b > n)
            continue;
        const std::string &l = o3.wideOdds[e].minOddsText;
        const std::string &h = o3.wideOdds[e].maxOddsText;
        if (Blank(l)) {
            PutPair(m, a, b, {});
        } else if (Cancelled(l)) {
            PutPair(m, a, b, Torikeshi());
        } else {
            // Both ends have to be 0 to count as no votes. Blank and cancelled are judged by the
            // low end alone.
            const std::string s = Number(l) != 0 || Number(h) != 0 ? WideOdds(l) + wave + WideOdds(h) : NoVotes();
            PutPair(m, a, b, s);
            m.list.emplace_back(PairLabel(a, b), s);
        }
    }
}

void FillExacta(const records::JV_O4 &o4, int n, OddsPageModel &m)
{
    for (const records::OData2 &e : o4.exactaOdds) {
        // Each entry carries its own horse numbers, so position in the record plays no part here.
        // The first horse chooses the column, the second the row.
        const int a = e.first;
        const int b = e.second;
        if (a == 0 || a > n || b == 0 || b > n)
            continue;
        const std::string &t = e.oddsText;
        // Unlike brackets and quinella, an exacta without votes appears in the matrix only and is
        // not listed.
        if (t == "000000") {
            PutCell(m, a, b, NoVotes());
        } else if (Blank(t)) {
            PutCell(m, a, b, "  -  ");
        } else if (Cancelled(t)) {
            PutCell(m, a, b, Torikeshi());
        } else {
            const std::string s = Number(t) != 0 ? Decimal(t, 6) : std::string("      -");
            PutCell(m, a, b, s);
            m.list.emplace_back(PairLabel(a, b), s);
        }
    }
}

bool AllZeros(std::string_view t, std::size_t digits)
{
    // The length has to match as well, so an empty or shortened text is not taken for a pool
    // without votes.
    return t.size() == digits && t.find_first_not_of('0') == std::string_view::npos;
}

std::string TripleCellText(std::string_view t, std::size_t digits)
{
    if (AllZeros(t, digits))
        return NoVotes();
    if (Blank(t))
        return {};
    if (Cancelled(t))
        return Torikeshi();
    return Decimal(t, digits);
}

void FillTrio(const records::JV_O5 &o5, int n, int r, OddsPageModel &m)
{
    const auto triples = Triples();
    const std::size_t count = std::min(triples.size(), o5.trioOdds.size());
    for (std::size_t e = 0; e < count; ++e) {
        const auto &abc = triples[e];
        if (abc[2] > n || (abc[0] != r && abc[1] != r && abc[2] != r))
            continue;
        // The two horses beside the selected one name the cell: with r = 5, the triple 2-5-9
        // leaves x = 2 and y = 9 and fills both (2, 9) and (9, 2). The numbers of a triple differ,
        // so exactly two remain.
        int x = -1;
        int y = -1;
        for (int v : abc) {
            if (v == r)
                continue;
            (x < 0 ? x : y) = v;
        }
        PutPair(m, x, y, TripleCellText(o5.trioOdds[e].oddsText, 6));
    }
    // The list needs a pass of its own, because it holds the triples of all runners and not just
    // those with the selected horse.
    for (std::size_t e = 0; e < count; ++e) {
        const auto &abc = triples[e];
        const std::string &t = o5.trioOdds[e].oddsText;
        if (abc[2] > n || Blank(t) || Cancelled(t))
            continue;
        m.list.emplace_back(TripleLabel(abc[0], abc[1], abc[2]), Number(t) != 0 ? Decimal(t, 6) : NoVotes());
    }
}

// Sorts by the bits from `fromBit` up, stably (a radix sort, least significant byte first), so
// keys equal there keep their order; passes whose byte is the same in every key, and those above
// the highest bit set in any key, are skipped.
void RadixSort(std::vector<std::uint64_t> &keys, int fromBit)
{
    std::uint64_t any = 0;
    for (std::uint64_t k : keys)
        any |= k;
    std::vector<std::uint64_t> next(keys.size());
    // An empty vector leaves any at 0, so the loop is not entered and keys[0] is never touched.
    for (int shift = fromBit; shift < 64 && (any >> shift) != 0; shift += 8) {
        std::array<std::size_t, 257> count{};
        for (std::uint64_t k : keys)
            ++count[((k >> shift) & 0xFF) + 1];
        if (count[((keys[0] >> shift) & 0xFF) + 1] == keys.size())
            continue;
        // Counts were stored one place up, so after summing, count[b] is the first position of
        // bucket b. Filling the buckets in the present order is what keeps each pass stable.
        for (std::size_t b = 1; b < count.size(); ++b)
            count[b] += count[b - 1];
        for (std::uint64_t k : keys)
            next[count[(k >> shift) & 0xFF]++] = k;
        keys.swap(next);
    }
}

// Decimal(t, 7) of a text of seven digits.
std::string SevenDigitDecimal(std::string_view t)
{
    // The caller must have checked the length, as t[0] to t[6] are read without a test. "0000123"
    // gives "    12.3".
    char buf[8];
    std::size_t i = 0;
    for (; i < 6 && t[i] == '0'; ++i)
        buf[i] = ' ';
    for (; i < 6; ++i)
        buf[i] = t[i];
    buf[6] = '.';
    buf[7] = t[6];
    return std::string(buf, 8);
}

constexpr int kEntryBits = 13;                 // 4,896 entries fit below 8,192
constexpr int kHorseBits = 5;                  // horse numbers 1-18
// Layout of a key: bits 0-12 the entry's place, 13-17 the third horse, 18-22 the second, 23-27 the
// first, and the odds from bit 28. Seven digits fit into 24 bits, so sorting takes three passes at
// most.
constexpr int kOddsShift = kEntryBits + 3 * kHorseBits;
constexpr std::int32_t kMaxListedOdds = 9'999'999;   // seven digits

// The trifecta: the matrix around the selected horse, and the list, sorted by odds at once when
// asked: an odds text of seven digits shows as a decimal of one width, so its number orders the
// list as its text does, and the entry's place breaks ties as the stable sort of the grid would.
// Such an entry travels as one key (odds, the three horses, its place) so that the list is
// written without going back to the record. Returns whether the list is sorted.
bool FillTrifecta(const records::JV_O6 &o6, int n, int r, int layout, bool sort, OddsPageModel &m)
{
    std::vector<std::uint64_t> listed;
    listed.reserve(o6.trifectaOdds.size());
    bool byNumber = sort;
    bool packed = true;   // every listed entry is a key of odds and horses
    // Places from 8,192 up would spill into the horse bits, so the walk ends there.
    const std::size_t count = std::min<std::size_t>(o6.trifectaOdds.size(), std::size_t{1} << kEntryBits);
    for (std::size_t i = 0; i < count; ++i) {
        const records::OData3 &e = o6.trifectaOdds[i];
        const int f = e.horse[0];
        const int s = e.horse[1];
        const int u = e.horse[2];
        if (f == 0 || s == 0 || u == 0 || f > n || s > n || u > n)
            continue;
        const std::string &t = e.oddsText;
        // The selected horse is fixed at first, second or third place by the layout, and the other
        // two keep their order as column and row. With r = 5 and layout 1, 3-5-8 lands in column
        // 3, row 8.
        if (layout == 0 && f == r)
            PutCell(m, s, u, TripleCellText(t, 7));
        else if (layout == 1 && s == r)
            PutCell(m, f, u, TripleCellText(t, 7));
        else if (layout == 2 && u == r)
            PutCell(m, f, s, TripleCellText(t, 7));
        // The usual entry: seven digits, read by the record already.
        if (e.odds > 0 && e.odds <= kMaxListedOdds && t.size() == 7 && text::AllDigits(t)) {
            // Range and length were checked just before, so the odds cannot run out of the key and
            // the number orders entries as the text would.
            const std::uint64_t horses = (static_cast<std::uint64_t>(f) << (2 * kHorseBits))
                                         | (static_cast<std::uint64_t>(s) << kHorseBits) | static_cast<std::uint64_t>(u);
            listed.push_back((static_cast<std::uint64_t>(e.odds) << kOddsShift) | (horses << kEntryBits) | i);
            continue;
        }
        // No votes, blank and cancelled entries are not listed; any other text is, by its text.
        if (AllZeros(t, 7) || Blank(t) || Cancelled(t))
            continue;
        // One text of another form ends the sorting by number for the whole list, and the caller
        // is told to sort it by text. From here on bare places stand beside full keys.
        byNumber = false;
        packed = false;
        listed.push_back(i);
    }
    // The entries were met in record order: sorting on the odds alone keeps that order for ties.
    if (byNumber)
        RadixSort(listed, kOddsShift);
    m.list.reserve(m.list.size() + listed.size());
    constexpr std::uint64_t horseMask = (1u << kHorseBits) - 1;
    for (const std::uint64_t k : listed) {
        char label[8] = {' ', ' ', '-', ' ', ' ', '-', ' ', ' '};
        if (packed) {
            PutNumber(label, static_cast<int>((k >> (kEntryBits + 2 * kHorseBits)) & horseMask));
            PutNumber(label + 3, static_cast<int>((k >> (kEntryBits + kHorseBits)) & horseMask));
            PutNumber(label + 6, static_cast<int>((k >> kEntryBits) & horseMask));
            const records::OData3 &e = o6.trifectaOdds[static_cast<std::size_t>(k & ((1u << kEntryBits) - 1))];
            m.list.emplace_back(std::string(label, 8), SevenDigitDecimal(e.oddsText));
        } else {
            // Masking the low bits yields the place from a full key and from a bare one alike, so
            // a mixed list can be written by this one branch.
            const records::OData3 &e = o6.trifectaOdds[static_cast<std::size_t>(k & ((1u << kEntryBits) - 1))];
            PutNumber(label, e.horse[0]);
            PutNumber(label + 3, e.horse[1]);
            PutNumber(label + 6, e.horse[2]);
            m.list.emplace_back(std::string(label, 8), Decimal(e.oddsText, 7));
        }
    }
    // False also when no sort was asked for; the rows then stand in record order.
    return byNumber;
}

// The sort key of a list's odds text: odds x 10 for "   12.3" (blanks, digits, ".", a digit),
// above every odds for "無投票"; nullopt for any other text.
std::optional<std::uint32_t> OddsKey(std::string_view t)
{
    if (t == NoVotes())
        return UINT32_MAX;
    std::uint32_t v = 0;
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        v = v * 10 + static_cast<std::uint32_t>(t[i] - '0');
    // Anything after the tenths rejects the text, so wide ranges such as "  1.2～  3.4" give no key
    // and are sorted as text. The cap on v keeps v * 10 + 9 at 1,000,000,009 at most, well below
    // the value kept for no votes.
    if (i + 2 != t.size() || t[i] != '.' || t[i + 1] < '0' || t[i + 1] > '9' || v > 100'000'000)
        return std::nullopt;
    return v * 10 + static_cast<std::uint32_t>(t[i + 1] - '0');
}

// Sorts the list by its odds texts, ascending and stable, as the grid's column sort does. The
// texts of one kind share one width with the integer part right-aligned, so their order is the
// order of their numbers: a radix sort on those keeps the trifecta's 4,896 rows cheap. A text of
// another form sorts the whole list by text.
void SortListByOdds(std::vector<std::pair<std::string, std::string>> &list)
{
    std::vector<std::uint32_t> keys;
    keys.reserve(list.size());
    bool numeric = true;
    std::size_t width = 0;
    for (const auto &row : list) {
        const std::optional<std::uint32_t> key = OddsKey(row.second);
        // The first number sets the width and the others have to match it, because number order
        // and text order agree only for texts aligned alike. The word for no votes has no part in
        // this.
        if (key && *key != UINT32_MAX) {
            if (width == 0)
                width = row.second.size();
            numeric = row.second.size() == width;
        }
        if (!key || !numeric) {
            numeric = false;
            break;
        }
        keys.push_back(*key);
    }
    // keys is complete only if the loop above ran to its end, so it is read in the numeric branch
    // alone.
    std::vector<std::size_t> order;
    if (numeric) {
        // Least significant byte first: every pass is stable, so equal keys keep their order.
        order.resize(list.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::vector<std::size_t> next(order.size());
        for (int shift = 0; shift < 32; shift += 8) {
            std::array<std::size_t, 257> count{};
            for (std::uint32_t k : keys)
                ++count[((k >> shift) & 0xFF) + 1];
            // With an empty list both sides are 0 and each pass is skipped, which is why keys[0]
            // is guarded in the expression.
            if (count[((keys.empty() ? 0 : keys[0] >> shift) & 0xFF) + 1] == keys.size())
                continue;
            for (std::size_t b = 1; b < count.size(); ++b)
                count[b] += count[b - 1];
            // Here the row indices move while keys stays in list order, so a key is looked up by
            // index. RadixSort moves the keys themselves.
            for (std::size_t i : order)
                next[count[(keys[i] >> shift) & 0xFF]++] = i;
            order.swap(next);
        }
    } else {
        std::vector<std::string> texts;
        texts.reserve(list.size());
        for (const auto &row : list)
            texts.push_back(row.second);
        order = look::SortGridByColumn(texts, true);
    }
    std::vector<std::pair<std::string, std::string>> sorted;
    sorted.reserve(list.size());
    // Rows are moved out, so order must name each index exactly once; a repeated one would yield
    // an emptied row.
    for (std::size_t i : order)
        sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

struct ListWidths {
    int list, col0, col1, matrix;
};

// The numbers hang together: each list width is its two columns plus 20 (36 + 44 + 20 = 100 for
// brackets), and each matrix column is 2 narrower than the odds column of the list.
ListWidths WidthsOf(int k)
{
    switch (k) {
    case OddsBracket: return {100, 36, 44, 42};
    case OddsWide: return {136, 36, 80, 78};
    case OddsTrio: return {124, 54, 50, 48};
    case OddsTrifecta: return {130, 54, 56, 54};
    default: return {106, 36, 50, 48};
    }
}

} // namespace

const std::string &OddsKindName(int k)
{
    // Indexed by the kind's value, so the order has to follow OddsKind.
    static const std::string names[kOddsKindCount] = {sj("枠連"), sj("馬連"), sj("ワイド"),
                                                      sj("馬単"), sj("３連複"), sj("３連単")};
    static const std::string none;
    return k >= 0 && k < kOddsKindCount ? names[k] : none;
}

int DefaultOddsKindOfYear(int year)
{
    // A year of 0, used when the card has no race, leads to the bracket kind as well.
    return year >= 2005 ? OddsQuinella : OddsBracket;
}

const std::string &OddsPageModel::cell(int column, int row) const
{
    static const std::string none;
    // A position outside the matrix gives a lasting empty text, so callers need no bounds check of
    // their own. The matrix is stored row by row.
    if (column < 0 || row < 0 || column >= matrixSize || row >= matrixSize)
        return none;
    return matrix[static_cast<std::size_t>(row * matrixSize + column)];
}

// Returns the first valid line announced at or after the picked time, which relies on the lines
// standing in rising time. The item " 7/05 14:30" and the record's "07051430" both become 7051430.
// An unreadable item counts as 0 and matches the first valid line; -1 means that all lines are
// earlier.
int FindSnapshotLine(const records::StringList &lines, std::string_view item, bool o2)
{
    // The whole MMDDhhmm as one number: comparing month-day and hour-minute apart would skip an
    // earlier hour of a later day.
    const int wanted = Number(Field(item, 1, 2) + Field(item, 4, 2) + Field(item, 7, 2) + Field(item, 10, 2));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        records::OddsHead head;
        if (o2) {
            records::JV_O2 r(lines[i], true, false);
            head = r;
        } else {
            records::JV_O1 r(lines[i], true, false);
            head = r;
        }
        if (!head.Valid)
            continue;
        if (Number(Field(head.announceTime, 1, 8)) >= wanted)
            return static_cast<int>(i);
    }
    return -1;
}

// Each item starts with a two-digit code that ChooseBoxKindItem reads back. The codes differ
// between kinds for similar bets, and the trifecta uses 07 and 08 for three items each.
std::vector<std::string> BoxKindItems(int k)
{
    auto convert = [](std::initializer_list<const char *> utf8) {
        std::vector<std::string> items;
        for (const char *u : utf8)
            items.push_back(sj(u));
        return items;
    };
    static const std::vector<std::string> pairs = convert({"00ボックス", "01流し", "06ﾌｫｰﾒｰｼｮﾝ"});
    static const std::vector<std::string> exacta = convert({"00ボックス", "02１着流し", "03２着流し", "06ﾌｫｰﾒｰｼｮﾝ"});
    static const std::vector<std::string> trio = convert({"00ボックス", "04軸１頭流し", "05軸２頭流し", "09ﾌｫｰﾒｰｼｮﾝ"});
    static const std::vector<std::string> trifecta =
        convert({"00ボックス", "07１着流し", "07２着流し", "07３着流し", "08１→２着流し", "08１→３着流し",
                 "08２→３着流し", "10ﾌｫｰﾒｰｼｮﾝ"});
    switch (k) {
    case OddsExacta: return exacta;
    case OddsTrio: return trio;
    case OddsTrifecta: return trifecta;
    default: return pairs;
    }
}

// Carries the box kind p over to the items of another odds kind. The first item that meets any
// rule wins: code 9, the trio's formation, finds item 2 of the quinella, "06ﾌｫｰﾒｰｼｮﾝ". Where
// nothing matches, item 0, the box, is chosen.
int ChooseBoxKindItem(const std::vector<std::string> &items, int k, int p)
{
    static const std::string formation = sj("ﾌｫｰﾒｰｼｮﾝ");
    const bool pairKind = k == OddsBracket || k == OddsQuinella || k == OddsWide;
    for (std::size_t at = 0; at < items.size(); ++at) {
        const int i = static_cast<int>(at);
        const std::string &item = items[at];
        const int c = Number(Field(item, 1, 2));
        if (c == p)
            return i;
        if (i == 1 && (p == 1 || p == 2 || p == 3 || p == 4 || p == 7))
            return i;
        // Two-horse wheels go over between trio and trifecta: 5 becomes the first "08" item here,
        // and 8 becomes the trio's "05" item in the next rule.
        if (i == 4 && k == OddsTrifecta && p == 5)
            return i;
        if (i == 2 && k == OddsTrio && p == 8)
            return i;
        if (i == 1 && pairKind && (p == 5 || p == 8))
            return i;
        if (item.find("01") != std::string::npos && (p == 4 || p == 5 || p == 7 || p == 8))
            return i;
        if (item.find(formation) != std::string::npos && (p == 6 || p == 9 || p == 10))
            return i;
    }
    return 0;
}

std::string WinOddsCell(std::string_view t)
{
    if (Cancelled(t))
        return Torikeshi();
    // Covers an empty text too, so a runner without an entry in the record gets the dash.
    const int v = Number(t);
    if (v == 0)
        return "    -";
    return WinOddsCell(v);
}

std::string WinOddsCell(std::int32_t v)
{
    // 123 is padded to " 123" and split into " 12.3". Just the first four characters are used, so
    // v should have four digits at most.
    const std::string w = PadText(true, 4, std::to_string(v));
    return w.substr(0, 3) + "." + w.substr(3, 1);
}

std::string PlaceOddsCell(std::string_view l, std::string_view h)
{
    static const std::string wave = sj("～");
    if (Cancelled(l))
        return " ";
    const int lv = Number(l);
    const int hv = Number(h);
    if (lv == 0 && hv == 0)
        return "         -";
    // Two integer digits fit, so from 100.0 up the cell shows 99.9. The high end is capped
    // separately: "0012" and "0025" give " 1.2～ 2.5".
    if (lv >= 1000)
        return "99.9" + wave + "99.9";
    const std::string low = Z(Field(l, 2, 2)) + "." + Field(l, 4, 1);
    if (hv >= 1000)
        return low + wave + "99.9";
    return low + wave + Z(Field(h, 2, 2)) + "." + Field(h, 4, 1);
}

std::string BodyWeightCell(std::int32_t weight, std::int32_t previous)
{
    if (weight <= 0)
        return {};
    if (weight == 999)
        return sj("計量不能");
    std::string text = std::to_string(weight);
    if (previous < 0)
        return text;
    // 480 after 476 gives "480(+ 4)", and 480 after 490 gives "480(-10)". The sign is written
    // apart so that the digits can be padded to two places.
    const int d = weight - previous;
    if (d == 0)
        return text + sj("(±0)");
    return text + "(" + (d > 0 ? "+" : "-") + PadText(true, 2, std::to_string(std::abs(d))) + ")";
}

// Returns a rank per runner slot, equal odds sharing one and the next rank being skipped: {25, 40,
// 25, 0} gives {1, 3, 1, 0}. Odds of 0 get rank 0.
std::vector<std::int32_t> WinPopularity(const std::vector<std::int32_t> &winOdds)
{
    const std::size_t n = winOdds.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    auto value = [&](std::size_t pos) { return winOdds[order[pos]]; };
    // An exchange order in which odds of 0 or less go last.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if ((value(j) < value(i) && value(j) > 0) || value(i) <= 0)
                std::swap(order[i], order[j]);
    std::vector<std::int32_t> rank(n, 0);
    for (std::size_t pos = 0; pos < n; ++pos) {
        const std::size_t slot = order[pos];
        if (winOdds[slot] == 0)
            continue;
        std::int32_t r = static_cast<std::int32_t>(pos) + 1;
        // Equal odds stand side by side after sorting, so taking over the neighbour's rank also
        // carries it through a run of three or more.
        if (pos > 0 && winOdds[order[pos - 1]] == winOdds[slot])
            r = rank[order[pos - 1]];
        rank[slot] = r;
    }
    return rank;
}

OddsPageModel BuildOddsPageModel(CardState &card, const OddsPageRequest &request, Notifier &notifier)
{
    OddsPageModel m;
    OddsPageState &odds = card.Odds;
    odds.PickedHorses = {-1, -1, -1};
    const int year = card.CardRace ? card.CardRace->year : 0;
    const int defaultKind = DefaultOddsKindOfYear(year);
    int k = request.kind >= 0 && request.kind < kOddsKindCount ? request.kind : defaultKind;

    // Has to outlive the fillers below, since a snapshot is freed together with it.
    const Sources s = TakeSources(card, request);
    TakeTotals(odds, s);

    // A kind without a record is replaced by the year's default, with a message unless it already
    // was the default. A missing bracket record is shown as an empty page. The default may lack a
    // record too, so the record is looked up again afterwards and can be null.
    if (!s.record(k) && k != OddsBracket) {
        if (k != defaultKind) {
            const std::string &item = KindItemText(k);
            base::Inform(notifier, item + sj("オッズデータがダウンロードされていない、または、") + item
                                       + sj("の発売がありません。"));
        }
        k = defaultKind;
    }
    // The label follows the kind shown, also after the fallback.
    const records::OddsHead *record = s.record(k);
    m.kind = k;
    odds.Kind = k;
    m.dateLabel = " " + (record ? OddsTimeLabel(*record) : std::string());
    odds.DateLabel = m.dateLabel;

    m.boxItems = BoxKindItems(k);
    m.boxIndex = ChooseBoxKindItem(m.boxItems, k, odds.CardBoxKind);
    m.boxPanelVisible = request.boxPanelChecked && request.boxPanelEnabled;
    m.trifectaPanelVisible = k == OddsTrifecta;
    m.combinedChecked = k == OddsTrifecta && request.showCombinedOdds;

    const bool combined = m.combinedChecked;
    // Set before FillRunnerRows, which sizes its rows by it. The panel width is the sum of the
    // column widths plus 21, with or without the two combined columns, so the three settings
    // change together.
    m.runnerColumns = combined ? 8 : 6;
    m.oddsPanelWidth = combined ? 469 : 353;
    m.runnerColWidths = {18, 18, 114, 58, 66, 58};
    if (combined) {
        m.runnerColWidths.push_back(58);
        m.runnerColWidths.push_back(58);
    }
    FillRunnerRows(card, s, request, m);

    const int n = std::clamp(card.RunnerCount, 0, kCardRunners);
    const ListWidths w = WidthsOf(k);
    // One more than the runners, for the header row and column: 12 runners give 13, but brackets
    // stop at 9.
    m.matrixSize = k == OddsBracket ? std::min(9, n + 1) : n + 1;
    m.matrixColWidth = w.matrix;
    m.listWidth = w.list;
    m.listCol0Width = w.col0;
    m.listCol1Width = w.col1;
    m.matrix.assign(static_cast<std::size_t>(m.matrixSize * m.matrixSize), {});
    for (int c = 1; c < m.matrixSize; ++c) {
        m.matrix[static_cast<std::size_t>(c)] = DigitToFullWidth(c);
        m.matrix[static_cast<std::size_t>(c * m.matrixSize)] = DigitToFullWidth(c);
    }
    const int r = request.selectedRow;
    // The corner names the horse around which the matrix is built, as these kinds need a third
    // number that the cell's position cannot give.
    if ((k == OddsTrio || k == OddsTrifecta) && m.matrixSize > 0)
        m.matrix[0] = DigitToFullWidth(r);

    m.recordPresent = record != nullptr;
    bool listSorted = false;
    switch (k) {
    case OddsBracket:
        if (s.o1)
            FillBracket(*s.o1, n, m);
        break;
    case OddsQuinella:
        if (s.o2)
            FillQuinella(*s.o2, n, m);
        break;
    case OddsWide:
        if (s.o3)
            FillWide(*s.o3, n, m);
        break;
    case OddsExacta:
        if (s.o4)
            FillExacta(*s.o4, n, m);
        break;
    case OddsTrio:
        if (s.o5)
            FillTrio(*s.o5, n, r, m);
        break;
    case OddsTrifecta:
        if (s.o6) {
            // The trifecta can sort while it builds its list; the result keeps the list from being
            // sorted a second time below.
            listSorted = FillTrifecta(*s.o6, n, r, request.trifectaLayout, odds.OddsOnScreen, m);
            if (combined) {
                const CombinedOdds c = ComputeCombinedOdds(*s.o6, s.o1, n);
                for (int i = 0; i < n && i < kCombinedHorses; ++i) {
                    // Columns 6 and 7 exist only because combined widened the rows above.
                    m.runnerRows[static_cast<std::size_t>(i)][6] = c.winText[static_cast<std::size_t>(i)];
                    m.runnerRows[static_cast<std::size_t>(i)][7] = c.placeText[static_cast<std::size_t>(i)];
                }
            }
        }
        break;
    default: break;
    }

    if (m.recordPresent) {
        static const std::string ways = sj("通り");
        m.listCountText = std::to_string(m.list.size()) + ways;
        if (odds.OddsOnScreen && !listSorted)
            SortListByOdds(m.list);
    } else {
        m.list.clear();
    }
    // Puts the sort mark back on the odds column, so that the list's first column is painted in
    // bands by row.
    odds.NinkiSortColumn = 1;
    return m;
}

} // namespace kv::racecard
