#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "personal/betbook.h"

namespace kv {
class Notifier;
}
namespace kv::records {
class JV_SK;
class JV_UM;
class RecordCache;
class RecordReaders;
} // namespace kv::records

// The favourite horses: List.dat in the user folder. Line 1 is the index, each horse's 10-digit
// id followed by "*" in the order of the lines below; each further line is one horse's summary
// line. At most 1000 horses. Summary line of a racehorse (1-based byte positions):
//
//   1-10 id, 11-28 name (18 bytes), 29-36 update date, 37 sex, 38-42 trainer code, 43-50 trainer
//   short name, 51-86 sire, 87-120 dam, 121 "*", 122 east/west, 123-125 wins, 126-128 runs,
//   129-135 class-earning money and 136-142 prize money in 1000 yen, 143 status, then by status:
//   "1" entry: 144-159 race key, 160-161 horse number, 162-167 short race name, 168-171 distance,
//       172-173 track code, 174 bracket, 175-182 jockey short name, 183-185 weight carried;
//   "2" result: 144-174 as for "1", 175-176 popularity, 177-178 arrival order, 179-180 final
//       place, 181 abnormal-result code;
//   "3" deregistered, "4" no runs, "0" runs counted but no run records: nothing after 143.
// A foal's line ("5" at 143) has the same columns, filled from its progeny record.
//
// Every screen that adds a horse goes through AddFavouriteHorse or AddFavouriteFoal and sets the
// favourites window's reload flag when they return Added. Lines that are short or damaged are
// kept as they are.
namespace kv::personal {

inline constexpr std::size_t kMaxFavourites = 1000;
inline constexpr std::size_t kFavouriteHeadLength = 142; // the columns before the status

// UserFolder / "List.dat".
[[nodiscard]] std::filesystem::path FavouritesPath(const std::filesystem::path &userFolder);

// This race week's RA lines and the SE lines of their runners, appended to ra and se: the meeting
// days of the year's schedule (data division "2", up to the first "1"), their races from the
// month files, their runners from the day files and from SE/SEnn.dat (each runner once).
// todayKey is yyyymmdd. Files are read through the cache the readers share.
void ReadThisWeekEntries(const records::RecordReaders &readers, records::RecordCache &cache,
                         std::string_view todayKey, StringList &ra, StringList &se);

// The summary line of a racehorse (read in full). With ra and se (this week's lines, se sorted by
// horse id, ra by race key) a later entry this week shows; without them only the run records.
// "" when no horse is given; the 142 columns alone (no status) when no run record parses.
[[nodiscard]] std::string MakeFavouriteLine(const records::JV_UM *horse, const StringList *ra,
                                            const StringList *se, const records::RecordReaders &readers);

// The summary line of a foal (read in full), always 143 bytes; "" when no foal is given. The
// parents' names come from their breeding-horse records; without both, their breeding numbers.
[[nodiscard]] std::string MakeProgenyFavouriteLine(const records::JV_SK *foal, const records::RecordReaders &readers);

struct FavouritesRefresh {
    bool ok = true;      // false when List.dat could not be read or saved (it is then whole)
    std::string error;
    int notRebuilt = 0;  // lines kept as they were because their horse could not be read
};

// Rebuilds every line of List.dat from the horse records, the run records and this week's
// entries. A line whose horse record is missing or damaged, or whose new line would lack its
// status, is kept as it was and counted (a foal without a horse record yet is not counted).
[[nodiscard]] FavouritesRefresh RefreshFavouritesFile(const records::RecordReaders &readers,
                                                      records::RecordCache &cache, std::string_view todayKey);

enum class FavouriteAdd {
    Added,
    AlreadyListed, // the message named the horse; the file is unchanged
    Full,          // 1000 horses: the message said so
    NoData,        // no line could be made: the no-data message
    Failed,        // the file could not be read or saved: the message said so
};

// The add rule of every screen: refuses a horse already listed and a 1001st horse with their
// messages (titled "ケルバ"), else appends the line and the index entry and saves; with `confirm`
// it then says "<name>を、登録しました。". A horse is named by its shown name (ShownName), a foal as
// its window shows it.
[[nodiscard]] FavouriteAdd AddFavouriteHorse(const records::RecordReaders &readers, const records::JV_UM &horse,
                                             Notifier &notifier, bool confirm = false);
[[nodiscard]] FavouriteAdd AddFavouriteFoal(const records::RecordReaders &readers, const records::JV_SK &foal,
                                            std::string_view shownName, Notifier &notifier, bool confirm);

enum class FavouriteRemove { Removed, FileDeleted, NotListed, NoFile, Failed };

// Removes the horse's index entry and its line (the line that holds its id: a damaged index may
// lack the entry or name another horse's line); the file is deleted when no horse is left. On
// Failed the file is whole and error, when given, says why.
[[nodiscard]] FavouriteRemove RemoveFavourite(const std::filesystem::path &userFolder, std::string_view horseId,
                                              std::string *error = nullptr);

// What the favourites window says when a removal did not happen; "" for Removed and FileDeleted.
[[nodiscard]] std::string FavouriteRemoveMessage(FavouriteRemove result, std::string_view error);

// "お気に入り馬のファイルを読めません。" and "お気に入り馬のファイルを保存できませんでした。" with the reason:
// every screen that reads or saves List.dat says its failures with these.
[[nodiscard]] std::string FavouritesUnreadableMessage();
[[nodiscard]] std::string FavouritesSaveFailedMessage(std::string_view error);

// The favourites menu command's refusal: true, after "お気に入り馬が、登録されていません。" (titled
// "ケルバ"), when List.dat does not exist.
[[nodiscard]] bool ReportNoFavourites(const std::filesystem::path &userFolder, Notifier &notifier);

// The lines of List.dat; an empty list of one empty line when the file is missing. ok false when
// it exists but cannot be read.
struct FavouritesLoad {
    StringList lines;
    bool ok = true;
};
[[nodiscard]] FavouritesLoad LoadFavourites(const std::filesystem::path &userFolder);

} // namespace kv::personal
