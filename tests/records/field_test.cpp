#include "records/field.h"

#include <gtest/gtest.h>

using namespace kv::records;

TEST(Field, SlicesAreBoundsSafe)
{
    EXPECT_EQ(Field("RA2005", 3, 4), "2005");
    EXPECT_EQ(Field("RA2005", 5, 10), "05");
    EXPECT_EQ(Field("RA2005", 7, 2), "");
    EXPECT_EQ(Field("RA2005", 0, 2), "");
}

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
