// The race call: templates, reveal, pauses, placeholders and the finish machine, with a scripted
// random source.

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "replay/commentary.h"
#include "replay/racemodel.h"
#include "replay/replayfixture.h"

namespace kv::replay {
namespace {

using test::File;
using test::LoadRace;
using test::RaceLine;
using test::Runner;
using test::RunnerLine;
using test::ScriptedRandom;
using text::sj;

// The i-th runner gets place i, with a blank margin for the first and "2  " for the rest, so the
// order is fixed and nobody finishes level. Races with dead heats or scratched runners come from
// finish() instead.
QelRace field(int n, const char *course = "05")
{
    std::vector<std::string> runners;
    for (int i = 1; i <= n; ++i) {
        runners.push_back(RunnerLine({i, i, i, 340, "1345", i == 1 ? "   " : "2  ", i, i, i + 1}));
    }
    return LoadRace(File(RaceLine("20240505", course, 11, n), runners));
}

// Plays the race to the end with the commentary attached; returns the commentary's templates.
struct Played {
    std::vector<int> chosen;
    std::vector<std::string> spoken;
    std::vector<std::vector<int>> named;
    int frames = 0;
    bool ended = false;
    bool halfCharacterShown = false;
};

// The model takes the race over, so a caller that still needs it passes a copy. A race that is not
// over after limit frames is cut off, and ended then comes back false.
Played play(QelRace race, RandomSource &random, int limit = 6000)
{
    Played p;
    RaceModel m(std::move(race), false, 6);
    Commentary c(random, {}, false);
    // The order inside the callback matters: update() may move the commentary to another finish
    // stage, and the model must get the stage of this same frame. It holds c by reference, so
    // frames may advance only while c lives.
    m.commentary = [&c](RaceModel &model) {
        c.update(model);
        model.finishStage = c.finishStage();
    };
    m.finishStage = 0;
    while (m.wantsFrame() && p.frames < limit) {
        m.advanceFrame();
        ++p.frames;
        for (const std::string &row : c.visibleRows())
            for (std::size_t i = 0; i < row.size(); ++i)
                if (text::IsLeadByte(static_cast<unsigned char>(row[i]))) {
                    // A lead byte at the very end of a visible row has lost its second byte, so
                    // half a character is on show.
                    if (i + 1 >= row.size())
                        p.halfCharacterShown = true;
                    // Steps over the second byte, whose value can lie in the lead-byte range as
                    // well and would then be taken for the start of another character.
                    ++i;
                }
    }
    p.ended = m.raceState() == StateEnded;
    p.chosen = c.chosen();
    p.spoken = c.spoken();
    p.named = c.namedRunners();
    return p;
}

TEST(CommentaryTemplates, TheResourceHoldsAll108InOrder)
{
    const auto &t = CommentaryTemplates();
    ASSERT_EQ(t.size(), 108u);
    EXPECT_EQ(t[0], sj("先頭は、/h"));
    EXPECT_EQ(t[24], sj("/hは、やや後退気味"));
    EXPECT_EQ(t[91], sj("/hが/n/rを制しました！"));
    EXPECT_EQ(t[107], sj("/hが大きなリードで先頭！"));
    // Full-width characters and the slash marks take two bytes apiece, so an odd length betrays a
    // single half-width byte. The reveal advances in even steps and would cut the characters after
    // such a byte in half.
    for (const std::string &line : t)
        EXPECT_EQ(line.size() % 2, 0u) << text::Cp932ToUtf8(line);
}

TEST(CommentaryRun, TwoRunnersAlternateLeaderAndLast)
{
    ScriptedRandom random;
    const Played p = play(field(2), random);
    ASSERT_GE(p.chosen.size(), 4u);
    // The first line, then the field run: the last runner (20) and the leader (29) in turn.
    bool sawBoth = false;
    for (std::size_t i = 1; i + 1 < p.chosen.size() && p.chosen[i] < 26; ++i) {
        EXPECT_TRUE(p.chosen[i] == 20 || p.chosen[i] == 29) << i << " " << p.chosen[i];
        EXPECT_NE(p.chosen[i], p.chosen[i + 1] < 26 ? p.chosen[i + 1] : -1);
        sawBoth = true;
    }
    EXPECT_TRUE(sawBoth);
    EXPECT_TRUE(p.ended);
}

TEST(CommentaryRun, FirstLineByTheLead)
{
    // The lead comes from the fifth field of the runner lines. The leader has 1345, so a second
    // runner with 1345 is level and gives template 1, 1350 is 5 behind and gives 0, and 1360 is 15
    // behind and gives 2.
    for (auto [gapSecond, expected] : {std::pair{"1345", 1}, std::pair{"1350", 0}, std::pair{"1360", 2}}) {
        QelRace race = LoadRace(File(RaceLine("20240505", "05", 11, 2),
                                 {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1, 2}),
                                  RunnerLine({2, 2, 2, 345, gapSecond, "2  ", 2, 2, 1})}));
        RaceModel m(std::move(race), false, 6);
        ScriptedRandom random;
        Commentary c(random, {}, false);
        m.commentary = [&c](RaceModel &model) { c.update(model); };
        m.advanceFrame();
        ASSERT_FALSE(c.chosen().empty());
        EXPECT_EQ(c.chosen()[0], expected) << gapSecond;
    }
}

