// The horse list over three years of the sample database against a second, plain reading of the
// record lines: every UM and SK line is read by its byte positions and the conditions are applied
// as the rules word them, without the search's code. Then the 全成績 totals of 200 listed horses
// against a plain sum over their KRS lines.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/datapath.h"
#include "lists/aggregatetabs.h"
#include "lists/horseaggregation.h"
#include "lists/horselist.h"
#include "platform/system/filebytes.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "records/folders.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/sample/samplefixture.h"

namespace {

namespace fs = std::filesystem;
using kv::text::sj;

// The search year and the day go together. The birth years in the predicates below are worked out
// from 2024 by hand, so changing the year means changing them too.
constexpr int kYear = 2024;
constexpr const char *kToday = "20241230";

// Positions count from 1, as opposed to the plain indexing used beside it. A position past the end
// gives an empty view where substr alone would throw, and a field cut off by the line's end comes
// back short. The view points into the line, so callers copy what they keep.
std::string_view At(std::string_view line, std::size_t pos, std::size_t len)
{
    return pos - 1 < line.size() ? line.substr(pos - 1, len) : std::string_view();
}

// Day number counted from 1 January 1970, so 19700102 gives 1 and the difference of two results is
// the number of days between them. Text that does not begin with digits makes stoi throw.
int Days(std::string_view yyyymmdd)
{
    using namespace std::chrono;
    const int y = std::stoi(std::string(yyyymmdd.substr(0, 4)));
    const unsigned m = static_cast<unsigned>(std::stoi(std::string(yyyymmdd.substr(4, 2))));
    const unsigned d = static_cast<unsigned>(std::stoi(std::string(yyyymmdd.substr(6, 2))));
    return static_cast<int>(sys_days(year_month_day(year(y), month(m), day(d))).time_since_epoch().count());
}

// A missing folder gives no lines, because the iterator is built with an error code, and an
// unreadable file counts as empty. Sorting matters since directory order is unspecified: the first
// foal read later decides the place searched for. The view passed to visit is valid only during
// that call.
void EachLine(const fs::path &folder, const std::function<void(std::string_view)> &visit)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto &entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".dat")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files)
        for (const std::string &line : kv::SplitLines(kv::ReadFileBytes(file).value_or(std::string())))
            visit(line);
}

// A racehorse or a foal as the plain reading sees it.
struct Plain {
    std::string id;
    std::string name;   // UM only: full-width blanks to two half-width ones, trimmed
    // Taken from the first four digits of the id, for racehorses and foals alike.
    int birthYear = 0;
    char sex = ' ';
    char affiliation = ' ';
    std::string trainer;
    std::string sire;
    std::string dam;
    // Kept with its padding, so it is searched with find and not compared as a whole.
    std::string place;
    bool deregistered = false;
    int createdDays = 0;
};

// Walks whole characters and not bytes. The full-width blank is 81 40, and a character ending in
// 81 followed by "@" (40) would otherwise be mistaken for it. A name of blanks only becomes empty.
std::string PlainName(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size();) {
        if (i + 1 < field.size() && field.substr(i, 2) == sj("　")) {
            out += "  ";
            i += 2;
        } else if (kv::text::IsLeadByte(static_cast<unsigned char>(field[i])) && i + 1 < field.size()) {
            out += field.substr(i, 2);
            i += 2;
        } else {
            out += field[i++];
        }
    }
    const auto first = out.find_first_not_of(' ');
    const auto last = out.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

struct Sample {
    kv::records::Folders folders;
    std::vector<Plain> horses;
    std::vector<Plain> foals;
    std::string sire;        // the sire with the most foals without a racehorse record
    std::string place;       // a place of birth
    std::string namePrefix;  // the first character of the commonest first character
    std::string trainer;
};

