// The runner conditions of the race result list over three years of the sample database: for
// each condition set the runs the month search lists must be the runs that a plain walk over
// every SE line finds, applying the condition as it is worded for users (the field positions of
// the SE line, the ranges inclusive, the reference runners of the race). The walk shares no code
// with the search but the record classes of the races and the time index.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/datapath.h"
#include "lists/monthsearch.h"
#include "lists/raceaggregates.h"
#include "platform/system/filebytes.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "race/racepace.h"
#include "race/timeanalysis.h"
#include "race/timeindex.h"
#include "records/folders.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/sample/samplefixture.h"

namespace {

namespace fs = std::filesystem;
using kv::text::sj;

// ---- plain readings of a line ----

std::string_view At(std::string_view line, std::size_t pos, std::size_t len)
{
    // Positions are 1-based, as in the field tables of the records. Position 0 or one past the end
    // gives an empty view; a field that runs over the end is cut, so At("ABCDE", 4, 5) is "DE".
    if (pos == 0 || pos > line.size())
        return {};
    return line.substr(pos - 1, std::min(len, line.size() - (pos - 1)));
}

// Leading blanks skipped; the rest must be an optional minus and digits, else 0.
int Int(std::string_view t)
{
    // Blanks are skipped only in front. A blank after the digits makes the whole field 0: " 12"
    // reads 12, but "12 " reads 0.
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    bool negative = false;
    if (!t.empty() && t.front() == '-') {
        negative = true;
        t.remove_prefix(1);
    }
    if (t.empty())
        return 0;
    int n = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

// A missing field and an unreadable one both come back as 0, so callers can't tell them from a
// real 0 without looking at the bytes.
int IntAt(std::string_view line, std::size_t pos, std::size_t len)
{
    return Int(At(line, pos, len));
}

// The first byte of a two-byte CP932 character. Half-width katakana (0xA1 to 0xDF) lie between the
// two ranges and count as one byte, which the ten-byte labels mixing ｵｯｽﾞ with full-width text
// rely on.
bool Lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Whether `word` starts at a character of `s`, anywhere.
bool Holds(std::string_view s, const std::string &word)
{
    // Stepping by whole characters keeps the second byte of one character and the first of the
    // next from being taken together for a word. Near the end substr gives a shorter piece, which
    // can't equal the word.
    for (std::size_t i = 0; i < s.size(); i += Lead(static_cast<unsigned char>(s[i])) ? 2 : 1)
        if (s.substr(i, word.size()) == word)
            return true;
    return false;
}

// The byte position (1-based) where `key` first starts at a character of `s`, 0 none.
std::size_t FirstAt(std::string_view s, std::string_view key)
{
    // Without this test an empty key would match at the first character and a blank name condition
    // would accept every name as a prefix match.
    if (key.empty())
        return 0;
    for (std::size_t i = 0; i < s.size(); i += Lead(static_cast<unsigned char>(s[i])) ? 2 : 1)
        if (s.substr(i, key.size()) == key)
            return i + 1;
    return 0;
}

// Full-width spaces become two blanks; blanks cut at both ends.
std::string SearchForm(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        // A lead byte with nothing after it falls to the other branch and is copied alone, so
        // name[i + 1] stays inside the text.
        if (Lead(static_cast<unsigned char>(name[i])) && i + 1 < name.size()) {
            if (static_cast<unsigned char>(name[i]) == 0x81 && name[i + 1] == 0x40)
                out += "  ";
            else
                out += name.substr(i, 2);
            i += 2;
        } else {
            out += name[i++];
        }
    }
    // A name of blanks alone gives an empty string; past this test both searches for a non-blank
    // are sure to find one.
    const std::size_t a = out.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return out.substr(a, out.find_last_not_of(' ') - a + 1);
}

// ---- one runner as the SE line holds it ----

struct Entry {
    // The entry owns its line, and f() returns views into it, so a view must not outlive the entry
    // or a move of it within its vector.
    std::string line;
    [[nodiscard]] std::string_view f(std::size_t pos, std::size_t len) const { return At(line, pos, len); }
    [[nodiscard]] int n(std::size_t pos, std::size_t len) const { return IntAt(line, pos, len); }
    [[nodiscard]] std::string horseId() const { return std::string(f(19, 10)); }
    [[nodiscard]] int number() const { return n(29, 2); }
    // The field at 361 comes first and the one at 363 stands in when it is zero, whereas place()
    // reads 363 alone. The reference runners and the margins use arrival(), the 着順 condition uses
    // place().
    [[nodiscard]] int arrival() const { return n(361, 2) != 0 ? n(361, 2) : n(363, 2); }
    [[nodiscard]] int place() const { return n(363, 2); }
    // One digit of minutes, then three digits of tenths of seconds: "1345" gives 600 + 345 = 945.
    // A result of 0 is treated further down as no time.
    [[nodiscard]] int tenths() const { return n(367, 1) * 600 + n(368, 3); }
    [[nodiscard]] int lastThreeF() const { return n(419, 3); }
    [[nodiscard]] bool farBehind() const { return f(371, 1) == "T"; }
    [[nodiscard]] int weight() const { return n(317, 3); }
};

// The reference positions hold for the order of `runs` at the time Reference() was called; sorting
// or removing entries afterwards would make them point at other runners.
struct Race {
    kv::records::JV_RA ra;
    std::vector<Entry> runs;
    // The reference runners, as positions in `runs`.
    std::size_t winner = 0, runnerUp = 0, best = 0, second = 0;
    // The start values lie outside the real weights on either side, so the first runner replaces
    // both.
    int top = 0, lightest = 9999;
    std::string pace;
};

// Finds in one pass the two first finishers, the two fastest last three furlongs and the highest
// and lowest weight. It expects a freshly built race, since the positions start from 0 and the
// extremes from their start values. Where nobody qualifies a position stays 0, that is the first
// runner.
void Reference(Race &race)
{
    // The limits start above what can occur: 28 is more than the 27 runners MakeSample lets
    // through, and 999 is the largest value of a three-digit time.
    int w = 28, u = 28, b = 999, s = 999;
    for (std::size_t i = 0; i < race.runs.size(); ++i) {
        const Entry &r = race.runs[i];
        const int a = r.arrival();
        if (a != 0) {
            // The old winner moves down to runner-up before being replaced. Arrivals 3, 1, 2 make
            // the first runner winner, then the second with the first as runner-up, then the third
            // as runner-up. In a dead heat the later entry becomes winner and the earlier one
            // runner-up, so their margin is 0.
            if (a <= w) {
                race.runnerUp = race.winner;
                u = w;
                race.winner = i;
                w = a;
            } else if (a < u) {
                // With equal arrivals behind the winner the strict comparison keeps the earlier
                // entry, unlike the last-three-furlong ranking below, where the later one takes
                // over.
                race.runnerUp = i;
                u = a;
            }
        }
        const int l = r.lastThreeF();
        // Zero means no time. A value of 340 or less on a runner marked "T" is also left out, as
        // it would otherwise pass for the fastest of the race.
        if (l != 0 && !(r.farBehind() && l <= 340)) {
            if (l <= b) {
                race.second = race.best;
                s = b;
                race.best = i;
                b = l;
            } else if (l <= s) {
                race.second = i;
                s = l;
            }
        }
        race.top = std::max(race.top, r.weight());
        race.lightest = std::min(race.lightest, r.weight());
    }
}

// A signed margin at pos: "+d.d", "-d.d", anything else 0.
int Margin(std::string_view line, std::size_t pos)
{
    // The digits on both sides of the point are joined, so the result is in tenths: "+1.0" gives
    // 10 and "-9.9" gives -99. "± 0" starts with a two-byte character, so the sign test fails and
    // it gives 0.
    const int v = Int(std::string(At(line, pos + 1, 1)) + std::string(At(line, pos + 3, 1)));
    const std::string_view sign = At(line, pos, 1);
    return sign == "+" ? v : sign == "-" ? -v : 0;
}

int TimeOf(std::string_view line, std::size_t pos)
{
    // The text has the form "m.ss.t" and the result is in tenths, as from Entry::tenths():
    // "1.08.0" gives 600 + 080 = 680.
    return IntAt(line, pos, 1) * 600 + Int(std::string(At(line, pos + 2, 2)) + std::string(At(line, pos + 5, 1)));
}

// A weight-change bound of three bytes: a sign where the number starts, "±0" none.
int Change(std::string_view line, std::size_t pos)
{
    // Dropping the blanks lets "+ 6" read as 6. "±0" begins with a CP932 lead byte, not with a
    // plus or minus, and so gives 0, as does a number without a sign.
    std::string v;
    for (char c : At(line, pos, 3))
        if (c != ' ')
            v += c;
    if (v.empty() || (v[0] != '+' && v[0] != '-'))
        return 0;
    return v[0] == '-' ? -Int(v.substr(1)) : Int(v.substr(1));
}

using IndexOf = std::function<float(std::string_view key, bool jump)>;

// The runner's time index with the pace bonus, as a user reads the 指 column.
float IndexOfRun(const Race &race, const Entry &run, const IndexOf &index)
{
    // -1 stands for no index; it lies below the range of an index condition and so fails it.
    if (run.f(31, 1) != "7")
        return -1.0f;
    const Entry &w = race.runs[race.winner];
    const Entry &u = race.runs[race.runnerUp];
    // The winner is measured against the runner-up and the others against the winner, so the
    // margin normally comes out positive for both. The 上がり and タイム差 conditions need a signed
    // difference instead.
    const int margin = run.arrival() == 1 ? u.tenths() - run.tenths() : run.tenths() - w.tenths();
    const kv::records::JV_RA &ra = race.ra;
    // Codes 23 to 50 take the dirt going, those below and above the turf going.
    const int going = ra.trackCode < 23 || ra.trackCode > 50 ? ra.turfGoing : ra.dirtGoing;
    char key[64];
    // The key has fixed widths: ten characters of the race key, four for the distance, two for the
    // track, the going, the four raw time digits, three for the margin, two each for arrival and
    // place. The clamp keeps the margin at three digits without a minus, so the fields after it
    // don't shift.
    std::snprintf(key, sizeof key, "%.10s%.4d%.2d%d%.4s%.3d%.2d%.2d", ra.raceKey.c_str(), ra.distance, ra.trackCode,
                  going, std::string(run.f(367, 4)).c_str(), std::clamp(margin, 0, 999), run.arrival(), run.place());
    // From here on the pace bonus is added to the looked-up value. A missing index is returned
    // before that, since -1 plus a bonus would look like a real index.
    float i = index(key, ra.trackCode >= 50);
    if (i == -1.0f)
        return i;
    // An unreadable time, such as blanks, becomes 999 and drops out at the limits below. "000"
    // stays 0.
    const int l3 = Int(run.f(419, 3)) == 0 && run.f(419, 3) != "000" ? 999 : run.lastThreeF();
    const bool turf = ra.trackCode < 23;
    // No bonus for race types from 13 up, for track code 10, or for a last three furlongs of 36.0
    // seconds or slower on turf, 38.0 otherwise.
    if (ra.raceTypeCode >= 13 || ra.trackCode == 10 || l3 >= (turf ? 360 : 380))
        return i;
    // The pace text holds a class character followed by two three-digit times. The bonus goes only
    // to runners whose own time has the same three characters as the first of them, and only if
    // the second is filled in.
    if (race.pace.size() < 7 || At(race.pace, 2, 3) != run.f(419, 3) || At(race.pace, 5, 3) == "   ")
        return i;
    // A class character other than 0 to 8 becomes -1, which satisfies neither bonus branch.
    const int c = race.pace[0] >= '0' && race.pace[0] <= '8' ? race.pace[0] - '0' : -1;
    // How much faster the run's last three furlongs were than the second time of the pace text, in
    // tenths.
    int m = Int(At(race.pace, 5, 3)) - l3;
    const bool closer = l3 < 340 && At(ra.raceKey, 9, 2) != "04";
    // With the pace text "8335350" and a run of 33.5, m is 350 - 335 = 15 and the bonus 30. As 335
    // is below 340, another 30 follows unless characters 9 and 10 of the race key are "04".
    if (c == 8 && (turf || ra.distance >= 1600)) {
        i += static_cast<float>(2 * m);
        if (closer)
            i += static_cast<float>(2 * m);
    } else if (c >= 5 && ra.condition[4] == 701 && turf && ra.distance <= 1600 && m >= 10) {
        // Here half the difference counts, rounded down: m = 15 becomes 7, and a closer gets 14
        // more, 21 in all. Both additions use the halved value.
        m /= 2;
        i += static_cast<float>(m);
        if (closer)
            i += static_cast<float>(2 * m);
    }
    return i;
}

// Whether the run passes one line: the label words tried in order, the first found deciding.
bool PassesLine(const std::string &line, const Race &race, const Entry &r, const IndexOf &index)
{
    const kv::records::JV_RA &ra = race.ra;
    // Both bounds are read from the condition line itself and both are inclusive.
    auto in = [&](int v, std::size_t from, std::size_t to, std::size_t len) {
        return v >= IntAt(line, from, len) && v <= IntAt(line, to, len);
    };
    // Joins the whole part and the digit after the point into tenths, so "57.0" gives 570 and
    // compares directly with the record's integer fields.
    auto tenthsAt = [&](std::size_t pos, std::size_t len, std::size_t tenth) {
        return Int(std::string(At(line, pos, len)) + std::string(At(line, tenth, 1)));
    };
    // The name line must be tried first and by its start alone, because the name typed into it
    // could contain one of the label words searched for further down.
    if (At(line, 1, 4) == sj("馬名")) {
        const std::string key = SearchForm(At(line, 12, 36));
        const std::string name = SearchForm(r.f(69, 36));
        // Both sides went through SearchForm, so full-width and half-width blanks compare alike
        // and the padding of the fields plays no part.
        const std::size_t p = FirstAt(name, key);
        if (Holds(line, sj("前方")))
            return p == 1;
        // Only the first occurrence counts. In a name of 8 bytes a key of 4 found at 5 passes, as
        // 5 + 4 - 1 = 8; a name that also holds the key earlier doesn't, and neither does a name
        // equal to the key.
        if (Holds(line, sj("後方")))
            return p > 1 && p + key.size() - 1 == name.size();
        if (Holds(line, sj("部分")))
            return p != 0;
        return key == name;
    }
    if (Holds(line, sj("性別"))) {
        const int born = Int(r.f(19, 4));
        const int sex = r.n(107, 1);
        if (born == 0 || sex == 0)
            return false;
        // The first four characters of the horse id are taken as the year of birth, so a horse
        // born in 2018 is 6 through all of 2024.
        const int age = Int(At(ra.raceKey, 1, 4)) - born;
        if (IntAt(line, 12, 2) > age || IntAt(line, 16, 2) < age)
            return false;
        // The sex words are alternatives on one line: a runner passes if the word for its own code
        // is there. A code above 3 passes on age alone.
        return sex == 1 ? Holds(line, sj("牡")) : sex == 2 ? Holds(line, sj("牝")) : sex == 3 ? Holds(line, sj("ｾﾝ")) : true;
    }
    if (Holds(line, sj("調教師名")))
        return r.f(114, 5) == At(line, 12, 5);
    if (Holds(line, sj("騎手名")))
        return r.f(325, 5) == At(line, 12, 5);
    if (Holds(line, sj("負担重量"))) {
        const int w = r.weight();
        // The range must hold in any case; the two words after it can only narrow the result
        // further.
        if (w < tenthsAt(12, 2, 15) || w > tenthsAt(18, 2, 21))
            return false;
        const bool top = Holds(line, sj("ﾄｯﾌﾟﾊﾝﾃﾞ")), light = Holds(line, sj("最軽量"));
        // The two words count only under weight rule 1. There several runners sharing the highest
        // or lowest weight all pass, and with both words given either one is enough.
        if (ra.weightRuleCode != 1 || (!top && !light))
            return true;
        return (top && w == race.top) || (light && w == race.lightest);
    }
    if (Holds(line, sj("枠番")))
        return in(r.n(56, 1), 12, 16, 2);
    if (Holds(line, sj("馬番")))
        return in(r.number(), 12, 16, 2);
    if (Holds(line, sj("着順")))
        return in(r.place(), 12, 16, 2);
    if (Holds(line, sj("人気")))
        return in(r.n(392, 2), 12, 16, 2);
    // The two sides are compared as truth values: a "1" passes when the line lacks 未, any other
    // value passes when it has it.
    if (Holds(line, sj("ブリンカー")))
        return (r.f(323, 1) == "1") != Holds(line, sj("未"));
    if (Holds(line, sj("単勝ｵｯｽﾞ"))) {
        // The field holds tenths without a point, so "0019" is 1.9 and matches the bound "001.9",
        // which tenthsAt also reads as 19.
        const int odds = Int(r.f(388, 4));
        return odds >= tenthsAt(12, 3, 16) && odds <= tenthsAt(19, 3, 23);
    }
    // The two full-width blanks belong to the label. They keep the line for the weight change,
    // whose label starts with the same three characters, from being taken here.
    if (At(line, 1, 10) == sj("馬体重　　"))
        return r.n(353, 3) != 999 && in(r.n(353, 3), 12, 17, 3);
    if (Holds(line, sj("増減"))) {
        if (r.n(353, 3) == 999 || r.f(357, 3) == "999")
            return false;
        // The sign is a field of its own in front of the three digits. Without a plus or minus the
        // change counts as 0 and lies inside a range such as -2 to +2.
        const std::string_view sign = r.f(356, 1);
        const int c = sign == "+" ? Int(r.f(357, 3)) : sign == "-" ? -Int(r.f(357, 3)) : 0;
        return c >= Change(line, 12) && c <= Change(line, 17);
    }
    if (Holds(line, sj("コーナー"))) {
        // The last of the four corner fields decides whether the runner has positions at all, even
        // when an earlier corner is asked for.
        if (r.n(386, 2) == 0)
            return false;
        std::size_t k = 0;
        const char *digits[] = {"１", "２", "３", "４"};
        // The corner is the full-width digit in the label; the bounds use half-width digits and
        // can't be confused with it. コーナー４ gives k = 3 and thus the field at 386. Without a digit
        // the first field is read.
        while (k < 4 && !Holds(line, sj(digits[k])))
            ++k;
        return in(r.n(380 + 2 * (k == 4 ? 0 : k), 2), 12, 16, 2);
    }
    if (Holds(line, sj("走破タイム")))
        return r.tenths() != 0 && r.tenths() >= TimeOf(line, 12) && r.tenths() <= TimeOf(line, 20);
    if (Holds(line, sj("上がり３Ｆ"))) {
        if (ra.trackCode >= 50)
            return false;
        // A runner marked "T" has lost the minute in the three digits, so 123 stands for 723
        // tenths. The lower limit of 20 drops missing times even when the range starts at 0.
        int v = r.lastThreeF();
        if (r.farBehind() && v < 340)
            v += 600;
        return v >= 20 && v >= TimeOf(line, 12) && v <= TimeOf(line, 20);
    }
    if (Holds(line, sj("タイム差"))) {
        if (r.tenths() == 0)
            return false;
        // The winner's difference to the runner-up is zero or negative, the others' to the winner
        // zero or positive. With times 945 and 948 the winner has -3 and the runner-up +3, so a
        // range of +1.0 to +2.0 finds beaten runners only.
        const int d = r.arrival() == 1 ? r.tenths() - race.runs[race.runnerUp].tenths()
                                       : r.tenths() - race.runs[race.winner].tenths();
        return d >= Margin(line, 12) && d <= Margin(line, 18);
    }
    if (Holds(line, sj("上がり差"))) {
        if (r.lastThreeF() == 0 || ra.trackCode >= 50)
            return false;
        const int best = race.runs[race.best].lastThreeF();
        // The fastest runner is compared with the second fastest, since its difference to itself
        // would say nothing. With 335 and 341 the two get -6 and +6; if both have 335, both get 0.
        int d = r.lastThreeF() - (r.lastThreeF() == best ? race.runs[race.second].lastThreeF() : best);
        if (r.farBehind() && r.lastThreeF() < 340)
            d -= 600;
        return d >= Margin(line, 12) && d <= Margin(line, 18);
    }
    if (At(line, 1, 4) == sj("指数")) {
        const float i = IndexOfRun(race, r, index);
        // The index may carry the bonus and is compared as a float, so the integer bounds are
        // converted and not the index rounded.
        return static_cast<float>(IntAt(line, 12, 3)) <= i && static_cast<float>(IntAt(line, 17, 3)) >= i;
    }
    if (Holds(line, sj("東西"))) {
        const int code = r.n(113, 1);
        const char *word = code == 1 ? "関東馬" : code == 2 ? "関西馬" : "招待馬";
        return Holds(line, sj(word));
    }
    // A line without a runner label restricts nothing here. The distance line of the mixed case
    // ends up here and is applied per race in the test's walk.
    return true;
}

// ---- the sample ----

struct Sample {
    kv::records::Folders folders;
    std::vector<Race> races; // the races a month search reads: final, complete, racecourses 01-10
    std::map<std::string, std::string> payouts; // HR lines by race key
    std::string jockey, trainer, nameKey;
};

template <class Visit> void EachLine(const fs::path &folder, const std::string &suffix, Visit visit)
{
    // The files are collected and sorted first because a directory iterator gives no fixed order,
    // and MakeSample lets a later line replace an earlier one. A folder that can't be opened gives
    // no files, a file that can't be read no lines.
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files)
        for (const std::string &line : kv::SplitLines(kv::ReadFileBytes(file).value_or(std::string())))
            visit(line);
}