TEST(CommentaryText, PausesRevealAndRows)
{
    QelRace race = field(3);
    RaceModel m(std::move(race), false, 6);
    ScriptedRandom random;
    Commentary c(random, {}, false);
    m.commentary = [&c](RaceModel &model) { c.update(model); };
    m.advanceFrame();   // chooses and appends the first line
    ASSERT_EQ(c.lines()[0].substr(c.lines()[0].size() - 2), "/w");
    const std::size_t length = c.lines()[0].size() - 2;
    int frames = 1;
    while (c.waitFrames() == 0 && frames < 50) {
        m.advanceFrame();
        ++frames;
    }
    // Short lines pause longer: 12 bytes give 12 - 0 = 12 frames, 20 give 11 and 40 give 12 - 2 =
    // 10. From 48 bytes on the division would take the pause below 10, so it stays there.
    const int expected = length > 47 ? 10 : 12 - static_cast<int>(length) / 16;
    EXPECT_EQ(c.waitFrames() + 1, expected);   // counted down once on the frame it starts
    EXPECT_EQ(c.lines()[0].size(), length);
}

TEST(CommentaryText, Placeholders)
{
    QelRace race = LoadRace(File(RaceLine("20240505", "05", 11, 12),
                             [] {
                                 std::vector<std::string> r;
                                 for (int i = 1; i <= 12; ++i)
                                     r.push_back(RunnerLine({i, i, i, 340, "1345", "1  ", i, i, i}));
                                 return r;
                             }()));
    race.raceLine.replace(16, 40, std::string(sj("第88回テスト記念(G1)")).append(40 - sj("第88回テスト記念(G1)").size(), ' '));
    RaceModel m(std::move(race), false, 6);
    ScriptedRandom random;
    Commentary c(random, {}, false);
    // subjectPlace counts from 0: 0 is the leader, 2 gives third place with a full-width digit and
    // 11 gives "12" in half-width digits. One wide digit and two narrow ones both fill two bytes,
    // which keeps the line even.
    c.subjectPlace = 0;
    const std::string name = text::FullWidthSpacesToHalf(text::Field(m.runner(0).Line, 4, 18));
    (void)name;
    EXPECT_EQ(c.fill(m, 17).substr(0, sj("先頭に、").size()), sj("先頭に、"));
    c.subjectPlace = 2;
    EXPECT_EQ(c.fill(m, 17).substr(0, sj("３番手に、").size()), sj("３番手に、"));
    c.subjectPlace = 11;
    EXPECT_EQ(c.fill(m, 17).substr(0, 6), "12" + sj("番手"));
    // A spread of 1.6 is one length, hence the factor 0.625 below. 0.8 is half a length and has
    // its own wording. For larger spreads half a length is added before the fraction is cut, so
    // 4.0, which is 2.5 lengths, is called as 3.
    c.spread = 0.8f;
    EXPECT_EQ(c.fill(m, 15).substr(0, sj("半馬身").size()), sj("半馬身"));
    c.spread = 4.0f;
    EXPECT_EQ(c.fill(m, 15).substr(0, sj("３馬身").size()), sj("３馬身"));   // (4 + 0.8) x 0.625
    c.spread = 200.0f;
    const std::string many = c.fill(m, 15);
    EXPECT_EQ(many.substr(0, 4), "125 ");                                    // padded to an even length
    EXPECT_EQ(many.size() % 2, 0u);
    // Template 91 takes the race name out of the title field without the bracketed grade and the
    // trailing blanks, so the words that follow join on directly.
    const std::string won = c.fill(m, 91);
    EXPECT_NE(won.find(sj("第88回テスト記念を制しました！")), std::string::npos);
    EXPECT_EQ(won.find("(G"), std::string::npos);
    // The lane word, and the connective before a repeated lane at the start of a line.
    c.laneClass = 4;
    // fill() remembers the lane word it used, so the next three calls depend on their order: the
    // same template gives no connective at first, then one, then a different one. Another fill(m,
    // 10) placed between them would shift the expected texts.
    c.thatForced = false;
    const std::string first = c.fill(m, 10);
    EXPECT_EQ(first.substr(0, sj("外から、").size()), sj("外から、"));
    const std::string again = c.fill(m, 10);
    EXPECT_EQ(again.substr(0, sj("さらに、外から、").size()), sj("さらに、外から、"));
    const std::string then = c.fill(m, 10);
    EXPECT_EQ(then.substr(0, sj("そして、外").size()), sj("そして、外"));
    c.thatForced = true;
    EXPECT_EQ(c.fill(m, 10).substr(0, sj("その外から").size()), sj("その外から"));
    c.abreast = 3;
    EXPECT_NE(c.fill(m, 86).find(sj("３頭並んで")), std::string::npos);
}

