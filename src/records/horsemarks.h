#pragma once

#include <algorithm>
#include <initializer_list>

namespace kv::records {

// The ten mark flags of a horse-mark code, as the runner and racehorse records carry them. The
// sets are the screens' own: 10 marks a local-bred horse but not a market purchase, 24 carries
// only the bracketed local mark, and 31 carries none.
template <class Record> void SetHorseMarkFlags(Record &r, int code)
{
    auto in = [code](std::initializer_list<int> set) {
        return std::find(set.begin(), set.end(), code) != set.end();
    };
    r.markLottery = in({1, 7});
    r.markLotteryBracket = in({2});
    r.markSireBred = in({3, 7, 8, 9, 12, 17, 19, 20, 23, 25, 27, 40, 41});
    r.markMarket = in({4, 8, 12, 18, 19, 25});
    r.markLocal = in({5, 9, 10, 11, 12, 40});
    r.markForeign = in({6, 11, 16, 20, 22, 40, 41});
    r.markInvited = in({15, 16, 17, 18, 19});
    r.markLocalBracket = in({21, 22, 23, 24, 25, 41});
    r.markForeignBracket = in({26, 27});
    r.markNone = code == 0;
}

} // namespace kv::records
