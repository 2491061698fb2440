// Every search of the lists, the analyses, this week's races, the horse records and the name
// search over three years of the sample database, reduced to one digest a case and checked
// against searchdigests.txt beside this file. The digests were taken from the searches as they
// stood before their tests moved onto the raw record lines: a faster search must give every row,
// byte for byte, as before. Each case runs twice over one cache: what a repeated search keeps
// must not change what it finds.
//
// KV_SEARCH_DIGESTS=<file> writes the digests found into that file instead of comparing.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/coursesearch.h"
#include "analysis/personanalysis.h"
#include "base/datapath.h"
#include "calendar/weeksearch.h"
#include "horses/horsefinder.h"
#include "lists/horselist.h"
#include "lists/monthsearch.h"
#include "lists/racesearch.h"
#include "platform/system/filebytes.h"
#include "platform/system/linefile.h"
#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "race/timeanalysis.h"
#include "records/folders.h"
#include "records/jv_br.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "search/conditionfields.h"
#include "search/conditionlines.h"
#include "search/kanasearch.h"
#include "support/sample/samplefixture.h"

namespace {

namespace fs = std::filesystem;
using kv::text::sj;

constexpr int kYear = 2024;
constexpr const char *kToday = "20241230";

// FNV-1a over the cells of every row, a cell ending in 0x1F and a row in 0x1E, so that moving a
// byte from one cell to the next changes the digest.
class Digest {
public:
    void add(std::string_view cell)
    {
        for (const char c : cell)
            mix(static_cast<unsigned char>(c));
        mix(0x1F);
    }
    template <class Row> void row(const Row &cells)
    {
        for (const auto &cell : cells)
            add(cell);
        mix(0x1E);
        ++m_rows;
    }
    [[nodiscard]] std::string text() const
    {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%zu:%016llx", m_rows, static_cast<unsigned long long>(m_hash));
        return buffer;
    }

private:
    void mix(unsigned char c)
    {
        m_hash ^= c;
        m_hash *= 0x100000001b3ULL;
    }
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
    std::size_t m_rows = 0;
};

// The sample world the searches run over, and what the test picks from it by plain loops over
// the record lines: the busiest sire, dam, owner, trainer and jockey, the last race day.
struct World {
    kv::records::Folders folders;
    std::string sireNumber;
    std::string damNumber;
    std::string ownerCode;
    std::string breederCode;
    std::string trainerCode;
    std::string jockeyCode;
    std::string lastDate;
    std::string meetingKeys;            // the meeting keys of the last race day
    std::vector<std::string> raceKeys;  // every 40th race key
};

std::string Busiest(const std::map<std::string, int> &counts)
{
    std::string best;
    int most = -1;
    for (const auto &[key, n] : counts)
        if (n > most && !kv::records::TrimRight(key).empty()) {
            best = key;
            most = n;
        }
    return best;
}

template <class Visit> void EachLine(const fs::path &folder, Visit visit)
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

World MakeWorld()
{
    World w;
    const kv::testsupport::SampleFixture fixture = kv::testsupport::SharedSampleFixture("threeyears");
    if (!fixture.error.empty())
        return w;
    w.folders.dataFolder = kv::base::DatabaseRoot(fixture.data);
    w.folders.realtimeFolder = w.folders.dataFolder / "RT";
    w.folders.memoFolder = fixture.data / "memo";
    std::map<std::string, int> sires, dams, owners, trainers, jockeys, meetings;
    EachLine(w.folders.dataFolder / "UM", [&](std::string_view line) {
        const kv::records::JV_UM horse(line, true);
        if (horse.Valid) {
            ++sires[horse.ancestorNumber[0]];
            ++dams[horse.ancestorNumber[1]];
        }
    });
    EachLine(w.folders.dataFolder / "SE", [&](std::string_view line) {
        const kv::records::JV_SE runner(line, true);
        if (runner.Valid) {
            ++trainers[runner.trainerCode];
            ++jockeys[runner.jockeyCode];
            ++owners[runner.ownerCode];
        }
    });
    std::size_t n = 0;
    std::vector<std::string> keys;
    EachLine(w.folders.dataFolder / "RA", [&](std::string_view line) {
        if (line.size() > 18)
            keys.emplace_back(kv::text::FieldView(line, 3, 16));
    });
    std::sort(keys.begin(), keys.end());
    for (const std::string &key : keys) {
        if (n++ % 40 == 0)
            w.raceKeys.push_back(key);
        w.lastDate = std::max(w.lastDate, key.substr(0, 8));
    }
    for (const std::string &key : keys)
        if (key.substr(0, 8) == w.lastDate)
            ++meetings[key.substr(0, 10)];
    for (const auto &entry : meetings)
        w.meetingKeys += entry.first;
    EachLine(w.folders.dataFolder / "BR", [&](std::string_view line) {
        const kv::records::JV_BR breeder(line, true);
        if (w.breederCode.empty() && breeder.Valid)
            w.breederCode = breeder.breederCode;
    });
    w.sireNumber = Busiest(sires);
    w.damNumber = Busiest(dams);
    w.ownerCode = Busiest(owners);
    w.trainerCode = Busiest(trainers);
    w.jockeyCode = Busiest(jockeys);
    return w;
}

const World &SampleWorld()
{
    static const World world = MakeWorld();
    return world;
}

// The lines every field of a tab builds: with the editor as it is set up, and with every other
// list entry and the second check box cleared, so that the field's test turns records away.
std::vector<std::pair<std::string, std::vector<std::string>>> FieldCases(bool race)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    const std::vector<kv::search::FieldEditor> fields = kv::search::ConditionFields(race, kYear);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const kv::search::FieldEditor &f = fields[i];
        for (int variant = 0; variant < 3; ++variant) {
            kv::search::EditorValues v = kv::search::DefaultValues(f);
            if (f.edit)
                v.text = sj(variant == 0 ? "ア" : "カ");
            if (variant == 1) {
                for (std::size_t k = 0; k < v.selected.size(); ++k)
                    v.selected[k] = k % 2 == 0;
                v.checked[1] = false;
            }
            if (variant == 2) {
                // A narrower range in every pair of number edits.
                bool any = false;
                for (std::size_t k = 0; k < 3; ++k) {
                    const kv::search::NumberPair &p = f.pairs[k];
                    if (!p.shown)
                        continue;
                    any = true;
                    v.numbers[k * 2] = std::to_string(p.min + (p.max - p.min) / 10);
                    v.numbers[k * 2 + 1] = std::to_string(p.min + (p.max - p.min) / 3);
                }
                if (!any)
                    continue;
            }
            const std::string line = kv::search::BuildConditionLine(race, static_cast<int>(i), v);
            if (!line.empty())
                out.push_back({"field" + std::to_string(i) + "abc"[variant], {line}});
        }
    }
    return out;
}

