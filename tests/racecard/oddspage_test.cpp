/*
 * Builds the odds page for each bet kind and checks its runner rows, matrix, list, labels and
 * messages, then the colours and picks of the drawing code. Each page test fills odds records
 * through builders, hangs them on an OddsWorld and calls build, which loads the card and returns
 * the page model. The records work in two ways: some kinds find a combination by its slot, others
 * name the horses in the entry. Builds also write to the card, so ranks, sale flags and vote
 * totals are checked there. The drawing tests need no card and call their functions directly.
 */
#include "racecard/oddspage.h"

#include <initializer_list>

#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "records/textutil.h"
#include "racecard/oddsdrawing.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "support/racelines.h"
#include "support/recordingnotifier.h"

namespace kv::racecard {
namespace {

using test::kRaceKey;
using text::sj;

records::RecordBuilder Odds(const char *kind)
{
    return testsupport::RaceKeyedBuilder(kind, kRaceKey, "2");
}

// An O6 record whose first entries are these combinations and odds texts, in this order.
struct TrifectaEntry {
    int first, second, third;
    const char *text;
};
// Entry e of the list goes to slot e of the record. The order matters to callers, as ties in the
// sorted list keep the order of the record.
std::unique_ptr<records::JV_O6> TrifectaRecord(std::initializer_list<TrifectaEntry> entries)
{
    auto b6 = Odds("O6");
    std::size_t e = 0;
    for (const TrifectaEntry &entry : entries) {
        const int horses[] = {entry.first, entry.second, entry.third};
        for (std::size_t p = 0; p < 3; ++p)
            b6.set("trifectaOdds.horse[" + std::to_string(p) + "]", horses[p], e);
        b6.set("trifectaOdds.oddsText", entry.text, e);
        ++e;
    }
    return std::make_unique<records::JV_O6>(b6.localLine(), false, true);
}

// A card of `runners` (horse i + 1 in bracket i / 2 + 1) with the odds records the test sets.
struct OddsWorld {
    test::CardWorld world;
    testsupport::RecordingNotifier notifier;
    records::RecordBuilder o1 = Odds("O1");
    std::unique_ptr<records::JV_O2> o2;
    std::unique_ptr<records::JV_O3> o3;
    std::unique_ptr<records::JV_O4> o4;
    std::unique_ptr<records::JV_O5> o5;
    std::unique_ptr<records::JV_O6> o6;
    bool withO1 = true;

    // The year decides the default bet kind of the page, so a test can ask for a race of an
    // earlier year.
    explicit OddsWorld(int runners, int year = 2015)
    {
        world.race(runners).set("year", year);
        for (int i = 0; i < runners; ++i)
            world.runner(i).set("bracket", i / 2 + 1).set("horseName", sj("ウマ") + std::to_string(i + 1));
        o1.set("announceTime", "06131452");
    }

    // Activates the card anew and hands over the record pointers on each call; a record that is
    // not set arrives as null. The win record takes another way, as a line of text, and an empty
    // line means that it is missing. The kind argument replaces the one in the request.
    OddsPageModel build(int kind, OddsPageRequest request = {})
    {
        world.oddsLine = withO1 ? o1.localLine() : std::string();
        EXPECT_TRUE(world.activate());
        world.card.CardOdds2 = o2.get();
        world.card.CardOdds3 = o3.get();
        world.card.CardOdds4 = o4.get();
        world.card.CardOdds5 = o5.get();
        world.card.CardOdds6 = o6.get();
        request.kind = kind;
        return BuildOddsPageModel(world.card, request, notifier);
    }

