// The race picture: where the horses go and what the camera does, and every frame of a race drawn
// on every course from the pictures the build draws.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/fixedtext.h"
#include "replay/codetables.h"
#include "replay/commentary.h"
#include "replay/coursesheet.h"
#include "replay/framerenderer.h"
#include "replay/horsedrawing.h"
#include "replay/qelmenu.h"
#include "replay/racemodel.h"
#include "replayfixture.h"

namespace kv::replay {
namespace {

using test::File;
using text::sj;
using test::RaceLine;
using test::Runner;
using test::RunnerLine;
using test::ScriptedRandom;
using test::SimulationLine;

TEST(FramePictures, CopiesAreCutAndTheZoomRepeatsPixels)
{
    TABitmap source(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixelRGB(x, y, static_cast<std::uint8_t>(10 * y + x), 0, 0);
    // A copy half outside on the left and the top keeps only what lands inside.
    TABitmap target(3, 3);
    // Target pixel (0, 0) receives source pixel (2, 1), which holds 10 * 1 + 2 = 12, and (1, 0)
    // receives 13. The source ends there, so (2, 0) and the rows below keep the 0 of a new bitmap.
    target.CopyRect(-2, -1, source, 0, 0, 4, 2);
    EXPECT_EQ(target.GetPixelColor(0, 0), 12u);
    EXPECT_EQ(target.GetPixelColor(1, 0), 13u);
    EXPECT_EQ(target.GetPixelColor(2, 0), 0u);
    EXPECT_EQ(target.GetPixelColor(0, 1), 0u);
    // The zoom: the 2 x 1 corner at (1, 0) over 4 x 2, each pixel twice each way.
    TABitmap zoomed(4, 2);
    zoomed.StretchFrom(source, 1, 0, 2, 1);
    const std::uint32_t expected[2][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(zoomed.GetPixelColor(x, y), expected[y][x]) << x << "," << y;
}

TEST(HorseClipping, CutAtTheRightPastTheEdgeAndGoneOutside)
{
    struct Case {
        int x;
        bool visible;
        int screenX, offset, width;
    };
    // The sprite is 112 px wide. On the left, x = -63 skips 63 columns and draws 49, while -64
    // draws nothing although 48 columns would still reach the picture. On the right, 536 is the
    // last x with the full width, since 536 + 112 = 648.
    const Case cases[] = {
        {-64, false, 0, 0, 0},   {-63, true, 0, 63, 49},  {-1, true, 0, 1, 111},  {0, true, 0, 0, 112},
        {536, true, 536, 0, 112}, {537, true, 537, 0, 111}, {599, true, 599, 0, 49}, {600, false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const SpriteClip clip = ClipSprite(c.x, 600);
        EXPECT_EQ(clip.visible, c.visible) << c.x;
        if (!c.visible)
            continue;
        EXPECT_EQ(clip.screenX, c.screenX) << c.x;
        EXPECT_EQ(clip.offset, c.offset) << c.x;
        EXPECT_EQ(clip.width, c.width) << c.x;
        // A horse running off the right is cut 48 px past the edge of the picture.
        if (c.x + 64 > 600) {
            EXPECT_EQ(clip.screenX + clip.width, 648) << c.x;
        }
    }
}

TEST(HorsePositions, GapsAndLanesOnThePicture)
{
    // The two directions mirror each other: with a sprite 112 px wide, 600 - 32 - 112 = 456. A gap
    // is therefore added to x for +1 and taken from it for -1.
    EXPECT_EQ(CourseX(0, +1, 600), 32);
    EXPECT_EQ(CourseX(0, -1, 600), 456);
    EXPECT_EQ(CourseX(1.6, +1, 600), 128);   // a length is 96 px
    EXPECT_EQ(CourseX(1.6, -1, 600), 360);
    EXPECT_EQ(SpriteY(0, true), 224);
    EXPECT_EQ(SpriteY(4, true), 212);
    EXPECT_EQ(SpriteY(4, false), 112);
}

TEST(HorseCamera, FollowsTheRulesOfEachState)
{
    struct Case {
        const char *what;
        CameraInput in;
        int cameraX, steps;
    };
    // Common start of the cases: camera at 100, leader at 400, half zoom in the states below 2.
    // push_back copies the input, so a later change to c or d touches just the cases added after
    // it.
    auto in = [](int state, int direction) {
        CameraInput c;
        c.state = state;
        c.direction = direction;
        c.zoom = state < 2 ? 0.5f : 1.0f;
        c.cameraX = 100;
        c.leaderX = 400;
        return c;
    };
    std::vector<Case> cases;
    {
        CameraInput c = in(3, +1);
        cases.push_back({"finish pans", c, 124, 0});
    }
    {
        CameraInput c = in(2, +1);
        c.runnerChosen = true;
        c.chosenX = 500;
        // A chosen horse is centred. Its middle is 56 px into the sprite, so 500 + 56 - 300 = 256
        // brings it to the middle of the 600 px picture.
        cases.push_back({"chosen, +1", c, 500 - (300 - 56), 0});
        c.direction = -1;
        cases.push_back({"chosen, -1", c, 600 - (300 + 56) - 500, 0});
    }
    {
        CameraInput c = in(2, +1);
        // The aim in the straight is 328 here. From 100 the camera moves 8 px, to 108; from 330
        // the aim is nearer than one step, so it lands on it; after a focus change it jumps there
        // at once.
        cases.push_back({"straight catches up", c, 108, 0});
        c.cameraX = 330;
        cases.push_back({"straight on the leader", c, 328, 0});
        c.cameraX = 100;
        c.focusChanged = true;
        cases.push_back({"straight after a focus change", c, 328, 0});
        CameraInput d = in(2, -1);
        d.leaderX = 100;
        cases.push_back({"straight -1 catches up", d, 108, 0});
        d.cameraX = 330;
        cases.push_back({"straight -1 on target", d, 332, 0});
    }
    {
        CameraInput c = in(1, +1);
        cases.push_back({"turn, no subject: 48 behind the leader", c, 352, 0});
        c.subject = 3;
        // At zoom 0.5 the picture covers 300 px of the course, so its middle is at 150. With three
        // steps left a third of the way is covered, 400 + 306 / 3 = 502, and two remain. With none
        // left the camera stands on the aim.
        c.subjectX = 800;   // aim 800 - (150 - 56) = 706
        c.cameraX = 400;
        c.cameraSteps = 3;
        cases.push_back({"turn eases to the subject", c, 400 - (400 - 706) / 3, 2});
        c.cameraSteps = 0;
        cases.push_back({"turn, easing done", c, 706, 0});
        // The floor is 48 behind the leader, 400 - 48 = 352. The aim of 420 - 94 = 326 lies below
        // it, so the camera goes straight to the floor and no step is used up.
        c.subjectX = 420;   // aim 326, below the floor 352
        c.cameraSteps = 3;
        cases.push_back({"turn, subject ahead of the floor", c, 352, 3});
        // With this flag the easing goes on: 400 - 74 / 3 = 376 in whole pixels. From 360 the step
        // gives 360 - 11 = 349, which is below the floor, so 352 is used and the step still
        // counts.
        c.subjectWasAhead = true;
        cases.push_back({"turn, subject was ahead: eased towards it", c, 400 - (400 - 326) / 3, 2});
        c.cameraX = 360;
        cases.push_back({"turn, eased below the floor: raised to it", c, 352, 2});
    }
    {
        CameraInput c = in(-1, +1);
        cases.push_back({"result scroll stands", c, 100, 0});
    }
    for (const Case &c : cases) {
        const CameraOutput out = MoveCamera(c.in, 600);
        EXPECT_EQ(out.cameraX, c.cameraX) << c.what;
        EXPECT_EQ(out.cameraSteps, c.steps) << c.what;
    }
}

QelRace SimulationRace(const char *date, const char *course, int track, int runners, std::uint64_t seed)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= runners; ++k)
        lines.push_back(SimulationLine(k, k % 3 == 0 ? "004000500060" : "001000300090", k));
    // The random source starts from the given seed, so equal arguments give the same race. The
    // comparison of frame sums below depends on that.
    LcgRandom random(seed);
    return LoadQelRace(CheckReplayLines(File(RaceLine(date, course, track, runners, '1', 1600), lines)), {}, random);
}

// Remembers every text a frame writes.
class RecordingText : public FrameText {
public:
    struct Drawn {
        int x, y;
        std::string text;
        TextStyle style;
    };
    void draw(TABitmap &, int x, int y, std::string_view text, const TextStyle &style) override
    {
        drawn.push_back({x, y, std::string(text), style});
    }
    [[nodiscard]] int width(std::string_view text, const TextStyle &style) override
    {
        // A rough measure that needs no font: 12 bytes at size 12 give 96 px.
        return static_cast<int>(text.size()) * style.size * 2 / 3;
    }
    std::vector<Drawn> drawn;
};

TEST(QelTopBand, ShowsTheRaceCardBeforeTheStart)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= 14; ++k)
        lines.push_back(RunnerLine(Runner{k}));
    LcgRandom random(3);
    QelRace race = LoadQelRace(CheckReplayLines(File(RaceLine("20240505", "05", 17, 14, '0', 2400), lines)), {}, random);
    ASSERT_EQ(race.kind, QelRunKind::Replay);
    // The card has to be read here, because the race is moved into the model further down.
    const TopBandCard card = TopBandCardOf(race);
    EXPECT_EQ(card.title, sj("東京11R  第1回テスト特別  芝") + text::InnerOuterText(17) + "2400m  " + GoingText(1));
    ASSERT_EQ(card.runners.size(), 14u);
    EXPECT_EQ(card.runners[13].number, 14);
    EXPECT_EQ(card.runners[13].bracket, 7);
    EXPECT_EQ(card.runners[13].name, sj("テストホース"));   // cut to 12 bytes

