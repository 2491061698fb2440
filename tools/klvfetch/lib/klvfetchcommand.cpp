/*
 * Parses the command line and runs the one job it selects: a download into the database, a
 * database check, the lap tables or the usage text. A download takes the lock of the product
 * folder, picks a JV-Link over either the given feed or the configured one, builds the database
 * and then records where the data lies. The jobs report through the two streams passed in and
 * return the exit status, so a caller with a window can run them as the console does.
 */
#include "klvfetch/lib/klvfetchcommand.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include <signal.h>
#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "klvfetch/lib/databasecheck.h"
#include "klvfetch/lib/datapathfile.h"
#include "klvfetch/lib/feedreader.h"
#include "klvfetch/lib/laptables.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/filelock.h"
#include "platform/system/userfolders.h"

namespace kv::klvfetch {

namespace fs = std::filesystem;

namespace {

constexpr const char *kUsage =
    "usage: KlvFetch /2\n"
    "       KlvFetch [--feed DIR] [--data DIR] [--product DIR]\n"
    "       KlvFetch --check DIR\n"
    "       KlvFetch --laps [--data DIR] [--program DIR]\n"
    "exit status: 0 done, 1 failed (or the check found faults), 2 wrong arguments,\n"
    "             3 done, but records of the feed were refused\n";

// The session folder's name is built from this prefix and the sweep for dead sessions searches by
// it, so the two must stay in step.
constexpr const char *kSessionPrefix = "KlvFetch-";

// The session folders of runs that were killed: "KlvFetch-<pid>" of a process that is gone.
void RemoveDeadSessions(const fs::path &temp)
{
    std::error_code ec;
    // The error_code forms keep an unreadable temp folder from throwing; the sweep then just ends
    // early.
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kSessionPrefix, 0) != 0)
            continue;
        const std::string digits = name.substr(std::string_view(kSessionPrefix).size());
        // At most nine digits are taken, so the largest number, 999999999, fits a 32-bit pid_t and
        // std::stol cannot throw.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        std::error_code ignored;
        // Signal 0 sends nothing and just tests for the process. ESRCH alone means it is gone; a
        // failure such as EPERM means it runs under another user, and its folder must stay.
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH && it->is_directory(ignored))
            fs::remove_all(it->path(), ignored);
    }
}

// Why the feed folder cannot be served, or empty when it can.
std::string FeedFolderFault(const fs::path &feed)
{
    std::error_code ec;
    if (!fs::exists(feed, ec))
        return "the feed folder " + feed.string() + " does not exist";
    if (!fs::is_directory(feed, ec))
        return feed.string() + " is not a folder";
    fs::directory_iterator it(feed, ec);
    if (ec)
        return "cannot read the feed folder " + feed.string() + ": " + ec.message();
    // Reading nothing from an empty folder would look like a database that is up to date.
    if (it == fs::directory_iterator())
        return "the feed folder " + feed.string() + " is empty";
    return {};
}

// The feed given on the command line is served by a JV-Link of its own, whose settings live in
// a folder of this run, so that the user's own JV-Link settings stay as they are.
class FeedSession {
public:
    // Old sessions are swept before this run's folder is made. The settings must be saved before
    // the link is constructed on that folder, and the feed path is made absolute so that it does
    // not depend on the working directory. A failed save does not throw but shows in ok(), which
    // the caller must ask before using link().
    explicit FeedSession(const fs::path &feed)
    {
        RemoveDeadSessions(fs::temp_directory_path());
        m_folder = fs::temp_directory_path() / (kSessionPrefix + std::to_string(::getpid()));
        m_ok = jvlink::FolderJVLink::SaveSettings(m_folder, {fs::absolute(feed), kSoftwareId});
        m_link = std::make_unique<jvlink::FolderJVLink>(m_folder);
    }
    // Removes the settings folder without throwing. A killed process does not get here, which is
    // why the next session's constructor sweeps.
    ~FeedSession()
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    FeedSession(const FeedSession &) = delete;
    // Copying is barred because a copy's destructor would remove the folder the other object still
    // uses.
    FeedSession &operator=(const FeedSession &) = delete;

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] jvlink::JVLink &link() { return *m_link; }

private:
    fs::path m_folder;
    bool m_ok = false;
    std::unique_ptr<jvlink::FolderJVLink> m_link;
};

