#include "records/recordcache.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "records/linefile.h"
#include "support/tempfolder.h"

using namespace kv::records;
using namespace std::chrono_literals;

namespace {

class RecordCacheTest : public ::testing::Test {
protected:
    // Writes the file in place (same inode) and dates it `age` back.
    std::filesystem::path write(const std::string &name, const std::string &bytes,
                                std::chrono::seconds age = 1h)
    {
        const auto p = m_dir / name;
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
        std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now() - age);
        return p;
    }

    kv::testsupport::TempFolder m_temp{"kv_recordcache"};
    const std::filesystem::path &m_dir = m_temp.path();
};

} // namespace

TEST_F(RecordCacheTest, ReadsAFileOnceWhileItStaysTheSame)
{
    RecordCache cache;
    const auto p = write("RA200506a.dat", "RA1\r\nRA2\r\n");
    const auto first = cache.lines(p);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (std::vector<std::string>{"RA1", "RA2"}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cache.lines(p), first);
    EXPECT_EQ(cache.fileReads(), 1u);
    EXPECT_EQ(cache.lines(m_dir / "." / "RA200506a.dat"), first);   // one key per file
    EXPECT_EQ(cache.fileReads(), 1u);
}

TEST_F(RecordCacheTest, AFileReadWholeSplitsAsAMappedOneAndIsKeptTheSameWay)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"UM1\r\nUM2\r\n", {"UM1", "UM2"}}, {"UM1\nUM2", {"UM1", "UM2"}}, {"UM1\r\rUM2\r", {"UM1", "", "UM2"}}, {"", {}}};
    for (const auto &[bytes, lines] : cases) {
        RecordCache cache;
        const auto p = write("UM2015.idx", bytes);
        const auto whole = cache.lines(p, RecordCache::Reading::Whole);
        ASSERT_TRUE(whole);
        EXPECT_EQ(*whole, lines);
        // Kept: a mapped lookup is served the same copy, and a change is seen as before.
        EXPECT_EQ(cache.lines(p), whole);
        write("UM2015.idx", "UM9\r\n", 30min);
        EXPECT_EQ(*cache.lines(p, RecordCache::Reading::Whole), std::vector<std::string>{"UM9"});
        EXPECT_EQ(cache.fileReads(), 2u);
    }
    // A file not there is no read and no copy.
    RecordCache cache;
    EXPECT_FALSE(cache.lines(m_dir / "UM1976.idx", RecordCache::Reading::Whole));
    EXPECT_FALSE(cache.lines(m_dir / "UM1976.idx"));
    EXPECT_EQ(cache.fileReads(), 0u);
    EXPECT_EQ(cache.filesHeld(), 0u);
}

TEST_F(RecordCacheTest, SeesAFileRewrittenWithTheSameSize)
{
    RecordCache cache;
    const auto p = write("SE200506a.dat", "SE01\r\n");
    ASSERT_EQ(*cache.lines(p), std::vector<std::string>{"SE01"});
    // The same bytes count, in place, a moment later: its time differs.
    write("SE200506a.dat", "SE02\r\n", 30min);
    EXPECT_EQ(*cache.lines(p), std::vector<std::string>{"SE02"});
    // Replaced atomically by a new file of the same size and even the same time.
    const auto time = std::filesystem::last_write_time(p);
    ASSERT_TRUE(SaveLineFile(p, {"SE03"}).ok);
    std::filesystem::last_write_time(p, time);
    EXPECT_EQ(*cache.lines(p), std::vector<std::string>{"SE03"});
    EXPECT_EQ(cache.fileReads(), 3u);
}

TEST_F(RecordCacheTest, AFileJustWrittenIsReadAgainUntilItSettles)
{
    RecordCache cache;
    const auto p = write("RT.dat", "A\r\n", 0s);
    ASSERT_TRUE(cache.lines(p));
    ASSERT_TRUE(cache.lines(p));
    EXPECT_EQ(cache.fileReads(), 2u);
    write("RT.dat", "A\r\n");
    ASSERT_TRUE(cache.lines(p));
    ASSERT_TRUE(cache.lines(p));
    EXPECT_EQ(cache.fileReads(), 3u);
}