    void win(int i, const char *odds) { o1.set("winOdds.horseNumber", i + 1, i).set("winOdds.oddsText", odds, i); }
};

TEST(OddsPage, RunnerRowsWithPopularityAndPlaceOdds)
{
    OddsWorld w(6);
    // Odds in tenths: two equal values, dashes for a scratched horse and zeros for one without
    // odds.
    const char *win[] = {"0025", "0012", "0040", "0025", "----", "0000"};
    const char *low[] = {"0012", "0120", "1000", "----", "0000", "0031"};
    const char *high[] = {"0015", "1234", "1200", "----", "0000", "0045"};
    for (int i = 0; i < 6; ++i) {
        w.win(i, win[i]);
        w.o1.set("placeOdds.minOddsText", low[i], i).set("placeOdds.maxOddsText", high[i], i);
    }
    const OddsPageModel m = w.build(OddsBracket);
    // Equal odds share a rank; a scratched runner has no number and ranks after all with odds.
    const std::string wins[] = {"  2.5( 2)", "  1.2( 1)", "  4.0( 4)", "  2.5( 2)", sj("ﾄﾘｹｼ") + "( -)", "    -( -)"};
    // Place odds stop at 99.9, so 1234 and even a lower end of 1000 show as that. Dashes leave a
    // single blank, and zeros a lone dash.
    const std::string places[] = {sj(" 1.2～ 1.5"), sj("12.0～99.9"), sj("99.9～99.9"), " ", "         -",
                                  sj(" 3.1～ 4.5")};
    // The two horses at 2.5 share rank 2 and the next one is 4. The two without odds both get 5,
    // one more than the number of horses with odds.
    const std::int32_t ranks[] = {2, 1, 4, 2, 5, 5};
    ASSERT_EQ(m.runnerRows.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const std::vector<std::string> &row = m.runnerRows[i];
        EXPECT_EQ(row[0], records::DigitToFullWidth(static_cast<int>(i) / 2 + 1));
        EXPECT_EQ(row[1], records::DigitToFullWidth(static_cast<int>(i) + 1));
        EXPECT_EQ(row[2], records::PadText(false, 18, sj("ウマ") + std::to_string(i + 1)));
        EXPECT_EQ(row[3], wins[i]);
        EXPECT_EQ(row[4], places[i]);
        EXPECT_EQ(w.world.card.Popularity[i], ranks[i]);
        EXPECT_EQ(w.world.card.Yosou[i].popularity, ranks[i]);
    }
    // A scratched horse gets a number larger than any four-digit odds, which keeps it behind the
    // others when sorted.
    EXPECT_EQ(w.world.card.WinOdds[4], 99999);
    EXPECT_EQ(w.world.card.WinOdds[1], 12);
    EXPECT_EQ(m.dateLabel, sj("  6/13 14:52(前日最終)"));
}

TEST(OddsPage, WithoutTheWinRecordTheRanksStayBlank)
{
    OddsWorld w(3);
    w.withO1 = false;
    const OddsPageModel m = w.build(OddsBracket);
    for (const auto &row : m.runnerRows) {
        // Without the record the brackets stay but hold nothing; the dash is kept for a horse that
        // has no odds in a record.
        EXPECT_EQ(row[3], "     (  )");
        EXPECT_EQ(row[4], "");
    }
    EXPECT_FALSE(m.recordPresent);
    EXPECT_EQ(w.world.card.Popularity[0], 0);
    // Bracket odds without a record pass silently, unlike the exacta, which reports that its data
    // is missing.
    EXPECT_TRUE(w.notifier.messages.empty());
}

TEST(OddsPage, BodyWeightTexts)
{
    EXPECT_EQ(BodyWeightCell(0, 470), "");
    EXPECT_EQ(BodyWeightCell(999, 470), sj("計量不能"));
    // A previous weight of -1 means that none is known, so no change is added.
    EXPECT_EQ(BodyWeightCell(480, -1), "480");
    EXPECT_EQ(BodyWeightCell(480, 472), "480(+ 8)");
    EXPECT_EQ(BodyWeightCell(460, 472), "460(-12)");
    EXPECT_EQ(BodyWeightCell(472, 472), sj("472(±0)"));
}

TEST(OddsPage, BracketMatrixAndList)
{
    OddsWorld w(6);
    // Pairs a <= b of brackets 1-8 in record order; six runners stand in brackets 1-3.
    auto pair = [](int a, int b) {
        int e = 0;
        for (int x = 1; x < a; ++x)
            e += 9 - x;
        return static_cast<std::size_t>(e + b - a);
    };
    w.o1.set("bracketOdds.oddsText", "00056", pair(1, 2));
    w.o1.set("bracketOdds.oddsText", "00250", pair(1, 3));
    w.o1.set("bracketOdds.oddsText", "-----", pair(2, 2));
    w.o1.set("bracketOdds.oddsText", "00000", pair(2, 3));
    w.o1.set("bracketOdds.oddsText", "00099", pair(3, 7));   // past the six
    w.o1.set("bracketSold", 7).set("voteTotal", "00001234567", 2);
    const OddsPageModel m = w.build(OddsBracket);
    // Six brackets and one heading line.
    EXPECT_EQ(m.matrixSize, 7);
    EXPECT_EQ(m.cell(1, 2), "   5.6");
    // The order of the two brackets does not matter, so each pair fills both halves of the matrix.
    EXPECT_EQ(m.cell(2, 1), "   5.6");
    EXPECT_EQ(m.cell(3, 1), "  25.0");
    EXPECT_EQ(m.cell(2, 2), sj("ﾄﾘｹｼ"));
    EXPECT_EQ(m.cell(3, 2), sj("無投票"));
    EXPECT_EQ(m.cell(1, 1), "     ");
    EXPECT_EQ(m.cell(4, 3), "     ");
    EXPECT_EQ(m.cell(0, 3), records::DigitToFullWidth(3));
    // The scratched pair 2-2 is in the matrix but not in the list, while a pair without votes is
    // listed. This makes three entries.
    const std::vector<std::pair<std::string, std::string>> list = {
        {" 1- 2", "   5.6"}, {" 1- 3", "  25.0"}, {" 2- 3", sj("無投票")}};
    EXPECT_EQ(m.list, list);
    EXPECT_EQ(m.listCountText, sj("3通り"));
    EXPECT_TRUE(w.world.card.Odds.BracketQuinellaSold);
    // The total set in slot 2 of the record belongs to the bracket odds; slot 0 was not set and
    // stays empty.
    EXPECT_EQ(w.world.card.Odds.VoteTotals[2], "00001234567");
    EXPECT_EQ(w.world.card.Odds.VoteTotals[0], "");
}

TEST(OddsPage, QuinellaWideAndExacta)
{
    OddsWorld w(4);
    auto b2 = Odds("O2");
    b2.set("quinellaOdds.oddsText", "001234", 0);   // 1-2
    b2.set("quinellaOdds.oddsText", "000045", 1);   // 1-3
    b2.set("quinellaOdds.oddsText", "******", 2);   // 1-4
    // Horse 1 has 17 pairs, 1-2 to 1-18, in slots 0 to 16, so horse 2 starts at 17. The record
    // keeps room for 18 horses however few run.
    b2.set("quinellaOdds.oddsText", "000000", 17);  // 2-3
    b2.set("quinellaOdds.oddsText", "000077", 3);   // 1-5: past the runners
    b2.set("voteTotal", "00000099999").set("sold", 7);
    w.o2 = std::make_unique<records::JV_O2>(b2.localLine(), false, true);
    auto b3 = Odds("O3");
    b3.set("wideOdds.minOddsText", "00010", 0).set("wideOdds.maxOddsText", "00025", 0);
    // Only the upper end passes the limit here, in the next line both do. Each end is capped at
    // 999.9 by itself.
    b3.set("wideOdds.minOddsText", "09999", 1).set("wideOdds.maxOddsText", "12345", 1);
    b3.set("wideOdds.minOddsText", "10000", 2).set("wideOdds.maxOddsText", "20000", 2);
    b3.set("wideOdds.minOddsText", "00000", 17).set("wideOdds.maxOddsText", "00000", 17);
    w.o3 = std::make_unique<records::JV_O3>(b3.localLine(), false, true);
    auto b4 = Odds("O4");
    // First horse, second horse and slot. An exacta entry names its horses, so the slot does not
    // say which pair it is; the slot also picks the text below.
    const int exacta[][3] = {{1, 2, 0}, {2, 1, 1}, {1, 3, 2}, {3, 1, 3}};
    const char *texts[] = {"000123", "000000", "      ", "------"};
    for (const auto &e : exacta) {
        b4.set("exactaOdds.first", e[0], static_cast<std::size_t>(e[2]));
        b4.set("exactaOdds.second", e[1], static_cast<std::size_t>(e[2]));
        b4.set("exactaOdds.oddsText", texts[e[2]], static_cast<std::size_t>(e[2]));
    }
    b4.set("sold", 7);
    w.o4 = std::make_unique<records::JV_O4>(b4.localLine(), false, true);

    OddsPageModel m = w.build(OddsQuinella);
    EXPECT_EQ(m.cell(2, 1), "  123.4");
    EXPECT_EQ(m.cell(1, 2), "  123.4");
    EXPECT_EQ(m.cell(4, 1), sj("ﾄﾘｹｼ"));
    EXPECT_EQ(m.cell(3, 2), sj("無投票"));
    std::vector<std::pair<std::string, std::string>> list = {
        {" 1- 3", "    4.5"}, {" 1- 2", "  123.4"}, {" 2- 3", sj("無投票")}};
    EXPECT_EQ(m.list, list);   // sorted by odds, no votes last
    EXPECT_TRUE(w.world.card.Odds.QuinellaSold);
    EXPECT_EQ(w.world.card.Odds.VoteTotals[3], "00000099999");

    m = w.build(OddsWide);
    EXPECT_EQ(m.cell(2, 1), sj("  1.0～  2.5"));
    EXPECT_EQ(m.cell(3, 1), sj("999.9～999.9"));
    EXPECT_EQ(m.cell(4, 1), sj("999.9～999.9"));
    EXPECT_EQ(m.cell(3, 2), sj("無投票"));
    EXPECT_EQ(m.cell(4, 3), "");
    // The pairs 1-2, 1-3, 1-4 and 2-3; a pair without votes counts here too.
    EXPECT_EQ(m.list.size(), 4u);

    m = w.build(OddsExacta);
    // The first horse comes first in the cell call. The matrix is not mirrored: 1-2 has odds while
    // 2-1 has no votes.
    EXPECT_EQ(m.cell(1, 2), "   12.3");
    EXPECT_EQ(m.cell(2, 1), sj("無投票"));
    // A blank text shows a dash, and dashes in the record show as scratched.
    EXPECT_EQ(m.cell(1, 3), "  -  ");
    EXPECT_EQ(m.cell(3, 1), sj("ﾄﾘｹｼ"));
    // Only real odds are listed for the exacta; the quinella list above keeps its entry without
    // votes.
    list = {{" 1- 2", "   12.3"}};
    EXPECT_EQ(m.list, list);
    EXPECT_TRUE(w.world.card.Odds.ExactaSold);
    EXPECT_EQ(m.boxItems.size(), 4u);
}

TEST(OddsPage, TrioAndTrifectaAroundTheSelectedHorse)
{
    OddsWorld w(4);
    auto b5 = Odds("O5");
    // Triples a < b < c in record order: 1-2-3, 1-2-4, ..., 1-2-18, 1-3-4, ...
    b5.set("trioOdds.oddsText", "001234", 0);    // 1-2-3
    b5.set("trioOdds.oddsText", "000000", 1);    // 1-2-4
    // The triples 1-2-3 to 1-2-18 fill slots 0 to 15, so 1-3-4 comes at 16.
    b5.set("trioOdds.oddsText", "------", 16);   // 1-3-4
    w.o5 = std::make_unique<records::JV_O5>(b5.localLine(), false, true);
    w.o6 = TrifectaRecord({{2, 1, 3, "0001234"}, {2, 3, 1, "0000000"}, {1, 3, 2, "0012345"}, {3, 1, 2, "       "}});

    OddsPageRequest request;
    // The matrix has two axes, so a three-horse bet needs one horse held fixed: here horse 2,
    // which is then shown in the corner.
    request.selectedRow = 2;
    OddsPageModel m = w.build(OddsTrio, request);
    EXPECT_EQ(m.cell(0, 0), records::DigitToFullWidth(2));
    EXPECT_EQ(m.cell(1, 3), "  123.4");
    EXPECT_EQ(m.cell(3, 1), "  123.4");
    EXPECT_EQ(m.cell(1, 4), sj("無投票"));
    EXPECT_EQ(m.cell(3, 4), "");   // 1-3-4 leaves out horse 2
    // The list does not depend on the selected horse. 1-3-4 is missing because it is scratched,
    // not because it leaves out horse 2.
    std::vector<std::pair<std::string, std::string>> list = {{" 1- 2- 3", "  123.4"}, {" 1- 2- 4", sj("無投票")}};
    EXPECT_EQ(m.list, list);

    m = w.build(OddsTrifecta, request);   // horse 2 first
    // With horse 2 fixed in first place, the two cell numbers fill the second and third in that
    // order: 2-1-3 here and 2-3-1 in the next line.
    EXPECT_EQ(m.cell(1, 3), "   123.4");
    EXPECT_EQ(m.cell(3, 1), sj("無投票"));
    // Would need horse 2 twice, so it stays empty.
    EXPECT_EQ(m.cell(2, 3), "");
    list = {{" 2- 1- 3", "   123.4"}, {" 1- 3- 2", "  1234.5"}};   // no-vote and blank entries are not listed
    EXPECT_EQ(m.list, list);
    EXPECT_TRUE(m.trifectaPanelVisible);
    EXPECT_EQ(m.runnerColumns, 6);
    // Off screen (while printing) the list stays in record order; a text of another form is
    // listed as it stands and the list is sorted by text.
    w.world.card.Odds.OddsOnScreen = false;
    m = w.build(OddsTrifecta, request);
    list = {{" 2- 1- 3", "   123.4"}, {" 1- 3- 2", "  1234.5"}};
    EXPECT_EQ(m.list, list);
    w.world.card.Odds.OddsOnScreen = true;

    request.trifectaLayout = 2;   // horse 2 third
    request.showCombinedOdds = true;
    m = w.build(OddsTrifecta, request);
    // With horse 2 third, the cell numbers are the first and second place, so the same cell now
    // shows 1-3-2.
    EXPECT_EQ(m.cell(1, 3), "  1234.5");
    EXPECT_EQ(m.cell(3, 1), "");
    // The combined odds bring two more columns, which start at index 6.
    EXPECT_EQ(m.runnerColumns, 8);
    EXPECT_EQ(m.oddsPanelWidth, 469);
    EXPECT_EQ(m.runnerRows[0][6], "");   // no trifecta total: no shares
}

// The trifecta list's texts at the ends of the seven digits and of the horse numbers, sorted by
// odds with ties in record order.
TEST(OddsPage, TrifectaListTextsAtTheirLimits)
{
    OddsWorld w(18);
    w.o6 = TrifectaRecord(
        {{18, 10, 9, "9999999"}, {1, 2, 3, "0000005"}, {10, 18, 1, "0000010"}, {9, 1, 18, "0000005"}});
    const OddsPageModel m = w.build(OddsTrifecta);
    // Five tenths are written without a zero before the point. The two entries at .5 come from
    // slots 1 and 3 and keep that order.
    const std::vector<std::pair<std::string, std::string>> list = {
        {" 1- 2- 3", "      .5"}, {" 9- 1-18", "      .5"}, {"10-18- 1", "     1.0"}, {"18-10- 9", "999999.9"}};
    EXPECT_EQ(m.list, list);
}

TEST(OddsPage, AMissingKindFallsBackToTheYearsDefault)
{
    OddsWorld w(4);
    OddsPageModel m = w.build(OddsExacta);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].title, sj("ケルバ"));
    EXPECT_EQ(w.notifier.messages[0].text,
              sj("馬単オッズデータがダウンロードされていない、または、馬単の発売がありません。"));
    // After the message the page moves to the default kind, which is the quinella for a race of
    // 2015.
    EXPECT_EQ(m.kind, OddsQuinella);
    // The default kind without its record: no message, the grids hidden.
    EXPECT_FALSE(m.recordPresent);
    EXPECT_EQ(m.dateLabel, " ");