// Runs once, on first use, and hands the same data to every test. If the fixture reports an error
// the result stays empty, which is the sign SetUp looks for to skip.
const Sample &SampleData()
{
    static const Sample sample = [] {
        Sample s;
        const kv::testsupport::SampleFixture fixture = kv::testsupport::SharedSampleFixture("threeyears");
        if (!fixture.error.empty())
            return s;
        s.folders.dataFolder = kv::base::DatabaseRoot(fixture.data);
        EachLine(s.folders.dataFolder / "UM", [&](std::string_view line) {
            // Lines of any other length are left out, which also makes the fixed indexes below
            // valid.
            if (line.size() != 1617)
                return;
            Plain h;
            h.id = std::string(At(line, 3, 10));
            h.name = PlainName(At(line, 57, 36));
            h.birthYear = std::stoi(h.id.substr(0, 4));
            // Plain indexes are zero-based while At counts from 1: line[210] is position 211, and
            // line[858] is the byte just before the trainer code at 860.
            h.sex = line[210];
            h.affiliation = line[858];
            h.trainer = std::string(At(line, 860, 5));
            h.sire = std::string(At(line, 215, 10));
            h.dam = std::string(At(line, 261, 10));
            h.place = std::string(At(line, 973, 20));
            h.deregistered = line[31] == '1';
            h.createdDays = Days(At(line, 14, 8));
            s.horses.push_back(h);
        });
        EachLine(s.folders.dataFolder / "SK", [&](std::string_view line) {
            if (line.size() != 216)
                return;
            Plain f;
            f.id = std::string(At(line, 3, 10));
            f.birthYear = std::stoi(f.id.substr(0, 4));
            // Foal lines have their own layout, with the sex at position 40. The affiliation,
            // trainer and name stay at their defaults.
            f.sex = line[39];
            f.sire = std::string(At(line, 77, 10));
            f.dam = std::string(At(line, 87, 10));
            f.place = std::string(At(line, 57, 20));
            f.createdDays = Days(At(line, 14, 8));
            s.foals.push_back(f);
        });
        // A foal that also has a racehorse line counts as a racehorse. Only the others are tallied
        // by sire, so the chosen sire has foals that the search can list as such.
        std::set<std::string> registered;
        for (const Plain &h : s.horses)
            registered.insert(h.id);
        std::map<std::string, int> sires, trainers, firsts;
        for (const Plain &f : s.foals)
            if (!registered.count(f.id))
                ++sires[f.sire];
        for (const Plain &h : s.horses) {
            ++trainers[h.trainer];
            if (h.name.size() >= 2)
                ++firsts[h.name.substr(0, 2)];
        }
        // On a tie max_element keeps the first, which in a map is the smallest key, so the choice
        // is the same in each run. The map must not be empty, as the result is dereferenced.
        auto busiest = [](const std::map<std::string, int> &m) {
            return std::max_element(m.begin(), m.end(), [](const auto &a, const auto &b) { return a.second < b.second; })
                ->first;
        };
        s.sire = busiest(sires);
        s.trainer = busiest(trainers);
        s.namePrefix = busiest(firsts);
        // At most the first four bytes of the trimmed place, so that the condition matches more
        // horses than one full place name would.
        s.place = kv::records::TrimRight(s.foals.front().place).substr(0, 4);
        return s;
    }();
    return sample;
}

// What the plain reading lists: racehorse ids, and foal ids marked with a leading "*".
std::set<std::string> PlainList(const std::function<bool(const Plain &)> &horse,
                                const std::function<bool(const Plain &)> &foal)
{
    // An empty foal function means that no foals were asked for. The "*" keeps the two kinds
    // apart, so a foal listed as a racehorse shows up as a difference.
    const Sample &s = SampleData();
    std::set<std::string> out;
    std::set<std::string> registered;
    for (const Plain &h : s.horses) {
        registered.insert(h.id);
        if (horse(h))
            out.insert(h.id);
    }
    if (foal)
        for (const Plain &f : s.foals)
            if (!registered.count(f.id) && foal(f))
                out.insert("*" + f.id);
    return out;
}