// The digests of searchdigests.txt, or the file the digests found are to be written to.
class Golden {
public:
    Golden()
    {
        const char *out = std::getenv("KV_SEARCH_DIGESTS");
        if (out) {
            m_out = out;
            return;
        }
        const fs::path file = fs::path(__FILE__).parent_path() / "searchdigests.txt";
        for (const std::string &line : kv::SplitLines(kv::ReadFileBytes(file).value_or(std::string()))) {
            const std::size_t blank = line.find(' ');
            if (blank != std::string::npos)
                m_digests[line.substr(0, blank)] = line.substr(blank + 1);
        }
    }
    ~Golden()
    {
        if (!m_out.empty()) {
            std::string text;
            for (const auto &[name, digest] : m_found)
                text += name + " " + digest + "\n";
            (void)kv::SaveFileBytes(m_out, text);
        }
    }
    void check(const std::string &name, const std::string &digest)
    {
        m_found[name] = digest;
        if (m_out.empty()) {
            EXPECT_EQ(digest, m_digests[name]) << name;
        }
    }

private:
    fs::path m_out;
    std::map<std::string, std::string> m_digests;
    std::map<std::string, std::string> m_found;
};

Golden &Digests()
{
    static Golden golden;
    return golden;
}

class SearchDigest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (w.folders.dataFolder.empty())
            GTEST_SKIP() << "no sample database";
    }
    // Runs the search (twice over one cache unless `once`): each run must give the digest of the
    // golden file.
    void check(const std::string &name, const std::function<std::string(kv::records::RecordCache &)> &search,
               bool once = false)
    {
        kv::records::RecordCache cache;
        const std::string first = search(cache);
        if (!once) {
            EXPECT_EQ(search(cache), first) << name << " repeated";
        }
        Digests().check(name, first);
    }
    const World &w = SampleWorld();
};

float TimeIndex(const kv::race::TimeAnalysis &times, std::string_view key, bool jump)
{
    return jump ? times.JumpTimeIndex(key) : times.FlatTimeIndex(key);
}

