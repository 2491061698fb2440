/*
 * Serves records from files in a feed folder through the JVLink interface, holding one session and
 * at most one open at a time. A session runs JVInit, then JVOpen or JVRTOpen, then JVRead until it
 * returns 0, then JVClose; an open or a read out of this order gets a negative code. The opens
 * only collect a sorted list of paths, while the reads load one file at a time and walk through it
 * line by line. Rules from the control file can replace results, and each interface call except
 * versionText leaves its trace in the call log.
 */
#include "platform/jvlink/folderjvlink.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/system/filebytes.h"
#include "platform/system/userfolders.h"
#include "platform/text/fixedtext.h"

namespace kv::jvlink {

namespace fs = std::filesystem;

namespace {

constexpr char kSettingsFile[] = "JVLink.dat";
constexpr char kControlFile[] = "control.txt";
constexpr char kDefaultVersion[] = "0490";

// Has two uses: an open that finds no files, and a read that passes from one file to the next.
constexpr int kNoData = -1;
constexpr int kSettingsFailed = -100;
constexpr int kNoSoftwareId = -101;
constexpr int kSoftwareIdTooLong = -102;
constexpr int kSoftwareIdBadCharacter = -103;
constexpr int kBadDataSpec = -111;
constexpr int kBadFromTime = -112;
constexpr int kBadKey = -114;
constexpr int kBadOption = -115;
constexpr int kNotInitialised = -201;
constexpr int kNotClosed = -202;
constexpr int kNotOpened = -203;
constexpr int kFileMissing = -503;

// A folder that does not exist sets the error code and gives an empty list, which an open then
// reports as no data. The sort is needed because a directory is listed in no particular order,
// while delivery goes by name.
std::vector<fs::path> FilesOf(const fs::path &folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(it->path());
    std::sort(files.begin(), files.end(),
              [](const fs::path &a, const fs::path &b) { return a.filename() < b.filename(); });
    return files;
}

// The 14-digit stamp a stored file's name begins with, or empty.
std::string StampOf(const fs::path &file)
{
    std::string name = file.filename().string();
    if (name.size() < 14 || !text::AllDigits(std::string_view(name).substr(0, 14)))
        return {};
    return name.substr(0, 14);
}

} // namespace

std::string LoggedCall::text() const
{
    // An entry that delivered records shows their number instead of its result, so a run of reads
    // stays one line; a read that was refused or ended a file shows its code.
    std::string s = call + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            s += ",";
        s += args[i];
    }
    s += ")=";
    if (records > 0)
        s += std::to_string(records) + " records";
    else
        s += std::to_string(result);
    return s;
}

// The settings are loaded from m_productFolder, not from the parameter, which may have been moved
// from or empty. This relies on m_productFolder being declared before m_settings, as members are
// initialised in the order of declaration.
FolderJVLink::FolderJVLink(fs::path productFolder)
    : m_productFolder(productFolder.empty() ? DefaultProductFolder() : std::move(productFolder)),
      m_settings(LoadSettings(m_productFolder))
{
    reloadControl();
}

fs::path FolderJVLink::DefaultProductFolder()
{
    return UserDataHome() / "Kelvaro";
}

FolderJVLinkSettings FolderJVLink::LoadSettings(const fs::path &productFolder)
{
    FolderJVLinkSettings settings;
    settings.feedFolder = productFolder / "Feed";
    const std::optional<std::string> bytes = ReadFileBytes(productFolder / kSettingsFile);
    if (!bytes)
        return settings;
    const std::string &text = *bytes;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The file is written with CR LF but split at LF, so the CR left at the end must go or it
        // would become part of the folder name or the identifier.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // An empty first line keeps the default feed folder; a missing second line leaves the
    // identifier empty.
    if (!lines.empty() && !lines[0].empty())
        settings.feedFolder = lines[0];
    if (lines.size() > 1)
        settings.softwareId = lines[1];
    return settings;
}

bool FolderJVLink::SaveSettings(const fs::path &productFolder, const FolderJVLinkSettings &settings)
{
    std::error_code ec;
    fs::create_directories(productFolder, ec);
    const std::string text = settings.feedFolder.string() + "\r\n" + settings.softwareId + "\r\n";
    return SaveFileBytes(productFolder / kSettingsFile, text).ok;
}

