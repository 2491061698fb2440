#include "platform/text/cp932.h"

#include <gtest/gtest.h>

using namespace kv::text;

TEST(Cp932, RoundTripsVendorExtensionsAndHalfWidthKana)
{
    const std::string utf8 = "東京①㈱～ｱｲｳABC";
    const std::string sjis = Utf8ToCp932(utf8);
    EXPECT_EQ(sjis.substr(0, 4), "\x93\x8C\x8B\x9E");
    EXPECT_EQ(sjis.substr(4, 2), "\x87\x40");   // ①
    EXPECT_EQ(sjis.substr(8, 2), "\x81\x60");   // ～ is the wave dash of CP932
    EXPECT_EQ(sjis.substr(10, 3), "\xB1\xB2\xB3");
    EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
}

TEST(Cp932, BadInputIsReplacedNotThrown)
{
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x90\x8E" "b"), "a?b");   // a horse emoji has no CP932 form
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");          // truncated double-byte character
}

TEST(Cp932, OnlyTheBrokenBytesAreReplaced)
{
    struct Case {
        const char *utf8;
        const char *sjis;
    } cases[] = {
        {"\xE3" "A", "?A"},                           // a lead byte of three with a letter after it
        {"\xE3\x81" "A", "?A"},                      // two of three bytes
        {"\xE3" "\xE6\x9D\xB1", "?\x93\x8C"},         // a lead byte before 東
        {"\xF0\x9F" "ab", "?ab"},
        {"\x80" "a", "?a"},                           // a stray continuation byte
        {"a\xE3", "a?"},                              // cut at the end
    };
    for (const Case &c : cases)
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.sjis) << c.utf8;
}

TEST(Cp932, AConverterThatCannotBeOpenedIsTold)
{
    EXPECT_EQ(ConverterProblem(), "");
    EXPECT_EQ(ConverterProblemFor("CP932", "UTF-8"), "");
    const std::string problem = ConverterProblemFor("NO-SUCH-CODE", "UTF-8");
    EXPECT_NE(problem.find("NO-SUCH-CODE"), std::string::npos);
    EXPECT_NE(problem.find("iconv"), std::string::npos);
}

TEST(Cp932, CutNeverSplitsADoubleByteCharacter)
{
    const std::string s = sj("アイウ");   // 6 bytes
    EXPECT_EQ(CutToWidth(s, 6), s);
    EXPECT_EQ(CutToWidth(s, 5), s.substr(0, 4) + " ");
    EXPECT_EQ(CutToWidth(s, 1), " ");
    EXPECT_EQ(CutToWidth("ab", 5), "ab");
    EXPECT_EQ(FitToWidth("ab", 4), "ab  ");
    EXPECT_TRUE(IsTrailByteAt(s, 1));
    EXPECT_FALSE(IsTrailByteAt(s, 2));
    // ア is 0x83 0x41: the trail byte looks like "A" but is no character of its own.
    EXPECT_EQ(s[1], 'A');
}

TEST(Cp932, ACharacterWithTwoCodesMatchesEither)
{
    using kv::text::ContainsText;
    using kv::text::FoldCp932;
    // 纊 as the NEC-selected IBM extension (ED 40) and as the IBM extension (FA 5C); ⅰ as EE EF and
    // FA 40; ∵ as the NEC special 87 9A and the standard 81 E6.
    const std::string necName = std::string("\x83\x41") + "\xED\x40" + "\xEE\xEF";   // ア纊ⅰ as sent
    const std::string typed = kv::text::Utf8ToCp932(kv::text::Cp932ToUtf8(necName));
    ASSERT_NE(typed, necName) << "the round trip gives the other codes";
    EXPECT_EQ(FoldCp932(necName), typed);
    EXPECT_EQ(FoldCp932(typed), typed);
    EXPECT_TRUE(ContainsText(necName, typed));
    EXPECT_TRUE(ContainsText(typed, necName));
    EXPECT_TRUE(ContainsText(std::string("\x87\x9A"), std::string("\x81\xE6")));
    // A trail byte that looks like a lead byte of a twin is no character of its own.
    EXPECT_EQ(FoldCp932(std::string("\x83\xED\x41")), std::string("\x83\xED\x41"));
    EXPECT_FALSE(ContainsText(std::string("\x83\xED\x40"), std::string("\xFA\x5C")));

    // Positions and equality fold the same way and count the bytes of the text searched.
    using kv::text::SameText;
    using kv::text::TextPosition;
    EXPECT_TRUE(SameText(necName, typed));
    EXPECT_TRUE(SameText(typed, necName));
    EXPECT_FALSE(SameText(necName, typed.substr(0, 4)));
    EXPECT_FALSE(SameText(std::string("\x83\x41"), std::string("\x83\x42")));
    EXPECT_EQ(TextPosition(necName, typed.substr(2, 2)), 3u);
    EXPECT_EQ(TextPosition(necName, typed.substr(4)), 5u);
    EXPECT_EQ(TextPosition(necName, ""), 0u);
    EXPECT_EQ(TextPosition(std::string("\x83\xED\x40"), std::string("\xFA\x5C")), 0u);
    EXPECT_EQ(TextPosition(std::string("\x83\x41\x83\x41"), std::string("\x83\x41")), 1u);
}