    const QelPictures pictures{};
    // With true the model opens on the race card and the click below starts the race. The depth
    // and marker tests pass false and get a running race from the first frame.
    RaceModel m(std::move(race), true, 6);
    RecordingText text;
    FrameRenderer renderer(pictures, text);
    TABitmap frame;
    m.advanceFrame();
    ASSERT_EQ(m.raceState(), StateCard);
    renderer.render(m, nullptr, frame);
    std::vector<std::string> band;
    for (const RecordingText::Drawn &d : text.drawn)
        if (d.y < 72 && d.style.colour != 0x000000)
            band.push_back(d.text);
    EXPECT_NE(std::find(band.begin(), band.end(), card.title), band.end());
    for (const TopBandCard::Entry &e : card.runners) {
        EXPECT_NE(std::find(band.begin(), band.end(), e.name), band.end()) << e.number;
        // A circled number takes two bytes, so number 14 is found at byte 26 of the list.
        const std::string circled = sj("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱").substr(static_cast<std::size_t>(2 * (e.number - 1)), 2);
        const bool coloured = std::any_of(text.drawn.begin(), text.drawn.end(), [&](const RecordingText::Drawn &d) {
            return d.y < 72 && d.text == circled && d.style.colour == StripColour(e.bracket);
        });
        EXPECT_TRUE(coloured) << e.number;
    }

