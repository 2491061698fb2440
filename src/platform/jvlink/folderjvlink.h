#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jvlink/feedcontrol.h"
#include "platform/jvlink/jvlink.h"

// JV-Link served from a folder of JV-Data records (the feed). Its layout:
//
//   <feed>/stored/<SPEC>/<file>          stored data of a data spec (RACE, DIFF, BLOD, YSCH, TOKU ...)
//   <feed>/realtime/<SPEC>/<key>/<file>  real-time data of a spec (0B12, 0B30, 0B11, 0B14, 0B41,
//                                        0B42 ...) for a key: a date yyyymmdd or a race key
//   <feed>/control.txt                   results forced by tests (see FeedControl)
//
// A file holds JV-Data records exactly as the service delivers them: Shift-JIS, one record a
// line, each line ended by CR LF (LF alone is accepted; empty lines are passed over). Real JV-Data
// can be dropped in as it is, one file per kind and day or any other split.
//
// A stored file's name begins with its 14-digit time stamp yyyymmddhhmmss ("20240106180000RA.jvd");
// JVOpen delivers the files of its data specs whose stamp is newer than the from-time (and not
// newer than the range's end), one data spec after another in the order they are named in the
// open, each one's files in name order. A file whose name does not begin with 14 digits is delivered by every open. Real-time
// files are delivered in name order. Options 1 to 4 of JVOpen all read the same files.
//
// JVRead gives one record per call with its CR LF and the file's name, -1 when one file ends and
// the next begins, and 0 after the last record.
namespace kv::jvlink {

// The stand-in's own settings, kept in "JVLink.dat" in the product folder: line 1 the feed folder,
// line 2 the software identifier of the last JVInit.
struct FolderJVLinkSettings {
    std::filesystem::path feedFolder;
    std::string softwareId;

    bool operator==(const FolderJVLinkSettings &) const = default;
};

// One call as the stand-in saw it. Reads that deliver records of one file one after another are
// kept as one entry that counts them.
struct LoggedCall {
    std::string call;                 // "JVInit", "JVRTOpen", ...
    std::vector<std::string> args;    // as passed; JVRead: the file name it returned
    int result = 0;                   // JVRead of records: the length of the last record
    int records = 0;                  // JVRead: records delivered by this entry

    // "JVRTOpen(0B12,20240106)=0", "JVRead(20240106RA.jvd)=12 records", "JVRead()=0".
    [[nodiscard]] std::string text() const;
};

class FolderJVLink : public JVLink {
public:
    // The user edits the settings in place; true for OK, false for Cancel.
    using SettingsDialog = std::function<bool(FolderJVLinkSettings &settings)>;

    // productFolder holds the settings file; empty means DefaultProductFolder(). Without a
    // settings file the feed folder is productFolder/"Feed".
    explicit FolderJVLink(std::filesystem::path productFolder = {});

    // The product folder under the user's local application data: $XDG_DATA_HOME/Kelvaro, or
    // ~/.local/share/Kelvaro when that is not set.
    [[nodiscard]] static std::filesystem::path DefaultProductFolder();
    [[nodiscard]] static FolderJVLinkSettings LoadSettings(const std::filesystem::path &productFolder);
    // Written atomically; false when it could not be written (the old file stays whole).
    [[nodiscard]] static bool SaveSettings(const std::filesystem::path &productFolder,
                                           const FolderJVLinkSettings &settings);

    // Installed by the UI; JVSetUIProperties without one returns -100.
    void setSettingsDialog(SettingsDialog dialog) { m_dialog = std::move(dialog); }
    [[nodiscard]] const FolderJVLinkSettings &settings() const { return m_settings; }

    [[nodiscard]] const std::vector<LoggedCall> &callLog() const { return m_log; }
    [[nodiscard]] std::vector<std::string> callLogTexts() const;
    void clearCallLog() { m_log.clear(); }

    int JVInit(std::string_view softwareId) override;
    int JVSetUIProperties() override;
    int JVOpen(std::string_view dataSpec, std::string_view fromTime, int option,
               OpenCounts &counts) override;
    int JVRTOpen(std::string_view dataSpec, std::string_view key) override;
    int JVRead(std::string &buffer, int size, std::string &fileName) override;
    int JVFiledelete(std::string_view fileName) override;
    int JVClose() override;
    [[nodiscard]] std::string versionText() override;

private:
    int log(std::string call, std::vector<std::string> args, int result);
    void logRead(const std::string &fileName, int result, bool record);
    void reloadControl();
    void resetOpen();
    // Opens the files unless a result was forced; no files and nothing forced gives -1.
    int startOpen(std::optional<int> forced, std::string spec, std::string key,
                  std::vector<std::filesystem::path> files);
    int nextRecord(std::string &buffer, int size, std::string &fileName);

    std::filesystem::path m_productFolder;
    FolderJVLinkSettings m_settings;
    SettingsDialog m_dialog;
    FeedControl m_control;
    std::vector<LoggedCall> m_log;

    bool m_initialised = false;
    bool m_open = false;
    std::string m_openSpec;
    std::string m_openKey;
    int m_readCount = 0;
    std::vector<std::filesystem::path> m_files;
    std::size_t m_fileIndex = 0;
    bool m_fileLoaded = false;
    std::string m_fileData;
    std::size_t m_pos = 0;
};

} // namespace kv::jvlink