kv::lists::HorseSearchResult Search(const std::vector<std::string> &lines)
{
    // Each search gets a new cache and new readers, so nothing read by an earlier search can
    // affect it. The range is read from the same lines that serve as conditions, and the progress
    // callback returns true each time.
    const Sample &s = SampleData();
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers(s.folders, cache);
    const kv::lists::HorseSearch search{cache,
                                        readers,
                                        s.folders.dataFolder,
                                        lines,
                                        kv::lists::ReadHorseSearchRange(lines, kYear),
                                        kYear,
                                        kv::records::DateKeyToDateTime(kToday).dateTime,
                                        0,
                                        [](const kv::lists::HorseSearchProgress &) { return true; }};
    return kv::lists::RunHorseSearch(search);
}

// Puts a search result into the form of PlainList, with cell 15 as the id and 駒 in cell 17 as the
// foal mark. A set hides repeats, which is why the caller compares the row count as well.
std::set<std::string> Listed(const kv::lists::HorseSearchResult &result)
{
    std::set<std::string> out;
    for (const auto &row : result.rows)
        out.insert((row[17] == sj("駒") ? "*" : "") + row[15]);
    return out;
}

// Condition values begin after 11 bytes, the label padded to 10 and one blank. 馬名 takes 4 bytes,
// so it gets 6 blanks and then the separating one.
std::string Label(const char *label)
{
    return kv::records::PadText(false, 10, sj(label)) + " ";
}

class HorseListCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (SampleData().horses.empty())
            GTEST_SKIP() << "no sample database";
    }
    // Initialised when the fixture object is built, which is before SetUp runs; the reference
    // stays valid because the sample is static.
    const Sample &s = SampleData();
    const int today = Days(kToday);
};

TEST_F(HorseListCheck, RacehorseAndFoalSetsMatchAPlainReading)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        std::function<bool(const Plain &)> horse;
        std::function<bool(const Plain &)> foal; // empty: no foals asked for
    };
    const std::string prefix = s.namePrefix;
    // The predicates restate the lines in plain terms. Ages 3～5 in 2024 mean births from 2019 to
    // 2021, since the older age gives the earlier year. Most capture by reference, so the vector
    // must not outlive this test.
    const std::vector<Case> cases = {
        {"age and sex", {Label("馬齢・性別") + sj(" 3～ 5歳(牡)(ｾﾝ)")},
         [](const Plain &h) { return h.birthYear >= 2019 && h.birthYear <= 2021 && (h.sex == '1' || h.sex == '3'); },
         {}},
        {"sire", {Label("父馬No") + s.sire}, [&](const Plain &h) { return h.sire == s.sire; }, {}},
        {"trainer in the east", {Label("調教師名") + s.trainer, Label("東西") + sj("(関東馬)")},
         [&](const Plain &h) { return h.trainer == s.trainer && h.affiliation == '1'; }, {}},
        {"name begins", {Label("馬名") + kv::records::PadText(false, 36, prefix) + sj("(前方)")},
         [&](const Plain &h) { return h.name.rfind(prefix, 0) == 0; }, {}},
        {"deregistered mares", {Label("馬齢・性別") + sj(" 2～10歳(牝)"), Label("更新日") + sj("9999日以内(抹消)")},
         [&](const Plain &h) {
             // Ages 2～10 give 2014 to 2022. (抹消) alone asks for deregistered horses only, and the
             // day limit applies beside it.
             return h.birthYear >= 2014 && h.birthYear <= 2022 && h.sex == '2' && h.deregistered
                    && today - h.createdDays <= 9999;
         },
         {}},
        {"sire with foals", {Label("父馬No") + s.sire, Label("更新日") + sj("9999日以内(現役)(抹消)(産駒)")},
         [&](const Plain &h) { return h.sire == s.sire && today - h.createdDays <= 9999; },
         [&](const Plain &f) { return f.sire == s.sire && today - f.createdDays <= 9999; }},
        {"yearlings and foals", {Label("馬齢・性別") + sj(" 0～ 1歳(牡)(牝)(ｾﾝ)"), Label("更新日") + sj("9999日以内(現役)(産駒)")},
         [&](const Plain &h) {
             // Ages 0～1 mean born in 2023 or later. All three sexes are ticked, so sex is not
             // tested; (現役) without (抹消) leaves the deregistered ones out.
             return h.birthYear >= 2023 && !h.deregistered && today - h.createdDays <= 9999;
         },
         [&](const Plain &f) { return f.birthYear >= 2023 && today - f.createdDays <= 9999; }},
        {"place of birth in the west, with foals",
         {Label("東西") + sj("(関西馬)"), Label("産地名") + s.place, Label("更新日") + sj("9999日以内(現役)(抹消)(産駒)")},
         [&](const Plain &h) {
             // The stable side narrows only the racehorses. Foal lines are read without an
             // affiliation, so the foal predicate tests just the place and the day.
             return h.affiliation == '2' && h.place.find(s.place) != std::string::npos && today - h.createdDays <= 9999;
         },
         [&](const Plain &f) { return f.place.find(s.place) != std::string::npos && today - f.createdDays <= 9999; }},
    };
    for (const Case &c : cases) {
        const auto result = Search(c.lines);
        const std::set<std::string> expected = PlainList(c.horse, c.foal);
        // Two empty sets would be equal and prove nothing, so each case must find at least one
        // horse in the sample.
        EXPECT_FALSE(expected.empty()) << c.name;
        EXPECT_EQ(Listed(result), expected) << c.name;
        EXPECT_EQ(result.rows.size(), expected.size()) << c.name << ": a horse listed twice";
        EXPECT_EQ(result.skippedLines, 0) << c.name;
        if (c.foal) {
            // Shows that the foal half was really exercised; a case whose matches were all
            // racehorses would not test it.
            const bool anyFoal = std::any_of(expected.begin(), expected.end(), [](const std::string &id) { return id[0] == '*'; });
            EXPECT_TRUE(anyFoal) << c.name;
        }
    }
}

