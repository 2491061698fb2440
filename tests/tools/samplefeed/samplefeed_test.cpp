/*
 * Checks a generated sample feed as a program reading it would: records are fetched through
 * FolderJVLink, converted to local lines and parsed by their record classes. The fixture reads the
 * feed once for the suite and keeps the lines by kind in a shared Walk. Its tests parse those
 * lines again and hold one kind against another, such as laps against the winner's time, payouts
 * against odds, and career totals against single runs. The tests of arguments and of repeatable
 * output use no fixture.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/jvlink/folderjvlink.h"
#include "support/sample/samplefixture.h"
#include "platform/text/cp932.h"
#include "records/jv_av.h"
#include "records/jv_bn.h"
#include "records/jv_br.h"
#include "records/jv_cc.h"
#include "records/jv_ch.h"
#include "records/jv_hn.h"
#include "records/jv_hr.h"
#include "records/jv_jc.h"
#include "records/jv_ks.h"
#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "records/jv_ra.h"
#include "records/jv_rc.h"
#include "records/jv_se.h"
#include "records/jv_sk.h"
#include "records/jv_tc.h"
#include "records/jv_tk.h"
#include "records/jv_um.h"
#include "records/jv_we.h"
#include "records/jv_wh.h"
#include "records/jv_ys.h"
#include "records/field.h"
#include "records/jvconvert.h"
#include "records/recordfields.h"
#include "samplefeed/feed/samplefeed.h"

namespace fs = std::filesystem;
using namespace kv;

namespace {

// The process id keeps test processes that run at the same time out of each other's folders, which
// matters because the tests delete theirs.
fs::path TempRoot()
{
    return fs::temp_directory_path() / ("kv_samplefeed_" + std::to_string(getpid()));
}

// What ReadAll gathers over many opens. The counts take in stored and real-time records alike,
// while the RA, SE, HR and KS lists hold stored lines alone, so that a race also sent in real time
// is not counted twice.
struct Walk {
    std::map<std::string, int> valid;     // by kind (and "O1ts" for time-series lines)
    // Same keys as valid. An entry appears with the first failure, so an empty map means that
    // every record parsed.
    std::map<std::string, int> invalid;
    // Holds at most five descriptions, enough for a failure message.
    std::vector<std::string> firstInvalid;
    std::map<std::string, std::string> lines;   // one local line per kind, for spot checks
    std::vector<std::string> raLines, seLines, hrLines, umLines, ksLines;
};

// Picks the record class by kind. An unknown kind returns false and so counts as invalid; a new
// kind in the feed needs a branch here before the suite accepts it.
bool ParseValid(const std::string &kind, const std::string &line, bool timeSeries)
{
    if (kind == "RA") return records::JV_RA(line, true).Valid;
    if (kind == "SE") return records::JV_SE(line, true).Valid;
    if (kind == "HR") return records::JV_HR(line, true).Valid;
    if (kind == "O1") return records::JV_O1(line, timeSeries, true).Valid;
    if (kind == "O2") return records::JV_O2(line, timeSeries, true).Valid;
    // From O3 on the time-series flag is fixed to false; O1 and O2 are the two kinds read in both
    // forms.
    if (kind == "O3") return records::JV_O3(line, false, true).Valid;
    if (kind == "O4") return records::JV_O4(line, false, true).Valid;
    if (kind == "O5") return records::JV_O5(line, false, true).Valid;
    if (kind == "O6") return records::JV_O6(line, false, true).Valid;
    if (kind == "UM") return records::JV_UM(line, true).Valid;
    if (kind == "SK") return records::JV_SK(line, true).Valid;
    if (kind == "HN") return records::JV_HN(line, true).Valid;
    if (kind == "BN") return records::JV_BN(line, true).Valid;
    if (kind == "BR") return records::JV_BR(line, true).Valid;
    if (kind == "KS") return records::JV_KS(line, true).Valid;
    if (kind == "CH") return records::JV_CH(line, true).Valid;
    if (kind == "RC") return records::JV_RC(line, true).Valid;
    if (kind == "YS") return records::JV_YS(line, true).Valid;
    if (kind == "TK") return records::JV_TK(line, true).Valid;
    if (kind == "WH") return records::JV_WH(line, true).Valid;
    if (kind == "WE") return records::JV_WE(line, true).Valid;
    if (kind == "AV") return records::JV_AV(line, true).Valid;
    if (kind == "JC") return records::JV_JC(line, true).Valid;
    if (kind == "TC") return records::JV_TC(line, true).Valid;
    if (kind == "CC") return records::JV_CC(line, true).Valid;
    return false;
}

// Reads everything an open delivers and checks each record in its class.
int ReadAll(jvlink::FolderJVLink &link, bool timeSeries, bool realtime, Walk &walk)
{
    std::string buffer, file;
    int records = 0;
    for (;;) {
        // A positive result is the length of the record delivered, 0 the end of the data, -1 a
        // change of file without a record, and anything lower an error.
        int result = link.JVRead(buffer, 84000, file);
        if (result == 0)
            break;
        if (result == -1)
            continue;
        if (result < 0) {
            // ADD_FAILURE rather than a fatal assertion, which cannot be used in a function that
            // returns a value.
            ADD_FAILURE() << "JVRead " << result << " in " << file;
            break;
        }
        ++records;
        EXPECT_EQ(static_cast<std::size_t>(result), buffer.size());
        EXPECT_TRUE(buffer.size() >= 2 && buffer.compare(buffer.size() - 2, 2, "\r\n") == 0);
        std::string record = buffer.substr(0, buffer.size() - 2);
        std::string kind = record.substr(0, 2);
        std::string line = records::JVDataToLocalLine(kind, record, timeSeries);
        // The layout conversion is a second try for stored records. A real-time record has to pass
        // the first conversion, or it counts as invalid.
        if (line.empty() && !realtime)
            line = records::LocalLineByLayout(kind, record);
        // Time-series odds are counted under their own name, O1 as "O1ts", so they cannot hide a
        // lack of ordinary odds records.
        std::string name = kind + (timeSeries ? "ts" : "");
        if (!line.empty() && ParseValid(kind, line, timeSeries)) {
            ++walk.valid[name];
            // emplace keeps the first valid line of a kind and ignores later ones.
            walk.lines.emplace(name, line);
            if (!realtime && kind == "RA") walk.raLines.push_back(line);
            if (!realtime && kind == "SE") walk.seLines.push_back(line);
            if (!realtime && kind == "HR") walk.hrLines.push_back(line);
            if (kind == "UM") walk.umLines.push_back(line);
            if (!realtime && kind == "KS") walk.ksLines.push_back(line);
        } else {
            ++walk.invalid[name];
            if (walk.firstInvalid.size() < 5)
                walk.firstInvalid.push_back(name + " length " + std::to_string(record.size()) + " in " + file);
        }
    }
    return records;
}

// Reading a whole year is slow, and gtest makes a new fixture object for each test, so everything
// gathered is static. The tests share it and must not depend on what another test added to the
// maps.
class OneYearFeed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = TempRoot();
        fs::remove_all(root);
        // A year to Thursday 11 December 2025 (seed 7), made once for the whole run: the weekend of
        // 13 and 14 December is still to come. Other processes read it too.
        const testsupport::SampleFixture sample = testsupport::SharedSampleFixture("december2025");
        // The error is kept here and asserted empty by the first test below.
        error = sample.error;
        report = sample.report;
        const fs::path feed = sample.feed;
        // The settings that point the link at the feed go under this process's own root, not into
        // the shared feed.
        ASSERT_TRUE(jvlink::FolderJVLink::SaveSettings(root / "product", {feed, ""}));

        jvlink::FolderJVLink link(root / "product");
        ASSERT_EQ(link.JVInit("SA000000/SD000000/Test"), 0);
        for (const char *spec : {"RACE", "DIFF", "BLOD", "YSCH", "TOKU"}) {
            jvlink::OpenCounts counts;
            // The start time lies decades before the feed's first day, so no stored record is left
            // out for its age.
            ASSERT_EQ(link.JVOpen(spec, "19860101000000", 4, counts), 0) << spec;
            storedRecords[spec] = ReadAll(link, false, false, walk);
            // The link is used again for the next open, so each open is closed first.
            link.JVClose();
        }
        for (const char *spec : {"0B12", "0B30", "0B11", "0B14", "0B41", "0B42"}) {
            bool timeSeries = std::string(spec) == "0B41" || std::string(spec) == "0B42";
            // Each entry's name under realtime/<spec> is the key to open it with. The iteration
            // order is unspecified; the counts do not depend on it, but for a kind that comes in
            // real time alone, the line kept in walk.lines may.
            for (const auto &entry : fs::directory_iterator(feed / "realtime" / spec)) {
                std::string key = entry.path().filename().string();
                ASSERT_EQ(link.JVRTOpen(spec, key), 0) << spec << " " << key;
                // Added up, because one spec has many keys, while a stored spec is opened once.
                realtimeRecords[spec] += ReadAll(link, timeSeries, true, walk);
                link.JVClose();
            }
        }
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static fs::path root;
    static std::string error, report;
    static Walk walk;
    static std::map<std::string, int> storedRecords, realtimeRecords;
};

fs::path OneYearFeed::root;
std::string OneYearFeed::error, OneYearFeed::report;
Walk OneYearFeed::walk;
std::map<std::string, int> OneYearFeed::storedRecords, OneYearFeed::realtimeRecords;

TEST_F(OneYearFeed, EveryRecordParsesInItsClassAfterConversion)
{
    ASSERT_EQ(error, "");
    // The message is evaluated only when the check fails, and then firstInvalid has at least one
    // entry, so front() is valid.
    EXPECT_TRUE(walk.invalid.empty()) << walk.firstInvalid.front();
    for (const char *kind : {"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6", "UM", "SK", "HN", "BN",
                             "BR", "KS", "CH", "RC", "YS", "TK", "WH", "WE", "AV", "JC", "TC", "CC", "O1ts",
                             "O2ts"})
        EXPECT_GT(walk.valid[kind], 0) << kind;
    // A year of JRA racing: about 3,400 races and 47,000 runners.
    EXPECT_GT(walk.valid["RA"], 3200);
    EXPECT_GT(walk.valid["SE"], 43000);
    for (const char *spec : {"0B12", "0B30", "0B11", "0B14", "0B41", "0B42"})
        EXPECT_GT(realtimeRecords[spec], 0) << spec;
}

TEST_F(OneYearFeed, LapsAddUpToTheWinnersTimeAndTheWinPayoutIsItsOdds)
{
    // All three maps are keyed by race. In a dead heat the later winner overwrites time and odds,
    // and the count in winners tells the payout check to leave that race out.
    std::map<std::string, int> winnerTime, winnerOdds;
    std::map<std::string, int> winners;
    for (const auto &line : walk.seLines) {
        records::JV_SE se(line, true);
        if (se.finalPlace == 1) {
            winnerTime[se.raceKey] = se.time;
            winnerOdds[se.raceKey] = se.winOdds;
            ++winners[se.raceKey];
        }
    }
    int checked = 0;
    for (const auto &line : walk.raLines) {
        records::JV_RA ra(line, true);
        // Stored results come as division 7; the real-time form of a record turns it into 6.
        if ((ra.dataDivision != "7" && ra.dataDivision != "6") || ra.trackCode >= 51)
            continue;
        // Lap slots holding zero are unused and are dropped before summing. Track codes from 51
        // up, the jump races, were skipped above.
        int sum = 0, last3 = 0;
        std::vector<int> laps;
        for (const auto &lap : ra.lapTime)
            if (std::stoi(lap) > 0)
                laps.push_back(std::stoi(lap));
        for (int lap : laps)
            sum += lap;
        // Starts three from the end: 8 laps sum indexes 5 to 7. With fewer than three laps it
        // starts at 0, as the unsigned subtraction would otherwise wrap round.
        for (std::size_t i = laps.size() >= 3 ? laps.size() - 3 : 0; i < laps.size(); ++i)
            last3 += laps[i];
        // A race without a winner among the SE lines reads as time 0 and fails here.
        ASSERT_EQ(sum, winnerTime[ra.raceKey]) << ra.raceKey;
        EXPECT_EQ(last3, std::stoi(ra.furlongTime[2])) << ra.raceKey;
        // One lap for each 200 metres, rounded up: 1,600 m gives 1799 / 200 = 8 laps, 1,700 m
        // gives 1899 / 200 = 9, the odd 100 m having a lap of its own.
        EXPECT_EQ(static_cast<int>(laps.size()), (ra.distance + 199) / 200) << ra.raceKey;
        ++checked;
    }
    // The loop passes when nothing is compared, so the number of races checked needs a floor too.
    // The other tests keep such floors for the same reason.
    EXPECT_GT(checked, 3000);
    int paid = 0;
    for (const auto &line : walk.hrLines) {
        records::JV_HR hr(line, true);
        std::string key = hr.key;
        // Leaves out dead heats, where the pool is shared and the payout no longer follows from
        // the odds, and payouts whose race has no winner listed.
        if (winners[key] != 1)
            continue;
        // Odds are stored in tenths and payouts are for 100 yen: odds of 3.4 are stored as 34 and
        // pay 340.
        EXPECT_EQ(hr.payout[0].amount, winnerOdds[key] * 10) << key;
        ++paid;
    }
    EXPECT_GT(paid, 3000);
}

TEST_F(OneYearFeed, OrdinaryRacesHaveFullWidthBlankShortNamesAndSpecialRacesTheirOwn)
{
    // The screens tell an ordinary race by its short name of three full-width blanks.
    const std::string none = text::sj("　　　");
    int ordinary = 0, named = 0;
    for (const auto &line : walk.raLines) {
        records::JV_RA ra(line, true);
        // Just ASCII spaces count as blank here. The search goes byte by byte, so a race name
        // filled with full-width blanks would fall into the named branch.
        if (ra.specialRaceNumber == 0 && ra.raceName[0].find_first_not_of(' ') == std::string::npos) {
            EXPECT_EQ(ra.shortName3, none) << ra.raceKey;
            ++ordinary;
        } else {
            EXPECT_NE(ra.shortName3, none) << ra.raceKey;
            // A name of its own must fill the same six bytes as the three full-width blanks, with
            // no shorter text.
            EXPECT_EQ(text::CutToWidth(ra.shortName3, 6).size(), 6u) << ra.raceKey;
            ++named;
        }
    }
    EXPECT_GT(ordinary, 2000);
    EXPECT_GT(named, 300);
}

TEST_F(OneYearFeed, StatisticsLookLikeJraRacing)
{
    // The report prints, per year, races by class and surface, the favourites' share of wins
    // and the mean win payout, and the mean winning time by distance.
    for (const char *part : {"by class:", "by surface:", "favourites won", "mean win payout",
                             "mean winning time by distance:", "1 win", "graded", "turf", "dirt", "jump"})
        EXPECT_NE(report.find(part), std::string::npos) << part;
    int favourites = 0, races = 0;
    for (const auto &line : walk.seLines) {
        records::JV_SE se(line, true);
        if (se.finalPlace == 1) {
            // Counts winners rather than races, so a dead heat adds two; the share is of wins, as
            // in the report.
            ++races;
            favourites += se.popularity == 1;
        }
    }
    double share = static_cast<double>(favourites) / races;
    EXPECT_GT(share, 0.28);
    EXPECT_LT(share, 0.40);
}

TEST_F(OneYearFeed, JockeysRideAsJraJockeysDo)
{
    std::map<std::string, int> qualification;
    for (const auto &line : walk.ksLines) {
        const records::JV_KS ks(line, true);
        qualification[ks.jockeyCode] = ks.ridingQualification;
    }
    // Collected before the runs are read, because whether a race is over jumps is taken from its
    // RA record and joined to the SE lines by race key.
    std::set<std::string> jumpRaces;
    for (const auto &line : walk.raLines)
        if (records::JV_RA ra(line, true); ra.trackCode >= 51)
            jumpRaces.insert(ra.raceKey);
    int jumpRides = 0, unlicensed = 0;
    std::map<std::pair<std::string, std::string>, int> wins;            // (year, jockey)
    std::map<std::string, std::map<std::string, std::string>> history;  // horse: race key -> jockey
    std::map<std::string, std::set<std::string>> results;               // horse: race keys with results
    for (const auto &line : walk.seLines) {
        const records::JV_SE se(line, true);
        // The inner map is sorted by race key, which begins with the date, so a horse's runs lie
        // in order of time. The search for the run before relies on this.
        history[se.horseId][se.raceKey] = se.jockeyCode;
        const bool result = se.dataDivision == "6" || se.dataDivision == "7";
        if (result)
            results[se.horseId].insert(se.raceKey);
        if (jumpRaces.count(se.raceKey)) {
            ++jumpRides;
            // Qualification 1 rides flat and jumps, 3 jumps only.
            const int q = qualification.count(se.jockeyCode) ? qualification[se.jockeyCode] : 0;
            // A jockey without a KS record has q = 0 and counts as unlicensed, so a missing record
            // shows up as well as a wrong one.
            unlicensed += q == 1 || q == 3 ? 0 : 1;
        }
        // The year is the first four characters of the race key. Flat and jump wins count
        // together.
        if (result && se.finalPlace == 1)
            ++wins[{se.raceKey.substr(0, 4), se.jockeyCode}];
        if (!result) {
            // The coming weekend's cards have no data-mining forecast yet: zeros, not blanks.
            EXPECT_EQ(line.substr(565 - 1, 16), std::string(16, '0')) << line.substr(2, 28);
        }
    }
    EXPECT_GT(jumpRides, 500);
    EXPECT_EQ(unlicensed, 0);
    // A full year's leader ends where JRA's leaders end theirs.
    std::map<std::string, int> leader;
    for (const auto &[who, n] : wins)
        leader[who.first] = std::max(leader[who.first], n);
    // The lower bound is for 2025 alone: a year the feed covers only in part can have a leader
    // with few wins. The upper bound holds for any year.
    ASSERT_TRUE(leader.count("2025"));
    EXPECT_GE(leader["2025"], 90);
    for (const auto &[year, n] : leader)
        EXPECT_LE(n, 215) << year;
    // A horse keeps the jockey of its last run about half the time, on the coming cards too.
    int after = 0, kept = 0, cardsAfter = 0, cardsKept = 0;
    for (const auto &[horse, runs] : history) {
        const auto &done = results[horse];
        for (auto run = runs.begin(); run != runs.end(); ++run) {
            // The run before: the latest earlier run with a result.
            auto before = done.lower_bound(run->first);
            // lower_bound gives the first result at or after this run. If that is the first of
            // all, or the horse has no results, there is no earlier run to compare.
            if (before == done.begin())
                continue;
            // One step back is strictly earlier. With results A, B and C, run C finds C and steps
            // back to B; a coming card D finds the end and steps back to C.
            --before;
            // at() cannot throw: each race key in results was entered in history from the same
            // line.
            const bool same = runs.at(*before) == run->second;
            ++after;
            kept += same ? 1 : 0;
            // A run missing from the results is a coming card, counted in the overall figures and
            // again on its own.
            if (!done.count(run->first)) {
                ++cardsAfter;
                cardsKept += same ? 1 : 0;
            }
        }
    }
    // Keeps the divisions below from a zero count and the shares from resting on a handful of
    // runs.
    ASSERT_GT(after, 10000);
    ASSERT_GT(cardsAfter, 200);
    EXPECT_GT(static_cast<double>(kept) / after, 0.45);
    EXPECT_LT(static_cast<double>(kept) / after, 0.65);
    EXPECT_GT(static_cast<double>(cardsKept) / cardsAfter, 0.40);
    // The statistics print both counts.
    EXPECT_NE(report.find("jump rides without a jump licence: 0\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("jump rides without a jump licence: 1"), std::string::npos);
    EXPECT_NE(report.find("runs with the last run's jockey: "), std::string::npos);
}

TEST_F(OneYearFeed, HorseRecordsCountTheirRunsAndPrizes)
{
    // Horses born two years before the last results run their whole careers inside the feed.
    std::map<std::string, std::array<int, 6>> counted;
    std::map<std::string, long long> prize;
    std::set<std::string> jumpRaces;
    for (const auto &line : walk.raLines) {
        records::JV_RA ra(line, true);
        if (ra.trackCode >= 51)
            jumpRaces.insert(ra.raceKey);
    }
    for (const auto &line : walk.seLines) {
        records::JV_SE se(line, true);
        // Neither a horse scratched before the start (codes 1 and 2) nor a coming card (division
        // 2) is a run, so neither may enter the counts.
        if (se.abnormalCode == 1 || se.abnormalCode == 2 || se.dataDivision == "2")
            continue;
        // Places 1 to 5 go to slots 0 to 4 and everything else to slot 5: third gives 2, twelfth
        // gives 5, and so does place 0, a run without a finishing place.
        int place = se.finalPlace >= 1 && se.finalPlace <= 5 ? se.finalPlace - 1 : 5;
        ++counted[se.horseId][static_cast<std::size_t>(place)];
        // Jump prizes are left out because the total compared below, prize[0], holds flat money
        // alone. The finish counts above take in both.
        if (!jumpRaces.count(se.raceKey))
            prize[se.horseId] += se.prize;
    }
    int checked = 0;
    for (const auto &line : walk.umLines) {
        records::JV_UM um(line, true);
        // A name that did not convert to Shift-JIS would hold question marks.
        ASSERT_EQ(um.horseName.find('?'), std::string::npos) << um.horseId;
        ASSERT_EQ(um.ownerName.find('?'), std::string::npos) << um.horseId;
        // The id begins with the year of birth. Older horses may have runs from before the feed's
        // first day, which their totals would include and the SE lines would not.
        if (um.horseId.substr(0, 4) != "2023")
            continue;
        // A horse that never ran gets a new entry of six zeros, so its record must show zeros as
        // well.
        const auto &c = counted[um.horseId];
        for (std::size_t k = 0; k < 6; ++k)
            ASSERT_EQ(um.finishCounts[0][k], c[k]) << um.horseId << " count " << k;
        EXPECT_EQ(um.prize[0], prize[um.horseId]) << um.horseId;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST(SampleFeed, SameArgumentsGiveTheSameBytesWhateverTheThreads)
{
    fs::path root = TempRoot() / "twice";
    fs::remove_all(root);
    // Everything but the folder and the number of threads is the same for both feeds, so any
    // difference comes from the threading.
    auto write = [&](const std::string &name, int threads) {
        samplefeed::FeedOptions o;
        o.out = root / name;
        o.to = 20240301;
        o.years = 1;
        o.seed = 3;
        o.threads = threads;
        EXPECT_EQ(samplefeed::WriteSampleFeed(o), "");
        return o.out;
    };
    fs::path a = write("a", 1), b = write("b", 8);
    std::vector<fs::path> files;
    // Paths are kept relative to the first feed, so the same name can be looked up in the second.
    for (const auto &e : fs::recursive_directory_iterator(a))
        if (e.is_regular_file())
            files.push_back(fs::relative(e.path(), a));
    std::size_t countB = 0;
    for (const auto &e : fs::recursive_directory_iterator(b))
        countB += e.is_regular_file();
    // Equal counts, with each file of the first feed matched below, rule out extra files in the
    // second.
    EXPECT_EQ(files.size(), countB);
    auto slurp = [](const fs::path &p) {
        // Binary mode, so that the comparison sees the bytes as written, without line-end
        // conversion.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // Compared inside ASSERT_TRUE so that a failure names the file instead of printing both
    // contents.
    for (const auto &f : files)
        ASSERT_TRUE(slurp(a / f) == slurp(b / f)) << f;
    fs::remove_all(root);
}

TEST(SampleFeed, ArgumentsAreCheckedBeforeAnythingIsWritten)
{
    struct Case {
        std::vector<std::string> args;
        std::string error;   // empty: accepted
    };
    const Case cases[] = {
        {{"--out", "F"}, ""},
        {{"--out", "F", "--to", "20240230"}, "--to must be a date yyyymmdd"},
        {{"--out", "F", "--years", "0"}, "--years must be a number from 1 to 30"},
        {{"--out", "F", "--seed", "x"}, "--seed must be a number"},
        {{"--to", "20240101"}, "--out is required"},
        {{"--out"}, "--out needs a value"},
        {{"--out", "F", "--fast"}, "unknown argument --fast"},
        {{"--out", "F", "--all-odds", "--to", "20240102", "--years", "2", "--seed", "9"}, ""},
        {{"--out", "F", "--quirks"}, ""},
    };
    for (const Case &c : cases) {
        // ParseArguments takes main's form, with the program name first. The pointers lead into
        // c.args, which outlives the call.
        std::vector<char *> argv{const_cast<char *>("samplefeed")};
        for (const auto &a : c.args)
            argv.push_back(const_cast<char *>(a.c_str()));
        auto parsed = samplefeed::ParseArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.error, c.error) << c.args.back();
        // The quirks only when asked for.
        EXPECT_EQ(parsed.options.quirks, std::find(c.args.begin(), c.args.end(), "--quirks") != c.args.end());
    }
}

} // namespace

TEST_F(OneYearFeed, FieldsCarryTheServicesOwnValues)
{
    // Numbers no screen reads still start as zeros, as the data service delivers them.
    const std::string &ra = walk.raLines.front();
    // Prize slots 6 and 7, the prizes before a change, added prizes 4 and 5 and theirs before.
    EXPECT_EQ(ra.substr(754 + 16 - 1, 56), std::string(56, '0'));
    // Positions count from 1 and are moved by a fixed amount for each kind: 16 for RA, 10 for UM
    // and HN, 28 for SE. The -1 turns them into string indexes, here 834 + 16 - 1 = 849.
    EXPECT_EQ(ra.substr(834 + 16 - 1, 40), std::string(40, '0'));
    const std::string &um = walk.umLines.front();
    // The block of 336 zeros from 1269 ends just before 1605, where the race count read below
    // begins.
    EXPECT_EQ(um.substr(1269 + 10 - 1, 336), std::string(336, '0'));
    // The default of -1 makes text that is no number differ from any real count.
    EXPECT_EQ(records::JV_UM(um, true).raceCount, records::TextToIntDef(um.substr(1605 + 10 - 1, 3), -1));
    // A founder of the studbook has zeros for its parents' breeding numbers, as every other does digits.
    const std::string &hn = walk.lines.at("HN");
    EXPECT_EQ(hn.substr(230 + 10 - 1, 20).find_first_not_of("0123456789"), std::string::npos) << hn;
    // The schedule of a past meeting is final: division "3".
    EXPECT_EQ(walk.lines.at("YS")[16], '3');

    int winners = 0, scratched = 0;
    for (const auto &line : walk.seLines) {
        const records::JV_SE se(line, true);
        if (se.dataDivision != "6" && se.dataDivision != "7")
            continue;
        SCOPED_TRACE(line.substr(2, 28));
        // Holds the raw text of the line against the parsed field, so a shift in the layout shows
        // up here.
        EXPECT_EQ(records::TextToIntDef(line.substr(83 + 28 - 1, 2), -1), static_cast<int>(se.age));
        EXPECT_EQ(line[537 + 28 - 1], '3');   // the data-mining forecast as at the results
        if (se.abnormalCode == 1 || se.abnormalCode == 2) {
            ++scratched;
            EXPECT_EQ(se.winOddsText, "0000");
        }
        // In a dead heat there is no winner ahead of a second horse, so those are left out.
        if (se.finalPlace == 1 && se.deadHeatCount == 0) {
            ++winners;
            EXPECT_EQ(se.timeDiffText[0], '-');
            // Zero is allowed: a winner timed the same as the second still carries the minus sign
            // in the text.
            EXPECT_LE(se.timeDiff, 0);
        }
    }
    EXPECT_GT(winners, 1000);
    EXPECT_GT(scratched, 10);
}