TEST(CommentaryText, InsertedTextsKeepEveryCharacterWhole)
{
    // An edition number of two digits after a blank and a half-width name: each odd run of
    // single bytes is followed by a blank, so no two-byte step of the reveal cuts a character.
    QelRace race = field(3);
    // The blank and the two digits make three single bytes, so the character after them would
    // start at an odd offset. The expected text below therefore has one more blank after the 60.
    std::string title = sj("第 60回テスト記念(G3)");
    title.resize(40, ' ');
    race.raceLine.replace(16, 40, title);
    std::string name = sj("ｱｲﾝ") + sj("ホース");
    name.resize(18, ' ');
    for (int k = 0; k < 3; ++k)
        race.runners[static_cast<std::size_t>(k)].Line.replace(3, 18, name);
    RaceModel m(std::move(race), false, 6);
    ScriptedRandom random;
    Commentary c(random, {}, false);
    m.commentary = [&c](RaceModel &model) { c.update(model); };
    m.advanceFrame();   // the leader becomes the subject
    const std::string won = c.fill(m, 91);
    EXPECT_NE(won.find(sj("第 60 回テスト記念を制しました！")), std::string::npos) << text::Cp932ToUtf8(won);
    EXPECT_NE(won.find(sj("ｱｲﾝ ホース")), std::string::npos) << text::Cp932ToUtf8(won);
    // The even offsets are where the reveal can stop. A second byte found at one of them means
    // that a character would be shown cut in two there.
    for (std::size_t q = 0; q < won.size(); q += 2)
        EXPECT_FALSE(text::IsTrailByteAt(won, q)) << q << " " << text::Cp932ToUtf8(won);
}