TEST_F(HorseListCheck, AllResultsOf200HorsesEqualAPlainSumOfTheirRuns)
{
    const auto result = Search({Label("馬齢・性別") + sj(" 3～ 6歳(牡)(牝)(ｾﾝ)")});
    // Must stop the test when it fails, because the loop below reads 200 rows by index.
    ASSERT_GE(result.rows.size(), 200u);
    std::vector<kv::lists::ListedHorse> horses;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < 200; ++i) {
        horses.push_back(kv::lists::ListedHorseOf(result.rows[i]));
        // The same 200 ids later pick the run lines, so both sides add up the same horses.
        ids.insert(result.rows[i][15]);
    }
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers(s.folders, cache);
    const kv::lists::HorseAggregation aggregation =
        kv::lists::AggregateHorseList(horses, readers, [](int, const kv::lists::ListedHorse &) { return true; });

    // Flat (track code below 50) and jump runs with a final place, by 1st, 2nd, 3rd, worse.
    int flat[4] = {};
    int jump[4] = {};
    int graded = 0;
    EachLine(s.folders.dataFolder / "KRS", [&](std::string_view line) {
        // Run lines are 203 bytes long and begin with the horse id.
        if (line.size() != 203 || !ids.count(std::string(At(line, 1, 10))))
            return;
        const std::string grade(At(line, 46, 1));
        // Counted before the place is looked at: a run without a final place adds nothing to the
        // totals but still belongs in the graded list.
        if (grade == "A" || grade == "B" || grade == "C" || grade == "F" || grade == "G" || grade == "H")
            ++graded;
        const int place = std::stoi(std::string(At(line, 113, 2)));
        if (place == 0)
            return;
        const int track = std::stoi(std::string(At(line, 60, 2)));
        // Places 1 to 3 map to 0 to 2, and 4 or worse to 3, so a seventh place lands in the last
        // column.
        const int bucket = place >= 4 ? 3 : place - 1;
        if (track < 50)
            ++flat[bucket];
        else
            ++jump[bucket];
    });
    const auto all = kv::lists::BuildAggregateTable(aggregation.stats, kv::lists::AggregateTab::All);
    // Writes the counts as the table does: four numbers padded to six characters with three
    // hyphens between them are 27 characters, the length compared below. Taking the array by
    // reference keeps its size of four in the type.
    auto countsText = [](const int (&c)[4]) {
        std::string text;
        for (int n = 0; n < 4; ++n)
            text += (n ? "-" : "") + kv::records::PadText(true, 6, std::to_string(c[n]));
        return text;
    };
    // Makes sure that real wins were counted, so the comparison is not one of zeros.
    EXPECT_GT(flat[0], 0);
    // Row 0 is compared with the flat runs alone; jump runs appear only in row 3.
    EXPECT_EQ(all.rows[0].text.substr(0, 27), countsText(flat));
    EXPECT_EQ(all.rows[3].text.substr(0, 27), countsText(jump));
    EXPECT_EQ(static_cast<int>(aggregation.graded.size()), graded);
}