TEST_F(SearchDigest, HorseList)
{
    auto cases = FieldCases(false);
    cases.push_back({"sire", {sj("父馬No　　 ") + w.sireNumber}});
    cases.push_back({"dam", {sj("母馬No　　 ") + w.damNumber}});
    cases.push_back({"wins3", {sj("勝利数　　   3～999")}});
    cases.push_back({"wins3all", {sj("勝利数　　   3～999(地方海外含む)")}});
    cases.push_back({"trainer", {sj("調教師名　 ") + w.trainerCode}});
    cases.push_back({"owner", {sj("馬主No　　 ") + w.ownerCode}});
    cases.push_back({"breeder", {sj("生産者No　 ") + w.breederCode}});
    cases.push_back({"agesexwins", {sj("馬齢・性別  3～ 5歳(牡)(ｾﾝ)"), sj("勝利数　　   1～999")}});
    cases.push_back({"updated", {sj("更新日　　 9999日以内(現役)(抹消)")}});
    cases.push_back({"sire-progeny", {sj("父馬No　　 ") + w.sireNumber, sj("更新日　　 9999日以内(現役)(抹消)(産駒)")}});
    // Every field's test of the foals too.
    for (const auto &[name, lines] : FieldCases(false)) {
        std::vector<std::string> progeny = lines;
        progeny.push_back(sj("更新日　　 9999日以内(現役)(抹消)(産駒)"));
        cases.push_back({name + "-progeny", progeny});
    }
    for (const auto &[name, lines] : cases) {
        check("horselist/" + name, [&](kv::records::RecordCache &cache) {
            kv::records::RecordReaders readers(w.folders, cache);
            const kv::lists::HorseSearchRange range = kv::lists::ReadHorseSearchRange(lines, kYear);
            const kv::lists::HorseSearch search{cache, readers, w.folders.dataFolder, lines, range, kYear,
                                                kv::records::DateKeyToDateTime(kToday).dateTime, 0,
                                                [](const kv::lists::HorseSearchProgress &) { return true; }};
            const kv::lists::HorseSearchResult result = kv::lists::RunHorseSearch(search);
            Digest d;
            for (const auto &row : result.rows)
                d.row(row);
            d.add(std::to_string(result.skippedLines));
            return d.text();
        });
    }
}