    w.notifier.messages.clear();
    // A kind of -1 asks for the default directly, so nothing is reported as missing.
    m = w.build(-1);
    EXPECT_EQ(m.kind, OddsQuinella);
    EXPECT_TRUE(w.notifier.messages.empty());

    OddsWorld before(4, 2003);
    m = before.build(OddsTrio);
    // For 2003 the default is the bracket quinella. Its record is there, so the page is shown
    // after the message.
    EXPECT_EQ(m.kind, OddsBracket);
    EXPECT_TRUE(m.recordPresent);
    EXPECT_EQ(before.notifier.messages.size(), 1u);
}

TEST(OddsPage, TheSaleFlagsAreTakenAtEveryBuild)
{
    OddsWorld w(4);
    auto b4 = Odds("O4");
    w.o4 = std::make_unique<records::JV_O4>(b4.set("sold", 7).localLine(), false, true);
    (void)w.build(OddsQuinella);
    EXPECT_TRUE(w.world.card.Odds.ExactaSold);
    // Takes the exacta record away. The flag must go with it, or it would stay on from the build
    // before.
    w.o4.reset();
    (void)w.build(OddsQuinella);
    EXPECT_FALSE(w.world.card.Odds.ExactaSold);
}

TEST(OddsPage, SnapshotsByTheWholeAnnouncementTime)
{
    records::StringList lines;
    for (const char *time : {"06121500", "06140900", "06141000"}) {
        records::RecordBuilder b("O1", true);
        b.set("key", kRaceKey).set("dataDivision", "1").set("announceTime", time);
        lines.push_back(b.localLine());
    }
    // The damaged line is skipped in the search but still counts as a position, so the line of
    // 06/14 09:00 is at index 2.
    lines.insert(lines.begin() + 1, "O1 a damaged line");
    // 06/14 09:00 is after 06/13 09:30 though its hour is earlier.
    EXPECT_EQ(FindSnapshotLine(lines, "06/13 09:30", false), 2);
    EXPECT_EQ(FindSnapshotLine(lines, "06/12 15:00", false), 0);
    EXPECT_EQ(FindSnapshotLine(lines, "06/14 10:01", false), -1);

    OddsWorld w(3);
    w.win(0, "0030");
    OddsPageRequest request;
    request.useTimeSeriesOdds = true;
    request.snapshotItem = "06/13 09:30";
    records::RecordBuilder snap("O1", true);
    snap.set("key", kRaceKey).set("dataDivision", "1").set("announceTime", "06140900");
    snap.set("winOdds.horseNumber", 1, 0).set("winOdds.oddsText", "0077", 0);
    // Snapshots are fetched by record kind through this callback; it captures snap by reference,
    // so snap has to live as long as the request is used.
    request.timeSeriesLines = [&](std::string_view kind) {
        return kind == "O1" ? records::StringList{snap.localLine()} : records::StringList{};
    };
    OddsPageModel m = w.build(OddsBracket, request);
    // 7.7 is taken from the snapshot and not 3.0 from the card's own record; the date label
    // follows the snapshot as well.
    EXPECT_EQ(m.runnerRows[0][3], "  7.7( 1)");
    EXPECT_EQ(m.dateLabel, sj("  6/14 09:00(中間)"));
    // This item stands for the final odds and leads back to the card's record although snapshots
    // are still switched on.
    request.snapshotItem = sj("確定オッズ");
    m = w.build(OddsBracket, request);
    EXPECT_EQ(m.runnerRows[0][3], "  3.0( 1)");
}

