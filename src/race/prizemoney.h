#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/recordreaders.h"

namespace kv {
class Clock;
}

namespace kv::race {

// A horse's earned prize money and class-earning money, all in units of 10,000 yen once
// ComputeEarnedPrize has finished.
struct EarnedPrize {
    std::int32_t flatPrize = 0;        // main prize of the flat runs
    std::int32_t jumpPrize = 0;        // main prize of the jump runs
    std::int32_t flatAdded = 0;        // added prize of the flat runs
    std::int32_t jumpAdded = 0;        // added prize of the jump runs
    std::int32_t flatClassMoney = 0;   // class-earning money of flat racing
    std::int32_t jumpClassMoney = 0;   // class-earning money of jump racing

    friend bool operator==(const EarnedPrize &, const EarnedPrize &) = default;
};

// The date (yyyymmdd) from which a horse of the given birth year runs under its four-year-old
// class earnings: the June re-grading of its four-year-old season, 20060617 for seasons up to 2006.
[[nodiscard]] std::string ReGradingDate(int birthYear);

// Half of a prize for the class earnings, in 10,000 yen: a half that ends in 5 is cut to the ten
// below (half of 2150 is 1070).
[[nodiscard]] int HalfPrize(int prize);

// Fills `block` from the runs of `history` dated before `referenceDate` (yyyymmdd; empty: today by
// `clock`, the system clock when none is given). The block is zeroed first and stays zero for an
// empty history.
void ComputeEarnedPrize(const records::HistoryList &history, int birthYear, EarnedPrize &block,
                        std::string_view referenceDate, const kv::Clock *clock = nullptr);

} // namespace kv::race
