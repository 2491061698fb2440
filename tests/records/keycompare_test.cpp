#include "records/keycompare.h"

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