int Download(const CommandLine &cmd, std::ostream &out, std::ostream &err, const DownloadHooks &hooks)
{
    // One downloader at a time on a product folder; Kelvaro2 keeps away from the data while the
    // lock is held.
    std::error_code made;
    // The lock file lives in the product folder, so the folder has to exist first. An error here
    // is not reported by itself; it surfaces as a lock that cannot be taken.
    fs::create_directories(cmd.productFolder, made);
    // Declared before the session and the links, so it is destroyed after them and is held until
    // the function returns.
    FileLock lock(cmd.productFolder / base::kDownloaderLockFileName);
    if (!lock.locked()) {
        if (lock.heldElsewhere())
            err << "KlvFetch: another KlvFetch is working on " << cmd.productFolder.string() << "; nothing was written\n";
        else
            err << "KlvFetch: " << lock.error() << "; nothing was written\n";
        return 1;
    }
    std::unique_ptr<FeedSession> session;
    std::unique_ptr<jvlink::FolderJVLink> configured;
    // Points into whichever of the two owners above gets filled; both outlive the build below.
    jvlink::JVLink *link = nullptr;
    if (!cmd.feedFolder.empty()) {
        if (std::string fault = FeedFolderFault(cmd.feedFolder); !fault.empty()) {
            err << "KlvFetch: " << fault << "; nothing was written\n";
            return 1;
        }
        session = std::make_unique<FeedSession>(cmd.feedFolder);
        if (!session->ok()) {
            err << "KlvFetch: cannot set up the feed " << cmd.feedFolder.string() << "\n";
            return 1;
        }
        link = &session->link();
    } else {
        configured = std::make_unique<jvlink::FolderJVLink>(cmd.productFolder);
        if (std::string fault = FeedFolderFault(configured->settings().feedFolder); !fault.empty()) {
            err << "KlvFetch: " << fault << "; nothing was written\n";
            return 1;
        }
        link = configured.get();
    }

    BuildOptions options;
    options.dataFolder = cmd.dataFolder;
    options.cancelled = hooks.cancelled;
    std::string lastPhase;
    auto progress = [&](const BuildProgress &p) {
        if (hooks.progress)
            hooks.progress(p);
        // The hook gets every call, while the text output names a phase only when it changes.
        if (p.phase != lastPhase) {
            out << p.phase << "...\n";
            lastPhase = p.phase;
        }
        // With a known total a line appears at multiples of 500 and at the end: for 1200 files at
        // 500, 1000 and 1200, and at 0 if that is reported. Without a total, each call with a
        // count above zero prints.
        if (p.total > 0 && (p.done == p.total || p.done % 500 == 0))
            out << "  " << p.done << "/" << p.total << "\n";
        else if (p.total == 0 && p.done > 0)
            out << "  " << p.done << " records\n";
        out.flush();
    };
    FetchSummary summary = BuildDatabase(*link, options, progress);
    for (const auto &line : SummaryText(summary))
        out << line << "\n";
    // Called before the error checks, so the window also gets the summary of a failed run.
    if (hooks.finished)
        hooks.finished(summary);
    if (!summary.ok) {
        err << "KlvFetch: " << summary.error << "\n";
        return 1;
    }
    if (summary.writeFailures.count > 0) {
        err << "KlvFetch: " << summary.writeFailures.count
            << (summary.writeFailures.count == 1 ? " file could not be written: " : " files could not be written: ");
        for (std::size_t i = 0; i < summary.failureReasons.size(); ++i)
            err << (i ? "; " : "") << summary.failureReasons[i];
        err << "\n";
        return 1;
    }
    // Reached only when the build succeeded and no file write failed, so a failed run does not
    // point the product at its data folder. Refused records do not prevent it.
    if (!WriteDataPathFile(cmd.productFolder, cmd.dataFolder)) {
        err << "KlvFetch: cannot write " << (cmd.productFolder / base::kDataPathFileName).string() << "\n";
        return 1;
    }
    out << "database: " << base::DatabaseRoot(cmd.dataFolder).string() << "\n";
    if (const long long refused = summary.refused(); refused > 0) {
        // Flushed first so that the records listed on out appear before the message on err that
        // refers to them.
        out.flush();
        err << "KlvFetch: " << refused << (refused == 1 ? " record was" : " records were")
            << " refused (listed above); the rest is in the database\n";
        return kExitRefused;
    }
    return 0;
}

