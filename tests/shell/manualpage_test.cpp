/*
 * Runs ShowManualPage and ParseManualTopic against a two-page manual written into a temporary
 * folder. A topic is a page path with an optional "#anchor". When it is accepted and its files
 * exist, a frameset named help.html is written to the temporary folder and its path goes to the
 * opener. The recording notifier and opener keep what they were given, so the tests can check both
 * the outcome and which later steps did not run.
 */
#include "shell/manualpage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/messages.h"
#include "platform/system/filebytes.h"
#include "shell/manualtopics.h"
#include "support/recordingmanualopener.h"
#include "support/recordingnotifier.h"
#include "support/tempfolder.h"

using namespace kv::shell;
namespace fs = std::filesystem;

namespace {

// The parent folders come first because ofstream does not create them. The unnamed stream closes
// at the end of its statement, so the file is complete on return.
void WriteFile(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// GoogleTest builds a new fixture for each test, so recorded messages and opened paths start
// afresh. The default member initialisers run before the constructor body, which is why the body
// can already use manual.
class ManualPageTest : public ::testing::Test {
protected:
    ManualPageTest()
    {
        WriteFile(manual / "html/menu.html", "<p>menu</p>");
        WriteFile(manual / "html/2a.html", "<h2 id=\"download\">download</h2>");
    }

    ManualOutcome show(std::string_view topic) { return ShowManualPage(topic, manual, temp, notifier, opener); }
    // An unreadable frameset becomes empty text. A check that something is absent would pass on
    // that, so pair it with one that something is present.
    [[nodiscard]] std::string frameset() const { return kv::ReadFileBytes(temp / "help.html").value_or(""); }

    // Must stay declared before manual and temp, because members are initialised in declaration
    // order and both paths are built from it.
    kv::testsupport::TempFolder root{"kv_manual"};
    // A blank and a non-ASCII name in the program's folder reach the frameset only encoded.
    fs::path manual = root / "Program Files" / "ケルバ" / "Manual";
    fs::path temp = root / "Tmp";
    kv::testsupport::RecordingNotifier notifier;
    kv::testsupport::RecordingManualOpener opener;
};

} // namespace

TEST_F(ManualPageTest, FramesetNamesTheMenuAndTheTopicWithItsAnchor)
{
    EXPECT_EQ(show("html/2a.html#download"), ManualOutcome::Opened);
    EXPECT_TRUE(notifier.messages.empty());
    // Stops the test here on a wrong count, since the next line indexes the first entry.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], temp / "help.html");

    // The blank becomes %20 and each of the nine UTF-8 bytes of the Japanese name becomes one %XX,
    // while the slashes stay. The root path is inserted unencoded, so it must hold only characters
    // that need no encoding.
    const std::string folderUrl = "file://" + root.path().generic_string() +
                                  "/Program%20Files/%E3%82%B1%E3%83%AB%E3%83%90/Manual";
    const std::string text = frameset();
    EXPECT_NE(text.find("<frame name=\"menu\" src=\"" + folderUrl + "/html/menu.html\">"), std::string::npos) << text;
    // The # before the anchor stays literal. Encoded as %23 it would become part of the file name.
    EXPECT_NE(text.find("<frame name=\"main\" src=\"" + folderUrl + "/html/2a.html#download\">"), std::string::npos)
        << text;
    EXPECT_NE(text.find("charset=UTF-8"), std::string::npos);
}

TEST_F(ManualPageTest, TopicWithoutAnchorAndAgainOverTheOldFrameset)
{
    ASSERT_EQ(show("html/2a.html#download"), ManualOutcome::Opened);
    ASSERT_EQ(show("html/menu.html"), ManualOutcome::Opened);
    const std::string text = frameset();
    EXPECT_EQ(text.find("#download"), std::string::npos) << "the second topic replaces the first";
    // Also proves that a frameset was written, which the search above cannot tell from empty text.
    EXPECT_NE(text.find("<frame name=\"main\" src=\"file://"), std::string::npos);
    EXPECT_EQ(opener.opened.size(), 2u);
}

TEST_F(ManualPageTest, MissingManualOrPageGivesTheMessageAndOpensNothing)
{
    // The anchor has no part in the file lookup, and existing is not enough: "html" is there, but
    // as a folder.
    const struct {
        const char *what;
        std::string topic;
        fs::path manualFolder;
    } cases[] = {
        {"missing page", "html/9z.html", manual},
        {"missing page with anchor", "html/9z.html#download", manual},
        {"missing manual folder", "html/2a.html#download", root / "NoManual"},
        {"page is a folder", "html", manual},
    };
    for (const auto &c : cases) {
        notifier.messages.clear();
        EXPECT_EQ(ShowManualPage(c.topic, c.manualFolder, temp, notifier, opener), ManualOutcome::Missing) << c.what;
        // Exactly one message per case, because the list is cleared each round. The assertion also
        // guards the index below.
        ASSERT_EQ(notifier.texts(), std::vector<std::string>{kv::base::msg::FileNotFound()}) << c.what;
        EXPECT_EQ(notifier.messages[0].title, kv::base::MessageTitle());
    }
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_FALSE(fs::exists(temp / "help.html"));
}

TEST_F(ManualPageTest, MissingMenuPageIsAMissingManual)
{
    // The topic's own page is still there, so this shows that the menu frame's page is checked as
    // well.
    fs::remove(manual / "html/menu.html");
    EXPECT_EQ(show("html/2a.html"), ManualOutcome::Missing);
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(ManualPageTest, TopicsThatCouldLeaveTheManualAreRefused)
{
    // A page that exists outside the manual: a refused name must not reach it.
    WriteFile(root / "Program Files" / "ケルバ" / "secret.html", "x");
    // The text of the topic decides, not the disk: "html//2a.html" and "html/./2a.html" would lead
    // to an existing page and are refused all the same. A "#" must be followed by an anchor, and a
    // second one is not accepted.
    const char *refused[] = {
        "../secret.html",  "html/../../secret.html", "html/..",         "..",
        "html/2a .html",   "html/2a.html#down load", "html/2a.html\"",  "html/2a.html#a\"b",
        "html/'2a.html",   "/etc/passwd",            "html//2a.html",   "html/",
        "",                "#download",              "html/2a.html#",   "html/2a.html#a#b",
        "html/./2a.html",  "html\\2a.html",          "html/2a.html?x=1", "file:html/2a.html",
        "html/2a.html;x",  "html/%2e%2e/x.html",     "html/2a.html#a-b", "html/\xE3\x81\x82.html",
    };
    for (const char *topic : refused) {
        notifier.messages.clear();
        // The user sees the same message as for a missing page, so only the outcome tells the two
        // cases apart.
        EXPECT_EQ(show(topic), ManualOutcome::Refused) << topic;
        EXPECT_EQ(notifier.texts(), std::vector<std::string>{kv::base::msg::FileNotFound()}) << topic;
    }
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_FALSE(fs::exists(temp / "help.html"));
}

TEST_F(ManualPageTest, ParsedTopics)
{
    // Parsing does not need the page to exist: html/index.html is not in the fixture's manual.
    // Without a "#" the anchor is empty.
    const struct {
        const char *topic;
        const char *page;
        const char *anchor;
    } cases[] = {
        {"html/2a.html#download", "html/2a.html", "download"},
        {"html/index.html", "html/index.html", ""},
        {"a_b/c.d.html#x_1", "a_b/c.d.html", "x_1"},
    };
    for (const auto &c : cases) {
        const auto parsed = ParseManualTopic(c.topic);
        ASSERT_TRUE(parsed) << c.topic;
        EXPECT_EQ(parsed->page, c.page);
        EXPECT_EQ(parsed->anchor, c.anchor);
    }
    // Here manual is a namespace, not the fixture's path of that name, since a name before :: is
    // not looked up as a variable. A topic in this table that the parser rejects could not be
    // shown.
    for (std::string_view topic : manual::kTopics)
        EXPECT_TRUE(ParseManualTopic(topic)) << topic;
}

TEST_F(ManualPageTest, OpenerOrWriteFailureIsReported)
{
    // The opener records the path even when it answers false, so one opened entry together with
    // NotOpened means it was tried and failed.
    opener.answer = false;
    EXPECT_EQ(show("html/2a.html"), ManualOutcome::NotOpened);
    EXPECT_EQ(opener.opened.size(), 1u);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text, kv::base::msg::FileNotFound());

    // The temporary folder's place is taken by a file: no frameset, no browser.
    opener.opened.clear();
    // Both recorders are emptied so that the counts below belong to the second failure alone.
    notifier.messages.clear();
    WriteFile(root / "TmpFile", "x");
    EXPECT_EQ(ShowManualPage("html/2a.html", manual, root / "TmpFile", notifier, opener), ManualOutcome::NotWritten);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(notifier.messages.size(), 1u);
}