// The order matters: the SE lines are grouped by race key first, since the RA pass at the end
// takes the runners of each race from that map.
Sample MakeSample()
{
    Sample s;
    const kv::testsupport::SampleFixture fixture = kv::testsupport::SharedSampleFixture("threeyears");
    // An empty sample is how a failed fixture shows; the tests check for it before anything else.
    if (!fixture.error.empty())
        return s;
    s.folders.dataFolder = kv::base::DatabaseRoot(fixture.data);
    s.folders.realtimeFolder = s.folders.dataFolder / "RT";
    std::map<std::string, std::vector<Entry>> runs;
    std::map<std::string, int> jockeys, trainers;
    EachLine(s.folders.dataFolder / "SE", ".dat", [&](const std::string &line) {
        // Lines of another length are dropped, as the fixed positions would read wrong fields from
        // them. A race that loses a runner this way then fails the runner count below.
        if (line.size() != 581)
            return;
        runs[line.substr(2, 16)].push_back(Entry{line});
        ++jockeys[std::string(At(line, 325, 5))];
        ++trainers[std::string(At(line, 114, 5))];
    });
    auto busiest = [](const std::map<std::string, int> &counts) {
        // With equal counts the first key in map order wins, so the same sample gives the same
        // jockey and trainer on each run.
        return std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) { return a.second < b.second; })
            ->first;
    };
    s.jockey = busiest(jockeys);
    s.trainer = busiest(trainers);
    EachLine(s.folders.dataFolder / "HR", ".dat", [&](const std::string &line) {
        if (line.size() > 18)
            s.payouts[line.substr(2, 16)] = line;
    });
    // Only the a-files: the other racecourses are off unless a racecourse line asks for them.
    EachLine(s.folders.dataFolder / "RA", "a.dat", [&](const std::string &line) {
        Race race;
        race.ra = kv::records::JV_RA(line, true);
        const std::string &d = race.ra.dataDivision;
        // Races of other data divisions are left out even though their runners were read.
        if (!race.ra.Valid || (d != "7" && d != "A" && d != "B"))
            return;
        const auto found = runs.find(race.ra.raceKey);
        // The number of SE lines must match the race record, or the reference runners could come
        // from an incomplete field. The limit of 27 fits the start value 28 in Reference().
        if (found == runs.end() || found->second.size() != race.ra.runnerCount || found->second.size() > 27)
            return;
        race.runs = found->second;
        // Sorting must come before Reference(), which stores positions in this vector and lets the
        // order decide between equal runners.
        std::sort(race.runs.begin(), race.runs.end(), [](const Entry &a, const Entry &b) { return a.number() < b.number(); });
        Reference(race);
        kv::records::StringList lines;
        for (const Entry &r : race.runs)
            lines.push_back(r.line);
        race.pace = kv::race::RacePaceText(race.ra, kv::records::RecordReaders::ReadRaceHorsesFrom(lines, race.ra.raceKey, false));
        s.races.push_back(std::move(race));
    });
    // A name part that some but not many horses share: the first two characters of the 100th
    // runner's name.
    if (!s.races.empty() && s.races.size() > 100)
        s.nameKey = std::string(At(SearchForm(s.races[100].runs[0].f(69, 36)), 1, 4));
    return s;
}

