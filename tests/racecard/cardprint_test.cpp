#include <gtest/gtest.h>

#include <set>

#include "cardworld.h"
#include "platform/look/printfit.h"
#include "platform/text/cp932.h"
#include "racecard/bigcardprint.h"
#include "racecard/cardpictures.h"
#include "racecard/cardprint.h"
#include "recordingcanvas.h"
#include "records/textutil.h"
#include "support/recordingnotifier.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::look::PixelRect;
using kv::look::Rgb;
using kv::text::Cp932ToUtf8;
using kv::text::sj;

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{207, 0, 0};
constexpr Rgb kBlue{0, 0, 207};

class CardPrintTest : public ::testing::Test {
protected:
    // A race of `runners` runners, brackets 1, 2, 3, ... and one past run each.
    void makeRace(int runners, bool pastRuns = true)
    {
        w.race(runners, "2").set("year", 2015);
        for (int i = 0; i < runners; ++i) {
            w.runner(i).set("bracket", std::min(8, i + 1)).set("horseName", sj("ホース")).set("weightCarried", "550");
            if (pastRuns)
                w.run(i, 0, RunKey("20150510"));
        }
        ASSERT_TRUE(w.activate());
    }
    CardGridModel grid(bool big)
    {
        CardGridModel g;
        BuildCardGrid(w.card, big, {5, true}, g);
        return g;
    }
    void setBets()
    {
        w.card.SuggestedBets.fill(-1);
        w.card.SuggestedBets[30] = 7;
        w.card.SuggestedBets[0] = 3;
        w.card.SuggestedBets[1] = 7;
    }
    bool print(int tab, const CardPrintSettings &settings, PrintGuard guard = {})
    {
        const CardGridModel g = grid(tab == TabDenma);
        return PrintRaceCard(w.card, g, tab, settings, guard, printer, notifier);
    }

    CardWorld w;
    RecordingPrinter printer;
    kv::testsupport::RecordingNotifier notifier;
};

TEST_F(CardPrintTest, BaseSizes)
{
    makeRace(3, false);
    struct Case {
        const char *name;
        bool big;
        CardPrintSettings settings;
        bool bets;
        int width;
        int height;
    } cases[] = {
        {"big, print page", true, {}, false, 1420, 1224},
        {"big, black and white", true, {false, false, false, false, false}, false, 1356, 1224},
        {"big, bets line", true, {}, true, 1420, 1240},
        {"small, print page", false, {}, false, 948, 374},
        {"small, bets line", false, {}, true, 948, 390},
        // Old route: posts 24 + horse 236 + jockey 188 + earnings 52 (no prediction, no past runs);
        // 56 + 3 rows of 64.
        {"big, old route", true, {true, false, false, false, true}, false, 500, 248},
        {"big, old route, black and white", true, {true, false, false, false, false}, false, 436, 248},
        {"big, fitted to the paper", true, {false, false, true, false, true}, false, 572, 248},
        // Columns 18 + 18 + 142 + 30 + 84, 8 more for the name; 18 + 3 x 18 + 16.
        {"small, old route", false, {true, false, false, false, true}, false, 300, 88},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bets)
            setBets();
        else
            w.card.SuggestedBets.fill(-1);
        const PageBase base = PrintPageBase(w.card, grid(c.big), c.big, c.settings);
        EXPECT_EQ(base, (PageBase{c.width, c.height}));
    }
}

TEST(PrintFitTest, FitPrintSize)
{
    using kv::look::FitPrintSize;
    using kv::look::PrintSize;
    struct Case {
        const char *name;
        int width;
        int height;
        kv::look::PrintPanel panel;
        PrintSize expected;
    } cases[] = {
        // The height reaches 3 x 718 first: that step is kept (1224 x 1.01^57 = 2158.4).
        {"height first", 1420, 1224, {1047, 718}, {2504, 2158}},
        // The width reaches 300 at the 41st step: taken back; 297.77 rounds up, not down.
        {"width first", 200, 100, {100, 100}, {298, 149}},
        {"already larger than the area", 1000, 100, {100, 100}, {1000, 100}},
        // Grown to 5940 x 5940, then 0.99 steps until 4000 or less.
        {"held to 4000", 3000, 3000, {2000, 2000}, {3988, 3988}},
        {"large from the start", 5000, 1000, {100, 100}, {3968, 794}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitPrintSize(c.width, c.height, c.panel), c.expected);
    }
}

