#include "racecard/selectcell.h"

#include <gtest/gtest.h>

using kv::racecard::RunnerMemoLines;

namespace {

TEST(RunnerMemo, LinesAtTheStoredBreaks)
{
    const struct {
        const char *memo;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one line", {"one line"}},
        {"a\\nb", {"a", "b"}},
        {"\\nb", {"", "b"}},
        {"a\\n", {"a"}},
        {"a\\n\\nb", {"a", "", "b"}},
        {"back\\slash", {"back\\slash"}},
        {"\x83\x5Cnow", {"\x83\x5Cnow"}},   // ソ then "now": no break inside the character
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunnerMemoLines(c.memo), c.lines) << c.memo;
}

} // namespace