std::vector<std::string> FolderJVLink::callLogTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(m_log.size());
    for (const auto &call : m_log)
        texts.push_back(call.text());
    return texts;
}

int FolderJVLink::log(std::string call, std::vector<std::string> args, int result)
{
    m_log.push_back({std::move(call), std::move(args), result, 0});
    return result;
}

void FolderJVLink::logRead(const std::string &fileName, int result, bool record)
{
    // A record joins the last entry only if that entry counts records of the same file. Three
    // records, the end of the file and a record of the next one thus give three entries: 3
    // records, -1 and 1 records. A forced result in between also starts a new entry.
    if (record && !m_log.empty()) {
        LoggedCall &last = m_log.back();
        if (last.call == "JVRead" && last.records > 0 && last.args.size() == 1 &&
            last.args[0] == fileName) {
            ++last.records;
            last.result = result;
            return;
        }
    }
    m_log.push_back({"JVRead", {fileName}, result, record ? 1 : 0});
}

// Called by the opens, JVInit, JVSetUIProperties, JVClose and versionText, so a changed control
// file takes effect without a new object. JVRead does not call it: the rules stay as they were
// last loaded while records are read.
void FolderJVLink::reloadControl()
{
    m_control = FeedControl::Load(m_settings.feedFolder / kControlFile);
}

void FolderJVLink::resetOpen()
{
    m_open = false;
    m_openSpec.clear();
    m_openKey.clear();
    m_readCount = 0;
    m_files.clear();
    m_fileIndex = 0;
    m_fileLoaded = false;
    m_fileData.clear();
    m_pos = 0;
}

int FolderJVLink::JVInit(std::string_view softwareId)
{
    reloadControl();
    std::vector<std::string> args{std::string(softwareId)};
    // The previous open and session end before the identifier is checked, so a failed JVInit
    // leaves the object uninitialised even if it was ready before.
    resetOpen();
    m_initialised = false;
    int result = 0;
    // A forced result goes before the checks: a forced 0 accepts even an identifier that they
    // would refuse.
    if (m_control.initResult)
        result = *m_control.initResult;
    else if (softwareId.empty())
        result = kNoSoftwareId;
    else if (softwareId.size() > 64)
        result = kSoftwareIdTooLong;
    else if (!std::all_of(softwareId.begin(), softwareId.end(),
                          [](char c) { return c >= 0x20 && c <= 0x7e; }))
        result = kSoftwareIdBadCharacter;
    if (result != 0)
        return log("JVInit", std::move(args), result);
    m_initialised = true;
    if (m_settings.softwareId != softwareId) {
        m_settings.softwareId = std::string(softwareId);
        // The identifier is only remembered; a session works without the file.
        (void)SaveSettings(m_productFolder, m_settings);
    }
    return log("JVInit", std::move(args), 0);
}

int FolderJVLink::JVSetUIProperties()
{
    reloadControl();
    if (m_control.uiResult)
        return log("JVSetUIProperties", {}, *m_control.uiResult);
    if (!m_dialog)
        return log("JVSetUIProperties", {}, kSettingsFailed);
    FolderJVLinkSettings edited = m_settings;
    // Cancel and OK without a change both count as success and write nothing.
    if (!m_dialog(edited) || edited == m_settings)
        return log("JVSetUIProperties", {}, 0);
    // The edited copy replaces m_settings only once it is saved, so after a failure the settings
    // in memory still match those in use before the dialog.
    if (!SaveSettings(m_productFolder, edited))
        return log("JVSetUIProperties", {}, kSettingsFailed);
    m_settings = std::move(edited);
    // The control file lies in the feed folder, which may just have changed. An open in progress
    // keeps the file list it has already collected.
    reloadControl();
    return log("JVSetUIProperties", {}, 0);
}

// Expects the read position and counter to be at zero, which holds because the callers refuse
// while m_open is set and resetOpen clears them together with it. A result other than 0 changes no
// state.
int FolderJVLink::startOpen(std::optional<int> forced, std::string spec, std::string key,
                            std::vector<fs::path> files)
{
    // A forced 0 opens even an empty list; the first read then returns 0, unless a read rule says
    // otherwise.
    int result = forced.value_or(files.empty() ? kNoData : 0);
    if (result != 0)
        return result;
    m_open = true;
    m_openSpec = std::move(spec);
    m_openKey = std::move(key);
    m_files = std::move(files);
    return 0;
}