TEST(PrintFitTest, FitToPageAndPanel)
{
    using kv::look::PrintSize;
    // A square picture takes the page height first, then shrinks until it fits the width.
    EXPECT_EQ(kv::look::FitToPage(500, 500, {4000, 3000}), (PrintSize{3000, 3000}));
    EXPECT_EQ(kv::look::FitToPage(500, 500, {2000, 3000}), (PrintSize{1987, 1987}));
    EXPECT_EQ(kv::look::FitToPage(1000, 500, {3000, 1000}), (PrintSize{1987, 993}));
    EXPECT_EQ(kv::look::FitToPanel(2000, 1000, {1000, 800}), (PrintSize{1000, 500}));
    EXPECT_EQ(kv::look::FitToPanel(1000, 1600, {1000, 800}), (PrintSize{500, 800}));
}

TEST(PrintTextTest, BoldAndSizeRules)
{
    struct Case {
        Rgb colour;
        bool bold;
        bool oldMethod;
        bool expected;
    } cases[] = {
        {kBlack, false, false, true},       // black on the print-page route is always bold
        {kBlack, false, true, false},       // not on the old route
        {kBlack, true, true, true},
        {kRed, false, false, false},        // coloured texts keep their flag
        {kRed, true, false, true},
        {{1, 1, 1}, false, false, false},   // near-black is not black
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrintTextBold(c.colour, c.bold, c.oldMethod), c.expected);
    EXPECT_EQ(PrintTextSize(72), 72);
    EXPECT_EQ(PrintTextSize(73), 12);
}

TEST(PrintTextTest, FootnoteChoice)
{
    const std::string nameList = "※この出馬表は、枠順未確定の出走予定馬名表です。実際のレースのものとは異なりますので、ご注意ください。";
    const std::string bigSpecial = "※この出馬表は、特別登録データを元に作成された仮想出馬表です。枠順など、実際のレースのものとは異なりますので、ご注意ください。";
    const std::string smallSpecial = "※この出馬表は、特別登録馬データを元に作成された仮想出馬表です。枠順など、実際のレースのものとは異なりますので、ご注意ください。";
    const std::string specialNames = "※この出馬表は、特別登録馬データを元に作成された特別登録馬名表です。実際のレースのものとは異なりますので、ご注意ください。";
    struct Case {
        const char *caption;
        int bracket;
        bool big;
        std::string expected;
    } cases[] = {
        {"出走馬名表：東京", 0, true, nameList},
        {"出走馬名表：東京", 1, true, ""},
        {"特別登録出馬表：東京", 3, true, bigSpecial},
        {"特別登録出馬表：東京", 3, false, smallSpecial},
        {"特別登録馬名表：東京", 0, true, specialNames},
        {"特別登録馬名表：東京", 0, false, specialNames},
        {"出馬表：東京", 0, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(Cp932ToUtf8(FootnoteText(sj(c.caption), c.bracket, c.big)), c.expected);
    }
}

TEST_F(CardPrintTest, Refusals)
{
    // The messages, pinned once.
    EXPECT_EQ(Cp932ToUtf8(TooManyRunnersToPrintText()), "19頭以上のレースは、印刷を行えません。");
    EXPECT_EQ(Cp932ToUtf8(ShowCardToPrintText()), "大出馬表ページ、または、小出馬表ページを表示してください。");
    makeRace(19, false);
    EXPECT_FALSE(print(TabDenma, {}));
    w.card.RunnerCount = 18;
    EXPECT_FALSE(print(TabOdds, {}));
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, TooManyRunnersToPrintText());
    EXPECT_EQ(Cp932ToUtf8(notifier.messages[0].title), "ケルバ");
    EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Information);
    EXPECT_EQ(notifier.messages[1].text, ShowCardToPrintText());
    // Busy or data refused: nothing at all.
    EXPECT_FALSE(print(TabDenma, {}, {true, {}}));
    int asked = 0;
    EXPECT_FALSE(print(TabDenma, {}, {false, [&] { return ++asked > 0; }}));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(printer.measures + printer.begun + printer.printed, 0);
}

