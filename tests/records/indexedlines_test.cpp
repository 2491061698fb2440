#include "records/indexedlines.h"

#include <random>

#include <gtest/gtest.h>

#include "records/linefile.h"
#include "records/sortedlines.h"

using namespace kv::records;

TEST(IndexedLines, SplitsAsTheLineFileDoes)
{
    const char *const texts[] = {
        "", "\r\n", "\n", "\r", "a", "a\r\nb\r\n", "a\r\nb", "a\nb\n", "a\rb\r", "a\r\rb\n",
        "a\r\r", "\r\r\n\n", "a\n\r\nb", "a\r\n\r\n", "\n\nx", "x\r\ny\rz\n\r",
    };
    for (const char *text : texts) {
        const IndexedLines lines = IndexedLines::FromBytes(text);
        EXPECT_EQ(lines.strings(), SplitLines(text)) << '"' << text << '"';
    }
    // Every mix of the break characters among a few letters.
    std::mt19937 random(7);
    const char alphabet[] = {'a', '\xE3', '\r', '\n'};
    // The head of each line is the start of the split's line, whatever breaks end it or follow it.
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            text += alphabet[random() % 4];
        const IndexedLines lines = IndexedLines::FromBytes(text);
        const std::vector<std::string> split = SplitLines(text);
        ASSERT_EQ(lines.strings(), split) << text.size();
        for (std::size_t i = 0; i < split.size(); ++i)
            for (std::size_t n = 0; n <= split[i].size() + 3; ++n)
                ASSERT_EQ(lines.head(i, n), split[i].substr(0, n)) << text.size() << " " << i << " " << n;
    }
    // Long lines with breaks far apart, found many bytes at a time: each at any place of a block.
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 300); n > 0; --n)
            text += random() % 30 == 0 ? alphabet[2 + random() % 2] : alphabet[random() % 2];
        ASSERT_EQ(IndexedLines::FromBytes(text).strings(), SplitLines(text)) << text.size();
    }
}

// Every byte's line, found on the bytes alone, is the line of the split that holds it (a break
// belongs to the line it ends), over long lines that are scanned many bytes at a time.
TEST(IndexedLines, TheLineAtAnyByteIsTheSplitsLine)
{
    std::mt19937 random(5);
    const char alphabet[] = {'a', '\xE3', '\r', '\n'};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 200); n > 0; --n)
            text += random() % 25 == 0 ? alphabet[2 + random() % 2] : alphabet[random() % 2];
        const IndexedLines lines = IndexedLines::FromBytes(text);
        std::size_t start = 0;
        for (const std::string &line : SplitLines(text)) {
            std::size_t next = start + line.size();
            if (next < text.size())
                next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
            for (std::size_t at = start; at < next; ++at) {
                const IndexedLines::Span span = lines.lineAt(at);
                ASSERT_EQ(span.start, start) << round << " " << at;
                ASSERT_EQ(lines.text(span), line) << round << " " << at;
                ASSERT_EQ(span.next, next) << round << " " << at;
            }
            start = next;
        }
        ASSERT_EQ(start, text.size()) << round;
    }
}

TEST(IndexedLines, HoldsTheBytesAndEightBytesALine)
{
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "SE2015061305030411" + std::string(560, 'x') + "\r\n";
    const std::size_t size = bytes.size();
    const IndexedLines lines = IndexedLines::FromBytes(std::move(bytes));
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_LE(lines.bytesHeld(), size + 1 + 8 * lines.size());
    EXPECT_EQ(lines.back().size(), 578u);
    // Sorted lines are searched in place.
    EXPECT_EQ(FindFirstByKey(lines, "2015061305030411", 3), 0);
    EXPECT_EQ(FindFirstByKey(lines, "2015061305030412", 3), -1);
    EXPECT_EQ(FindFirstByKey(IndexedLines(), "2015", 3), -1);
}

// The search over the bytes finds the run the search over the line list finds, whatever the line
// breaks, blank lines and short lines around it. Every other file is of records of one length
// with one kind of break, as the database writes them (halved on its line starts), and every
// fourth of those has a line of another length somewhere.
TEST(IndexedLines, AKeysRunIsFoundOnTheBytesAsInTheList)
{
    std::mt19937 random(11);
    const char *const breaks[] = {"\r\n", "\n", "\r"};
    for (int round = 0; round < 300; ++round) {
        const bool oneLength = round % 2 == 1;
        const char *const fileBreak = breaks[random() % 3];
        const unsigned oddLines = !oneLength ? 15 : round % 8 == 1 ? 200 : 0;   // one in so many; 0 none
        std::vector<std::string> lines;
        // Every tenth file long enough that a lookup in key order walks past its walk and halves.
        for (int n = static_cast<int>(random() % (round % 10 == 0 ? 1200 : 40)); n > 0; --n) {
            const int key = static_cast<int>(random() % 20);
            const std::string record = "SE" + std::to_string(1000 + key) + "payload";
            if (oddLines == 0 || random() % oddLines != 0)
                lines.push_back(record);
            else if (oneLength)
                lines.push_back(record + std::string(random() % 20 + 1, 'y'));   // longer, among the keys
            else
                lines.push_back(std::string(random() % 3, 'x'));
        }
        std::sort(lines.begin(), lines.end(), [](const std::string &a, const std::string &b) {
            return a.substr(std::min<std::size_t>(2, a.size()), 4) < b.substr(std::min<std::size_t>(2, b.size()), 4);
        });
        std::string bytes;
        for (const std::string &line : lines)
            bytes += line + (oneLength ? fileBreak : breaks[random() % 3]);
        if (random() % 2 && !bytes.empty() && bytes.back() == '\n')
            bytes.pop_back();   // no break after the last line
        const IndexedLines file = IndexedLines::FromBytes(bytes);
        ASSERT_EQ(file.strings(), SplitLines(bytes));
        // Lookups in key order (of one width), each key or every fifth, carry on from where the
        // last one ended.
        for (const int step : {1, 5}) {
            std::size_t from = std::string_view::npos;
            for (int key = 999; key <= 1020; key += key == 999 ? 1 : step) {
                const std::string k = std::to_string(key);
                std::vector<std::string_view> expected;
                for (int i = FindFirstByKey(lines, k, 3); i >= 0 && i < static_cast<int>(lines.size())
                                                          && lines[static_cast<std::size_t>(i)].compare(2, 4, k) == 0;
                     ++i)
                    expected.push_back(lines[static_cast<std::size_t>(i)]);
                ASSERT_EQ(FindRunByKey(file, k, 3), expected) << "round " << round << " key " << k;
                if (k.size() == 4) {
                    ASSERT_EQ(FindRunByKeyFrom(file, k, 3, from), expected) << "round " << round << " key " << k;
                }
            }
        }
    }
}