TEST(CommentaryRun, OverTheFieldSizesEveryLineIsFilledAndEnds)
{
    for (int n = 1; n <= 18; ++n) {
        for (int seed = 0; seed < 5; ++seed) {
            // n stays below 31, so the 90 races all have different seeds: seed 0 gives 1 to 18,
            // seed 1 gives 32 to 49.
            LcgRandom random(static_cast<std::uint64_t>(seed * 31 + n));
            const Played p = play(field(n, seed % 2 ? "05" : "09"), random);
            EXPECT_TRUE(p.ended) << n << " " << seed;
            EXPECT_FALSE(p.halfCharacterShown);
            for (int t : p.chosen)
                EXPECT_NE(t, 24);
            // These marks stand for a text and must be gone once a line is spoken. "/n" and "/w"
            // are not in the list, because they steer the rows and the pause instead of being
            // replaced by words.
            for (const std::string &line : p.spoken)
                for (const char *mark : {"/h", "/j", "/s", "/p", "/l", "/r"})
                    EXPECT_EQ(line.find(mark), std::string::npos) << n << " " << text::Cp932ToUtf8(line);
        }
    }
}

// ---- The finish machine ----

struct Finisher {
    const char *margin;
    int place;
    // '0' is a runner that ran; '1', used together with place 0, is one that did not.
    char abnormal = '0';
};

QelRace finish(const std::vector<Finisher> &finishers, const char *title = "第1回テスト特別")
{
    std::vector<std::string> runners;
    int i = 0;
    for (const Finisher &f : finishers) {
        ++i;
        Runner r{i, i, i, 340, "1345", f.margin, i, f.place, i};
        r.abnormal = f.abnormal;
        runners.push_back(RunnerLine(r));
    }
    QelRace race = LoadRace(File(RaceLine("20240505", "05", 11, static_cast<int>(finishers.size())), runners));
    std::string t = sj(title);
    t.resize(40, ' ');
    race.raceLine.replace(16, 40, t);
    return race;
}

bool isFinishTemplate(int t)
{
    // 99 and 102 lie inside the range but are not finish lines, so a tail collected backwards
    // stops at them: 99, 92, 90 gives the tail 92, 90.
    return t >= 82 && t <= 103 && t != 99 && t != 102;
}

TEST(CommentaryFinish, EachRaceEndsAsItsResultAllows)
{
    struct Case {
        const char *what;
        QelRace race;
        std::vector<std::vector<int>> tails;   // the finish lines at the end, any of these
    };
    std::vector<Case> cases;
    // A clear winner, a clear second, no fourth to pair with the third: the winner line at once.
    cases.push_back({"three finishers", finish({{"   ", 1}, {"2  ", 2}, {"2  ", 3}}), {{92, 90}}});
    cases.push_back({"three finishers, graded title", finish({{"   ", 1}, {"2  ", 2}, {"2  ", 3}}, "第1回テスト記念(G2)"),
                     {{92, 91}}});
    // The fourth did not run: it sorts last and is never named.
    cases.push_back({"fourth scratched", finish({{"   ", 1}, {"2  ", 2}, {"2  ", 3}, {"   ", 0, '1'}}), {{92, 90}}});
    // A fourth runner can be paired with the third, which puts one more line between the second
    // and the winner line. Both 95 and 96 are accepted for it.
    cases.push_back({"four finishers", finish({{"   ", 1}, {"2  ", 2}, {"2  ", 3}, {"2  ", 4}}), {{92, 95, 90}, {92, 96, 90}}});
    // Dead heats for the lead: no closing winner line.
    cases.push_back({"dead heat of two", finish({{"   ", 1}, {"D  ", 1}, {"2  ", 3}, {"2  ", 4}}), {{85, 88, 95}, {85, 88, 96}}});
    cases.push_back({"dead heat of three",
                     finish({{"   ", 1}, {"D  ", 1}, {"D  ", 1}, {"2  ", 4}, {"2  ", 5}}),
                     {{86, 89, 94, 95}, {86, 89, 94, 96}, {87, 89, 94, 95}, {87, 89, 94, 96}}});
    for (Case &c : cases) {
        for (int seed = 0; seed < 4; ++seed) {
            LcgRandom random(static_cast<std::uint64_t>(seed) + 3);
            // play() gets a copy of this race, so the list of runners stays whole here and the
            // indices in named can be looked up in it after the run.
            const QelRace race = c.race;
            const Played p = play(race, random);
            ASSERT_TRUE(p.ended) << c.what;
            std::vector<int> tail;
            for (std::size_t i = p.chosen.size(); i-- > 0 && isFinishTemplate(p.chosen[i]);)
                tail.insert(tail.begin(), p.chosen[i]);
            // The first finish line names the winner in one of several ways; the rest are fixed.
            if (!tail.empty() && c.tails[0].size() < tail.size())
                tail.erase(tail.begin());
            // By now one opening line has been dropped if the tail was longer than expected, so
            // 82, 92, 90 is compared as 92, 90.
            EXPECT_NE(std::find(c.tails.begin(), c.tails.end(), tail), c.tails.end()) << c.what << " seed " << seed;
            for (const auto &named : p.named)
                for (int k : named)
                    EXPECT_FALSE(race.runners[static_cast<std::size_t>(k)].NotRunning) << c.what;
        }
    }
}

