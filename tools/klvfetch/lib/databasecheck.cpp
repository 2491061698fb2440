/*
 * Reads a database tree back from disk and counts the places where its files disagree with one
 * another. One Checker makes a single pass: the record files go first, and their valid lines fill
 * the key sets and the map of expected runs. KRS lines, index lines and runners are then held
 * against those collections, so the results depend on the order of kinds in kRecordKinds and of
 * the steps in run(). Index and time files are worked out again from the tree and compared with
 * the stored ones. A fault is tallied and the check goes on.
 */
#include "klvfetch/lib/databasecheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "klvfetch/lib/databaserecord.h"
#include "klvfetch/lib/dbfile.h"
#include "klvfetch/lib/derivedfiles.h"
#include "race/timeanalysis.h"
#include "records/field.h"
#include "records/folders.h"
#include "records/jv_bn.h"
#include "records/jv_br.h"
#include "records/jv_ch.h"
#include "records/jv_hn.h"
#include "records/jv_hr.h"
#include "records/jv_krs.h"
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
#include "records/jv_tk.h"
#include "records/jv_um.h"
#include "records/jv_ys.h"
#include "records/keycompare.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::klvfetch {

namespace fs = std::filesystem;

namespace {

using records::FieldView;

// The folders of record files, in the order they are checked: runners after races and horses,
// runs after runners.
const std::vector<std::string> kRecordKinds{"RA", "HR", "O1", "O2", "O3", "O4", "O5", "O6", "WF", "UM", "SK",
                                            "HN", "BN", "BR", "KS", "CH", "YS", "TK", "RC", "SE", "KRS"};

// A kind that no branch names falls through to the length test at the end, so a kind with a record
// class needs its own branch here, or its lines are judged by length alone.
bool ParsesValid(const std::string &kind, std::string_view line)
{
    using namespace records;
    if (kind == "RA") return JV_RA(line, true).Valid;
    if (kind == "SE") return JV_SE(line, true).Valid;
    if (kind == "HR") return JV_HR(line, true).Valid;
    if (kind == "O1") return JV_O1(line, false, true).Valid;
    if (kind == "O2") return JV_O2(line, false, true).Valid;
    if (kind == "O3") return JV_O3(line, false, true).Valid;
    if (kind == "O4") return JV_O4(line, false, true).Valid;
    if (kind == "O5") return JV_O5(line, false, true).Valid;
    if (kind == "O6") return JV_O6(line, false, true).Valid;
    if (kind == "UM") return JV_UM(line, true).Valid;
    if (kind == "SK") return JV_SK(line, true).Valid;
    if (kind == "HN") return JV_HN(line, true).Valid;
    if (kind == "BN") return JV_BN(line, true).Valid;
    if (kind == "BR") return JV_BR(line, true).Valid;
    if (kind == "KS") return JV_KS(line, true).Valid;
    if (kind == "CH") return JV_CH(line, true).Valid;
    if (kind == "YS") return JV_YS(line, true).Valid;
    if (kind == "TK") return JV_TK(line, true).Valid;
    if (kind == "RC") return JV_RC(line, true).Valid;
    if (kind == "KRS") return JV_KRS(line, true).Valid;
    // WF has no record class: its length is its whole form.
    return static_cast<int>(line.size()) == RecordLength(kind);
}

// The file a line belongs in, as the downloader names it.
std::string HomeOf(const std::string &kind, std::string_view line, const std::string &key)
{
    // Lines with "1" at position 31 share one file whatever their key, so this test has to come
    // before the key is used to name a file.
    if (kind == "SE" && FieldView(line, 31, 1) == "1")
        return kBeforeDrawFile;
    // The file name is built from the key with one digit put before it: "2" when position 211
    // holds "2", and "1" for anything else, blanks included. ToDatabaseRecord applies the same
    // rule when it picks the target; if only one of the two changes, lines are reported as
    // misplaced.
    if (kind == "HN")
        return records::DataFilePath({}, kind, (FieldView(line, 211, 1) == "2" ? "2" : "1") + key).generic_string();
    return records::DataFilePath({}, kind, key).generic_string();
}

std::string Example(const std::string &file, std::size_t lineNumber, std::string_view detail = {})
{
    std::string text = file + " line " + std::to_string(lineNumber);
    if (!detail.empty())
        text += ": " + std::string(detail);
    return text;
}

// Only turns the separators into "/"; the path passed in must already be relative to the root.
std::string Relative(const fs::path &path)
{
    return path.generic_string();
}

// Stands in for a whole KRS line in m_runs, so that the text of every run need not be held until
// its file is read. Two lines with equal hashes are taken as equal.
std::size_t Hash(std::string_view line)
{
    return std::hash<std::string_view>{}(line);
}

// One object serves one run: the sets and the report start empty and are only added to, so a
// second run() would count everything twice. The progress function is held by reference and must
// outlive the object.
class Checker {
public:
    Checker(fs::path root, const CheckProgressFn &progress)
        : m_root(std::move(root)), m_progress(progress), m_folders{{}, m_root, {}, {}, {}, {}, {}, {}, {}},
          m_times(m_folders, m_cache)
    {
    }

