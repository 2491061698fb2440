#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lists/horselist.h"

namespace kv {
class Notifier;
}
namespace kv::records {
class RecordReaders;
}

// The horse list's favourites command: every listed racehorse and foal into List.dat at once.
namespace kv::lists {

struct FavouritesAddCounts {
    int added = 0;
    int failed = 0;      // the list was full, or no line could be made
    int registered = 0;  // already in the list
    bool full = false;   // the list holds 1000 horses now
    bool saved = true;   // false when List.dat could not be read or saved (it is then unchanged)
    bool stopped = false;
};

// Which horse of the list the command meets, once each: racehorse rows by UM, foal rows ("駒")
// by SK; ids without a record are left out silently. `progress` gets the caption before each
// horse and false stops (what was added is still saved). A horse past the 1000th counts as
// failed, even one already registered. List.dat is saved once, only when a horse was added, and
// through the atomic save, so a failed save leaves the old file whole (and says so). With
// `showDone` the counts are reported at the end.
[[nodiscard]] FavouritesAddCounts AddListToFavourites(const std::vector<HorseRow> &rows,
                                                      const records::RecordReaders &readers, Notifier &notifier,
                                                      bool showDone,
                                                      const std::function<bool(const std::string &caption)> &progress);

// "登録が完了しました。\n\n登録追加：1頭\n登録失敗：2頭(登録数最大)\n登録済み：3頭", without the lines
// of zero failed and zero registered.
[[nodiscard]] std::string FavouritesAddMessage(const FavouritesAddCounts &counts);

} // namespace kv::lists
