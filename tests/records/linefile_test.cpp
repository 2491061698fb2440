/*
 * Checks the reading and writing of CR LF line files: how a text is split, what a save puts on
 * disk, and what is left when a save fails. The fixture gives the tests a temporary folder and raw
 * byte access, so that files are set up and inspected without going through the functions under
 * test. Counting the folder's entries shows whether a save left a temporary file behind.
 */
#include "records/linefile.h"

#include <csignal>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/tempfolder.h"

using namespace kv::records;
using kv::text::sj;

namespace {

class LineFileTest : public ::testing::Test {
protected:
    void writeBytes(const std::filesystem::path &p, const std::string &bytes)
    {
        // The unnamed stream is closed at the end of this statement, so the bytes are written out
        // before the caller goes on to load the file.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string readBytes(const std::filesystem::path &p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t entries()
    {
        // Counts direct entries only: a subfolder is one entry whatever it holds.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_dir),
                                                      std::filesystem::directory_iterator()));
    }

    // Must stay declared before m_dir, which is bound to its path: members are initialised in the
    // order of their declaration.
    kv::testsupport::TempFolder m_temp{"kv_linefile"};
    const std::filesystem::path &m_dir = m_temp.path();
};

} // namespace

TEST(LineSplit, BreaksOnCrLfLfAndCr)
{
    using L = std::vector<std::string>;
    struct Case {
        std::string text;
        L lines;
    };
    // CR LF is one break, but LF CR is two, so "a\n\rb" has an empty line in the middle. In
    // "a\r\r\nb" the first CR stands alone and the second pairs with the LF. A break at the very
    // end starts no further line, and an empty text has no lines at all.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text.size();
}

TEST_F(LineFileTest, LoadsCrLfLinesWithoutTheirBreaks)
{
    // A CP932 trail byte is 0x40 or higher, so it can never be taken for a CR or LF.
    const std::string name = sj("ディープインパクト");
    writeBytes(m_dir / "SE.dat", "SE1" + name + "\r\nSE2\r\n");
    const auto lines = LoadLineFile(m_dir / "SE.dat");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"SE1" + name, "SE2"}));
    EXPECT_FALSE(LoadLineFile(m_dir / "missing.dat"));
    EXPECT_FALSE(LoadLineFile(m_dir));   // a folder is no line file
}

TEST_F(LineFileTest, SavesEveryLineWithCrLf)
{
    const std::vector<std::string> lines{"RA1", sj("東京"), ""};
    const SaveResult r = SaveLineFile(m_dir / "List.dat", lines);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readBytes(m_dir / "List.dat"), "RA1\r\n" + sj("東京") + "\r\n\r\n");
    EXPECT_EQ(LoadLineFile(m_dir / "List.dat"), lines);
    EXPECT_EQ(entries(), 1u);   // no temporary file left

    // No lines give a file of zero bytes, not a lone CR LF, which would load as one empty line.
    ASSERT_TRUE(SaveLineFile(m_dir / "Empty.dat", {}).ok);
    EXPECT_EQ(readBytes(m_dir / "Empty.dat"), "");
}

TEST_F(LineFileTest, ReplacingKeepsThePermissions)
{
    writeBytes(m_dir / "Option.dat", "old\r\n");
    // A file created afresh under the usual umask of 022 would get 0644, so 0640 shows that the
    // old mode was carried over.
    std::filesystem::permissions(m_dir / "Option.dat", std::filesystem::perms(0640));
    ASSERT_TRUE(SaveLineFile(m_dir / "Option.dat", {"new"}).ok);
    EXPECT_EQ(readBytes(m_dir / "Option.dat"), "new\r\n");
    EXPECT_EQ(std::filesystem::status(m_dir / "Option.dat").permissions(), std::filesystem::perms(0640));
}

TEST_F(LineFileTest, AFailedWriteLeavesTheOldFile)
{
    writeBytes(m_dir / "Blst2019.dat", "line 1\r\nline 2\r\n");
    // A file size limit makes the write fail half-way, as a full disk would.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
    // SaveLineFile can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without privileges. The save needs 1000 * 102 = 102000 bytes.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult r = SaveLineFile(m_dir / "Blst2019.dat", std::vector<std::string>(1000, std::string(100, 'x')));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler hold for the whole process, so both are put back before the checks.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(readBytes(m_dir / "Blst2019.dat"), "line 1\r\nline 2\r\n");
    EXPECT_EQ(entries(), 1u);   // the temporary file is gone
}

TEST_F(LineFileTest, FailuresAreReportedNotThrown)
{
    const SaveResult noFolder = SaveLineFile(m_dir / "none" / "a.dat", {"x"});
    // A missing parent folder is an error and is not created.
    EXPECT_FALSE(noFolder.ok);
    EXPECT_FALSE(noFolder.error.empty());
    EXPECT_FALSE(std::filesystem::exists(m_dir / "none"));

    // A folder standing where the file should go is left alone.
    std::filesystem::create_directory(m_dir / "Memo.dat");
    EXPECT_FALSE(SaveLineFile(m_dir / "Memo.dat", {"x"}).ok);
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "Memo.dat"));
    EXPECT_EQ(entries(), 1u);
}