    // Once the race runs the band is the field-order strip again.
    m.clickPicture(false);
    m.advanceFrame();
    text.drawn.clear();
    renderer.render(m, nullptr, frame);
    for (const RecordingText::Drawn &d : text.drawn)
        EXPECT_NE(d.text, card.title);
}

TEST(HorseDepth, OuterLanesFirstInTheTurnInnerFirstInTheStraight)
{
    for (const bool straight : {false, true}) {
        // Niigata's outer turf after 2000 has a straight longer than 600 m.
        QelRace race = straight ? SimulationRace("20240505", "04", 12, 6, 3) : SimulationRace("20240505", "06", 17, 6, 3);
        // Gives the lanes 0, 5, 4, 3, 2, 1. They are all different and neither rise nor fall
        // throughout, so a draw list left unsorted would fail in both views.
        for (int k = 0; k < 6; ++k)
            race.runners[static_cast<std::size_t>(k)].Lane = (k * 5) % 6;
        RaceModel m(std::move(race), false, 6);
        m.advanceFrame();
        // The straight opens with a pause, so frames are advanced until it has run down. The limit
        // of 40 keeps the test from hanging.
        if (straight)
            for (int f = 0; f < 40 && m.straightPause() > 0; ++f)
                m.advanceFrame();
        ASSERT_EQ(m.straightView(), straight);
        for (int i = 0; i + 1 < 6; ++i) {
            // drawList() is the order of painting, so a later horse covers an earlier one. Along
            // the list the lanes may not rise in the turn and may not fall in the straight.
            const int a = m.runner(m.drawList()[static_cast<std::size_t>(i)]).Lane;
            const int b = m.runner(m.drawList()[static_cast<std::size_t>(i + 1)]).Lane;
            if (straight) {
                EXPECT_LE(a, b);
            } else {
                EXPECT_GE(a, b);
            }
        }
    }
}

TEST(HorseMarkers, StandOverTheRiderOfTheirHorse)
{
    for (const bool straight : {false, true}) {
        QelRace race = straight ? SimulationRace("20240505", "04", 12, 2, 3) : SimulationRace("20240505", "06", 17, 2, 3);
        race.runners[1].Selected = true;
        RaceModel m(std::move(race), false, 6);
        for (int f = 0; f < 40 && (m.straightView() != straight || m.straightPause() > 0); ++f)
            m.advanceFrame();
        // Invisible horses (white over white) and a red marker through a black mask.
        TABitmap masks(img::kSheetWidth, 72), runners(img::kSheetWidth, 144), markers(72, 54), frame(600, 400);
        // White in the mask sheet leaves the frame as it is, so the horses themselves stay out of
        // sight. In the marker sheet the left 36 px become the red picture, and the right 36 px
        // keep the black of a new bitmap and serve as the mask.
        masks.FillRect(0, 0, img::kSheetWidth, 72, 0xFFFFFF);
        runners.FillRect(0, 0, img::kSheetWidth, 144, 0xFFFFFF);
        markers.FillRect(0, 0, 36, 54, ColourValue(255, 0, 0));
        frame.FillRect(0, 0, 600, 400, 0x808080);
        HorseDrawing horses;
        horses.draw(frame, m, {&masks, &runners, &markers}, nullptr);
        const int x = m.runner(1).GapPixels, y = horses.spriteY()[1];
        ASSERT_TRUE(x > -40 && x < 500) << x;
        int first = -1;
        for (int px = 0; px < 600 && first < 0; ++px)
            if (frame.GetPixelColor(px, y - 10) == 0xFF0000)
                first = px;
        // The normal set faces left (the turn here), the mirrored one right (the straight).
        EXPECT_EQ(first, straight ? x + 112 - 48 - 18 : x + 48) << straight;
        // The marker is 18 px square: grey above it at y - 11, red from y - 10 to y + 7. The
        // mirrored set measures its 48 px from the right edge of the sprite, which puts the marker
        // at x + 112 - 48 - 18 = x + 46.
        EXPECT_EQ(frame.GetPixelColor(first, y - 11), 0x808080u);
        EXPECT_EQ(frame.GetPixelColor(first + 17, y + 7), 0xFF0000u);
    }
}

TEST(QelMenuButtons, ActOnlyWhereThePressBegan)
{
    QelMenu menu;
    // Buttons are 50 px wide with a line of 1 px between them, so column n starts at 51 * n. 61
    // falls in column 1 and 112 in column 2, while 50 and 101 hit a line and give -1.
    const int play = QelMenu::ColumnAt(51 + 10);
    const int stop = QelMenu::ColumnAt(2 * 51 + 10);
    ASSERT_EQ(play, 1);
    EXPECT_EQ(QelMenu::ColumnAt(50), -1);  // the grid line between two buttons
    menu.mouseMove(play);
    menu.mouseDown();
    EXPECT_TRUE(menu.pressedShown);
    EXPECT_EQ(menu.mouseUp(), QelCommand::Play);
    EXPECT_EQ(menu.pressed, -2);

    // Pressed on one, released on another: nothing.
    menu.mouseMove(play);
    menu.mouseDown();
    menu.mouseMove(QelMenu::ColumnAt(101));
    menu.mouseMove(stop);
    EXPECT_EQ(menu.mouseUp(), QelCommand::None);

    // A press that began outside the buttons ignores the pointer until released.
    menu.mouseMove(-1);
    menu.mouseDown();
    menu.mouseMove(stop);
    EXPECT_EQ(menu.hover, -1);
    EXPECT_EQ(menu.mouseUp(), QelCommand::None);

    // A disabled button takes no hover and fires nothing.
    menu.mask = "1101";
    menu.mouseMove(stop);
    EXPECT_EQ(menu.hover, -1);
    menu.mouseDown();
    EXPECT_FALSE(menu.pressedShown);
    EXPECT_EQ(menu.mouseUp(), QelCommand::None);
    menu.mouseMove(0);
    menu.mouseDown();
    EXPECT_EQ(menu.mouseUp(), QelCommand::Close);
}

// ---- Every frame of a race on every course ----

class QelFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the suite, so the tests share these images and must only read them. A
        // failed load is not reported here; the result and the message are kept for the assertion
        // at the start of each test.
        s_loaded = LoadQelImages(KV_QEL_IMAGES, s_images, s_message);
    }
    static inline QelImages s_images;
    static inline bool s_loaded = false;
    static inline std::string s_message;
};

