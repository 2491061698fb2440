/*
 * Checks the two start conditions of the data link: the component must be present and its version
 * must be at least 0490. Either refusal shows one message with an exclamation icon, while success
 * stays silent. A folder-based link, whose control file can force a version, takes the component's
 * place.
 */
#include "shell/jvlinkcheck.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/messages.h"
#include "platform/jvlink/folderjvlink.h"
#include "support/recordingnotifier.h"

using namespace kv::shell;
namespace fs = std::filesystem;

// Text after the fourth character is ignored, so 04901 counts as 490. A shorter number still
// counts, but a dot or blank among the digits makes the whole result 0.
TEST(JVLinkCheck, VersionNumberFromTheFirstFourCharacters)
{
    struct Case { const char *text; int number; } cases[] = {
        {"0490", 490}, {"0489", 489}, {"04901", 490}, {"0500 build", 500}, {"049", 49}, {"", 0},
        {"4.90", 0}, {" 490", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JVLinkVersionNumber(c.text), c.number) << c.text;
}

TEST(JVLinkCheck, StandInVersionDecidesTheStart)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path product = fs::temp_directory_path() / ("kv_jvcheck_" + std::to_string(getpid()));
    fs::remove_all(product);
    fs::create_directories(product / "Feed");
    struct Case { const char *version; bool starts; } cases[] = {{"0489", false}, {"0490", true}, {"abcd", false}};
    for (const auto &c : cases) {
        // The unnamed stream closes at the end of this statement, so the version is on disk before
        // the link is built.
        std::ofstream(product / "Feed" / "control.txt") << "version " << c.version << "\n";
        kv::jvlink::FolderJVLink link(product);
        kv::testsupport::RecordingNotifier notifier;
        EXPECT_EQ(JVLinkVersionAccepted(link, notifier), c.starts) << c.version;
        if (c.starts) {
            EXPECT_TRUE(notifier.messages.empty());
        } else {
            ASSERT_EQ(notifier.messages.size(), 1u);
            EXPECT_EQ(notifier.messages[0].text, kv::base::msg::JVLinkTooOld());
            EXPECT_EQ(notifier.messages[0].title, kv::base::MessageTitle());
            EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Exclamation);
        }
    }
    // Without a forced version the stand-in passes.
    fs::remove(product / "Feed" / "control.txt");
    kv::jvlink::FolderJVLink plain(product);
    kv::testsupport::RecordingNotifier quiet;
    EXPECT_TRUE(JVLinkVersionAccepted(plain, quiet));
    fs::remove_all(product);
}

TEST(JVLinkCheck, MissingComponentStopsWithItsMessage)
{
    kv::testsupport::RecordingNotifier notifier;
    // This factory runs but yields no object; the empty function further down cannot be called at
    // all. Both count as a missing component.
    EXPECT_FALSE(JVLinkPresent([] { return std::unique_ptr<kv::jvlink::JVLink>(); }, notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, kv::base::msg::JVLinkMissing());
    EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Exclamation);
    EXPECT_FALSE(JVLinkPresent({}, notifier));

    fs::path product = fs::temp_directory_path() / ("kv_jvpresent_" + std::to_string(getpid()));
    kv::testsupport::RecordingNotifier ok;
    EXPECT_TRUE(JVLinkPresent([&] { return std::make_unique<kv::jvlink::FolderJVLink>(product); }, ok));
    EXPECT_TRUE(ok.messages.empty());
    fs::remove_all(product);
}
