#pragma once

#include <string>
#include <string_view>

// The data service's component, as the program calls it. Every call returns a 32-bit result,
// 0 for success; the codes are the service's own (see the read loop of the real-time download for
// what each caller does with them). Texts are Shift-JIS bytes.
namespace kv::jvlink {

// What JVOpen hands back beside its result.
struct OpenCounts {
    int readCount = 0;               // files the following reads will deliver
    int downloadCount = 0;           // of those, files still to be fetched from the server
    std::string lastFileTimestamp;   // yyyymmddhhmmss of the newest file: the next from-time
};

class JVLink {
public:
    virtual ~JVLink() = default;

    // Starts a session for the registered software identifier. 0 ready; -101 no identifier,
    // -102 too long, -103 characters that are not allowed.
    virtual int JVInit(std::string_view softwareId) = 0;
    // Shows the component's own settings dialog. 0 done (also when cancelled); -100 failure.
    virtual int JVSetUIProperties() = 0;
    // Opens stored data: dataSpec is one or more four-letter specs ("RACEDIFF"), fromTime is
    // "yyyymmddhhmmss" or "yyyymmddhhmmss-yyyymmddhhmmss" (files newer than the first, up to the
    // second), option 1 normal, 2 this week's data, 3 set-up, 4 set-up without dialog.
    // 0 data ready; -1 no data; -111/-112/-115 bad spec, from-time, option; -201 not initialised;
    // -202 the previous open was not closed.
    virtual int JVOpen(std::string_view dataSpec, std::string_view fromTime, int option,
                       OpenCounts &counts) = 0;
    // Opens real-time data of a spec ("0B12") for a key (date yyyymmdd or 16-character race key).
    // 0 data ready; -1 no data for this key; -111, -114 bad spec or key; -201, -202 as JVOpen;
    // -504 server maintenance.
    virtual int JVRTOpen(std::string_view dataSpec, std::string_view key) = 0;
    // Reads the next record into buffer (at most size bytes), with its CR LF, and names the file it
    // came from. Above 0: the record's length; 0 end of data; -1 a file ended; -201 not initialised;
    // -203 not opened; other negative codes are errors of the service.
    virtual int JVRead(std::string &buffer, int size, std::string &fileName) = 0;
    // Drops a damaged file that a read reported, so that the next open fetches it again.
    virtual int JVFiledelete(std::string_view fileName) = 0;
    // Ends the current open. 0 closed.
    virtual int JVClose() = 0;
    // The component's version text; its first four characters are the version number ("0490").
    [[nodiscard]] virtual std::string versionText() = 0;
};

} // namespace kv::jvlink