// The runs are read on several threads and added in the list's order: every tab and the graded
// runs as on one thread, and a stop before horse 58 keeps exactly the first 57.
TEST_F(HorseListCheck, AggregationOnSeveralThreadsAddsAsOneThreadDoes)
{
    const auto result = Search({Label("馬齢・性別") + sj(" 3～ 6歳(牡)(牝)(ｾﾝ)")});
    ASSERT_GE(result.rows.size(), 200u);
    std::vector<kv::lists::ListedHorse> horses;
    for (std::size_t i = 0; i < 200; ++i)
        horses.push_back(kv::lists::ListedHorseOf(result.rows[i]));
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers(s.folders, cache);
    // Flattens an aggregation into one list of strings. The graded runs go in as they stand,
    // without sorting, so a different order counts as a difference just as a different number
    // does. The loop leaves out the last tab value.
    auto tablesOf = [](const kv::lists::HorseAggregation &a) {
        std::vector<std::string> texts;
        for (int t = 0; t < kv::lists::kAggregateTabCount - 1; ++t)
            for (const auto &row : kv::lists::BuildAggregateTable(a.stats, static_cast<kv::lists::AggregateTab>(t)).rows)
                texts.push_back(row.caption + row.text + std::to_string(row.total));
        for (const auto &run : a.graded)
            texts.push_back(run.raceKey + run.horseId);
        return texts;
    };
    auto all = [](int, const kv::lists::ListedHorse &) { return true; };
    // The last argument is what differs between the two runs: 1 for a single thread, 0 for
    // several.
    const auto one = kv::lists::AggregateHorseList(horses, readers, all, 1);
    const auto several = kv::lists::AggregateHorseList(horses, readers, all, 0);
    // Without graded runs the comparison could not show whether their order is kept.
    EXPECT_FALSE(one.graded.empty());
    EXPECT_EQ(tablesOf(several), tablesOf(one));

    std::vector<int> asked;
    // The callback gets the horse's number, counted from 1, and refuses at 58. It appends to the
    // vector without a lock, so the test relies on the calls coming one at a time.
    const auto stopped = kv::lists::AggregateHorseList(horses, readers, [&](int n, const kv::lists::ListedHorse &) {
        asked.push_back(n);
        return n < 58;
    });
    // The stopped run must equal a run over the first 57 horses alone; work on later horses begun
    // on other threads may not leak into the result.
    const std::vector<kv::lists::ListedHorse> first(horses.begin(), horses.begin() + 57);
    EXPECT_EQ(tablesOf(stopped), tablesOf(kv::lists::AggregateHorseList(first, readers, all, 1)));
    // The refusal at 58 must be the last call made, and the check has to stop the test before
    // back() is used on a wrong list.
    ASSERT_EQ(asked.size(), 58u);
    EXPECT_EQ(asked.back(), 58);
}

} // namespace