TEST(OddsPage, BoxKindsKeepWhatFits)
{
    // Previous is the number of the box kind used before, while index is a position in the new
    // kind's list. For the trifecta, 8 is at index 4, and 5, which lands on the same item, is
    // replaced by it.
    struct Case {
        int k;
        int previous;
        int index;
    } cases[] = {
        {OddsQuinella, 0, 0}, {OddsQuinella, 1, 1}, {OddsQuinella, 6, 2}, {OddsQuinella, 5, 1},
        {OddsExacta, 3, 1},   {OddsExacta, 7, 1},   {OddsTrio, 8, 2},     {OddsTrio, 9, 3},
        {OddsTrio, 2, 1},     {OddsTrifecta, 5, 4}, {OddsTrifecta, 8, 4}, {OddsTrifecta, 10, 7},
        {OddsTrifecta, 4, 1}, {OddsBracket, 10, 2}, {OddsWide, 8, 1},     {OddsTrio, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.k << " after " << c.previous);
        EXPECT_EQ(ChooseBoxKindItem(BoxKindItems(c.k), c.k, c.previous), c.index);
    }
    EXPECT_EQ(BoxKindItems(OddsTrifecta)[4], sj("08１→２着流し"));
}

TEST(OddsDrawing, ColourBandsAndTheMask)
{
    const OddsMask off{false};
    struct Case {
        int k;
        const char *text;
        look::Rgb colour;
    } cases[] = {
        {0, "   5.6", kOddsBlue},     {0, "  25.0", kOddsRed},     {0, "  45.0", kOddsGreen},
        {0, "  60.0", look::kBlack},  {1, "    9.9", kOddsBlue},   {1, "   29.9", kOddsRed},
        {2, "  1.0～  2.5", kOddsBlue}, {3, "   19.9", kOddsBlue},  {4, "   79.9", kOddsGreen},
        {5, "    49.9", kOddsBlue},   {5, "   199.9", kOddsGreen}, {5, "   200.0", look::kBlack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const OddsCellLook l = MatrixCellLook(c.k, 1, 2, sj(c.text), 0, false, off);
        EXPECT_EQ(l.text, c.colour);
        EXPECT_EQ(l.fill, look::kWhite);
    }
    // Scratched and blank cells are always grey.
    EXPECT_EQ(MatrixCellLook(1, 1, 2, sj("ﾄﾘｹｼ"), 0, false, off).fill, kOddsGrey);
    // Blank wins over the selection: the selected cell stays grey without odds and takes the
    // selection colour only with them.
    EXPECT_EQ(MatrixCellLook(1, 1, 2, "", 0, true, off).fill, kOddsGrey);
    EXPECT_EQ(MatrixCellLook(1, 1, 2, "    9.9", 0, true, off).fill, kOddsSelection);

    OddsMask mask;   // 1.0 to no upper bound
    EXPECT_FALSE(MaskedOut(2, sj("  1.0～  2.5"), mask));
    EXPECT_TRUE(MaskedOut(1, "    0.9", mask));
    EXPECT_FALSE(MaskedOut(1, " 9999.9", mask));
    // Limits are in tenths, so the range is 5.0 to 10.0. The upper one counts only once upperAtTop
    // is off.
    mask.lo = 50;
    mask.hi = 100;
    mask.upperAtTop = false;
    // A range of odds is kept if any part of it lies within the limits: 1.0 to 6.0 reaches past
    // 5.0, 1.0 to 4.0 does not.
    EXPECT_FALSE(MaskedOut(2, sj("  1.0～  6.0"), mask));
    EXPECT_TRUE(MaskedOut(2, sj("  1.0～  4.0"), mask));
    EXPECT_TRUE(MaskedOut(1, "   10.1", mask));
    EXPECT_TRUE(MaskedOut(0, "  10.1", mask));
    // With both ends at the top only odds of 10000.0 or more are left.
    mask.bothAtTop = true;
    EXPECT_TRUE(MaskedOut(5, "  9999.9", mask));
    EXPECT_FALSE(MaskedOut(5, " 10000.0", mask));

    // Header cells in bracket colours, outlined but on brackets 1 and 5.
    const OddsCellLook head = MatrixCellLook(1, 3, 0, "", 2, false, off);
    EXPECT_EQ(head.fill, look::kBlack);
    EXPECT_TRUE(head.outlined);
    EXPECT_EQ(head.textX, 17);
    EXPECT_FALSE(MatrixCellLook(0, 0, 5, "", 5, false, off).outlined);
    EXPECT_EQ(MatrixCellLook(0, 0, 0, "", 0, false, off).fill, kOddsHeaderCorner);
    // List bands by row while sorted by odds; pink when sorted by combination.
    EXPECT_EQ(ListCellLook(1, 0, 10, " 1- 2", 1, false, off).fill, kListBlue);
    EXPECT_EQ(ListCellLook(1, 0, 11, " 1- 2", 1, false, off).fill, kListYellow);
    EXPECT_EQ(ListCellLook(1, 0, 30, " 1- 2", 1, false, off).fill, kListGreen);
    EXPECT_EQ(ListCellLook(1, 0, 31, " 1- 2", 1, false, off).fill, kListGrey);
    EXPECT_EQ(ListCellLook(1, 0, 3, " 1- 2", 0, false, off).fill, kListPink);
}

TEST(OddsDrawing, PicksFromTheGrids)
{
    using Pick = std::array<std::int32_t, 3>;
    // A pick holds three horse numbers, with -1 in the place that a bet on two horses does not
    // use.
    EXPECT_EQ(PickFromList(1, 12, " 3-12"), (Pick{3, 12, -1}));
    EXPECT_EQ(PickFromList(5, 12, " 3-12- 1"), (Pick{3, 12, 1}));
    // A bracket pair gives no pick at 9 but does at 8, as the next line shows.
    EXPECT_EQ(PickFromList(0, 9, " 1- 2"), (Pick{-1, -1, -1}));
    EXPECT_EQ(PickFromList(0, 8, " 1- 2"), (Pick{1, 2, -1}));
    EXPECT_EQ(PickFromMatrix(3, 12, 0, 5, 2, 1, "   12.3"), (Pick{2, 5, -1}));
    // The trio is a bet without order, so 5, 2 and 7 come back sorted.
    EXPECT_EQ(PickFromMatrix(4, 12, 0, 5, 2, 7, "   12.3"), (Pick{2, 5, 7}));
    // The third argument says where the fixed horse 7 goes: 1 puts it second, and 2 in the next
    // line puts it third. The other two keep their order.
    EXPECT_EQ(PickFromMatrix(5, 12, 1, 5, 2, 7, "   12.3"), (Pick{5, 7, 2}));
    EXPECT_EQ(PickFromMatrix(5, 12, 2, 5, 2, 7, "   12.3"), (Pick{5, 2, 7}));
    // A cell without text has no odds and gives no pick.
    EXPECT_EQ(PickFromMatrix(1, 12, 0, 5, 2, 7, ""), (Pick{-1, -1, -1}));
}

} // namespace
} // namespace kv::racecard