TEST_F(CardPrintTest, BigCardItemsAtTheirScaledPlaces)
{
    makeRace(18);
    w.card.SuggestedBets.fill(-1);
    ASSERT_TRUE(print(TabDenma, {}));
    ASSERT_EQ(printer.printed, 1);
    EXPECT_FALSE(printer.directRoute);
    EXPECT_EQ(printer.title, w.card.Controls.caption);
    // 1420 x 1224 fitted to three A4 panels: 2504 x 2158, scale 2504 / 1420.
    EXPECT_EQ(printer.width, 2504);
    EXPECT_EQ(printer.height, 2158);
    const double s = 2504.0 / 1420.0;
    auto S = [s](int v) { return static_cast<int>(v * s); };
    const RecordingCanvas &c = printer.canvas;
    // Runner 0's posts: bracket band in bracket 1's white, the bracket digit bold black at (4, 15).
    const PrintItem *bracket = c.findText(sj("１１"));
    ASSERT_EQ(bracket, nullptr);   // bracket and number are separate items
    bool band3 = false;
    for (const PrintItem *f : c.ofKind(PrintItem::Fill))
        if (f->rect == PixelRect{S(1), S(56 + 2 * 64 + 1), S(23), S(56 + 2 * 64 + 12)} && f->colour == Rgb{255, 0, 0})
            band3 = true;
    EXPECT_TRUE(band3) << "runner 2's bracket band in bracket 3's red";
    // The horse name at (m, 30) of column 1 (after the 24 of the posts), 14 bold black.
    const PrintItem *name = c.findText(kv::records::PadText(false, 20, sj("ホース")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rect.left, S(24 + 4));
    EXPECT_EQ(name->rect.top, S(56 + 30));
    EXPECT_EQ(name->font.size, S(14));
    EXPECT_TRUE(name->font.bold);
    EXPECT_EQ(name->font.face, kv::look::PrintFace::Mincho);
    // Silks: every copy reads a 58 x 62 part of its own runner's cell, the last one inside the strip.
    const auto pictures = c.ofKind(PrintItem::Picture);
    int silks = 0;
    for (const PrintItem *p : pictures) {
        if (p->picture != kv::look::PrintPicture::Silks)
            continue;
        EXPECT_EQ(p->from, SilksPictureRect(silks));
        EXPECT_GE(p->from.left, 64 * silks);
        EXPECT_LE(p->from.right, 64 * (silks + 1));
        ++silks;
    }
    EXPECT_EQ(silks, 18);
    EXPECT_LE(SilksPictureRect(17).right, 64 * 18);
    // The title block in the proportional face.
    const PrintItem *course = c.findText(sj("東京"));
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->font.face, kv::look::PrintFace::PMincho);
    EXPECT_EQ(course->rect.left, S(4));
    EXPECT_EQ(course->rect.top, S(18));
}

TEST_F(CardPrintTest, OldRouteKeepsScaleAndFlags)
{
    makeRace(3);
    setBets();
    w.card.Controls.kaimeEnabled = true;
    CardPrintSettings settings;
    settings.oldMethod = true;
    ASSERT_TRUE(print(TabDenma, settings));
    EXPECT_TRUE(printer.directRoute);
    const RecordingCanvas &c = printer.canvas;
    // Scale 1: the sex/age line of column 1 is regular black at (28, 58).
    const PrintItem *bets = c.findText(sj("単勝 ７　馬連 ３－７　"));
    ASSERT_NE(bets, nullptr);
    EXPECT_EQ(bets->rect.left, 4);
    EXPECT_TRUE(bets->font.bold);
    EXPECT_EQ(bets->font.size, 10);
    EXPECT_EQ(bets->rect.top, 56 + 3 * 64);
    int regularBlack = 0;
    for (const PrintItem *t : c.ofKind(PrintItem::Text))
        if (t->colour == kBlack && !t->font.bold)
            ++regularBlack;
    EXPECT_GT(regularBlack, 0) << "black text is not made bold on the old route";
}

TEST_F(CardPrintTest, SmallCardLayout)
{
    makeRace(18);
    w.card.Scratched[1] = true;
    ASSERT_TRUE(print(TabDenmaMini, {}));
    // 948 x 374 to three panels: the width reaches 3141 first, that step is taken back.
    const kv::look::PrintSize fitted = kv::look::FitPrintSize(948, 374, {1047, 718});
    EXPECT_EQ(printer.width, fitted.width);
    const double s = static_cast<double>(fitted.width) / 948;
    auto S = [s](int v) { return static_cast<int>(v * s); };
    const RecordingCanvas &c = printer.canvas;
    // Headers bold black at (2, 4) of their column from y = 16; the name column starts after 18 + 18.
    const PrintItem *head = c.findText(sj("馬名"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->rect.left, S(36 + 2));
    EXPECT_EQ(head->rect.top, S(16 + 4));
    EXPECT_TRUE(head->font.bold);
    // Runner 1 (scratched) has a grey name cell one row below runner 0.
    bool grey = false;
    for (const PrintItem *f : c.ofKind(PrintItem::Fill))
        if (f->rect == PixelRect{S(36), S(16 + 18 + 18), S(36 + 150), S(16 + 18 + 36)} && f->colour == kPrintGrey)
            grey = true;
    EXPECT_TRUE(grey);
    // The two rules at y = 16 and 32 across what was printed; the footnote-free page ends there.
    const auto lines = c.ofKind(PrintItem::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->rect.top, S(16));
    EXPECT_EQ(lines[1]->rect.top, S(32));
    // The past-run days in blue under 90, the place bold.
    const PrintItem *days = nullptr;
    for (const PrintItem *t : c.ofKind(PrintItem::Text))
        if (t->text.size() == 5 && t->text.substr(3) == sj("日"))
            days = t;
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->colour, kBlue);
}

