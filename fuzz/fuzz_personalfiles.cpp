// The user's own files: the memo files (horse and race), the betting book and the favourites,
// read as their screens read them.

#include <cstddef>
#include <cstdint>

#include "fuzzinput.h"
#include "personal/bettotals.h"
#include "personal/favouriterows.h"
#include "personal/horsememo.h"
#include "personal/memofile.h"

// The choice byte steers everything beyond the text itself: which reader runs, and inside it the
// filter or the column.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kv::personal;
    const kv::fuzz::Input in = kv::fuzz::Take(data, size);
    // Remainders 0 and 1 take the memo files (horse, then race), 2 the betting book, 3 the
    // favourites.
    switch (in.choice % 4) {
    case 0:
    case 1: {
        const bool races = in.choice % 4 == 1;
        MemoFile file = MemoFile::FromLines(races ? kRaceMemoKeyLength : kHorseMemoKeyLength, in.lines);
        for (const std::string &record : file.records()) {
            if (!races)
                (void)ParseHorseMemo(record);
            (void)DecodeMemoText(record);
        }
        (void)file.lines();
        (void)CutMemoText(in.text, kHorseMemoTextLimit);
        (void)EncodeMemoText(in.text);
        break;
    }
    case 2: {
        // The filter reuses the higher bits of the same byte. With 86, 86 % 4 is 2 and leads here;
        // 86 >> 2 is 21, giving kind 0, and 86 >> 4 is 5, giving 5.
        const BetTableFilter filter{static_cast<BetTableKind>((in.choice >> 2) % 3), (in.choice >> 4) % 11, 0};
        (void)BuildBetTable({in.lines}, filter);
        for (const std::string &line : in.lines)
            (void)BetEntryRows(line);
        break;
    }
    default: {
        for (const FavouriteRow &row : FavouriteRows(in.lines, "20260101")) {
            (void)FavouriteDoubleClick(row, in.choice % kFavouriteColumns);
            (void)FavouriteUpdateText(row[9]);
        }
        break;
    }
    }
    return 0;
}
