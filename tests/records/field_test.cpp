/*
 * Checks how fixed-width fields are cut from a record and read as numbers. A number that cannot be
 * read gives a default and no error, and the faster reader is held to the general one over
 * thousands of short texts.
 */
#include "records/field.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace kv::records;

// Positions count from 1. A length past the end is cut to what is there; a start past the end, or
// at 0, gives empty text.
TEST(Field, SlicesAreBoundsSafe)
{
    EXPECT_EQ(Field("RA2005", 3, 4), "2005");
    EXPECT_EQ(Field("RA2005", 5, 10), "05");
    EXPECT_EQ(Field("RA2005", 7, 2), "");
    EXPECT_EQ(Field("RA2005", 0, 2), "");
}

// Blanks may lead but not follow, and a value too large for an int gives the default.
TEST(Field, NumbersReadAsDecimalTextWithDefault)
{
    struct Case { const char *text; int expected; } cases[] = {
        {"0123", 123}, {"  12", 12}, {"-003", -3}, {"+005", 5}, {"    ", 0}, {"", 0},
        {"12 ", 0}, {"1a", 0}, {"99999999999", 0}, {"-", 0},
        {"\t12", 0}, {"1\t2", 0}, {"12\t", 0}, {" -\t1", 0},   // a tab is no blank
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToIntDef(c.text), c.expected) << c.text;
    EXPECT_EQ(TextToIntDef("x", -1), -1);
    EXPECT_EQ(FieldInt("AB 42CD", 3, 3), 42);
}

// The plain digit loop must read every field exactly as the general reader does.
TEST(Field, FieldNumberReadsAsTextToIntDef)
{
    // Nine characters in lengths 0 to 4 make 7381 texts, covering the mixes of blanks, signs,
    // digits and bad characters.
    const std::string alphabet = " 0179+-a\t";
    std::vector<std::string> texts{""};
    for (std::size_t length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string &t : texts)
            if (t.size() == length - 1)
                for (char c : alphabet)
                    longer.push_back(t + c);
        // Added after the inner loop, since growing the vector while it is being walked would
        // invalidate the iterators.
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const char *t : {"999999999", "000000000", "  1234567", "1000000000", "2147483647", "2147483648",
                          "-2147483648", "123456789 ", "00000000000012", "         ", "          "})
        texts.emplace_back(t);
    for (const std::string &t : texts)
        EXPECT_EQ(FieldNumber(t), TextToIntDef(t)) << '"' << t << '"';
}