TEST_F(SearchDigest, RaceResultList)
{
    // The fields' lines search one year by races and one month by runners, under the row limit.
    const auto fields = kv::search::ConditionFields(true, kYear);
    auto fieldLine = [&](const char *label, const std::function<void(kv::search::EditorValues &)> &set) {
        std::size_t i = 0;
        while (i < fields.size() && fields[i].label.rfind(sj(label), 0) != 0)
            ++i;
        kv::search::EditorValues v = kv::search::DefaultValues(fields.at(i));
        set(v);
        return kv::search::BuildConditionLine(true, static_cast<int>(i), v);
    };
    auto dateLine = [&](const char *fromMonth, const char *toMonth) {
        return fieldLine("日付", [&](kv::search::EditorValues &v) {
            v.numbers[4] = v.numbers[5] = std::to_string(kYear);
            v.numbers[0] = fromMonth;
            v.numbers[1] = toMonth;
        });
    };
    const std::string year = dateLine("1", "12"), month = dateLine("6", "6");
    const std::string mile = fieldLine("距離", [](kv::search::EditorValues &v) { v.numbers[0] = v.numbers[1] = "1600"; });
    const std::string tokyo = fieldLine("開催", [](kv::search::EditorValues &v) {
        for (std::size_t k = 0; k < v.selected.size(); ++k)
            v.selected[k] = k == 4;
    });
    const std::string anyDistance = fieldLine("距離", [](kv::search::EditorValues &) {});
    auto cases = FieldCases(true);
    cases.push_back({"course-distance", {tokyo, mile}});
    cases.push_back({"distance", {mile}});
    for (const auto &[name, caseLines] : cases) {
        for (const bool horseUnit : {false, true}) {
            std::vector<std::string> lines = caseLines;
            if (name.rfind("field", 0) == 0)
                lines.push_back(horseUnit ? month : year);
            check("month/" + name + (horseUnit ? "/horse" : "/race"), [&](kv::records::RecordCache &cache) {
                kv::records::RecordReaders readers(w.folders, cache);
                const kv::race::TimeAnalysis times(w.folders, cache);
                Digest d;
                kv::lists::MonthSearch search{readers, cache, w.folders.dataFolder,
                                              [&times](std::string_view key, bool jump) { return TimeIndex(times, key, jump); },
                                              kv::lists::ReadRaceRange(lines, kYear), lines, horseUnit, false, true, 0,
                                              [](int, int, int, int) { return true; },
                                              [&d](kv::lists::ResultRow row) { d.row(row); }, {}};
                d.add(std::to_string(kv::lists::RunMonthSearch(search)));
                return d.text();
            }, name.rfind("field", 0) == 0);
        }
    }
    check("recordtime", [&](kv::records::RecordCache &cache) {
        kv::records::RecordReaders readers(w.folders, cache);
        const kv::race::TimeAnalysis times(w.folders, cache);
        const std::vector<std::string> lines{anyDistance};
        Digest d;
        kv::lists::RecordTimeSearch search{readers, cache, w.folders.dataFolder,
                                           [&times](std::string_view key, bool jump) { return TimeIndex(times, key, jump); },
                                           kv::lists::ReadRaceRange(lines, kYear), lines,
                                           [](int, int) { return true; },
                                           [&d](kv::lists::ResultRow row) { d.row(row); }};
        d.add(std::to_string(kv::lists::RunRecordTimeSearch(search)));
        return d.text();
    });
    for (const bool horseUnit : {false, true}) {
        check(std::string("keylist/") + (horseUnit ? "horse" : "race"), [&](kv::records::RecordCache &cache) {
            kv::records::RecordReaders readers(w.folders, cache);
            const kv::race::TimeAnalysis times(w.folders, cache);
            Digest d;
            kv::lists::KeyListSearch search{readers,
                                            [&times](std::string_view key, bool jump) { return TimeIndex(times, key, jump); },
                                            horseUnit, "", true, 0, [](int, int) { return true; },
                                            [&d](kv::lists::ResultRow row) { d.row(row); }, {}};
            d.add(std::to_string(kv::lists::RunKeyListSearch(search, w.raceKeys)));
            return d.text();
        });
    }
}

TEST_F(SearchDigest, CourseAnalysis)
{
    struct Case {
        const char *name;
        int racecourse, surface, from, to;
    } cases[] = {
        {"tokyo-turf-1600", 5, 1, 1600, 1600},
        {"nakayama-dirt-1200-1800", 6, 2, 1200, 1800},
        {"all", 0, 0, 1000, 3600},
    };
    for (const Case &c : cases) {
        for (int selection = 0; selection <= 5; selection += 5) {
            check(std::string("course/") + c.name + "/" + std::to_string(selection), [&](kv::records::RecordCache &cache) {
                kv::analysis::CourseConditions conditions;
                conditions.period = kv::analysis::kPeriodGiven;
                conditions.fromYear = 1986;
                conditions.fromMonth = 1;
                conditions.fromDay = 1;
                conditions.toYear = kYear;
                conditions.toMonth = 12;
                conditions.toDay = 31;
                conditions.goings = {true, true, true, selection == 0};
                conditions.horseSelection = selection;
                conditions.horseNumber = 1;
                conditions.racecourse = c.racecourse;
                conditions.surface = c.surface;
                conditions.distanceFrom = c.from;
                conditions.distanceTo = c.to;
                conditions.runnersFrom = 1;
                conditions.runnersTo = 18;
                const kv::race::TimeAnalysis times(w.folders, cache);
                const kv::analysis::CourseSearchResult result = kv::analysis::SearchCourseRaces(
                    conditions, 20241231, w.folders, cache,
                    [&times](std::string_view key, bool jump) { return TimeIndex(times, key, jump); }, {});
                Digest d;
                for (const auto &row : result.races)
                    d.row(row);
                for (const auto &row : result.runners)
                    d.row(row);
                d.row(result.courseItems);
                for (int category = 0; category < kv::analysis::kTallyCategoryCount; ++category) {
                    const auto table = kv::analysis::BuildCourseTally(result.tallies, result.courseItems, category, 0, false, 0);
                    d.row(table.header);
                    for (const auto &row : table.rows)
                        d.row(row);
                }
                return d.text();
            });
        }
    }
}