struct CourseCase {
    const char *date;
    const char *course;
    int track;
};

std::uint8_t Channel(std::uint32_t pixel, int shift)
{
    return static_cast<std::uint8_t>((pixel >> shift) & 0xFF);
}

// A race drawn frame by frame with its commentary, as the viewer draws it: the card frame is
// drawn and the race started.
struct DrawnRace {
    DrawnRace(const QelImages &images, QelRace race, std::uint64_t seed)
        : pictures(BuildQelPictures(images, race)), m(std::move(race), true, 6), random(seed),
          commentary(random, {}, false), renderer(pictures, text)
    {
        // The model gets a pointer into pictures and a callback that holds this, so a DrawnRace
        // has to stay where it was built and must not be copied or moved.
        m.setMiniMap(&pictures.scenery.plate);
        m.commentary = [this](RaceModel &model) {
            commentary.update(model);
            model.finishStage = commentary.finishStage();
        };
        m.finishStage = 0;
        m.advanceFrame();
        renderer.render(m, &commentary, frame);
        m.clickPicture(false);
    }
    void next()
    {
        m.advanceFrame();
        renderer.render(m, &commentary, frame);
    }

    // Members are built in the order they are declared. pictures must come before m, because it
    // reads the race that m then takes over, and random, pictures and text must exist before
    // commentary and renderer are given references to them.
    const QelPictures pictures;
    RaceModel m;
    LcgRandom random;
    Commentary commentary;
    NoFrameText text;
    FrameRenderer renderer;
    TABitmap frame;
};

