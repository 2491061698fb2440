#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/notifier.h"

namespace kv::shell {

// Hands a written page to the desktop's browser. The program's opener asks the desktop services
// with the file's URL; tests record the call, so that no browser starts.
class ManualOpener {
public:
    virtual ~ManualOpener() = default;
    // True when the desktop took the file.
    [[nodiscard]] virtual bool OpenPage(const std::filesystem::path &file) = 0;
};

// A help topic: a page of the manual folder ("html/2a.html") and an anchor in it ("download",
// empty for the page's top).
struct ManualTopic {
    std::string page;
    std::string anchor;
};

// The topic of a text "page[#anchor]", or nullopt when the text could reach outside the manual:
// only letters, digits, "/", "_" and "." are taken, with at most one "#" before a non-empty
// anchor of letters, digits and "_"; no "..", no leading "/" and no empty part.
[[nodiscard]] std::optional<ManualTopic> ParseManualTopic(std::string_view topic);

// The file URL of an absolute path, every byte but the unreserved ones and "/" percent-encoded.
[[nodiscard]] std::string FileUrl(const std::filesystem::path &path);

// The frameset help.html (UTF-8): the manual's menu page in the left frame "menu", the topic
// (anchor kept) in the right frame "main", both by file URL into `manualFolder`.
[[nodiscard]] std::string HelpFramesetText(const std::filesystem::path &manualFolder, const ManualTopic &topic);

enum class ManualOutcome {
    Opened,
    Refused,     // the topic is not a page name of the manual
    Missing,     // the manual folder, its menu page or the topic's page is not there
    NotWritten,  // help.html could not be written into the temporary folder
    NotOpened,   // the desktop has no browser for it
};

// Writes `tempFolder`/help.html for the topic and has `opener` show it. Every outcome but Opened
// has shown its message ("ファイルが見つかりません。" for a refused topic or a missing page) and
// opens nothing.
ManualOutcome ShowManualPage(std::string_view topic, const std::filesystem::path &manualFolder,
                             const std::filesystem::path &tempFolder, Notifier &notifier, ManualOpener &opener);

} // namespace kv::shell