TEST_F(SearchDigest, PersonAnalysis)
{
    using kv::analysis::AnalysisSubject;
    for (const AnalysisSubject subject : {AnalysisSubject::Jockey, AnalysisSubject::Trainer}) {
        for (const int period : {1, 6}) {
            const bool jockey = subject == AnalysisSubject::Jockey;
            check(std::string(jockey ? "jockey/" : "trainer/") + std::to_string(period), [&](kv::records::RecordCache &cache) {
                kv::records::RecordReaders readers(w.folders, cache);
                kv::analysis::AnalysisRequest request;
                request.code = jockey ? w.jockeyCode : w.trainerCode;
                request.period = kv::analysis::PeriodOf(kToday, period);
                request.currentYear = kYear;
                kv::analysis::PersonTallies tallies(subject);
                kv::analysis::AnalysisResult result;
                if (jockey)
                    kv::analysis::AnalyseJockey(readers, cache, request, tallies, result, {});
                else
                    kv::analysis::AnalyseTrainer(readers, cache, request, tallies, result, {});
                Digest d;
                for (const auto &row : result.horseRows)
                    d.row(row);
                for (const auto &row : result.runRows)
                    d.row(row);
                d.add(std::to_string(result.notStarted));
                const int items = static_cast<int>(kv::analysis::TallyCategories(subject).size());
                for (int item = 0; item < items; ++item)
                    for (const auto &row : kv::analysis::BuildTallyTable(tallies, item, 0, false).rows)
                        d.row(std::vector<std::string>{row.caption, row.figures});
                return d.text();
            });
        }
    }
}

TEST_F(SearchDigest, WeekHorseSearch)
{
    std::vector<std::string> keywords;
    for (const char *k : {"ア", "カ", "サ", "タ", "ナ", "ハ", "マ", "ヤ", "ラ"})
        keywords.push_back(sj(k));
    for (int target = 1; target < kv::calendar::kSearchTargetCount; ++target) {
        for (const char *typed : {"", "ア"}) {
            if (*typed && (target < kv::calendar::kFirstNameTarget || target > kv::calendar::kLastNameTarget))
                continue;
            check("week/" + std::to_string(target) + (*typed ? "/typed" : ""), [&](kv::records::RecordCache &cache) {
                kv::records::RecordReaders readers(w.folders, cache);
                kv::calendar::WeekSearchRequest request{w.meetingKeys, w.lastDate, target, sj(typed), keywords};
                Digest d;
                for (const auto &row : kv::calendar::SearchWeekRunners(readers, cache, request))
                    d.row(row);
                return d.text();
            });
        }
    }
}

TEST_F(SearchDigest, KanaSearch)
{
    using kv::search::KensakuTab;
    for (const KensakuTab tab : {KensakuTab::Horse, KensakuTab::Jockey, KensakuTab::Trainer, KensakuTab::Breeder,
                                 KensakuTab::Owner, KensakuTab::Sire, KensakuTab::Broodmare}) {
        for (const int cell : {0, 5, 10, 15, 25, 31, 50, 51}) {
            for (const bool filtered : {false, true}) {
                check("kana/" + std::to_string(static_cast<int>(tab)) + "/" + std::to_string(cell) + (filtered ? "/filter" : ""),
                      [&](kv::records::RecordCache &cache) {
                          kv::search::KanaSearchRequest request;
                          request.tab = tab;
                          request.cell = cell;
                          const bool horseLike = tab == KensakuTab::Horse || tab == KensakuTab::Sire
                                                 || tab == KensakuTab::Broodmare;
                          request.filter = filtered ? sj(horseLike ? "ン" : "藤") : std::string();
                          request.youngest = filtered ? 3 : 0;
                          request.oldest = 99;
                          request.retired = !filtered;
                          request.currentYear = kYear;
                          Digest d;
                          for (const auto &row : kv::search::RunKanaSearch(request, w.folders.dataFolder, cache, {}))
                              d.row(row);
                          return d.text();
                      });
            }
        }
    }
}

TEST_F(SearchDigest, HorseFinder)
{
    using kv::horses::FinderSubject;
    const struct {
        const char *name;
        FinderSubject subject;
        std::string key;
    } cases[] = {
        {"owner", FinderSubject::Owner, w.ownerCode},
        {"breeder", FinderSubject::Breeder, w.breederCode},
        {"sire", FinderSubject::Sire, w.sireNumber},
        {"dam", FinderSubject::Dam, w.damNumber},
    };
    for (const auto &c : cases) {
        check(std::string("finder/") + c.name, [&](kv::records::RecordCache &cache) {
            kv::records::RecordReaders readers(w.folders, cache);
            kv::horses::FinderRequest request;
            request.subject = c.subject;
            request.key = c.key;
            request.filter = {0, 99, true, true, true};
            request.currentYear = kYear;
            const kv::horses::FinderResult result = kv::horses::RunFinder(request, readers, cache);
            Digest d;
            for (const auto &row : result.rows)
                d.row(row);
            d.add(result.nameHeader);
            return d.text();
        });
    }
}