// A checksum of every fifth frame of a whole race drawn with the scenery of `course`.
std::vector<std::uint64_t> RaceFrameSums(const QelImages &images, const CourseSetup &course)
{
    QelRace race = SimulationRace("20240505", "06", 24, 10, 5);
    // The course is exchanged before DrawnRace is built, because the pictures are made from the
    // race. Runners and seeds stay the same between calls, so a difference in the sums comes from
    // the course.
    race.course = course;
    DrawnRace d(images, std::move(race), 5);
    std::vector<std::uint64_t> sums;
    for (int frames = 0; d.m.wantsFrame() && frames < 3000; ++frames) {
        d.next();
        if (frames % 5 != 0)
            continue;
        const TABitmap &frame = d.frame;
        // Multiplying after the exclusive or makes the sum depend on where a byte stands, so
        // pixels that merely move change it too. Three bytes a pixel are read, which leaves out
        // any padding at the end of a row.
        std::uint64_t sum = 1469598103934665603ull;
        for (int y = 0; y < frame.height(); ++y) {
            const std::uint8_t *line = frame.scanLine(y);
            for (int x = 0; x < frame.width() * 3; ++x)
                sum = (sum ^ line[x]) * 1099511628211ull;
        }
        sums.push_back(sum);
    }
    return sums;
}