const Sample &TheSample()
{
    // Built on first use and then shared by the tests of this program, so the files are read once
    // and references into it stay valid.
    static const Sample sample = MakeSample();
    return sample;
}

std::string DateLine(int fromYear, int toYear, int fromMonth, int toMonth)
{
    // The label and its blank take 11 bytes, so the first year starts at position 12, the second
    // at 18 and the months at 26 and 30. The month search test reads them back from there, which
    // holds only for four-digit years; %2d keeps the months at two places.
    char value[96];
    std::snprintf(value, sizeof value, "%d%s%d%s%2d%s%2d%s", fromYear, sj("～").c_str(), toYear, sj("年：").c_str(),
                  fromMonth, sj("～").c_str(), toMonth, sj("月：").c_str());
    return sj("日付、曜日 ") + value + sj(" 1～31日(土)(日)(他)");
}

TEST(RunnerConditionsOverTheSample, MonthSearchListsWhatAPlainWalkFinds)
{
    const Sample &s = TheSample();
    ASSERT_FALSE(s.races.empty()) << "no sample database";
    kv::records::RecordCache cache;
    const kv::records::RecordReaders readers(s.folders, cache);
    const kv::race::TimeAnalysis times(s.folders, cache);
    // The search and the walk share this lookup, so the index case compares how each builds the
    // key and adds the bonus, not the index values themselves.
    const IndexOf index = [&times](std::string_view key, bool jump) {
        return jump ? times.JumpTimeIndex(key) : times.FlatTimeIndex(key);
    };
    // The name is padded to the 36 bytes that PassesLine reads, which puts (前方) behind the field
    // and out of the key.
    std::string name = s.nameKey;
    while (name.size() < 36)
        name += ' ';
    struct Case {
        const char *what;
        std::string date;
        std::vector<std::string> lines;
    };
    // The spans differ so that common conditions run over a month or a quarter and rare ones over
    // three years; the count of each case must end up above 0 and below 9999.
    const std::string all = DateLine(2022, 2024, 1, 12), year = DateLine(2024, 2024, 1, 12),
                      months = DateLine(2023, 2023, 4, 6), month = DateLine(2023, 2023, 6, 6);
    // Labels are filled to ten bytes and followed by a blank, so values begin at position 12. The
    // blanks inside the values are part of the format: "  6～ 9" puts the bounds at 12 and 16.
    const std::vector<Case> cases = {
        {"name", all, {sj("馬名　　　 ") + name + sj(" (前方)")}},
        {"age and sex", all, {sj("馬齢・性別  6～ 9歳 ｾﾝ")}},
        {"trainer", year, {sj("調教師名　 ") + s.trainer}},
        {"jockey", year, {sj("騎手名　　 ") + s.jockey}},
        {"weight", month, {sj("負担重量　 50.0～57.0キロ ﾄｯﾌﾟﾊﾝﾃﾞ  最軽量 ")}},
        {"bracket", month, {sj("枠番　　　  8～ 8枠")}},
        {"horse number", months, {sj("馬番　　　 16～18番")}},
        {"place", months, {sj("着順　　　  1～ 1着")}},
        {"popularity", month, {sj("人気　　　 10～12番人気")}},
        {"blinkers", year, {sj("ブリンカー 着用馬")}},
        {"odds", all, {sj("単勝ｵｯｽﾞ　 001.0～001.9倍")}},
        {"body weight", year, {sj("馬体重　　 530～560キロ")}},
        {"weight change", year, {sj("馬体重増減 -20～-10キロ")}},
        {"corner", months, {sj("コーナー４  1～ 1番手")}},
        {"time", year, {sj("走破タイム 1.08.0～1.09.5")}},
        {"last 3 furlongs", year, {sj("上がり３Ｆ 0.33.0～0.33.9")}},
        {"time difference", month, {sj("タイム差　 +1.0～+2.0秒差")}},
        {"last-3-furlong difference", year, {sj("上がり差　 -9.9～-0.5秒差")}},
        {"index", year, {sj("指数　　　 105～999")}},
        {"east and west", month, {sj("東西　　　 関西馬"), sj("着順　　　  1～ 3着")}},
        {"mixed: jockey and popularity", all, {sj("騎手名　　 ") + s.jockey, sj("人気　　　  1～ 3番人気")}},
        {"mixed: race and runner", year,
         {sj("距離　　　 1000～1800ｍ芝　　 右外 右内 左外 左内 "), sj("東西　　　 関東馬"), sj("着順　　　  1～ 1着"),
          sj("上がり差　 -9.9～± 0秒差")}},
        {"mixed: fillies", all,
         {sj("馬齢・性別  3～ 3歳 牝"), sj("馬体重増減 + 6～+20キロ"), sj("コーナー１  1～ 3番手"), sj("ブリンカー 未着用馬")}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> lines{c.date};
        // The date line goes in front for the search only. The walk applies it per race further
        // down and hands just the other lines to PassesLine.
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        // What the search lists: race key and horse id of every row.
        std::multiset<std::string> listed;
        const kv::lists::RaceRange range = kv::lists::ReadRaceRange(lines, 2024);
        ASSERT_TRUE(range.runnerLines) << c.what;
        kv::lists::MonthSearch search{readers, cache, s.folders.dataFolder, index, range, lines, true, false, true, 0,
                                      {},
                                      [&listed](kv::lists::ResultRow row) {
                                          // The 16 characters of the race key and the 10 of the
                                          // horse id are cut out of two columns and joined in the
                                          // same form as the walk builds them. A multiset makes a
                                          // row listed twice show up as a difference.
                                          listed.insert(std::string(At(row[2], 11, 16)) + std::string(At(row[26], 20, 10)));
                                      },
                                      {}};
        kv::lists::RunMonthSearch(search);
        // What the plain walk finds.
        std::multiset<std::string> found;
        const int from = IntAt(c.date, 12, 4), to = IntAt(c.date, 18, 4);
        const int fromMonth = IntAt(c.date, 26, 2), toMonth = IntAt(c.date, 30, 2);
        for (const Race &race : s.races) {
            const int y = race.ra.year, m = race.ra.month;
            // Year and month are tested separately, so 2022 to 2024 with months 4 to 6 means the
            // spring of each year, not one continuous span.
            if (y < from || y > to || m < fromMonth || m > toMonth)
                continue;
            // The race-level lines of the mixed case: distance and surfaces.
            bool raceOk = true;
            // The distance line of the mixed case names turf with its four course kinds, which the
            // walk expresses as track codes below 23 other than 10.
            for (const std::string &line : c.lines)
                if (Holds(line, sj("距離")))
                    raceOk = race.ra.distance >= IntAt(line, 12, 4) && race.ra.distance <= IntAt(line, 18, 4)
                             && race.ra.trackCode < 23 && race.ra.trackCode != 10;
            if (!raceOk)
                continue;
            for (const Entry &r : race.runs) {
                // Several lines narrow each other: a runner must pass every one of them.
                const bool passes = std::all_of(c.lines.begin(), c.lines.end(), [&](const std::string &line) {
                    return PassesLine(line, race, r, index);
                });
                if (passes)
                    found.insert(race.ra.raceKey + r.horseId());
            }
        }
        // Without this check two empty results would compare equal and a condition that matches
        // nothing would go unnoticed.
        EXPECT_GT(found.size(), 0u) << c.what;
        EXPECT_LT(found.size(), 9999u) << c.what << ": pick a narrower condition";
        EXPECT_EQ(listed, found) << c.what << ": listed " << listed.size() << ", found " << found.size();
    }
}

// 全成績 and 単勝 of a year's race-unit list after 集計, against plain sums over the same SE and HR
// lines: finishes by surface with the winners' returns, and the win payouts by count, sum and band.
TEST(AggregatesOverTheSample, OverallAndWinTabsOfAYear)
{
    const Sample &s = TheSample();
    ASSERT_FALSE(s.races.empty()) << "no sample database";
    kv::records::RecordCache cache;
    const kv::records::RecordReaders readers(s.folders, cache);
    const std::vector<std::string> lines{DateLine(2024, 2024, 1, 12)};
    std::vector<kv::lists::ListedRun> rows;
    kv::lists::MonthSearch search{readers, cache, s.folders.dataFolder, {}, kv::lists::ReadRaceRange(lines, 2024), lines,
                                  false, false, true, 0, {},
                                  [&rows](kv::lists::ResultRow row) { rows.push_back(kv::lists::ListedRunOf(false, row)); },
                                  {}};
    kv::lists::RunMonthSearch(search);
    ASSERT_GT(rows.size(), 1000u);
    // The race aggregates below cover the whole year on the walk's side, so the list must have
    // stayed under 9999 rows for the two to be comparable.
    ASSERT_LT(rows.size(), 9999u);
    kv::lists::RaceAggregates a;
    kv::lists::ResetAggregates(a);
    ASSERT_TRUE(kv::lists::Reaggregate({readers, cache, s.folders.dataFolder, false, {}}, rows, a));

    // The columns are first, second, third and the rest.
    std::array<std::array<int, 4>, 4> counts{}; // all, turf, dirt, jump
    std::array<long long, 4> winReturns{};
    int winCount = 0;
    long long winSum = 0;
    std::array<int, 21> winBands{};
    for (const Race &race : s.races) {
        if (race.ra.year != 2024)
            continue;
        const auto hr = s.payouts.find(race.ra.raceKey);
        // The win entries: horse number at 119 + 13k, the amount in the next nine characters.
        std::vector<std::pair<int, int>> wins;
        // A race without an HR line still counts in the finishes; it just adds no returns.
        if (hr != s.payouts.end())
            for (std::size_t k = 0; k < 3; ++k) {
                const int horse = IntAt(hr->second, 119 + 13 * k, 2), yen = IntAt(hr->second, 121 + 13 * k, 9);
                // There is room for three winners, at 119, 132 and 145, to cover dead heats. An
                // amount of zero marks an unused entry.
                if (yen != 0) {
                    wins.emplace_back(horse, yen);
                    ++winCount;
                    // The sum is kept in units of ten yen while the bands and the returns by
                    // surface use the full amount.
                    winSum += yen / 10;
                    // Bands are 500 yen wide and the last one is open: 1230 yen falls in band 2,
                    // anything from 10000 up in band 20.
                    ++winBands[static_cast<std::size_t>(std::min(yen / 500, 20))];
                }
            }
        const int track = race.ra.trackCode;
        const std::size_t surface = track > 50 ? 3 : track < 23 ? 1 : 2;
        for (const Entry &r : race.runs) {
            const int abnormal = r.n(360, 1), place = r.place();
            // A runner without a place is skipped unless its code at 360 is above 3; such a runner
            // counts among the rest whatever its place field says.
            if (abnormal <= 3 && place == 0)
                continue;
            const std::size_t c = abnormal > 3 ? 3 : static_cast<std::size_t>(std::min(place - 1, 3));
            int paid = 0;
            for (const auto &[horse, yen] : wins)
                if (horse == r.number()) {
                    paid = yen;
                    break;
                }
            // Each counted run goes into the overall row and into the row of its surface, so row 0
            // must equal the sum of the other three.
            for (const std::size_t row : {std::size_t(0), surface}) {
                ++counts[row][c];
                winReturns[row] += paid;
            }
        }
    }
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(a.surface[row].counts, counts[row]) << row;
        EXPECT_EQ(a.surface[row].sums[0], winReturns[row]) << row;
    }
    EXPECT_EQ(a.bets[0].count, winCount);
    // Whole numbers of this size are exact in a double, so the comparison needs no tolerance.
    EXPECT_EQ(a.bets[0].sum, static_cast<double>(winSum));
    EXPECT_TRUE(std::equal(winBands.begin(), winBands.end(), a.bets[0].bands.begin()));
    // And as the tabs write them.
    const kv::lists::RaceAggregateTable overall = kv::lists::BuildRaceAggregateTable(a, kv::lists::kOverallTab);
    char text[16];
    // Two numbers of six places and the hyphen make the 13 characters compared, which fit the
    // buffer with the closing zero.
    std::snprintf(text, sizeof text, "%6d-%6d", counts[0][0], counts[0][1]);
    EXPECT_EQ(overall.rows[0].cell.substr(0, 13), text);
    const kv::lists::RaceAggregateTable win = kv::lists::BuildRaceAggregateTable(a, 0);
    std::snprintf(text, sizeof text, "%6d", winCount);
    EXPECT_EQ(win.rows[21].cell.substr(9, 6), text);
}