    CheckReport run();

private:
    void checkRecordFile(const std::string &kind, const std::string &name);
    void deriveRuns(const std::string &seFile, const std::vector<std::string> &seLines);
    void checkIndex(const IndexPlan &plan, const std::unordered_set<std::string> &records, std::size_t keyLength);
    void checkTimeFiles(int year);
    std::vector<std::string> namesIn(const std::string &folder, const std::string &mask) const
    {
        return records::ListFileNames(m_root / folder / mask);
    }

    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. m_folders is built from m_root, and m_times from m_folders and m_cache, so these must
    // stay in this order.
    fs::path m_root;
    const CheckProgressFn &m_progress;
    CheckReport m_report;
    std::unordered_set<std::string> m_races, m_horses, m_breeding, m_jockeys, m_trainers;
    // Filled while SE files are checked and emptied while KRS files are; what is left after both
    // is missing from the tree.
    std::unordered_map<std::string, std::size_t> m_runs;   // KRS key -> hash of the line it must be
    // The time files are read back as the time index and the pace readers read them.
    records::Folders m_folders;
    records::RecordCache m_cache;
    race::TimeAnalysis m_times;
};

CheckReport Checker::run()
{
    for (const auto &kind : kRecordKinds) {
        for (const auto &name : namesIn(kind, "*.dat")) {
            checkRecordFile(kind, name);
            // Called after each record file with the number of files so far, unreadable ones
            // included. The index and time file steps report no progress.
            if (m_progress)
                m_progress(kind + "/" + name, m_report.files);
        }
    }
    // Every KRS line found has taken its key out of m_runs by now. The map has no fixed order, and
    // a tally keeps only its first cases, so the keys are sorted to make the report the same each
    // time.
    std::vector<std::string> missing;
    for (const auto &[key, hash] : m_runs)
        missing.push_back(key);
    std::sort(missing.begin(), missing.end());
    for (const auto &key : missing)
        m_report.runMissing.add(Relative(records::DataFilePath({}, "KRS", key)) + ": " + key);

    // Ordered sets, so each year or file is checked once and faults come out in a steady order.
    std::set<std::string> raceYears, horseYears, breeding;
    std::set<int> timeYears;
    for (const auto &name : namesIn("RA", "RA*.*")) {
        const std::string stem = fs::path(name).stem().string();
        if (stem.size() < 6)
            continue;
        const std::string year = stem.substr(2, 4) == "0000" ? "0000" : stem.substr(2, 4);
        raceYears.insert(year);
        // Every RA file with a long enough stem gives a year for the indexes, but only a
        // 13-character name whose stem ends in "a" gives one for the time files.
        if (name.size() == 13 && stem.back() == 'a') {
            if (year == "0000") {
                // The "0000" file has no single year in its name, so the year is taken from the
                // start of each line's key, at positions 3 to 6.
                for (const auto &line : LoadStoredFile(m_root / "RA" / name).lines)
                    timeYears.insert(records::FieldInt(line, 3, 4));
            } else {
                timeYears.insert(records::TextToIntDef(year, 0));
            }
        }
    }
    // Years are also taken from the time files present, as in T2024.dat, so that a file whose
    // races are gone is still compared with what the races give.
    for (const auto &name : namesIn("Time", "*.dat"))
        if (name.size() == 9 && (name[0] == 'T' || name[0] == 'P'))
            timeYears.insert(records::TextToIntDef(name.substr(1, 4), 0));
    for (const auto &name : namesIn("UM", "UM*.*")) {
        const std::string stem = fs::path(name).stem().string();
        if (stem.size() >= 6)
            horseYears.insert(stem.substr(2, 4) == "0000" ? "0000" : stem.substr(2, 4));
    }
    for (const auto &name : namesIn("HN", "HN*.*"))
        breeding.insert(fs::path(name).stem().string());

    // The key sets must be complete before this point, since every index line is looked up in
    // them. The number is the length of the key that opens each index line.
    for (const auto &year : raceYears)
        checkIndex(RaceIndexPlan(year), m_races, 16);
    for (const auto &year : horseYears)
        checkIndex(HorseIndexPlan(year), m_horses, 10);
    for (const auto &name : breeding)
        checkIndex(BreedingIndexPlan(name), m_breeding, 10);
    checkIndex(PersonIndexPlan(m_root, "KS"), m_jockeys, 5);
    checkIndex(PersonIndexPlan(m_root, "CH"), m_trainers, 5);
    for (int year : timeYears)
        checkTimeFiles(year);
    return m_report;
}

void Checker::checkRecordFile(const std::string &kind, const std::string &name)
{
    const std::string file = kind + "/" + name;
    StoredFile stored = LoadStoredFile(m_root / file);
    ++m_report.files;
    if (!stored.readable) {
        m_report.unreadable.add(file);
        return;
    }
    // A file counted here still has its lines checked one by one.
    if (!SameAsStored(stored, stored.lines))
        m_report.badLineEnds.add(file);
    const int keyPos = DatabaseKeyPos(kind);
    const std::size_t keyLength = static_cast<std::size_t>(DatabaseKeyLength(kind));
    std::string previous;
    for (std::size_t i = 0; i < stored.lines.size(); ++i) {
        const std::string &line = stored.lines[i];
        ++m_report.lines;
        // The record classes read past the kind, so a line of the right length but another
        // kind would pass as valid.
        if (kind != "KRS" && line.compare(0, 2, kind) != 0) {
            m_report.wrongKind.add(Example(file, i + 1, "kind \"" + line.substr(0, 2) + "\""));
            continue;
        }
        // A line refused here never reaches the key sets, so the runners of an invalid RA line are
        // also counted as runners without their race.
        if (!ParsesValid(kind, line)) {
            m_report.invalid.add(Example(file, i + 1, std::to_string(line.size()) + " bytes"));
            continue;
        }
        std::string key(FieldView(line, static_cast<std::size_t>(keyPos), keyLength));
        // Equal keys count as out of order, so duplicates are caught as well. Each key is compared
        // with the one just before it, not with the highest so far: 5, 3, 4 gives one fault, at 3.
        if (i > 0 && records::CompareKeyText(previous, key) >= 0)
            m_report.unsorted.add(Example(file, i + 1, key));
        if (const std::string home = HomeOf(kind, line, key); home != file)
            m_report.misplaced.add(Example(file, i + 1, "belongs in " + home));
        if (kind == "RA")
            m_races.insert(key);
        else if (kind == "UM")
            m_horses.insert(key);
        else if (kind == "HN")
            m_breeding.insert(key);
        else if (kind == "KS")
            m_jockeys.insert(key);
        else if (kind == "CH")
            m_trainers.insert(key);
        else if (kind == "SE") {
            // An SE key opens with the 16 characters of the race, followed by the 10 of the horse.
            if (!m_races.count(key.substr(0, 16)))
                m_report.runnerWithoutRace.add(Example(file, i + 1, key.substr(0, 16)));
            if (!m_horses.count(key.substr(16, 10)))
                m_report.runnerWithoutHorse.add(Example(file, i + 1, key.substr(16, 10)));
        } else if (kind == "KRS") {
            auto it = m_runs.find(key);
            if (it == m_runs.end())
                m_report.runWithoutRunner.add(Example(file, i + 1, key));
            else if (it->second != Hash(line))
                m_report.runDiffers.add(Example(file, i + 1, key));
            // The key is removed even when the line differs, so that run is not counted as missing
            // too. A second KRS line with the same key then finds nothing and counts as a run
            // without a runner.
            if (it != m_runs.end())
                m_runs.erase(it);
        }
        previous = std::move(key);
    }
    // Runners in the before-draw file give no runs. The others must be derived before the first
    // KRS file is read, which is why SE stands before KRS in kRecordKinds.
    if (kind == "SE" && file != kBeforeDrawFile)
        deriveRuns(file, stored.lines);
}

void Checker::deriveRuns(const std::string &seFile, const std::vector<std::string> &seLines)
{
    // Dropping the five characters "SE/SE" leaves the tail that the RA file of the same races
    // shares.
    const std::vector<std::string> raLines = LoadStoredFile(m_root / ("RA/RA" + seFile.substr(5))).lines;
    std::string race;
    for (const auto &seLine : seLines) {
        // Lines sorted by key keep the runners of a race together, so each race is handled once,
        // at its first runner. If a race turns up again further down, its runs are only stored
        // again under the same keys.
        if (FieldView(seLine, 3, 16) == race)
            continue;
        race = FieldView(seLine, 3, 16);
        const int i = records::FindFirstByKey(raLines, race, 3);
        // A race that is not found is passed on as an empty line.
        const std::string_view raLine = i >= 0 ? std::string_view(raLines[static_cast<std::size_t>(i)]) : "";
        ForEachRunOfRace(raLine, seLines, race, [this](const std::string &key, const std::string &line) {
            if (!line.empty())
                m_runs[key] = Hash(line);
        });
    }
}

void Checker::checkIndex(const IndexPlan &plan, const std::unordered_set<std::string> &records,
                         std::size_t keyLength)
{
    const StoredFile stored = LoadStoredFile(m_root / plan.target);
    const std::vector<std::string> expected = IndexLines(m_root, plan);
    // Nothing stored and nothing expected is not a fault and is not counted as a file. A missing
    // index that should have lines goes on to the comparison.
    if (!stored.exists && expected.empty())
        return;
    ++m_report.files;
    m_report.lines += static_cast<long long>(stored.lines.size());
    if (stored.lines != expected || !SameAsStored(stored, stored.lines))
        m_report.indexDiffers.add(plan.target);
    // Separate from the comparison above: this looks up keys gathered from valid records only. The
    // key starts at position 1 in an index line, not at 3 as in a record.
    for (std::size_t i = 0; i < stored.lines.size(); ++i) {
        const std::string key(FieldView(stored.lines[i], 1, keyLength));
        if (!records.count(key))
            m_report.indexPointsNowhere.add(Example(plan.target, i + 1, key));
    }
}

void Checker::checkTimeFiles(int year)
{
    const YearTimeFiles files = TimeFilesOfYear(m_root, year);
    const std::string yyyy = records::IntToZeroPadded(true, 4, year);
    const std::pair<std::string, std::string> expected[] = {{VariantFileTarget(year), files.variantLine()},
                                                             {PaceFileTarget(year), files.paceLine()}};
    for (const auto &[target, line] : expected) {
        const StoredFile stored = LoadStoredFile(m_root / target);
        if (!stored.exists && line.empty())
            continue;
        ++m_report.files;
        m_report.lines += static_cast<long long>(stored.lines.size());
        // A time file is one line or nothing, so any further line makes the file differ, and the
        // entries below are read from the first line alone.
        const std::vector<std::string> want = line.empty() ? std::vector<std::string>{} : std::vector{line};
        if (stored.lines != want || !SameAsStored(stored, stored.lines))
            m_report.timeFileDiffers.add(target);
        if (stored.lines.empty())
            continue;
        const std::string &first = stored.lines[0];
        const bool variants = target == VariantFileTarget(year);
        // A variant entry is a 7-byte key and a 4-digit value, 11 bytes. A pace entry is a 7-byte
        // head and twelve 7-byte slots, one for each race number: 7 + 12 * 7 = 91.
        const std::size_t entry = variants ? 11 : 91;
        if (first.size() % entry != 0)
            m_report.timeEntryUnreadable.add(target + ": line 1 is not whole entries");
        // Stops before a cut-off entry at the end, which has been counted above.
        for (std::size_t p = 0; p + entry <= first.size(); p += entry) {
            const std::string_view e = std::string_view(first).substr(p, entry);
            if (variants) {
                const int value = m_times.ReadTrackVariant(year, e.substr(0, 7));
                // Digits that do not parse fall back to 0, which can never match because a value
                // of 0 or less is already refused.
                if (value <= 0 || value != records::TextToIntDef(e.substr(7, 4), 0))
                    m_report.timeEntryUnreadable.add(target + ": " + std::string(e));
                continue;
            }
            for (int r = 1; r <= 12; ++r) {
                // Builds a 16-character race key: year 2024, head "*010506" and race 3 give
                // "2024010506000003", whose slot starts at byte 21 of the entry.
                const std::string key = yyyy + std::string(e.substr(1, 6)) + "0000" + records::IntToZeroPadded(true, 2, r);
                if (e[0] != '*' || m_times.ReadRacePace(key) != e.substr(7u * static_cast<unsigned>(r), 7)) {
                    m_report.timeEntryUnreadable.add(target + ": " + key);
                    // One bad slot is enough; each entry is counted once at most.
                    break;
                }
            }
        }
    }
}

} // namespace