int LapTables(const CommandLine &cmd, std::ostream &out, std::ostream &err)
{
    LapTablesResult r = WriteLapTables(base::DatabaseRoot(cmd.dataFolder), cmd.programFolder);
    out << "lap tables from " << r.racesUsed << " races, " << r.written.size() << " files written\n";
    for (const auto &file : r.written)
        out << "  " << file.string() << "\n";
    // The files written are listed before this test, so a run that failed on one file still shows
    // the others.
    if (!r.ok) {
        err << "KlvFetch: " << r.error << "\n";
        return 1;
    }
    return 0;
}

int Check(const CommandLine &cmd, std::ostream &out, std::ostream &err)
{
    // The folder named may be the database root or the folder that holds it.
    std::error_code ec;
    fs::path root = cmd.checkFolder;
    // Given the holding folder, this steps down into the root; given the root itself, the test
    // fails and the path is used as it stands.
    if (fs::is_directory(base::DatabaseRoot(root), ec))
        root = base::DatabaseRoot(root);
    if (!fs::is_directory(root, ec)) {
        err << "KlvFetch: no database at " << root.string() << "\n";
        return 1;
    }
    out << "checking " << root.string() << "\n";
    std::string folder;
    auto progress = [&](const std::string &file, long long) {
        // Takes the part before the first slash, so "RA/x.dat" gives "RA", and prints it once for
        // a run of files in the same folder.
        if (std::string f = file.substr(0, file.find('/')); f != folder) {
            folder = f;
            out << "  " << folder << "\n" << std::flush;
        }
    };
    const CheckReport report = CheckDatabase(root, progress);
    for (const auto &line : CheckReportText(report))
        out << line << "\n";
    return report.ok() ? 0 : 1;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &args)
{
    CommandLine cmd;
    // Set by the arguments that imply a download. --program is left out, so given alone it still
    // ends in the usage text.
    bool any = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        auto value = [&](fs::path &into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                cmd.error = a + " needs a folder";
                return;
            }
            // Advances the loop's own index, so the folder is not read again as an argument.
            into = args[++i];
        };
        if (a == "/2") {
            any = true;
        } else if (a == "--feed") {
            value(cmd.feedFolder);
            any = true;
        } else if (a == "--data") {
            value(cmd.dataFolder);
            any = true;
        } else if (a == "--product") {
            value(cmd.productFolder);
            any = true;
        } else if (a == "--program") {
            value(cmd.programFolder);
        } else if (a == "--check") {
            value(cmd.checkFolder);
            cmd.mode = CommandLine::Mode::Check;
        } else if (a == "--laps") {
            cmd.mode = CommandLine::Mode::LapTables;
        } else if (a == "--help" || a == "-h") {
            cmd.mode = CommandLine::Mode::Help;
            // Returns before the mode can be changed below, so "--feed X --help" shows the usage.
            return cmd;
        } else {
            cmd.error = "unknown argument " + a;
        }
        if (!cmd.error.empty())
            return cmd;
    }
    // Help doubles as "no mode chosen yet". With "--laps --data X" the mode is already LapTables
    // and stays so, although --data was seen.
    if (cmd.mode == CommandLine::Mode::Help && any)
        cmd.mode = CommandLine::Mode::Download;
    // The product folder must be settled first, because the data folder falls back to it.
    if (cmd.productFolder.empty())
        cmd.productFolder = DefaultProductFolder();
    if (cmd.dataFolder.empty())
        cmd.dataFolder = cmd.productFolder;
    if (cmd.programFolder.empty())
        cmd.programFolder = RunningProgramFolder();
    return cmd;
}

int RunKlvFetch(const std::vector<std::string> &args, std::ostream &out, std::ostream &err, const DownloadHooks &hooks)
{
    const CommandLine cmd = ParseCommandLine(args);
    // Tested before the mode, because a parse that stopped on an error has not filled in the
    // default folders.
    if (!cmd.error.empty()) {
        err << "KlvFetch: " << cmd.error << "\n" << kUsage;
        return 2;
    }
    switch (cmd.mode) {
    case CommandLine::Mode::Download:
        return Download(cmd, out, err, hooks);
    case CommandLine::Mode::LapTables:
        return LapTables(cmd, out, err);
    case CommandLine::Mode::Check:
        return Check(cmd, out, err);
    case CommandLine::Mode::Help:
        break;
    }
    out << kUsage;
    return 0;
}

} // namespace kv::klvfetch
