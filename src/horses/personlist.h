#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "horses/finishcounts.h"
#include "platform/look/rgb.h"
#include "records/jockeytrainerfields.h"

namespace kv::records {
class RecordCache;
}

// The jockey and trainer list: one row per master record with its finishing counts and rates
// for a period, a scope, an affiliation and the flat and jump switches. Texts are Shift-JIS.
namespace kv::horses {

struct PersonListOptions {
    int yearItem = 0;        // "本年成績" "前年成績" "本年＋前年" "累計成績"
    int scopeItem = 0;       // the scope box (ScopeOfItem)
    int affiliationItem = 0; // "すべて" "中央" "美浦" "栗東" "招待"
    bool flatOn = true;
    bool jumpOn = true;
    int minimumRaces = 100;  // rates are shown from this many races on
};

inline constexpr int kListColumns = 17;
using PersonListRow = std::array<std::string, kListColumns>;
[[nodiscard]] const PersonListRow &PersonListHeaders();
[[nodiscard]] const std::array<int, kListColumns> &PersonListWidths();

// The period of the list's period box against the year the blocks carry: a record still holding
// last year in its this-year block counts for none of the yearly items.
[[nodiscard]] PeriodSet ListPeriods(const records::JockeyTrainerFields &record, int yearItem, int year);

// Whether the affiliation filter keeps an affiliation code: "中央" keeps every code but 3,
// "招待" 3 and above.
[[nodiscard]] bool AffiliationKept(int affiliationCode, int affiliationItem);

// The row of one record, or an empty name cell when it has no counts under the options (such a
// record is not listed). `today` is yyyymmdd.
[[nodiscard]] PersonListRow PersonRow(const records::JockeyTrainerFields &record, std::string_view code,
                                      std::string_view shortName, const PersonListOptions &options,
                                      std::string_view today);

// Every valid record of the master files (KS*.dat under dataFolder/KS for jockeys, CH*.dat under
// dataFolder/CH for trainers) that the affiliation filter keeps and that has counts, sorted by
// wins, most first; equal counts keep the files' order. Empty when there is nothing to list.
[[nodiscard]] std::vector<PersonListRow> BuildPersonList(records::RecordCache &cache,
                                                         const std::filesystem::path &dataFolder, bool jockeys,
                                                         const PersonListOptions &options, std::string_view today);

// "騎手データがありません。" or "調教師データがありません。"
[[nodiscard]] std::string NothingListedMessage(bool jockeys);

// The person's code that a row's name cell carries (characters 9-13).
[[nodiscard]] std::string CodeOfRow(std::string_view nameCell);

// Font colour of a data cell by its column's caption.
[[nodiscard]] look::Rgb PersonListCellColour(std::string_view header, std::string_view cell);

} // namespace kv::horses