TEST_F(QelFrames, EveryCellOfTheCourseTableChangesThePicture)
{
    ASSERT_TRUE(s_loaded) << s_message;
    // Nakayama's dirt course: A 1, B 0, C 2, D 5, E 7. Each row below differs from it in one cell.
    QelRace base = SimulationRace("20240505", "06", 24, 10, 5);
    const CourseSetup course = base.course;
    // The cases below are chosen against these values. If the table changed, a case could set a
    // cell to what it already holds, and the picture would then stay the same.
    ASSERT_EQ(course.cellA, 1);
    ASSERT_EQ(course.cellC, 2);
    ASSERT_EQ(course.cellD, 5);
    ASSERT_EQ(course.cellE, 7);
    const std::vector<std::uint64_t> plain = RaceFrameSums(s_images, course);
    ASSERT_GT(plain.size(), 20u);
    struct Case {
        const char *cell;
        int CourseSetup::*field;
        int value;
    };
    const Case cases[] = {{"A", &CourseSetup::cellA, 2}, {"B", &CourseSetup::cellB, 3}, {"C", &CourseSetup::cellC, -1},
                          {"D", &CourseSetup::cellD, -1}, {"D", &CourseSetup::cellD, 7}, {"E", &CourseSetup::cellE, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + std::to_string(c.value));
        CourseSetup other = course;
        other.*c.field = c.value;
        // twoRails is derived from cell C, with -1 meaning false, so it has to be worked out again
        // after a cell is changed.
        other.twoRails = other.cellC != -1;
        const std::vector<std::uint64_t> changed = RaceFrameSums(s_images, other);
        // The sums are compared by index, so both races must run for the same number of frames
        // whatever the scenery is.
        ASSERT_EQ(changed.size(), plain.size());
        int differing = 0;
        for (std::size_t i = 0; i < plain.size(); ++i)
            differing += plain[i] != changed[i] ? 1 : 0;
        EXPECT_GT(differing, static_cast<int>(plain.size()) / 3);
    }
    // The same row twice draws the same frames.
    EXPECT_EQ(RaceFrameSums(s_images, course), plain);
}