// 中止 is seen within one step of a search: the work between two progress calls is counted in
// the files read from the disk (not in time, which a loaded machine stretches), and a stop at
// step N ends the search there, keeping what it found.
class SearchStop : public SearchDigest {
protected:
    // Counts the calls and the most files read between two of them.
    struct Steps {
        const kv::records::RecordCache &cache;
        int calls = 0;
        std::uint64_t most = 0;
        std::uint64_t last = 0;
        bool stopped = false;
        // One call; true when it is the stop at step `stopAt`. The calls after the stop (a search
        // may ask again on its way out) count no work.
        bool call(int stopAt)
        {
            if (!stopped) {
                ++calls;
                most = std::max(most, cache.fileReads() - last);
                last = cache.fileReads();
                stopped = calls >= stopAt;
            }
            return stopped;
        }
        // The files read since the last call counted (after a stop: since the stop).
        [[nodiscard]] std::uint64_t readsSinceLast() const { return cache.fileReads() - last; }
    };
};

TEST_F(SearchStop, TheHorseListAsksBeforeEveryFile)
{
    const std::vector<std::string> lines = {sj("父馬No　　 ") + w.sireNumber, sj("更新日　　 9999日以内(現役)(抹消)(産駒)")};
    auto run = [&](kv::records::RecordCache &cache, Steps &steps, int stopAt, std::size_t threads) {
        kv::records::RecordReaders readers(w.folders, cache);
        const kv::lists::HorseSearchRange range = kv::lists::ReadHorseSearchRange(lines, kYear);
        const kv::lists::HorseSearch search{cache, readers, w.folders.dataFolder, lines, range, kYear,
                                            kv::records::DateKeyToDateTime(kToday).dateTime, 0,
                                            [&](const kv::lists::HorseSearchProgress &) { return !steps.call(stopAt); },
                                            threads};
        return kv::lists::RunHorseSearch(search).rows.size();
    };
    // Whether the cache holds a foal's or a name's file: after a stop among the racehorses no
    // foal is looked for and no name read.
    auto foalFilesRead = [](const kv::records::RecordCache &cache) {
        const std::vector<std::filesystem::path> held = cache.heldFiles();
        return std::any_of(held.begin(), held.end(), [](const std::filesystem::path &p) {
            const std::string folder = p.parent_path().filename().string();
            return folder == "SK" || folder == "HN" || folder == "BR";
        });
    };
    // On the calling thread alone: a call before every file, and a birth year's files (ten of
    // racehorses, two of foals) read at a time.
    kv::records::RecordCache full;
    Steps all{full};
    const std::size_t rows = run(full, all, 1 << 30, 1);
    ASSERT_GT(rows, 0u);
    EXPECT_GT(all.calls, 20);
    EXPECT_LE(all.most, 10u);
    for (const std::size_t threads : {std::size_t{1}, std::size_t{0}}) {
        for (const int stopAt : {1, 3, 10}) {
            kv::records::RecordCache cache;
            Steps steps{cache};
            const std::size_t stopped = run(cache, steps, stopAt, threads);
            EXPECT_EQ(steps.calls, stopAt);
            EXPECT_LT(stopped, rows);
            EXPECT_FALSE(foalFilesRead(cache)) << stopAt;
            // On several threads the years ahead are read meanwhile; on one, nothing after the stop.
            if (threads == 1) {
                EXPECT_EQ(steps.readsSinceLast(), 0u) << stopAt;
            }
        }
    }
}

