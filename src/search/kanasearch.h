#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "search/kensakutabs.h"

namespace kv::records {
class RecordCache;
}

// The name search by kana initial: the 80 cells of the kana grid, the keys a cell stands for, and
// the search over the master files of one tab. Texts are Shift-JIS.
namespace kv::search {

inline constexpr int kKanaCells = 80;     // 16 rows of 5
inline constexpr int kKanaColumns = 5;
inline constexpr int kFirstLetterCell = 50;

// The full-width character of a cell ("　" for the blank ones).
[[nodiscard]] std::string KanaCellText(int cell);
[[nodiscard]] bool KanaCellBlank(int cell);
// Letter cells work on the breeder, sire and broodmare tabs only.
[[nodiscard]] bool KanaCellWorks(KensakuTab tab, int cell);

// A name matches when it begins with any of the keys that are not empty.
struct KanaKeys {
    std::string key;
    std::string voiced;
    std::string semiVoiced;
};
[[nodiscard]] KanaKeys KanaSearchKeys(KensakuTab tab, int cell);

struct FoundColumn {
    int width = 0;
    std::string header;  // column 0's header is FoundNameHeader
};
// The found list's columns of a tab; the last holds the record's code or number.
[[nodiscard]] std::vector<FoundColumn> FoundColumns(KensakuTab tab);
// "馬名 (n頭)", "名前 (n人)", "名前 (n件)".
[[nodiscard]] std::string FoundNameHeader(KensakuTab tab, std::size_t count);

struct KanaSearchRequest {
    KensakuTab tab = KensakuTab::Horse;
    int cell = 0;
    std::string filter;     // E_50on; trailing blanks do not count
    int youngest = 2;       // the age range (horses, sires, broodmares)
    int oldest = 99;
    bool retired = false;   // 抹消馬: retired horses too
    int currentYear = 0;
};

struct KanaSearchProgress {
    std::function<void(int steps)> start;
    // Once per file (or birth year) read, with the caption of the progress panel.
    std::function<void(const std::string &caption)> step;
};

using FoundRow = std::vector<std::string>;

// The rows of the search, in file order (the window sorts them). Missing files and lines that do
// not parse add nothing; nothing fails.
[[nodiscard]] std::vector<FoundRow> RunKanaSearch(const KanaSearchRequest &request,
                                                  const std::filesystem::path &dataFolder,
                                                  records::RecordCache &cache, const KanaSearchProgress &progress);

// The link of a found row's key (its last cell): kind and key for the dispatcher.
struct FoundLink {
    std::string kind;
    std::string key;
};
[[nodiscard]] FoundLink FoundRowLink(KensakuTab tab, const std::string &code);

} // namespace kv::search