TEST_F(QelFrames, EveryFrameOfARaceOnEveryCourseAndSurface)
{
    ASSERT_TRUE(s_loaded) << s_message;
    // Each row of the course table: dirt, turf, inner and outer courses, before and after the
    // dates that rebuilt them.
    const CourseCase courses[] = {
        {"20240505", "01", 24}, {"20240505", "02", 24}, {"20040905", "03", 24}, {"20041005", "03", 24},
        {"20000505", "04", 23}, {"20010505", "04", 23}, {"20020505", "05", 23}, {"20030505", "05", 23},
        {"20240505", "06", 24}, {"20240505", "07", 23}, {"20240505", "08", 24}, {"20061105", "09", 24},
        {"20061205", "09", 24}, {"20240505", "10", 24},
        {"20240505", "01", 17}, {"20240505", "02", 17}, {"20240505", "03", 17}, {"20010505", "04", 12},
        {"20010505", "04", 11}, {"20000505", "04", 12}, {"20000505", "04", 11}, {"20020505", "05", 11},
        {"20030505", "05", 11}, {"20240505", "06", 17}, {"20240505", "07", 11}, {"20240505", "08", 18},
        {"20240505", "08", 17}, {"20061205", "09", 18}, {"20061205", "09", 17}, {"20061105", "09", 17},
        {"20240505", "10", 17},
    };
    std::uint64_t seed = 1;
    for (const CourseCase &c : courses) {
        SCOPED_TRACE(std::string(c.date) + " " + c.course + " " + std::to_string(c.track));
        QelRace race = SimulationRace(c.date, c.course, c.track, 12, seed++);
        ASSERT_TRUE(race.course.known);
        const bool dirt = race.course.dirt;
        DrawnRace d(s_images, std::move(race), seed);
        RaceModel &m = d.m;
        const QelPictures &pictures = d.pictures;
        const FrameRenderer &renderer = d.renderer;
        const TABitmap &frame = d.frame;
        int groundChecks = 0, horseChecks = 0, blackFrames = 0, frames = 0;
        while (m.wantsFrame() && frames < 3000) {
            d.next();
            ++frames;
            ASSERT_EQ(frame.width(), 600);
            ASSERT_EQ(frame.height(), 400);
            // While the pause before the straight lasts the frame is black, so there is neither
            // ground nor horse to compare.
            if (m.raceState() >= 2 && m.straightPause() > 0) {
                EXPECT_EQ(frame.GetPixelColor(300, 200), 0u);
                ++blackFrames;
                continue;
            }
            if (m.raceState() != StateStraight)
                continue;
            // The ground under the field: the straight-view tile of the course sheet, scrolled.
            const int gx = 300, gy = 294;
            bool covered = false;
            for (int k = 0; k < m.runnerCount(); ++k) {
                const TRunnerState &r = m.runner(k);
                const int y = renderer.horses.spriteY()[static_cast<std::size_t>(k)];
                // The probe pixel counts as covered when it lies anywhere in the 112 x 72 box of a
                // running horse, see-through parts included. The ground is compared only when no
                // box reaches it.
                covered = covered || (!r.NotRunning && gx >= r.GapPixels && gx < r.GapPixels + 112 && gy >= y && gy < y + 72);
            }
            if (!covered) {
                // In C++ the remainder of a negative number is negative or zero, so 72 is added
                // and the remainder taken again: -5 gives 67.
                const int sx = ((gx - m.scrollOffset()) % 72 + 72) % 72;
                const std::uint32_t expected = pictures.scenery.sheet.GetPixelColor(sheet::kStraightGroundX + sx, gy);
                const std::uint32_t got = frame.GetPixelColor(gx, gy);
                EXPECT_EQ(got, expected);
                const int r = Channel(got, 16), g = Channel(got, 8), b = Channel(got, 0);
                if (dirt) {
                    EXPECT_TRUE(r > g && g > b) << std::hex << got;
                } else {
                    EXPECT_TRUE(g > r && g > b) << std::hex << got;
                }
                ++groundChecks;
            }
            // A horse shows its own coloured sprite wherever its mask is black and no nearer horse
            // (drawn after it) stands.
            auto spriteAt = [&](int i) {
                const int k = m.drawList()[static_cast<std::size_t>(i)];
                return std::pair{m.runner(k).GapPixels, renderer.horses.spriteY()[static_cast<std::size_t>(k)]};
            };
            // Starts with the horse painted last, which nothing covers, and stops at the first one
            // that shows more than 200 px, so at most one horse a frame is compared.
            for (int i = m.runnerCount() - 1; i >= 0; --i) {
                const int k = m.drawList()[static_cast<std::size_t>(i)];
                const TRunnerState &h = m.runner(k);
                const auto [x, y] = spriteAt(i);
                if (h.NotRunning || x < 0 || x + 112 > 600)
                    continue;
                const bool normal = m.race().course.startsLeftward == (m.scrollDirection() == -1);
                // Eight gait pictures stand side by side. Adding 7 before the remainder picks the
                // one before GaitFrame, so 3 gives 2 and 0 wraps round to 7.
                const int column = (normal ? 0 : img::kMirrorX) + 112 * ((h.GaitFrame + 7) % 8);
                int shown = 0, wrong = 0;
                for (int dy = 0; dy < 72; ++dy) {
                    if (y + dy < 73 || y + dy >= 298)
                        continue;
                    for (int dx = 0; dx < 112; ++dx) {
                        if (pictures.gaitMasks.GetPixelColor(column + dx, dy) != 0)
                            continue;
                        bool nearer = false;
                        for (int j = i + 1; j < m.runnerCount() && !nearer; ++j) {
                            const auto [ox, oy] = spriteAt(j);
                            nearer = !m.runner(m.drawList()[static_cast<std::size_t>(j)]).NotRunning && x + dx >= ox
                                && x + dx < ox + 112 && y + dy >= oy && y + dy < oy + 72;
                        }
                        if (nearer)
                            continue;
                        ++shown;
                        // The masks are a single row shared by the whole field, while the coloured
                        // sprites have a row of 72 px for each runner. The row follows k, the
                        // runner's index, not i, its place in the draw list.
                        if (frame.GetPixelColor(x + dx, y + dy)
                            != pictures.runners.GetPixelColor(column + dx, 72 * k + dy))
                            ++wrong;
                    }
                }
                if (shown > 200) {
                    EXPECT_EQ(wrong, 0);
                    ++horseChecks;
                    break;
                }
            }
        }
        EXPECT_EQ(m.raceState(), StateEnded);
        // The comparisons above stand behind conditions, so these counts make sure that they ran
        // at all on this course.
        EXPECT_GT(groundChecks, 0);
        EXPECT_GT(horseChecks, 0);
        // Black frames are demanded only where the straight is shorter than 600 m; on a longer one
        // the count is left open.
        if (m.race().course.straightLength < 600) {
            EXPECT_GT(blackFrames, 0);
        }
    }
}

} // namespace
} // namespace kv::replay