int FolderJVLink::JVOpen(std::string_view dataSpec, std::string_view fromTime, int option,
                         OpenCounts &counts)
{
    reloadControl();
    std::vector<std::string> args{std::string(dataSpec), std::string(fromTime),
                                  std::to_string(option)};
    counts = {};
    if (!m_initialised)
        return log("JVOpen", std::move(args), kNotInitialised);
    if (m_open)
        return log("JVOpen", std::move(args), kNotClosed);
    // A forced failure returns before the arguments are checked. A forced 0 does not: it still
    // passes through the checks and the search for files, and only then overrides a lack of files
    // in startOpen.
    auto forced = m_control.openResult(false, dataSpec, fromTime);
    if (forced && *forced != 0)
        return log("JVOpen", std::move(args), *forced);

    // The length must be a multiple of 4 because the text is cut into folder names of four
    // characters below: "RACEDIFF" gives RACE and DIFF. The character test also keeps dots and
    // separators out of these names.
    bool specOk = !dataSpec.empty() && dataSpec.size() % 4 == 0 &&
                  std::all_of(dataSpec.begin(), dataSpec.end(),
                              [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
    if (!specOk)
        return log("JVOpen", std::move(args), kBadDataSpec);
    std::string from(fromTime.substr(0, 14));
    std::string to;
    bool timeOk = fromTime.size() == 14 && text::AllDigits(fromTime);
    // A range has 29 characters: 14 digits, the dash at index 14 and 14 more digits. The length is
    // tested first, so that the index exists.
    if (fromTime.size() == 29 && fromTime[14] == '-' && text::AllDigits(fromTime.substr(0, 14)) &&
        text::AllDigits(fromTime.substr(15))) {
        to = std::string(fromTime.substr(15));
        timeOk = true;
    }
    if (!timeOk)
        return log("JVOpen", std::move(args), kBadFromTime);
    if (option < 1 || option > 4)
        return log("JVOpen", std::move(args), kBadOption);

    std::vector<fs::path> files;
    std::string newest;
    for (std::size_t i = 0; i < dataSpec.size(); i += 4) {
        fs::path folder = m_settings.feedFolder / "stored" / std::string(dataSpec.substr(i, 4));
        for (auto &file : FilesOf(folder)) {
            std::string stamp = StampOf(file);
            // Stamps are all 14 digits long, so comparing them as text orders them by time. The
            // start is exclusive and the end inclusive: from 20240101000000, a file stamped with
            // just that time is left out and 20240101000001 is taken.
            if (!stamp.empty() && (stamp <= from || (!to.empty() && stamp > to)))
                continue;
            // An empty stamp is never greater, so files without one do not affect the newest time.
            if (stamp > newest)
                newest = stamp;
            files.push_back(std::move(file));
        }
    }
    counts.readCount = static_cast<int>(files.size());
    // With no stamped file taken, the caller gets its own from-time back and can use it again for
    // the next open.
    counts.lastFileTimestamp = newest.empty() ? from : newest;
    int result = startOpen(forced, std::string(dataSpec), std::string(fromTime), std::move(files));
    if (result != 0)
        counts = {};
    return log("JVOpen", std::move(args), result);
}

int FolderJVLink::JVRTOpen(std::string_view dataSpec, std::string_view key)
{
    reloadControl();
    std::vector<std::string> args{std::string(dataSpec), std::string(key)};
    if (!m_initialised)
        return log("JVRTOpen", std::move(args), kNotInitialised);
    if (m_open)
        return log("JVRTOpen", std::move(args), kNotClosed);
    auto forced = m_control.openResult(true, dataSpec, key);
    if (forced && *forced != 0)
        return log("JVRTOpen", std::move(args), *forced);
    bool specOk = dataSpec.size() == 4 &&
                  std::all_of(dataSpec.begin(), dataSpec.end(),
                              [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
    if (!specOk)
        return log("JVRTOpen", std::move(args), kBadDataSpec);
    // The key names a folder below, so it must be all digits: 8 for a date or 16 for a race.
    if ((key.size() != 8 && key.size() != 16) || !text::AllDigits(key))
        return log("JVRTOpen", std::move(args), kBadKey);
    fs::path folder = m_settings.feedFolder / "realtime" / std::string(dataSpec) / std::string(key);
    int result = startOpen(forced, std::string(dataSpec), std::string(key), FilesOf(folder));
    return log("JVRTOpen", std::move(args), result);
}

int FolderJVLink::nextRecord(std::string &buffer, int size, std::string &fileName)
{
    while (m_fileIndex < m_files.size()) {
        fileName = m_files[m_fileIndex].filename().string();
        if (!m_fileLoaded) {
            std::optional<std::string> bytes = ReadFileBytes(m_files[m_fileIndex]);
            if (!bytes) {
                // Stepping on first lets the next read continue with the following file instead of
                // failing on this one again.
                ++m_fileIndex;
                return kFileMissing;
            }
            m_fileData = std::move(*bytes);
            m_fileLoaded = true;
            m_pos = 0;
        }
        // For "AB", CR LF, CR LF, "CD" the first read gives AB with CR LF, length 4, and moves
        // m_pos to 4. The second passes over the empty line, moves to 6 and gives CD, to which CR
        // LF is added although the file lacks it.
        while (m_pos < m_fileData.size()) {
            std::size_t end = m_fileData.find('\n', m_pos);
            if (end == std::string::npos)
                end = m_fileData.size();
            std::size_t stop = end;
            if (stop > m_pos && m_fileData[stop - 1] == '\r')
                --stop;
            std::size_t start = m_pos;
            // Set before the record is handed out, so a cut record is not continued by the next
            // read. After a last line without LF it is one past the size, which the loop condition
            // allows for.
            m_pos = end + 1;
            if (stop == start)
                continue;
            buffer.assign(m_fileData, start, stop - start);
            buffer += "\r\n";
            // A record longer than the buffer is cut to it; the result still tells its length.
            const std::size_t length = buffer.size();
            // A negative size means no limit. With size 40, a record of 100 bytes fills 40 and
            // returns 100.
            if (size >= 0 && buffer.size() > static_cast<std::size_t>(size))
                buffer.resize(static_cast<std::size_t>(size));
            return static_cast<int>(std::min<std::size_t>(length, std::numeric_limits<int>::max()));
        }
        // This file is done: -1 when another follows, 0 after the last.
        ++m_fileIndex;
        m_fileLoaded = false;
        m_fileData.clear();
        m_fileData.shrink_to_fit();
        if (m_fileIndex < m_files.size())
            return kNoData;
    }
    return 0;
}

int FolderJVLink::JVRead(std::string &buffer, int size, std::string &fileName)
{
    buffer.clear();
    fileName.clear();
    if (!m_initialised) {
        logRead(fileName, kNotInitialised, false);
        return kNotInitialised;
    }
    if (!m_open) {
        logRead(fileName, kNotOpened, false);
        return kNotOpened;
    }
    // Counts each read that gets this far, also those that end a file or are forced, as the rules
    // number them. With two records in the first file, read 3 is the -1 and read 4 the first
    // record of the second file.
    ++m_readCount;
    if (auto forced = m_control.readResult(m_openSpec, m_openKey, m_readCount)) {
        // Names the file the next real read would turn to, without moving the position.
        if (m_fileIndex < m_files.size())
            fileName = m_files[m_fileIndex].filename().string();
        logRead(fileName, *forced, false);
        return *forced;
    }
    int result = nextRecord(buffer, size, fileName);
    if (result <= 0)
        buffer.clear();
    // After the last record no file is current, so the name left by nextRecord is dropped. It is
    // kept with -1 and -503, where it tells which file ended or could not be read.
    if (result == 0)
        fileName.clear();
    logRead(fileName, result, result > 0);
    return result;
}

int FolderJVLink::JVFiledelete(std::string_view fileName)
{
    // The feed is the server's copy as well as the local one: nothing is removed, and the next
    // open delivers the file again, as the service would after fetching it anew.
    return log("JVFiledelete", {std::string(fileName)}, m_initialised ? 0 : kNotInitialised);
}

int FolderJVLink::JVClose()
{
    // Closing without an open is accepted as well. The session stays initialised, so another open
    // may follow without a new JVInit.
    reloadControl();
    resetOpen();
    return log("JVClose", {}, m_control.closeResult.value_or(0));
}

std::string FolderJVLink::versionText()
{
    reloadControl();
    return m_control.version.value_or(kDefaultVersion);
}

} // namespace kv::jvlink