TEST(CommentaryRun, ARepeatedTemplateIsRedrawnTenTimesThenStands)
{
    // Every draw 0: each redraw comes up with the same template again. A choice that repeats one
    // of the last three is taken after the ten draws, and the race call goes on to the end.
    ScriptedRandom random;
    RaceModel m(field(6), false, 6);
    Commentary c(random, {}, false);
    m.commentary = [&c](RaceModel &model) {
        c.update(model);
        model.finishStage = c.finishStage();
    };
    m.finishStage = 0;
    int repeats = 0, frames = 0;
    while (m.wantsFrame() && frames++ < 6000) {
        const std::size_t before = c.chosen().size();
        const int drawsBefore = random.count;
        m.advanceFrame();
        if (c.chosen().size() != before + 1 || before < 2)
            continue;
        const int t = c.chosen().back();
        const bool finishLine = t >= 82 && t <= 103 && t != 99 && t != 102;   // the finish is never redrawn
        bool inHistory = false;
        // With back at 1 the loop would meet the new line itself, so 2 to 4 are the three lines
        // before it. The second condition keeps the index inside a list that is still short.
        for (std::size_t back = 2; back <= 4 && back <= c.chosen().size(); ++back)
            inHistory = inHistory || c.chosen()[c.chosen().size() - back] == t;
        if (inHistory && !finishLine && t != 20 && t != 29) {
            ++repeats;
            EXPECT_GE(random.count - drawsBefore, 10) << t;
        }
    }
    EXPECT_EQ(m.raceState(), StateEnded);
    EXPECT_GT(repeats, 0);
    for (int t : c.chosen())
        EXPECT_NE(t, 24);
}

// ---- Reveal and pauses on lines of known length ----

struct Frames {
    RaceModel model;
    Commentary commentary;
    Frames(QelRace race, RandomSource &random) : model(std::move(race), false, 6), commentary(random, {}, false)
    {
        // The callback keeps this, so a Frames must stay where it was built; a copied or moved one
        // would still update the old commentary. The finish stage is not passed on, as these tests
        // run only a few frames.
        model.commentary = [this](RaceModel &m) { commentary.update(m); };
    }
};

TEST(CommentaryText, PauseLengthByTheLineLength)
{
    for (auto [length, expected] : {std::pair{12, 12}, std::pair{40, 10}, std::pair{60, 10}}) {
        ScriptedRandom random;
        Frames f(field(3), random);
        std::string line;
        while (static_cast<int>(line.size()) < length)
            line += sj("あ");
        f.commentary.say(line + "/w");
        int frames = 0;
        while (f.commentary.waitFrames() == 0 && frames++ < 60)
            f.model.advanceFrame();
        EXPECT_EQ(f.commentary.waitFrames() + 1, expected) << length;   // counted once on the frame it starts
    }
}