// A list at its cap keeps the first rows of the scan, racehorses then foals, on one thread as on
// several (whose years ahead stop being read once the years before fill the list).
TEST_F(SearchStop, AHorseListAtItsCapKeepsTheFirstRowsOfTheScan)
{
    auto run = [&](const std::vector<std::string> &lines, int before, std::size_t threads) {
        kv::records::RecordCache cache;
        kv::records::RecordReaders readers(w.folders, cache);
        const kv::lists::HorseSearch search{cache, readers, w.folders.dataFolder, lines,
                                            kv::lists::ReadHorseSearchRange(lines, kYear), kYear,
                                            kv::records::DateKeyToDateTime(kToday).dateTime, before,
                                            [](const kv::lists::HorseSearchProgress &) { return true; }, threads};
        return kv::lists::RunHorseSearch(search).rows;
    };
    // Every horse: more than the list holds.
    const std::vector<std::string> every = {sj("更新日　　 9999日以内(現役)(抹消)")};
    const std::vector<kv::lists::HorseRow> capped = run(every, 0, 1);
    EXPECT_EQ(capped.size(), static_cast<std::size_t>(kv::lists::kMaxHorseListRows));
    EXPECT_TRUE(run(every, 0, 0) == capped);

    // A sire's racehorses and foals into a list that has room for a few of them.
    const std::vector<std::string> sire = {sj("父馬No　　 ") + w.sireNumber, sj("更新日　　 9999日以内(現役)(抹消)(産駒)")};
    const std::vector<kv::lists::HorseRow> all = run(sire, 0, 1);
    const auto foals = std::count_if(all.begin(), all.end(), [](const kv::lists::HorseRow &r) { return r[17] == sj("駒"); });
    ASSERT_GT(foals, 0);
    for (const std::size_t keep : {std::size_t{1}, all.size() - static_cast<std::size_t>(foals), all.size() - 1}) {
        for (const std::size_t threads : {std::size_t{1}, std::size_t{0}}) {
            const std::vector<kv::lists::HorseRow> some = run(sire, kv::lists::kMaxHorseListRows - static_cast<int>(keep), threads);
            ASSERT_EQ(some.size(), keep) << threads;
            EXPECT_TRUE(std::equal(some.begin(), some.end(), all.begin())) << keep << " " << threads;
        }
    }
}

TEST_F(SearchStop, TheAnalysesAskBeforeEveryMonthAndEveryHorse)
{
    using kv::analysis::AnalysisSubject;
    for (const AnalysisSubject subject : {AnalysisSubject::Jockey, AnalysisSubject::Trainer}) {
        const bool jockey = subject == AnalysisSubject::Jockey;
        auto run = [&](kv::records::RecordCache &cache, Steps &steps, int stopAt) {
            kv::records::RecordReaders readers(w.folders, cache);
            kv::analysis::AnalysisRequest request;
            request.code = jockey ? w.jockeyCode : w.trainerCode;
            request.period = kv::analysis::PeriodOf(kToday, 6);
            request.currentYear = kYear;
            kv::analysis::PersonTallies tallies(subject);
            kv::analysis::AnalysisResult result;
            kv::analysis::AnalysisProgress progress;
            progress.cancelled = [&] { return steps.call(stopAt); };
            if (jockey)
                kv::analysis::AnalyseJockey(readers, cache, request, tallies, result, progress);
            else
                kv::analysis::AnalyseTrainer(readers, cache, request, tallies, result, progress);
            return result.runRows.size();
        };
        kv::records::RecordCache full;
        Steps all{full};
        const std::size_t rows = run(full, all, 1 << 30);
        ASSERT_GT(rows, 0u) << jockey;
        EXPECT_GT(all.calls, 20) << jockey;
        // A jockey's month: its runner file, then the race and payout files of its days. A
        // trainer's horse: its history and the payout files of its runs, or one file of the
        // stable's horse records, never all of them at once (some hundred files here). The
        // months are searched on several cores, a few ahead of the one the stop is asked after:
        // between two asks at most the months that may wait ahead and those running.
        const std::uint64_t threads = kv::OrderedWorkThreads();
        const std::uint64_t monthsAhead = 5 * threads;
        EXPECT_LE(all.most, jockey ? 3 * monthsAhead : std::max<std::uint64_t>(40, monthsAhead)) << jockey;

        for (const int stopAt : {1, 5, all.calls / 2}) {
            kv::records::RecordCache cache;
            Steps steps{cache};
            const std::size_t stopped = run(cache, steps, stopAt);
            EXPECT_EQ(steps.calls, stopAt) << jockey;
            EXPECT_LT(stopped, rows) << jockey;
            // After the stop only the months running finish; the trainer's owner lines keep
            // their codes (the owner file is not read).
            EXPECT_LE(steps.readsSinceLast(), jockey ? 3 * threads : threads) << jockey << " " << stopAt;
        }
    }
}

} // namespace
