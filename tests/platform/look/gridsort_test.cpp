/*
 * Checks that sorting a grid column yields row indices, in an order that treats cells as text and
 * folds single-byte letter case. The `sorted` helper maps the indices back to texts; the tests on
 * ties read the indices themselves, because equal texts can't show which row came first.
 */
#include "platform/look/gridsort.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

using kv::look::SortGridByColumn;

namespace {

std::vector<std::string> sorted(const std::vector<std::string> &texts, bool ascending)
{
    std::vector<std::string> out;
    for (std::size_t i : kv::look::SortGridByColumn(texts, ascending))
        out.push_back(texts[i]);
    return out;
}

} // namespace

TEST(SortGridByColumn, ShorterTextBeforeTheLongerOneItBeginsInBothDirections)
{
    EXPECT_EQ(sorted({"10", "1"}, true), (std::vector<std::string>{"1", "10"}));
    EXPECT_EQ(sorted({"1", "10"}, false), (std::vector<std::string>{"10", "1"}));
    // Text order, not numeric: "9" comes last because its first character is greater than '1'.
    EXPECT_EQ(sorted({"10", "9", "1", "100"}, true), (std::vector<std::string>{"1", "10", "100", "9"}));
}

TEST(SortGridByColumn, EqualTextsKeepTheirOrderInBothDirections)
{
    // Rows "A", "B", "A" (top down), told apart by their index.
    std::vector<std::string> texts{"A", "B", "a"};
    // "A" and "a" compare equal, so rows 0 and 2 tie. Simply reversing the ascending result would
    // give 1, 2, 0.
    EXPECT_EQ(kv::look::SortGridByColumn(texts, false), (std::vector<std::size_t>{1, 0, 2}));
    EXPECT_EQ(kv::look::SortGridByColumn(texts, true), (std::vector<std::size_t>{0, 2, 1}));
}

TEST(SortGridByColumn, SortingTwiceChangesNothingAndEmptyIsFine)
{
    std::vector<std::string> texts{"b", "a", "c", "a"};
    auto once = sorted(texts, true);
    // The first pass leaves a, a, b, c, so a stable second pass must return the indices unchanged.
    EXPECT_EQ(kv::look::SortGridByColumn(once, true), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(kv::look::SortGridByColumn({}, true).empty());
}

TEST(CompareGridText, FoldsOnlySingleByteLetters)
{
    using kv::look::CompareGridText;
    EXPECT_EQ(CompareGridText("abc", "ABC"), 0);
    EXPECT_LT(CompareGridText("abc", "ABD"), 0);
    // ア is 0x83 0x41 and ャ is 0x83 0x61: the trail bytes must not fold together.
    EXPECT_NE(CompareGridText(kv::text::sj("ア"), kv::text::sj("ャ")), 0);
    EXPECT_LT(CompareGridText(kv::text::sj("あ"), kv::text::sj("い")), 0);
    EXPECT_LT(CompareGridText("", "a"), 0);
}
