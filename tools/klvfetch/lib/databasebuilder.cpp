/*
 * Brings the record files of a data folder up to date from a JVLink feed. Accepted records are
 * staged by target file, the staged lines are merged into the stored files, and the runs, indexes
 * and time files are derived from the result. No record file is merged until the whole feed has
 * been read and the list of files about to be touched is saved. That list outlives a run that
 * stops or fails, and the next run uses it to redo derived files. The sets m_changed and m_pending
 * tell the later steps which files matter.
 */
#include "klvfetch/lib/databasebuilder.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "base/datapath.h"
#include "klvfetch/lib/databaserecord.h"
#include "klvfetch/lib/derivedfiles.h"
#include "klvfetch/lib/dbfile.h"
#include "klvfetch/lib/feedreader.h"
#include "klvfetch/lib/linemerge.h"
#include "klvfetch/lib/linestage.h"
#include "records/field.h"
#include "records/linefile.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"

namespace kv::klvfetch {

namespace fs = std::filesystem;

namespace {

// Lists one target per line. Finding it at the start of a run means that an earlier run did not
// complete.
constexpr const char *kPendingFile = "KlvFetch.pending";
constexpr const char *kSpillFolder = "KlvFetch.stage";

using records::FieldView;

// Makes feed bytes fit for a one-line message: printable ASCII is copied and any other byte
// becomes a hex escape, so 0x83 comes out as \x83. The unsigned loop variable keeps c >> 4 within
// 0 to 15 for bytes from 0x80 up.
std::string Printable(std::string_view text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Gives forward slashes on every platform, so a path from DataFilePath can equal a target string
// such as "SE/SE200506a.dat".
std::string Relative(const fs::path &path)
{
    return path.generic_string();
}

// "RA/RA200506a.dat" and "SE/SE200506a.dat" -> "200506a": the month and half of the race files.
std::string RaceGroupOf(const std::string &target)
{
    // An empty result means that the target is in no race group. The RA and SE files of the same
    // period give the same group, which is how run() pairs them.
    const std::string kind = KindOfTarget(target);
    if ((kind != "RA" && kind != "SE") || target == kBeforeDrawFile)
        return {};
    const std::string name = fs::path(target).stem().string();
    return name.size() > 2 ? name.substr(2) : std::string();
}

// One import from start to end, meant for a single run() call, as the summary, stages and sets are
// not reset. It keeps references to the options and the callback, so both must outlive it.
class BuildRun {
public:
    // The run lines get a quarter of the memory budget but at least 1: a budget of 3 gives 3 / 4 =
    // 0, which is raised to 1.
    BuildRun(jvlink::JVLink &link, const BuildOptions &options, const BuildProgressFn &progress)
        : m_link(link), m_options(options), m_progress(progress), m_root(base::DatabaseRoot(options.dataFolder)),
          m_stage(options.dataFolder / kSpillFolder / "records", options.memoryBudget),
          m_runs(options.dataFolder / kSpillFolder / "runs", std::max<std::size_t>(options.memoryBudget / 4, 1))
    {
    }

    FetchSummary run();

private:
    // The state of the file on disk travels with the merged lines, because save needs both.
    struct Merged {
        StoredFile stored;
        MergeOutcome outcome;
    };

    bool read();
    void loadPending();
    bool savePending();
    std::optional<Merged> merge(const std::string &target, std::vector<std::string> incoming, MergeRule rule);
    bool save(const std::string &target, const StoredFile &stored, const std::vector<std::string> &lines);
    void removeLeftovers();
    std::vector<std::string> staged(const std::string &target);

    void mergeRaceGroup(const std::string &group);
    void mergeBeforeDraw();
    void writeRuns();
    void writeIndexes();
    void writeTimeFiles();
    void rebuildIndex(const IndexPlan &plan);
    std::vector<std::string> linesOf(const std::string &target);

    void report(std::string phase, long long done, long long total)
    {
        if (m_progress)
            m_progress({std::move(phase), done, total});
    }

    jvlink::JVLink &m_link;
    const BuildOptions &m_options;
    const BuildProgressFn &m_progress;
    fs::path m_root;
    LineStage m_stage;
    LineStage m_runs;
    FetchSummary m_summary;
    std::set<std::string> m_pending;   // files an earlier run was cut off while touching
    std::set<std::string> m_changed;   // files this run wrote or removed
};

// The order of the steps matters. Race groups are saved before mergeBeforeDraw, which reads the SE
// files, and before writeRuns, which needs the lines mergeRaceGroup staged. Indexes and time files
// come last because they are computed from the files on disk.
FetchSummary BuildRun::run()
{
    // Spill files a run that was cut off left behind would mix into this run's lines.
    std::error_code ec;
    fs::remove_all(m_options.dataFolder / kSpillFolder, ec);
    removeLeftovers();
    loadPending();
    if (!read())
        return m_summary;
    if (!savePending())
        return m_summary;

    std::set<std::string> groups;
    std::vector<std::string> plain;
    // Pending files join the targets even if the feed brought nothing for them, so that their
    // groups are visited again.
    std::set<std::string> targets(m_pending.begin(), m_pending.end());
    for (auto &t : m_stage.targets())
        targets.insert(t);
    for (const auto &t : targets) {
        // The before-draw file and the KRS targets stay out of the plain list because they have
        // their own steps below.
        if (std::string g = RaceGroupOf(t); !g.empty())
            groups.insert(g);
        else if (t != kBeforeDrawFile && KindOfTarget(t) != "KRS")
            plain.push_back(t);
    }

    long long step = 0;
    const long long total = static_cast<long long>(plain.size() + groups.size());
    for (const auto &t : plain) {
        if (auto merged = merge(t, staged(t), MergeRule::Newer))
            save(t, merged->stored, merged->outcome.lines);
        report("merging", ++step, total);
    }
    for (const auto &g : groups) {
        mergeRaceGroup(g);
        report("merging", ++step, total);
    }
    mergeBeforeDraw();
    writeRuns();
    writeIndexes();
    writeTimeFiles();

    if (m_stage.failed() || m_runs.failed()) {
        m_summary.ok = false;
        m_summary.error = m_stage.failed() ? m_stage.error() : m_runs.error();
    }
    // The pending list goes only when everything was written. After any failure it stays, and the
    // next run takes its files up again.
    if (m_summary.ok && m_summary.writeFailures.count == 0) {
        fs::remove(m_options.dataFolder / kPendingFile, ec);
    }
    fs::remove_all(m_options.dataFolder / kSpillFolder, ec);
    return m_summary;
}

// Returns false when the feed fails or is cancelled, or when staging fails. run() then stops
// before any merge, and a pending list from an earlier run stays as it was.
bool BuildRun::read()
{
    std::string lastFile;
    long long lineNumber = 0;
    auto sink = [&](std::string_view record, const std::string &fileName, long long length) {
        ++m_summary.recordsRead;
        // Counting restarts with each new file name, so an example in a tally points at a line
        // within its own file. Refused records count as lines too.
        if (fileName != lastFile) {
            lastFile = fileName;
            lineNumber = 0;
        }
        ++lineNumber;
        DatabaseRecord r = static_cast<std::size_t>(length) == record.size() ? ToDatabaseRecord(record) : DatabaseRecord{};
        if (static_cast<std::size_t>(length) != record.size()) {
            // Cut short by the read buffer: far longer than any record kind.
            r.kind = std::string(record.substr(0, 2));
            r.refusal = Refusal::WrongLength;
        }
        if (r.refusal != Refusal::None) {
            std::string example = "\"" + Printable(r.kind) + "\", " + std::to_string(length) + " bytes, in " +
                                  Printable(fileName) + " line " + std::to_string(lineNumber);
            if (!r.reason.empty())
                example += ": " + r.reason;
            Tally &tally = r.refusal == Refusal::UnknownKind   ? m_summary.unknownKind
                           : r.refusal == Refusal::WrongLength ? m_summary.wrongLength
                           : r.refusal == Refusal::BadText     ? m_summary.badText
                                                               : m_summary.notStored;
            tally.add(std::move(example));
            return;
        }
        ++m_summary.acceptedByKind[r.kind];
        m_stage.add(r.target, r.line);
    };
    auto progress = [this](std::string_view spec, long long records) {
        report("reading " + std::string(spec), records, 0);
    };
    FeedReadResult result =
        ReadStoredData(m_link, DatabaseDataSpecs(), m_options.fromTime, sink, progress, m_options.cancelled);
    m_summary.damagedFiles = result.damagedFiles;
    if (!result.ok) {
        m_summary.ok = false;
        m_summary.cancelled = result.cancelled;
        m_summary.error = result.message + "; nothing was written";
        return false;
    }
    // The sink does not check each add, so a staging failure is noticed here, after the feed has
    // ended.
    if (m_stage.failed()) {
        m_summary.ok = false;
        m_summary.error = m_stage.error() + "; nothing was written";
        return false;
    }
    return true;
}

void BuildRun::loadPending()
{
    if (auto lines = records::LoadLineFile(m_options.dataFolder / kPendingFile))
        for (auto &line : *lines)
            if (!line.empty())
                m_pending.insert(line);
}

bool BuildRun::savePending()
{
    // The union of old and new targets is saved, so a second interruption loses nothing from the
    // first. m_pending itself is not extended: it must keep meaning files of earlier runs, because
    // mergeRaceGroup redoes every race of a group found in it.
    std::set<std::string> all(m_pending.begin(), m_pending.end());
    for (auto &t : m_stage.targets())
        all.insert(t);
    if (all.empty())
        return true;
    std::error_code ec;
    fs::create_directories(m_options.dataFolder, ec);
    auto saved = records::SaveLineFile(m_options.dataFolder / kPendingFile, {all.begin(), all.end()});
    if (!saved.ok) {
        m_summary.ok = false;
        m_summary.error = "cannot write " + Relative(m_options.dataFolder / kPendingFile) + ": " + saved.error +
                          "; nothing was written";
    }
    return saved.ok;
}

// Takes the lines of one target out of the stage. A failed take clears m_summary.ok, which also
// keeps the pending list in place at the end of run().
std::vector<std::string> BuildRun::staged(const std::string &target)
{
    std::vector<std::string> lines;
    if (!m_stage.take(target, lines)) {
        m_summary.ok = false;
        m_summary.error = m_stage.error();
    }
    return lines;
}

std::optional<BuildRun::Merged> BuildRun::merge(const std::string &target, std::vector<std::string> incoming,
                                                MergeRule rule)
{
    Merged m;
    m.stored = LoadStoredFile(m_root / target);
    // An existing file that cannot be read is left alone, since merging into an empty list would
    // replace its contents with the new lines only.
    if (m.stored.exists && !m.stored.readable) {
        m_summary.writeFailures.add(target + " (cannot be read)");
        return std::nullopt;
    }
    const std::string kind = KindOfTarget(target);
    m.outcome = MergeLines(std::move(m.stored.lines), std::move(incoming), DatabaseKeyPos(kind),
                           DatabaseKeyLength(kind), rule);
    m.stored.lines.clear();
    return m;
}

// Record, index and time files are all written through here. Written and removed targets enter
// m_changed, from which the derived files are chosen.
bool BuildRun::save(const std::string &target, const StoredFile &stored, const std::vector<std::string> &lines)
{
    std::string reason;
    switch (WriteIfChanged(m_root / target, stored, lines, &reason)) {
    case WriteOutcome::Unchanged:
        if (stored.exists)
            ++m_summary.unchangedFiles;
        return true;
    case WriteOutcome::Written:
    case WriteOutcome::Removed:
        m_summary.written.push_back(target);
        m_changed.insert(target);
        return true;
    case WriteOutcome::Failed:
        break;
    }
    m_summary.writeFailures.add(target + " (" + reason + ")");
    // Each failed target has its own entry in writeFailures, while a reason shared by many files
    // is listed once.
    auto &reasons = m_summary.failureReasons;
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
        reasons.push_back(reason);
    return false;
}

void BuildRun::removeLeftovers()
{
    // Only this program writes the record folders; the real-time tree and the user's own files
    // beside them are not touched.
    static const char *const kFolders[] = {"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6", "WF", "UM",
                                           "KRS", "SK", "HN", "BN", "BR", "KS", "CH", "YS", "TK", "RC", "Time"};
    for (const char *folder : kFolders)
        m_summary.leftoversRemoved += RemoveLeftTemporaries(m_root / folder);
    m_summary.leftoversRemoved += RemoveLeftTemporaries(m_options.dataFolder, kPendingFile);
}

// Merges both files in memory before saving either, so an unreadable one leaves the other
// untouched as well. The runs of the affected races are then staged in m_runs for writeRuns.
void BuildRun::mergeRaceGroup(const std::string &group)
{
    const std::string raTarget = "RA/RA" + group + ".dat";
    const std::string seTarget = "SE/SE" + group + ".dat";
    auto ra = merge(raTarget, staged(raTarget), MergeRule::Newer);
    auto se = merge(seTarget, staged(seTarget), MergeRule::Newer);
    if (!ra || !se)
        return;
    // The runs are made from what was saved: when either file failed, the group's runs wait for
    // the next run, which finds the group among the pending files.
    const bool raSaved = save(raTarget, ra->stored, ra->outcome.lines);
    const bool seSaved = save(seTarget, se->stored, se->outcome.lines);
    if (!raSaved || !seSaved)
        return;

    // The runs of the races whose race or runners changed; every race of a group that an earlier
    // run was cut off in.
    std::set<std::string> races;
    if (m_pending.count(raTarget) || m_pending.count(seTarget)) {
        for (const auto &line : ra->outcome.lines)
            races.emplace(FieldView(line, 3, 16));
        for (const auto &line : se->outcome.lines)
            races.emplace(FieldView(line, 3, 16));
    }
    // A changed key begins with the 16 characters of the race key, so several changed runners of
    // one race collapse into one entry.
    for (const auto &key : ra->outcome.changedKeys)
        races.insert(key.substr(0, 16));
    for (const auto &key : se->outcome.changedKeys)
        races.insert(key.substr(0, 16));

    const auto &raLines = ra->outcome.lines;
    for (const auto &race : races) {
        const int i = records::FindFirstByKey(raLines, race, 3);
        const std::string_view raLine = i >= 0 ? std::string_view(raLines[static_cast<std::size_t>(i)]) : "";
        ForEachRunOfRace(raLine, se->outcome.lines, race, [this](const std::string &key, const std::string &line) {
            // An empty line is staged as its bare key, so the Replace merge in writeRuns still
            // receives an entry for that key.
            m_runs.add(Relative(records::DataFilePath({}, "KRS", key)), line.empty() ? key : line);
        });
    }
}

// Runs on every import, even with no before-draw lines staged, because runners that reached the SE
// files in this run can make stored entries obsolete.
void BuildRun::mergeBeforeDraw()
{
    const std::string target = kBeforeDrawFile;
    auto merged = merge(target, staged(target), MergeRule::Newer);
    if (!merged)
        return;
    // A race whose runners have been drawn lives in its month's file; its entries before the
    // draw are dropped.
    std::string loadedPath;
    std::vector<std::string> loaded;
    std::vector<std::string> kept;
    for (auto &line : merged->outcome.lines) {
        const std::string race(FieldView(line, 3, 16));
        const std::string path = Relative(records::DataFilePath({}, "SE", race));
        // Consecutive lines with the same path share one load of the SE file. loadedPath starts
        // empty, so the first line triggers a load.
        if (path != loadedPath) {
            loadedPath = path;
            loaded = LoadStoredFile(m_root / path).lines;
        }
        if (records::FindFirstByKey(loaded, race, 3) < 0)
            kept.push_back(std::move(line));
    }
    save(target, merged->stored, kept);
}

void BuildRun::writeRuns()
{
    const auto targets = m_runs.targets();
    long long step = 0;
    for (const auto &target : targets) {
        std::vector<std::string> lines;
        // A failed take is recorded as a write failure, which keeps the pending list, and the
        // remaining targets still go on.
        if (!m_runs.take(target, lines)) {
            m_summary.writeFailures.add(target + " (" + m_runs.error() + ")");
            continue;
        }
        if (auto merged = merge(target, std::move(lines), MergeRule::Replace))
            save(target, merged->stored, merged->outcome.lines);
        report("runs", ++step, static_cast<long long>(targets.size()));
    }
}

std::vector<std::string> BuildRun::linesOf(const std::string &target)
{
    return LoadStoredFile(m_root / target).lines;
}

void BuildRun::rebuildIndex(const IndexPlan &plan)
{
    save(plan.target, LoadStoredFile(m_root / plan.target), IndexLines(m_root, plan));
}

// Collects the affected years and names first and rebuilds afterwards. Each index is thus made
// once however many of its files changed, and m_changed is not walked while save adds index files
// to it.
void BuildRun::writeIndexes()
{
    std::set<std::string> raceYears, horseYears, breeding;
    bool jockeys = false, trainers = false;
    auto consider = [&](const std::string &t) {
        const std::string kind = KindOfTarget(t);
        const std::string name = fs::path(t).stem().string();
        // "RA200506a" has 9 characters and gives "2005"; six zeros after the kind give "0000". A
        // UM name has 7 characters and is tested for five zeros.
        if (kind == "RA" && name.size() == 9)
            raceYears.insert(name.substr(2, 6) == "000000" ? "0000" : name.substr(2, 4));
        else if (kind == "UM" && name.size() == 7)
            horseYears.insert(name.substr(2, 5) == "00000" ? "0000" : name.substr(2, 4));
        else if (kind == "HN")
            breeding.insert(name);
        jockeys = jockeys || kind == "KS";
        trainers = trainers || kind == "CH";
    };
    for (const auto &t : m_changed)
        consider(t);
    // A file that an earlier run wrote may be unchanged in this one while its index was never
    // rebuilt, so pending files count as well.
    for (const auto &t : m_pending)
        consider(t);

    report("indexes", 0, 0);
    for (const auto &year : raceYears)
        rebuildIndex(RaceIndexPlan(year));
    for (const auto &year : horseYears)
        rebuildIndex(HorseIndexPlan(year));
    for (const auto &name : breeding)
        rebuildIndex(BreedingIndexPlan(name));
    if (jockeys)
        rebuildIndex(PersonIndexPlan(m_root, "KS"));
    if (trainers)
        rebuildIndex(PersonIndexPlan(m_root, "CH"));
}

void BuildRun::writeTimeFiles()
{
    std::set<int> years;
    auto consider = [&](const std::string &t) {
        const std::string group = RaceGroupOf(t);
        // Only the JRA half of the race files holds the racecourses the time files cover.
        if (group.size() != 7 || group[6] != 'a')
            return;
        if (group.substr(0, 6) != "000000") {
            years.insert(records::TextToIntDef(group.substr(0, 4), 0));
            return;
        }
        // The name with six zeros holds no year, so the years are taken from the lines of the file
        // itself.
        for (const auto &line : linesOf("RA/RA000000a.dat"))
            years.insert(records::FieldInt(line, 3, 4));
    };
    for (const auto &t : m_changed)
        consider(t);
    for (const auto &t : m_pending)
        consider(t);

    long long step = 0;
    // The years are a set, so a year with several changed months is worked out once.
    for (int year : years) {
        report("time files", ++step, static_cast<long long>(years.size()));
        const YearTimeFiles files = TimeFilesOfYear(m_root, year);
        for (const auto &[target, line] :
             {std::pair{VariantFileTarget(year), files.variantLine()}, std::pair{PaceFileTarget(year), files.paceLine()}}) {
            std::vector<std::string> lines;
            // An empty result reaches save as no lines at all, not as one blank line.
            if (!line.empty())
                lines.push_back(line);
            save(target, LoadStoredFile(m_root / target), lines);
        }
    }
}

} // namespace

// Each call has its own BuildRun, so only what is on disk carries over from one call to the next.
FetchSummary BuildDatabase(jvlink::JVLink &link, const BuildOptions &options, const BuildProgressFn &progress)
{
    BuildRun run(link, options, progress);
    return run.run();
}

} // namespace kv::klvfetch