TEST_F(RecordCacheTest, HoldsAFilesBytesAndEightBytesALine)
{
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += "KRS" + std::to_string(100000 + i) + std::string(300, ' ') + "\r\n";
    const auto p = write("KRS2012a.dat", bytes);
    RecordCache cache;
    const auto lines = cache.lines(p);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 5000u);
    EXPECT_LE(cache.bytesHeld(), bytes.size() + 1 + 8 * lines->size());
    EXPECT_GE(cache.bytesHeld(), bytes.size());
}

TEST_F(RecordCacheTest, ADeletedFileIsGone)
{
    RecordCache cache;
    const auto p = write("HR200506.dat", "HR\r\n");
    const auto held = cache.lines(p);
    ASSERT_TRUE(held);
    std::filesystem::remove(p);
    EXPECT_FALSE(cache.lines(p));
    EXPECT_EQ(cache.filesHeld(), 0u);
    EXPECT_EQ(cache.bytesHeld(), 0u);
    EXPECT_EQ(*held, std::vector<std::string>{"HR"});   // what a caller holds stays valid
    EXPECT_FALSE(cache.lines(m_dir / "never.dat"));
}

TEST_F(RecordCacheTest, TheLeastRecentlyUsedGoFirst)
{
    const std::string body(4000, 'x');
    const auto a = write("a.dat", body);
    const auto b = write("b.dat", body);
    const auto c = write("c.dat", body);
    RecordCache probe;
    ASSERT_TRUE(probe.lines(a));
    const std::size_t one = probe.bytesHeld();

    RecordCache cache(one * 2 + one / 2);   // room for two files
    ASSERT_TRUE(cache.lines(a));
    ASSERT_TRUE(cache.lines(b));
    ASSERT_TRUE(cache.lines(a));   // a is now the most recent
    ASSERT_TRUE(cache.lines(c));   // b goes
    EXPECT_EQ(cache.filesHeld(), 2u);
    EXPECT_EQ(cache.fileReads(), 3u);
    ASSERT_TRUE(cache.lines(a));
    EXPECT_EQ(cache.fileReads(), 3u);
    ASSERT_TRUE(cache.lines(b));
    EXPECT_EQ(cache.fileReads(), 4u);
    EXPECT_LE(cache.bytesHeld(), cache.byteLimit());

    cache.setByteLimit(one / 2);   // smaller than any file: served, never kept
    EXPECT_EQ(cache.filesHeld(), 0u);
    EXPECT_EQ(cache.lines(a)->front(), body);
    EXPECT_EQ(cache.filesHeld(), 0u);

    cache.setByteLimit(RecordCache::kDefaultByteLimit);
    ASSERT_TRUE(cache.lines(a));
    cache.forget(a);
    EXPECT_EQ(cache.filesHeld(), 0u);
    ASSERT_TRUE(cache.lines(b));
    cache.clear();
    EXPECT_EQ(cache.filesHeld(), 0u);
    EXPECT_EQ(cache.bytesHeld(), 0u);
}

namespace {

// Two fields of five-byte lines: bytes 2-3 and byte 5.
const ColumnSet &TwoFields()
{
    static const ColumnSet set{5, {{2, 2}, {5, 1}}};
    return set;
}

} // namespace

TEST_F(RecordCacheTest, KeepsTheColumnsOfASearchWithTheFilesCopy)
{
    RecordCache cache;
    const auto p = write("SE202401a.dat", "a12b3\r\nshort\r\nx\r\nc45d6\r\n");
    const RecordCache::FileColumns first = cache.columns(p, TwoFields());
    ASSERT_TRUE(first.lines && first.columns);
    const FieldColumns &c = *first.columns;
    ASSERT_EQ(c.rows(), 4u);
    EXPECT_EQ(c.at(0, 0), "12");
    EXPECT_EQ(c.at(1, 0), "3");
    EXPECT_EQ(c.number(0, 3), 45);
    EXPECT_EQ(c.at(1, 3), "6");
    // "short" has the set's length and is read as it stands; "x" is no line of the kind.
    EXPECT_TRUE(c.present(1));
    EXPECT_FALSE(c.present(2));
    EXPECT_EQ(c.at(0, 2), "");

    // The same copy of the file: the same columns, nothing read again, counted in the limit.
    const RecordCache::FileColumns again = cache.columns(p, TwoFields());
    EXPECT_EQ(again.columns, first.columns);
    EXPECT_EQ(again.lines, first.lines);
    EXPECT_EQ(cache.fileReads(), 1u);
    EXPECT_GE(cache.bytesHeld(), first.lines->bytesHeld() + c.bytesHeld());

    // Another set of the same file gets its own columns.
    static const ColumnSet other{5, {{1, 1}}};
    EXPECT_EQ(cache.columns(p, other).columns->at(0, 3), "c");

    // A changed file gets new columns; what a caller holds stays as it was.
    write("SE202401a.dat", "a99b3\r\n", 30min);
    const RecordCache::FileColumns changed = cache.columns(p, TwoFields());
    ASSERT_TRUE(changed.columns);
    EXPECT_NE(changed.columns, first.columns);
    EXPECT_EQ(changed.columns->at(0, 0), "99");
    EXPECT_EQ(c.at(0, 0), "12");

    std::filesystem::remove(p);
    EXPECT_FALSE(cache.columns(p, TwoFields()).columns);
}

