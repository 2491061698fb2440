#include "records/keycompare.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

using namespace kv::records;
using kv::text::sj;

TEST(KeyCompare, FoldsOnlySingleByteLetters)
{
    EXPECT_EQ(CompareKeyText("abc", "ABC"), 0);
    EXPECT_TRUE(SameKeyText("2005a", "2005A"));
    EXPECT_LT(CompareKeyText("0001", "0002"), 0);
    EXPECT_GT(CompareKeyText("0010", "0002"), 0);
    EXPECT_LT(CompareKeyText("12", "123"), 0);
    EXPECT_EQ(CompareKeyText("", ""), 0);
    // ア is 0x83 0x41 and ヂ is 0x83 0x61: their trail bytes look like "A" and "a" but are not letters.
    const std::string a = sj("ア");
    const std::string ya = sj("ヂ");
    ASSERT_EQ(a[1], 'A');
    ASSERT_EQ(ya[1], 'a');
    EXPECT_LT(CompareKeyText(a, ya), 0);
    EXPECT_FALSE(SameKeyText(a, ya));
    // Bytes from 0x80 up compare unsigned: half-width kana sort after ASCII.
    EXPECT_GT(CompareKeyText(sj("ｱ"), "Z"), 0);
    // A letter after a double-byte character is a character of its own again.
    EXPECT_EQ(CompareKeyText(sj("ア") + "b", sj("ア") + "B"), 0);
}

// Against a plain fold of both texts, character by character, over every mix of digits, letters
// of both cases and double-byte characters whose trail bytes look like letters.
TEST(KeyCompare, OrdersAsThePlainFoldOfBothTexts)
{
    auto folded = [](const std::string &s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (kv::text::IsLeadByte(c) && i + 1 < s.size()) {
                out += s.substr(i, 2);
                ++i;
            } else {
                out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
        }
        return out;
    };
    const char pieces[][3] = {"0", "1", "9", "a", "A", "z", "Z", "\x83\x41", "\x83\x61", "\x83", "\xB1"};
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::string a, b;
        for (int n = static_cast<int>(random() % 6); n > 0; --n)
            a += pieces[random() % 11];
        b = a.substr(0, random() % (a.size() + 1));
        for (int n = static_cast<int>(random() % 4); n > 0; --n)
            b += pieces[random() % 11];
        const int plain = folded(a).compare(folded(b));
        const int expected = plain < 0 ? -1 : plain > 0 ? 1 : 0;
        ASSERT_EQ(CompareKeyText(a, b), expected) << a << " / " << b;
        ASSERT_EQ(CompareKeyText(b, a), -expected) << a << " / " << b;
    }
}