TEST(CommentaryText, ARowBreakSlowsTheRevealToFourBytes)
{
    ScriptedRandom random;
    Frames f(field(3), random);
    f.commentary.say(sj("ああ") + "/n" + sj("いいいいいいいいいいいい") + "/w");
    std::vector<int> shown;
    // The first step of four bytes shows just the two characters before the break. After six
    // frames the line is still being revealed, so no pause has started that could hold the count.
    for (int i = 0; i < 6; ++i) {
        f.model.advanceFrame();
        shown.push_back(f.commentary.revealBytes()[0]);
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 8, 12, 16, 20, 24}));
    const auto rows = f.commentary.visibleRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], sj("ああ"));
}

TEST(CommentaryText, AFifthLinePushesOutTheFirst)
{
    ScriptedRandom random;
    Frames f(field(3), random);
    const char *texts[] = {"一", "二", "三", "四", "五"};
    // No frame advances here, so the shift comes from say() alone: four lines are kept, the older
    // ones move up, and the new one goes last with nothing of it revealed.
    for (const char *t : texts)
        f.commentary.say(sj(t) + "/w");
    EXPECT_EQ(f.commentary.lines()[0], sj("二") + "/w");
    EXPECT_EQ(f.commentary.lines()[3], sj("五") + "/w");
    EXPECT_EQ(f.commentary.revealBytes()[3], 0);
}

// ---- Lane classes ----

TEST(CommentaryLanes, ClassesByTheRunnersAlongside)
{
    struct Case {
        const char *what;
        bool straight;
        // Runner 1 is also the previous subject. A gap of 5 equals the subject's and puts a runner
        // alongside, while 20 is too far off to count. A higher lane is further out.
        std::vector<std::pair<int, double>> lanesAndGaps;   // runner 0 is the subject
        int laneClass;
        bool that;
    };
    const Case cases[] = {
        {"turn: on the rail, three outside", false, {{0, 5}, {1, 5}, {2, 5}, {3, 5}}, 0, false},
        {"turn: one outside, none inside", false, {{2, 5}, {3, 5}, {8, 20}}, 1, false},
        {"turn: one inside, none outside", false, {{4, 5}, {1, 5}, {8, 20}}, 4, false},
        {"turn: alone, lane of the last subject", false, {{3, 5}, {3, 20}}, 1, false},
        {"turn: alone, further out than the last subject", false, {{5, 5}, {2, 20}}, 4, true},
        {"straight: far out, nobody outside", true, {{10, 5}, {2, 5}, {3, 20}}, 5, false},
        {"straight: two each side", true, {{6, 5}, {2, 5}, {4, 5}, {8, 5}, {9, 5}}, 3, false},
        {"straight: one outside, previous further in", true, {{4, 5}, {2, 20}, {5, 5}}, 4, true},
        {"straight: one outside, previous further out", true, {{4, 5}, {7, 20}, {5, 5}}, 1, false},
        {"straight: alone, a lane further out", true, {{6, 5}, {3, 20}}, 4, false},
    };
    for (const Case &c : cases) {
        QelRace race = field(static_cast<int>(c.lanesAndGaps.size()));
        for (std::size_t k = 0; k < c.lanesAndGaps.size(); ++k) {
            race.runners[k].Lane = c.lanesAndGaps[k].first;
            race.runners[k].Gap = c.lanesAndGaps[k].second;
        }
        RaceModel m(std::move(race), false, 6);
        ScriptedRandom random;
        Commentary commentary(random, {}, false);
        // laneClassFor() also sets thatForced, so the flag is read after the call. With the
        // subject in lane 4 and a runner alongside in 5, a previous subject in lane 2 gives class
        // 4 and the flag, one in lane 7 gives class 1 without it.
        EXPECT_EQ(commentary.laneClassFor(m, 0, 1, c.straight), c.laneClass) << c.what;
        EXPECT_EQ(commentary.thatForced, c.that) << c.what;
    }
}

} // namespace
} // namespace kv::replay