TEST_F(CardPrintTest, SpecialRegistrationWithoutPosts)
{
    makeRace(3);
    setBets();
    w.card.Controls.kaimeEnabled = true;
    w.card.Controls.caption = sj("特別登録出馬表：東京");
    ASSERT_TRUE(print(TabDenmaMini, {}));
    const RecordingCanvas &c = printer.canvas;
    EXPECT_EQ(c.findText(sj("枠")), nullptr);
    EXPECT_EQ(c.findText(sj("馬")), nullptr);
    EXPECT_NE(c.findText(sj("馬名")), nullptr);
    EXPECT_EQ(c.findText(sj("単勝 ７　馬連 ３－７　")), nullptr) << "no bets line without posts";
    const PrintItem *note = c.findText(FootnoteText(w.card.Controls.caption, 1, false));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->colour, kRed);
    EXPECT_FALSE(note->font.bold);
}

TEST(CardPicturesTest, PartsOfThePictures)
{
    EXPECT_EQ(MarkTileRect(8), (PixelRect{112, 0, 126, 14}));
    EXPECT_EQ(SilksPictureRect(0), (PixelRect{3, 1, 61, 63}));
    EXPECT_EQ(SilksPictureRect(17), (PixelRect{64 * 17 + 3, 1, 64 * 17 + 61, 63}));
}

} // namespace

namespace {

TEST_F(CardPrintTest, MarkTilesCutTheName)
{
    w.race(2, "2").set("year", 2015);
    w.runner(0).set("bracket", 1).set("horseMarkCode", 19).set("horseName", sj("マークノアルウマノナマエ"));
    w.runner(1).set("bracket", 2);
    ASSERT_TRUE(w.activate());
    CardPrintSettings settings;
    settings.oldMethod = true;
    ASSERT_TRUE(print(TabDenma, settings));
    std::vector<const PrintItem *> marks;
    for (const PrintItem *p : printer.canvas.ofKind(PrintItem::Picture))
        if (p->picture == kv::look::PrintPicture::Marks)
            marks.push_back(p);
    // (招)(父)(市) at x = 4, 19, 34 of the horse column (after the 24 of the posts), y = 56 + 32.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0]->from, MarkTileRect(4));
    EXPECT_EQ(marks[2]->from, MarkTileRect(3));
    EXPECT_EQ(marks[2]->rect, (PixelRect{24 + 34, 56 + 32, 24 + 48, 56 + 46}));
    // The name then starts at 49 and keeps 18 bytes.
    const std::string cut = kv::records::PadText(false, 20, sj("マークノアルウマノナマエ")).substr(0, 18);
    const PrintItem *name = printer.canvas.findText(cut);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rect.left, 24 + 49);
}

TEST_F(CardPrintTest, BlackAndWhiteLeavesColourOut)
{
    makeRace(8);
    w.card.Scratched[2] = true;
    CardPrintSettings settings;
    settings.oldMethod = true;
    settings.colour = false;
    ASSERT_TRUE(print(TabDenma, settings));
    const RecordingCanvas &c = printer.canvas;
    for (const PrintItem *p : c.ofKind(PrintItem::Picture))
        EXPECT_NE(p->picture, kv::look::PrintPicture::Silks) << "no silks";
    const std::set<std::uint32_t> greys{Rgb{0, 0, 0}.ColorValue(), Rgb{255, 255, 255}.ColorValue(),
                                        kPrintGrey.ColorValue(), kPrintSilver.ColorValue(), kPrintDim.ColorValue()};
    for (const PrintItem &item : c.items) {
        EXPECT_TRUE(greys.count(item.colour.ColorValue())) << "item " << item.kind << " " << Cp932ToUtf8(item.text);
        if (item.kind == PrintItem::Rectangle) {
            EXPECT_TRUE(greys.count(item.brush.ColorValue()));
        }
    }
    // The jockey column is 124 wide: the earnings column starts at 24 + 236 + 124.
    EXPECT_EQ(printer.width, 24 + 236 + 124 + 52 + 128 + 102 + 102);
    // A scratched runner's past run is silver in black and white.
    bool silver = false;
    for (const PrintItem *r : c.ofKind(PrintItem::Rectangle))
        if (r->rect.top == 56 + 2 * 64 && r->rect.left == 24 + 236 + 124 + 52)
            silver = r->brush == kPrintSilver;
    EXPECT_TRUE(silver);
}

} // namespace