// 集計 reads the months on several cores and adds up what each brought: every tab of a race-unit
// and of a horse-unit list, and a cancel in the middle of a month, come out as the listed races
// added one by one in key order.
TEST(AggregatesOverTheSample, EveryTabAsTheRacesAddedOneByOne)
{
    const Sample &s = TheSample();
    ASSERT_FALSE(s.races.empty()) << "no sample database";
    kv::records::RecordCache cache;
    const kv::records::RecordReaders readers(s.folders, cache);
    const kv::race::TimeAnalysis times(s.folders, cache);
    auto listOf = [&](bool horseUnit, std::vector<std::string> lines) {
        std::vector<kv::lists::ListedRun> rows;
        kv::lists::MonthSearch search{readers, cache, s.folders.dataFolder, {}, kv::lists::ReadRaceRange(lines, 2024),
                                      lines, horseUnit, false, true, 0, {},
                                      [&](kv::lists::ResultRow row) { rows.push_back(kv::lists::ListedRunOf(horseUnit, row)); },
                                      {}};
        kv::lists::RunMonthSearch(search);
        return rows;
    };
    // The races of the rows one by one, the first `races` of them.
    auto oneByOne = [&](bool horseUnit, const std::vector<kv::lists::ListedRun> &rows, std::size_t races) {
        // The map puts the races in key order and the set drops repeated horses, whatever the
        // order of the rows.
        std::map<std::string, std::set<std::string>> listed;
        for (const kv::lists::ListedRun &r : rows)
            listed[r.raceKey].insert(r.horseId);
        kv::lists::RaceAggregates a;
        kv::lists::ResetAggregates(a);
        std::size_t n = 0;
        for (const auto &[key, horses] : listed) {
            // The counter is compared before it is raised, so races = 699 adds exactly the first
            // 699 keys, and a limit equal to the number of rows is never reached too early.
            if (n++ == races)
                break;
            const kv::records::JV_RA race(readers.ReadRecordLine("RA", key), true);
            const kv::records::RaceHorseList runners = readers.ReadRaceHorses(key, false, false);
            const std::string hrLine = readers.ReadRecordLine("HR", key);
            const kv::records::JV_HR hr(hrLine, true);
            // A missing or invalid HR record is passed on as a null pointer, so the race is still
            // added, without payouts.
            const kv::records::JV_HR *payout = !hrLine.empty() && hr.Valid ? &hr : nullptr;
            const std::string pace = times.ReadRacePace(key);
            const int paceClass = !pace.empty() && pace[0] >= '0' && pace[0] <= '8' ? pace[0] - '0' : -1;
            if (!horseUnit) {
                // In a race-unit list the race is added once as a whole, with -1 in place of a
                // runner's position.
                kv::lists::AddToAggregates(a, race, runners, -1, payout, paceClass, true);
                continue;
            }
            // In a horse-unit list the race is added once per listed horse, with its position
            // among the runners. An id not found among them adds nothing.
            for (const std::string &id : horses)
                for (std::size_t r = 0; r < runners.size(); ++r)
                    if (runners[r]->horseId == id) {
                        kv::lists::AddToAggregates(a, race, runners, static_cast<int>(r), payout, paceClass, false);
                        break;
                    }
        }
        return a;
    };
    auto tabs = [](const kv::lists::RaceAggregates &a) {
        std::vector<std::string> cells;
        // The tab number goes in front of caption and cell, so equal texts on different tabs stay
        // distinct and a failure shows which tab differs.
        for (int tab = 0; tab < kv::lists::kRaceAggregateTabCount; ++tab)
            for (const kv::lists::RaceAggregateRow &row : kv::lists::BuildRaceAggregateTable(a, tab).rows)
                cells.push_back(std::to_string(tab) + row.caption + row.cell);
        return cells;
    };
    // The horse-unit list asks for places 1 to 3 so that one race brings several rows, which the
    // grouping by race has to bring together again.
    const struct {
        bool horseUnit;
        std::vector<std::string> lines;
    } lists[] = {{false, {DateLine(2023, 2024, 1, 12)}}, {true, {DateLine(2022, 2024, 1, 12), sj("着順　　　  1～ 3着")}}};
    for (const auto &list : lists) {
        const std::vector<kv::lists::ListedRun> rows = listOf(list.horseUnit, list.lines);
        ASSERT_GT(rows.size(), 1000u);
        kv::lists::RaceAggregates a;
        ASSERT_TRUE(kv::lists::Reaggregate({readers, cache, s.folders.dataFolder, list.horseUnit, {}}, rows, a));
        EXPECT_EQ(tabs(a), tabs(oneByOne(list.horseUnit, rows, rows.size()))) << list.horseUnit;
        // The same rows newest first, with the older half after the newer, and in no order at all.
        std::vector<kv::lists::ListedRun> reversed(rows.rbegin(), rows.rend());
        std::vector<kv::lists::ListedRun> halves(rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2), rows.end());
        halves.insert(halves.end(), rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2));
        std::vector<kv::lists::ListedRun> shuffled = rows;
        // The fixed seed makes the shuffled order repeatable, so a failure can be run again.
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
        // Pointers keep the three large lists from being copied into the initializer list.
        for (const auto &[name, order] : {std::pair{"reversed", &reversed}, {"halves", &halves}, {"shuffled", &shuffled}}) {
            kv::lists::RaceAggregates again;
            ASSERT_TRUE(kv::lists::Reaggregate({readers, cache, s.folders.dataFolder, list.horseUnit, {}}, *order, again));
            EXPECT_EQ(tabs(again), tabs(a)) << list.horseUnit << " " << name;
        }
        // Cancelled at the 700th race, in the middle of a month: the 699 before it stay counted.
        kv::lists::RaceAggregates cancelled;
        // The callback returns false from index 700 on, which stops the reading. Reaggregate must
        // still report success and leave what was counted so far in place.
        ASSERT_TRUE(kv::lists::Reaggregate({readers, cache, s.folders.dataFolder, list.horseUnit,
                                            [](int index, int) { return index < 700; }},
                                           rows, cancelled));
        // Months read ahead on other cores must not leak into the result: it has to equal the
        // first 699 races in key order and nothing beyond.
        EXPECT_EQ(tabs(cancelled), tabs(oneByOne(list.horseUnit, rows, 699))) << list.horseUnit;
    }
}

} // namespace