// Readers on several threads ask for the same files at once: the files are read outside the lock,
// but one copy of each is kept, with one column store, and every reader sees the same lines.
TEST_F(RecordCacheTest, ReadersOnSeveralThreadsShareOneCopy)
{
    RecordCache cache;
    std::vector<std::filesystem::path> files;
    for (int f = 0; f < 4; ++f)
        files.push_back(write("SE20240" + std::to_string(f + 1) + "a.dat", "a12b3\r\nc45d6\r\n"));
    std::vector<std::thread> threads;
    std::vector<std::vector<RecordCache::FileColumns>> seen(8);
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round)
                for (const auto &p : files)
                    seen[t].push_back(cache.columns(p, TwoFields()));
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(cache.filesHeld(), files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        const RecordCache::FileColumns kept = cache.columns(files[f], TwoFields());
        ASSERT_TRUE(kept.lines && kept.columns);
        EXPECT_EQ(kept.columns->at(0, 1), "45");
        // The last answers of every thread are the copy kept.
        for (const auto &answers : seen) {
            EXPECT_EQ(answers[answers.size() - files.size() + f].lines, kept.lines);
            EXPECT_EQ(answers[answers.size() - files.size() + f].columns, kept.columns);
        }
    }
}

// Every row's columns read what the field reads on its line, over lines long enough for the
// copy in blocks, with lines of other lengths between them and a field at the end of the line.
TEST_F(RecordCacheTest, ColumnsReadAsTheLineFieldsOverEveryRow)
{
    static const ColumnSet set{40, {{1, 8}, {9, 1}, {12, 5}, {38, 3}, {39, 4}}};
    const std::string tail(20, '.');
    const std::vector<std::string> lines = {"20240106A1234567890X" + tail + "", "20240107B9876543210" + tail + "Y",
                                            "damaged", "", "20240108C5555555555Z" + tail, "x", "y",
                                            "20240109D0000000001W" + tail, "20240110E1111111111V" + tail + "  "};
    std::string bytes;
    for (const std::string &line : lines)
        bytes += line + "\r\n";
    RecordCache cache;
    const RecordCache::FileColumns file = cache.columns(write("SE202401b.dat", bytes), set);
    ASSERT_TRUE(file.columns);
    const FieldColumns &c = *file.columns;
    ASSERT_EQ(c.rows(), lines.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const bool present = lines[row].size() == set.lineLength;
        EXPECT_EQ(c.present(row), present) << row;
        for (std::size_t col = 0; col < set.fields.size(); ++col) {
            const LineField &f = set.fields[col];
            // A field past the line's end reads as blanks of its width, as the record's field.
            std::string want = present ? std::string(f.view(lines[row])) : std::string();
            if (present)
                want.resize(f.width, ' ');
            EXPECT_EQ(c.at(col, row), want) << row << " " << col;
        }
    }
}

TEST_F(RecordCacheTest, TheLimitFollowsTheMachine)
{
    constexpr std::uint64_t gb = std::uint64_t{1} << 30;
    EXPECT_EQ(RecordCache::MachineByteLimit(0), RecordCache::kDefaultByteLimit);
    EXPECT_EQ(RecordCache::MachineByteLimit(gb / 2), RecordCache::kDefaultByteLimit);
    EXPECT_EQ(RecordCache::MachineByteLimit(8 * gb), 4 * gb);
    EXPECT_EQ(RecordCache::MachineByteLimit(16 * gb), 8 * gb);
    EXPECT_EQ(RecordCache::MachineByteLimit(256 * gb), 16 * gb);
    EXPECT_GE(RecordCache::MachineByteLimit(), RecordCache::kDefaultByteLimit);
}
