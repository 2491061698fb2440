/*
 * Turns a manual topic such as "html/2a.html#download" into a small frameset page on disk and has
 * the desktop open it. ShowManualPage drives the rest: the topic text is parsed and checked first,
 * then the two pages are looked for, and only then is help.html built and written. The frameset
 * lies in the temporary folder, away from the manual, so its links are full file URLs. Each
 * failing step shows a message and returns its own outcome, and no later step runs.
 */
#include "shell/manualpage.h"

#include <system_error>

#include "base/messages.h"
#include "platform/system/filebytes.h"
#include "platform/text/cp932.h"
#include "shell/manualtopics.h"

namespace kv::shell {

namespace fs = std::filesystem;

namespace {

bool IsAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsPageChar(char c)
{
    return IsAsciiAlnum(c) || c == '/' || c == '_' || c == '.';
}

// The error_code overload answers false for a missing or unreadable path instead of throwing. A
// folder is refused too: the topic "html" passes the parser but fails here.
bool IsRegularFile(const fs::path &path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

const std::string &NotShown()
{
    static const std::string t = text::sj("マニュアルを表示できませんでした。");
    return t;
}

} // namespace

// Splits at the first "#", then checks both halves character by character. "html/2a.html#download"
// splits at index 12 into the page "html/2a.html" and the anchor "download"; without a "#" the
// anchor stays empty.
std::optional<ManualTopic> ParseManualTopic(std::string_view topic)
{
    ManualTopic parsed;
    const std::size_t hash = topic.find('#');
    const std::string_view page = topic.substr(0, hash);
    if (hash != std::string_view::npos) {
        const std::string_view anchor = topic.substr(hash + 1);
        if (anchor.empty())
            return std::nullopt;
        for (char c : anchor)
            if (!IsAsciiAlnum(c) && c != '_')
                return std::nullopt;   // a second "#" as well
        parsed.anchor = anchor;
    }
    if (page.empty() || page.front() == '/' || page.back() == '/')
        return std::nullopt;
    for (char c : page)
        if (!IsPageChar(c))
            return std::nullopt;
    // Each part between slashes must name something inside the folder: no "", "." or "..".
    std::size_t start = 0;
    // A page that ends in "/" was refused above, so the last part is never empty here; its end
    // becomes the page size, and start then moves one past it and ends the loop.
    while (start <= page.size()) {
        std::size_t end = page.find('/', start);
        if (end == std::string_view::npos)
            end = page.size();
        const std::string_view part = page.substr(start, end - start);
        // Two dots are refused anywhere in a part, so "a..b" fails as well as "..".
        if (part.empty() || part.find("..") != std::string_view::npos || part == ".")
            return std::nullopt;
        start = end + 1;
    }
    parsed.page = page;
    return parsed;
}

std::string FileUrl(const fs::path &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The bytes are taken unsigned because a negative char would give an index outside the hex
    // table. A space (0x20) becomes "%20".
    for (unsigned char c : path.generic_string()) {
        if (IsAsciiAlnum(static_cast<char>(c)) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0x0F];
        }
    }
    return url;
}

std::string HelpFramesetText(const fs::path &manualFolder, const ManualTopic &topic)
{
    const std::string menu = FileUrl(manualFolder / manual::kMenuPage);
    std::string page = FileUrl(manualFolder / topic.page);
    // Added after the encoding: FileUrl would turn the "#" into "%23" and the browser would look
    // for a file of that name.
    if (!topic.anchor.empty())
        page += "#" + topic.anchor;
    // URLs are percent-encoded and anchors are letters, digits and "_": nothing in them needs
    // escaping inside an attribute.
    std::string t;
    t += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\">\r\n";
    t += "<html lang=\"ja\">\r\n<head>\r\n";
    t += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n";
    t += "<title>ケルバ２ マニュアル</title>\r\n</head>\r\n";
    t += "<frameset cols=\"230,*\">\r\n";
    t += "<frame name=\"menu\" src=\"" + menu + "\">\r\n";
    t += "<frame name=\"main\" src=\"" + page + "\">\r\n";
    t += "<noframes><body><p><a href=\"" + page + "\">ケルバ２ マニュアル</a></p></body></noframes>\r\n";
    t += "</frameset>\r\n</html>\r\n";
    return t;
}

ManualOutcome ShowManualPage(std::string_view topic, const fs::path &manualFolder, const fs::path &tempFolder,
                             Notifier &notifier, ManualOpener &opener)
{
    const std::optional<ManualTopic> parsed = ParseManualTopic(topic);
    if (!parsed) {
        base::Inform(notifier, base::msg::FileNotFound());
        return ManualOutcome::Refused;
    }
    if (!IsRegularFile(manualFolder / manual::kMenuPage) || !IsRegularFile(manualFolder / parsed->page)) {
        base::Inform(notifier, base::msg::FileNotFound());
        return ManualOutcome::Missing;
    }
    std::error_code ec;
    // The error is not looked at here, since a folder that could not be made shows up as a failed
    // save below.
    fs::create_directories(tempFolder, ec);
    const fs::path frameset = tempFolder / "help.html";
    std::error_code absError;
    const fs::path folder = fs::absolute(manualFolder, absError).lexically_normal();
    if (!SaveFileBytes(frameset, HelpFramesetText(folder, *parsed)).ok) {
        base::Inform(notifier, NotShown());
        return ManualOutcome::NotWritten;
    }
    if (!opener.OpenPage(frameset)) {
        base::Inform(notifier, NotShown());
        return ManualOutcome::NotOpened;
    }
    return ManualOutcome::Opened;
}

} // namespace kv::shell