// A new tally in CheckReport has to be added to this sum, or ok() stays true when it has cases,
// and to CheckReportText to be printed.
long long CheckReport::faults() const
{
    return unreadable.count + badLineEnds.count + wrongKind.count + invalid.count + unsorted.count + misplaced.count +
           runnerWithoutRace.count + runnerWithoutHorse.count + runDiffers.count + runMissing.count +
           runWithoutRunner.count + indexDiffers.count + indexPointsNowhere.count + timeFileDiffers.count +
           timeEntryUnreadable.count;
}

CheckReport CheckDatabase(const fs::path &databaseRoot, const CheckProgressFn &progress)
{
    return Checker(databaseRoot, progress).run();
}

std::vector<std::string> CheckReportText(const CheckReport &r)
{
    std::vector<std::string> lines;
    lines.push_back("checked " + std::to_string(r.files) + " files, " + std::to_string(r.lines) + " lines");
    AppendTallyText(lines, "unreadable files", r.unreadable);
    AppendTallyText(lines, "files not in CR LF lines", r.badLineEnds);
    AppendTallyText(lines, "lines of another kind than their folder", r.wrongKind);
    AppendTallyText(lines, "lines not valid for their record class", r.invalid);
    AppendTallyText(lines, "keys out of order", r.unsorted);
    AppendTallyText(lines, "lines in the wrong file", r.misplaced);
    AppendTallyText(lines, "runners without their race", r.runnerWithoutRace);
    AppendTallyText(lines, "runners without their horse", r.runnerWithoutHorse);
    AppendTallyText(lines, "runs unlike their race and runner", r.runDiffers);
    AppendTallyText(lines, "runs missing", r.runMissing);
    AppendTallyText(lines, "runs without a runner", r.runWithoutRunner);
    AppendTallyText(lines, "index files unlike their records", r.indexDiffers);
    AppendTallyText(lines, "index lines without their record", r.indexPointsNowhere);
    AppendTallyText(lines, "time files unlike their races", r.timeFileDiffers);
    AppendTallyText(lines, "time entries that do not read", r.timeEntryUnreadable);
    lines.push_back(r.ok() ? "no faults" : std::to_string(r.faults()) + " faults");
    return lines;
}

} // namespace kv::klvfetch
