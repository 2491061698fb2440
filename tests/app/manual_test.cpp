/*
 * Keeps the HTML manual and the program in step. One group of tests reads the manual's pages and
 * the program's sources as text: topics, links and anchors must resolve inside the manual, and
 * captions quoted in the pages must occur in the sources' string literals. The other group starts
 * the program in a temporary world and checks which page its manual commands open, with an opener
 * that records the path in place of showing it. The text helpers come first and build on each
 * other: Unresolved uses Anchors, and QuotedCaptions uses Pages and Unescaped.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/kelvaro2program.h"
#include "base/messages.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/filebytes.h"
#include "shell/manualpage.h"
#include "shell/manualtopics.h"
#include "support/qtapplication.h"
#include "support/recordingmanualopener.h"
#include "support/sessionworld.h"

using namespace kv::app;
using namespace kv::shell;
namespace fs = std::filesystem;

namespace {

// Both folders are macros set by the build. Unresolved compares this path part by part, so it must
// be in normal form and have no slash at its end, which would add an empty last part that matches
// nothing.
const fs::path kManual = KV_MANUAL_DIR;
const fs::path kSource = KV_SOURCE_DIR;

std::string ReadText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Directory iteration has no fixed order. Sorting keeps the order of failures steady, and also
// which page QuotedCaptions names for a caption that several pages quote.
std::vector<fs::path> Pages()
{
    std::vector<fs::path> pages;
    for (const auto &entry : fs::recursive_directory_iterator(kManual))
        if (entry.is_regular_file() && entry.path().extension() == ".html")
            pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

// The ids (and old-style names) a page can be reached at with "#".
std::set<std::string> Anchors(const fs::path &page)
{
    // The white space in front is part of the pattern, so an attribute such as data-id does not
    // count as an anchor.
    static const std::regex anchor(R"re(\s(?:id|name)="([^"]*)")re");
    std::set<std::string> found;
    const std::string text = ReadText(page);
    for (std::sregex_iterator it(text.begin(), text.end(), anchor), end; it != end; ++it)
        found.insert((*it)[1]);
    return found;
}

// Why `target` ("2a.html#download", "#top"; relative to the page `from`) does not name a page of
// the manual and an anchor in it; empty when it does.
std::string Unresolved(const fs::path &from, const std::string &target)
{
    // "2a.html#download" splits into the file "2a.html" and the anchor "download". "#top" has an
    // empty file part and means the page itself, and a target without "#" is taken whole as the
    // file.
    const std::size_t hash = target.find('#');
    const std::string file = target.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
    const fs::path path = file.empty() ? from : (from.parent_path() / file).lexically_normal();
    // Compares whole path parts, not characters, so a sibling folder whose name merely begins like
    // the manual's is outside. The path was normalised first, so ".." cannot hide a way out: the
    // manual's parts must all be matched.
    const auto [end, inside] = std::mismatch(kManual.begin(), kManual.end(), path.begin(), path.end());
    if (end != kManual.end())
        return "leaves the manual";
    if (!fs::is_regular_file(path))
        return "no such file";
    // Comes after the file check, since the page has to be read for its anchors. A target that
    // ends in a bare "#" has an empty anchor and passes.
    if (!anchor.empty() && !Anchors(path).count(anchor))
        return "no anchor #" + anchor;
    return {};
}

// The string literals of a C++ source, comments left out.
std::vector<std::string> Literals(const std::string &code)
{
    // A scanner in one pass. A branch that consumes something leaves i on the last character it
    // used, because the loop then steps on by one. Comments and character literals have to be
    // recognised too, or a quote inside them would open a string and shift everything after it.
    std::vector<std::string> found;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            ++i;
        } else if (code[i] == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(code[i - 1]))) {
            // A digit separator (1'000) or a prefix (u8'a'): nothing to skip.
        } else if (code[i] == 'R' && code.compare(i + 1, 1, "\"") == 0 &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(code[i - 1])))) {
            // A raw string R"delim(...)delim".
            const std::size_t open = code.find('(', i + 2);
            if (open == std::string::npos)
                break;
            // The delimiter is what stands between the quote and the bracket: for R"re(x)re" the
            // end is )re", and the text between is x. Quotes and backslashes inside are plain text
            // there.
            const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = code.find(close, open);
            if (end == std::string::npos)
                break;
            found.push_back(code.substr(open + 1, end - open - 1));
            i = end + close.size() - 1;
        } else if (code[i] == '\'') {
            // A character literal: '"' must not open a string.
            const std::size_t close = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));
            // The search starts past the character itself. In '\'' that is three places on, so the
            // escaped quote is not taken for the closing one. Without a closing quote i goes to
            // the end and the scan stops.
            i = close == std::string::npos ? code.size() : close;
        } else if (code[i] == '"') {
            std::string literal;
            // A backslash is copied together with the character after it, so \" does not end the
            // literal. Escapes stay as written in the source: \n remains two characters.
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size())
                    literal += code[i++];
                literal += code[i];
            }
            // Adjacent literals are stored one by one and not joined, so a caption is found only
            // if it stands whole in one of them.
            found.push_back(literal);
        }
    }
    return found;
}

// The text of HTML with its character references resolved (the few the pages use).
std::string Unescaped(std::string text)
{
    for (const auto &[reference, character] :
         {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
        for (std::size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, at + 1))
            text.replace(at, std::string_view(reference).size(), character);
    }
    return text;
}

// Every 「...」 inside the pages' <section class="screen"> blocks, with the page it was found on.
std::map<std::string, std::string> QuotedCaptions()
{
    static const std::string open = "「", close = "」";
    std::map<std::string, std::string> quoted;
    for (const fs::path &page : Pages()) {
        const std::string text = ReadText(page);
        std::size_t at = 0;
        while ((at = text.find("<section class=\"screen\">", at)) != std::string::npos) {
            // Without an end tag the block runs to the end of the page. The position is then npos,
            // from which the next search finds nothing, and the loop ends.
            const std::size_t end = text.find("</section>", at);
            const std::string block = text.substr(at, end - at);
            // Found by bytes: a regular expression's bracket would match the bytes of a UTF-8 character.
            for (std::size_t q = block.find(open); q != std::string::npos; q = block.find(open, q + 1)) {
                const std::size_t from = q + open.size();
                const std::size_t to = block.find(close, from);
                if (to == std::string::npos)
                    break;
                // emplace keeps the first entry, so a caption quoted on several pages is reported
                // with the first page in sorted order.
                quoted.emplace(Unescaped(block.substr(from, to - from)), page.filename().string());
            }
            at = end;
        }
    }
    return quoted;
}

} // namespace

TEST(Manual, EveryTopicTheProgramOpensNamesAPageAndAnchor)
{
    // Topics name pages relative to the manual folder.
    const fs::path folder = kManual / "";
    // The folder path ends in a slash, so its parent_path inside Unresolved is the manual folder
    // itself. Without the slash the topics would be looked up one level higher.
    EXPECT_EQ(Unresolved(folder, std::string(manual::kMenuPage)), "");
    for (std::string_view topic : manual::kTopics)
        EXPECT_EQ(Unresolved(folder, std::string(topic)), "") << topic;
}

TEST(Manual, EveryLinkOfThePagesEndsOnAPageOfTheManual)
{
    static const std::regex link(R"re(\s(?:href|src)="([^"]*)")re");
    const std::vector<fs::path> pages = Pages();
    // Guards the loops below, which would pass without checking anything if the folder held no
    // pages. The count of links at the end does the same for the pattern.
    ASSERT_GE(pages.size(), 3u);
    int links = 0;
    for (const fs::path &page : pages) {
        const std::string text = ReadText(page);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            ++links;
            // A colon would mean a scheme such as https: or mailto:, so just relative targets
            // pass.
            EXPECT_EQ(target.find(':'), std::string::npos) << page.filename() << ": " << target << " is not a manual page";
            EXPECT_EQ(Unresolved(page, target), "") << page.filename() << ": " << target;
        }
    }
    EXPECT_GT(links, 0);
}

// Three sets are tied together: the captions the pages quote, the lines of captions.txt and the
// string literals of the sources. The first two must be equal, which takes a check in each
// direction, and a listed caption must also occur in a literal.
TEST(Manual, EveryQuotedCaptionIsListedAndShownByTheProgram)
{
    const std::map<std::string, std::string> quoted = QuotedCaptions();
    std::set<std::string> listed;
    std::istringstream list(ReadText(kManual / "captions.txt"));
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            listed.insert(line);
    for (const auto &[caption, page] : quoted)
        EXPECT_TRUE(listed.count(caption)) << page << " quotes 「" << caption << "」, missing from captions.txt";
    for (const std::string &caption : listed)
        EXPECT_TRUE(quoted.count(caption)) << "captions.txt lists 「" << caption << "」, which no page quotes";

    std::vector<std::string> literals;
    for (const char *folder : {"src", "tools"})
        for (const auto &entry : fs::recursive_directory_iterator(kSource / folder)) {
            const fs::path &p = entry.path();
            if (entry.is_regular_file() && (p.extension() == ".cpp" || p.extension() == ".h")) {
                std::vector<std::string> more = Literals(ReadText(p));
                literals.insert(literals.end(), more.begin(), more.end());
            }
        }
    for (const std::string &caption : listed) {
        // A caption may be part of a longer literal, such as a message that contains it.
        const bool shown = std::any_of(literals.begin(), literals.end(),
                                       [&](const std::string &l) { return l.find(caption) != std::string::npos; });
        EXPECT_TRUE(shown) << "「" << caption << "」 is no caption or message of the program";
    }
}

namespace {

class ManualCommandTest : public ::testing::Test, protected kv::testsupport::SessionWorld {
protected:
    ManualCommandTest() : SessionWorld("kv_manualcmd_")
    {
        kv::testsupport::TestApplication();
        fs::create_directories(base / "Feed");
        // Start-up has to stay silent here, because the last test expects the message about the
        // missing manual to be the only one.
        knowDatabase();
    }

    ProgramEnvironment environment()
    {
        // The lambda keeps a copy of the path. Naming the member base inside it would capture the
        // fixture's this pointer instead.
        fs::path product = base;
        return {services(), base, root / "bin", root / "run",
                [product] { return std::make_unique<kv::jvlink::FolderJVLink>(product); }};
    }

    // The frameset's main frame, as the file URL's tail after the manual folder.
    std::string mainFrame(const fs::path &frameset) const
    {
        // A file that cannot be read counts as empty and so ends in "(no main frame)", which no
        // expected page equals.
        const std::string text = kv::ReadFileBytes(frameset).value_or("");
        const std::string start = "<frame name=\"main\" src=\"" + FileUrl(root / "bin" / "Manual") + "/";
        const std::size_t at = text.find(start);
        if (at == std::string::npos)
            return "(no main frame)";
        // What remains is the text from behind "Manual/" up to the closing quote, in the same form
        // as the manual's topics.
        const std::size_t from = at + start.size();
        return text.substr(from, text.find('"', from) - from);
    }

    // Filled by the recording opener, which the tests install after start() and before the first
    // command.
    std::vector<fs::path> opened;
};

} // namespace

TEST_F(ManualCommandTest, HelpOfTheMenuAndTheMenuBarOpensTheFrontPage)
{
    // The program looks for its manual in the folder beside its binary, so the pages are copied
    // there. The test without a manual leaves this out.
    fs::create_directories(root / "bin" / "Manual");
    fs::copy(kManual / "html", root / "bin" / "Manual" / "html", fs::copy_options::recursive);
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MainWindow *w = program.window();
    w->setManualOpener(std::make_unique<kv::testsupport::RecordingManualOpener>(opened));

    w->action("MI_Manual")->trigger();
    ASSERT_EQ(opened.size(), 1u);
    // The file opened is the frameset, the same for any topic. The page asked for shows in its
    // main frame.
    EXPECT_EQ(opened[0].filename(), "help.html");
    EXPECT_EQ(mainFrame(opened[0]), manual::kFrontPage);

    w->menuBarCommand(MenuCommand::Manual);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(mainFrame(opened[1]), manual::kFrontPage);

    w->showManualPage(manual::kRealtimeDownload);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(mainFrame(opened[2]), manual::kRealtimeDownload);
    EXPECT_TRUE(notifier.messages.empty());

    // Busy: the command does nothing.
    w->state().Busy = true;
    w->action("MI_Manual")->trigger();
    w->state().Busy = false;
    // Still the three pages from before. Busy is reset first, so the program shuts down in its
    // normal state.
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(ManualCommandTest, WithoutTheManualTheCommandSaysSo)
{
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MainWindow *w = program.window();
    w->setManualOpener(std::make_unique<kv::testsupport::RecordingManualOpener>(opened));
    w->action("MI_Manual")->trigger();
    EXPECT_TRUE(opened.empty());
    // Compares the whole list, so a second message would fail as well as a missing one.
    EXPECT_EQ(texts(), std::vector<std::string>{kv::base::msg::FileNotFound()});
}
