/*
 * Finds names that begin with the kana or letter of a grid cell and returns them as list rows.
 * RunKanaSearch lets KanaSearchKeys turn the cell into the possible first characters, stops if
 * there are none, and hands over to the search of the tab, which reads index or master files
 * through the RecordCache and reports to the progress callbacks. The cell number indexes all the
 * character tables, so their order and the blank cells must stay in step. The last text of a row
 * is the entry's code, from which FoundRowLink makes the link to its record.
 */
#include "search/kanasearch.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <type_traits>

#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/codetables.h"
#include "records/jv_bn.h"
#include "records/jv_br.h"
#include "records/jv_ch.h"
#include "records/jv_ks.h"
#include "records/keycompare.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/textutil.h"

namespace kv::search {

namespace {

namespace fs = std::filesystem;
using text::sj;

const std::string &GridTable()
{
    // A cell is two bytes: カ is cell 5 at offset 10, and the letters begin at cell 50. The
    // full-width blanks at cells 36, 38, 46, 48 and from 76 on keep the rest in place and match
    // KanaCellBlank.
    static const std::string table = sj(
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤ　ユ　ヨラリルレロワ　ヲ　ン"
        "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ　　　　");
    return table;
}

// Two bytes per cell for cells 0 to 29; two blanks: no voiced form.
const std::string &VoicedTable()
{
    // An ordinary blank is one byte, so a cell without a voiced form needs two of them. This puts
    // ヴ at cell 2, ガ at cell 5 and バ at cell 25.
    static const std::string table = sj("    ヴ    ガギグゲゴザジズゼゾダヂヅデド          バビブベボ");
    return table;
}

const std::string &SemiVoicedTable()
{
    // Covers cells 25 to 29 alone, so it is indexed with the cell number less 25.
    static const std::string table = sj("パピプペポ");
    return table;
}

// One byte per cell: the half-width initials the person and company masters are keyed by.
const std::string &HalfWidthTable()
{
    // Half-width kana are single bytes in Shift-JIS, so the cell number is itself the offset. The
    // blanks stand at the same cells as in GridTable.
    static const std::string table = sj("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔ ﾕ ﾖﾗﾘﾙﾚﾛﾜ ｦ ﾝ") + "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return table;
}

constexpr const char *kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// For these tabs KanaSearchKeys makes double-byte kana keys with their voiced forms; the other
// tabs get a single half-width character.
bool IsHorseLike(KensakuTab tab)
{
    return tab == KensakuTab::Horse || tab == KensakuTab::Sire || tab == KensakuTab::Broodmare;
}

bool BeginsWith(std::string_view name, const std::string &key)
{
    // Keys are one character: a half-width letter folds its case, a double-byte key never does
    // (its bytes are the name's first two or not).
    if (key.size() == 2 && text::IsLeadByte(static_cast<unsigned char>(key[0])))
        return name.size() >= 2 && name[0] == key[0] && name[1] == key[1];
    // An empty key matches no name. BeginsWithAny relies on this, as many cells have no voiced or
    // semi-voiced form.
    return !key.empty() && name.size() >= key.size() && records::SameKeyText(name.substr(0, key.size()), key);
}

bool BeginsWithAny(std::string_view name, const KanaKeys &keys)
{
    return BeginsWith(name, keys.key) || BeginsWith(name, keys.voiced) || BeginsWith(name, keys.semiVoiced);
}

bool FilterPasses(const std::string &filter, std::string_view name)
{
    // The filter may stand anywhere in the name, while the key has to be at its beginning.
    return filter.empty() || text::ContainsText(name, filter);
}

// The age of a birth year against the range; 0 when the year is no number above 0.
struct AgeFit {
    int age = 0;
    bool fits = false;
};

AgeFit FitAge(const KanaSearchRequest &r, std::string_view yearText)
{
    const int year = text::TextToIntDef(yearText);
    // An unknown birth year fits any range. SearchBreedingHorses wants a stricter rule and tests
    // the year itself before calling.
    if (year <= 0)
        return {0, true};
    const int age = r.currentYear - year;
    // An upper limit of 99 is open-ended: in the year 2024, a birth year of 1920 gives age 104,
    // which still fits and is returned as 99.
    const bool fits = (age >= r.youngest && age <= r.oldest) || (age > 98 && r.oldest > 98);
    return {std::min(age, 99), fits};
}

// A half-width kana name with the runs of blanks between its words made one blank.
std::string KanaShown(std::string_view kana)
{
    const std::string trimmed = records::TrimRight(kana);
    std::string out;
    // A blank is dropped only when it follows another one, so "ｱｲ   ｳｴ" becomes "ｱｲ ｳｴ".
    for (const char c : trimmed)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out.push_back(c);
    return out;
}

std::string Caption(int current, int last)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3d/%3d", current, last);
    return buf + sj(" 検索中..");
}

std::vector<fs::path> MasterFiles(const fs::path &dataFolder, const char *folder, const char *mask)
{
    std::vector<fs::path> files;
    records::ListFilesRecursive(files, dataFolder / folder, mask, false);
    return files;
}

template <class Visit>
void ForEachLine(records::RecordCache &cache, const fs::path &path, Visit visit)
{
    const auto lines = cache.lines(path, records::RecordCache::Reading::Whole);
    // A file for which the cache has no lines adds no rows and is not reported; the search goes on
    // with the next one.
    if (!lines)
        return;
    lines->forEachLine([&visit](std::size_t, std::string_view line) { visit(line); });
}

void SearchHorses(const KanaSearchRequest &r, const KanaKeys &keys, const fs::path &dataFolder,
                  records::RecordCache &cache, const KanaSearchProgress &progress, std::vector<FoundRow> &rows)
{
    // Ages become birth years, the oldest first: in 2024, ages 2 to 5 give the years 2019 to 2022.
    // Years before 1976 are not searched, however high the age limit is.
    const int first = std::max(r.currentYear - r.oldest, 1976);
    const int last = r.currentYear - r.youngest;
    // Comes before the early return, so an empty range is still announced, with 0 steps.
    if (progress.start)
        progress.start(std::max(last - first + 1, 0));
    if (last < first)
        return;
    // Converted once, before the tasks begin, which then only read them.
    const std::string retiredMark = sj("消"), blankMark = sj("　");
    auto searchYear = [&](std::size_t k) {
        // A task fills a list of its own and leaves `rows` alone; only `take` writes there.
        std::vector<FoundRow> found;
        const int year = first + static_cast<int>(k);
        ForEachLine(cache, records::IndexFilePath(dataFolder, "UM", std::to_string(year)), [&](std::string_view line) {
            // Positions count from 1 and are fixed in an index line: the registration number in
            // bytes 1 to 10 with the birth year as its first four, the name in 11 to 28, the
            // retired flag in 98 and the sex in 99.
            const std::string_view name = text::FieldView(line, 11, 18);
            if (!BeginsWithAny(name, keys) || !FilterPasses(r.filter, name))
                return;
            const bool retired = text::FieldView(line, 98, 1) == "1";
            if (retired && !r.retired)
                return;
            const AgeFit age = FitAge(r, text::FieldView(line, 1, 4));
            if (!age.fits)
                return;
            // Built in place: a row costs its list and its name, nothing copied.
            FoundRow &row = found.emplace_back();
            row.reserve(4);
            row.push_back(text::FullWidthSpacesToHalf(name));
            // Age 0 is what FitAge gives for a year that is no number, so it is shown as " ?". The
            // sex is then added to the same text, because both share one column.
            row.push_back(age.age == 0 ? std::string(" ?") : records::PadText(true, 2, std::to_string(age.age)));
            row.back() += records::SexText(text::FieldInt(line, 99, 1));
            row.push_back(retired ? retiredMark : blankMark);
            row.emplace_back(text::FieldView(line, 1, 10));
        });
        return found;
    };
    // One birth year a task, so that the few years that hold most of the horses fall on
    // different cores; their rows are added in the years' order, a step shown for each year.
    const auto years = static_cast<std::size_t>(last - first + 1);
    auto take = [&](std::size_t k, std::vector<FoundRow> &&found) {
        // As long as nothing has been collected, the whole list is taken over. Later lists have
        // their rows moved to the end, so no row's texts are copied.
        if (rows.empty())
            rows = std::move(found);
        else
            rows.insert(rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
        if (progress.step)
            progress.step(Caption(static_cast<int>(k), last - first));
        return true;
    };
    (void)RunInOrder(years, searchYear, take);
}

void SearchBreedingHorses(const KanaSearchRequest &r, const KanaKeys &keys, const fs::path &dataFolder,
                          records::RecordCache &cache, const KanaSearchProgress &progress, std::vector<FoundRow> &rows)
{
    // The digit in the file name separates sires from broodmares. FoundRowLink puts the same digit
    // before the code.
    const auto files = MasterFiles(dataFolder, "HN", r.tab == KensakuTab::Sire ? "HN1*.idx" : "HN2*.idx");
    if (progress.start)
        progress.start(static_cast<int>(files.size()));
    const bool letter = r.cell >= kFirstLetterCell;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ForEachLine(cache, files[i], [&](std::string_view line) {
            const std::string_view name = text::FieldView(line, 15, 36);
            // A letter key is a single half-width byte, so a name that begins with a double-byte
            // character is passed over at once.
            if (letter && !name.empty() && text::IsLeadByte(static_cast<unsigned char>(name[0])))
                return;
            if (!BeginsWithAny(name, keys) || !FilterPasses(r.filter, name))
                return;
            const std::string_view yearText = text::FieldView(line, 11, 4);
            const int year = text::TextToIntDef(yearText);
            // FitAge would let an unknown year through, so that case is settled first: such a
            // horse is listed only when the upper age limit is 99, and its year is shown as "-".
            if (year <= 0) {
                if (r.oldest != 99)
                    return;
            } else if (!FitAge(r, yearText).fits) {
                return;
            }
            char yearShown[16];
            std::snprintf(yearShown, sizeof yearShown, "%4d", year);
            rows.push_back({text::FullWidthSpacesToHalf(name), year > 0 ? std::string(yearShown) : std::string("   -"),
                            std::string(text::FieldView(line, 1, 10))});
        });
        if (progress.step)
            progress.step(Caption(static_cast<int>(i), static_cast<int>(files.size())));
    }
}

template <class Record>
void SearchPeople(const KanaSearchRequest &r, const KanaKeys &keys, const fs::path &dataFolder, const char *folder,
                  const char *mask, records::RecordCache &cache, const KanaSearchProgress &progress,
                  std::vector<FoundRow> &rows)
{
    // The layout must be the one of Record, since the line length and both name positions are
    // taken from it. The positions are looked up once, not for each line.
    const records::RecordLayout &layout = std::is_same_v<Record, records::JV_KS> ? records::KsLayout() : records::ChLayout();
    const records::LineField kanaField = records::LayoutField(layout, "personNameKana");
    const records::LineField nameField = records::LayoutField(layout, "personName");
    const auto files = MasterFiles(dataFolder, folder, mask);
    if (progress.start)
        progress.start(static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        ForEachLine(cache, files[i], [&](std::string_view line) {
            // The names are tested on the line; only a person listed is parsed.
            if (line.size() != layout.length() || !BeginsWithAny(kanaField.view(line), keys)
                || !FilterPasses(r.filter, nameField.view(line)))
                return;
            const Record record(line, true);
            std::string code;
            // The two record types name their code differently. `if constexpr` compiles only the
            // branch that fits the type, so the other member need not exist.
            if constexpr (std::is_same_v<Record, records::JV_KS>)
                code = record.jockeyCode;
            else
                code = record.trainerCode;
            const std::string name = records::ShownName(record.personName) + " (" + KanaShown(record.personNameKana) + ")";
            // The limit of 48 bytes applies to name and reading together, so with a long name it
            // is the end of the reading that is lost.
            rows.push_back({text::CutToWidth(name, 48), records::AffiliationText(record.affiliationCode), code});
        });
        if (progress.step)
            progress.step(Caption(static_cast<int>(i), static_cast<int>(files.size())));
    }
}

template <class Record>
void SearchCompanies(const KanaSearchRequest &r, const KanaKeys &keys, const fs::path &dataFolder, const char *folder,
                     const char *mask, records::RecordCache &cache, const KanaSearchProgress &progress,
                     std::vector<FoundRow> &rows)
{
    const auto files = MasterFiles(dataFolder, folder, mask);
    if (progress.start)
        progress.start(static_cast<int>(files.size()));
    const records::RecordLayout &layout = std::is_same_v<Record, records::JV_BR> ? records::BrLayout() : records::BnLayout();
    const records::LineField kanaField = records::LayoutField(layout, "nameKana");
    const records::LineField nameField = records::LayoutField(layout, "nameWithCorporation");
    // Of the two company tabs only Breeder gets here with a letter cell, because KanaCellWorks
    // turns letters down for Owner.
    const bool letter = r.cell >= kFirstLetterCell;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ForEachLine(cache, files[i], [&](std::string_view line) {
            // The names are tested on the line; only a company listed is parsed.
            if (line.size() != layout.length())
                return;
            const std::string_view kanaText = kanaField.view(line), fullName = nameField.view(line);
            // Needed before the match, because a letter search accepts only names without a
            // reading. The same text later goes into the brackets after the name, which are left
            // off when it is empty.
            const std::string kana = KanaShown(kanaText);
            // Letters find the names that have no kana reading and begin with the letter.
            const bool match = letter ? kana.empty() && BeginsWithAny(fullName, keys) : BeginsWithAny(kanaText, keys);
            if (!match || !FilterPasses(r.filter, fullName))
                return;
            const Record record(line, true);
            std::string code;
            if constexpr (std::is_same_v<Record, records::JV_BR>)
                code = record.breederCode;
            else
                code = record.ownerCode;
            std::string name = records::ShownName(record.nameWithCorporation);
            if (!kana.empty())
                name += " (" + kana + ")";
            rows.push_back({text::CutToWidth(name, 52), code});
        });
        if (progress.step)
            progress.step(Caption(static_cast<int>(i), static_cast<int>(files.size())));
    }
}

} // namespace

std::string KanaCellText(int cell)
{
    // Turning down cells outside the grid keeps substr within the table; the caller gets an empty
    // text.
    if (cell < 0 || cell >= kKanaCells)
        return {};
    return GridTable().substr(static_cast<std::size_t>(cell) * 2, 2);
}

bool KanaCellBlank(int cell)
{
    // These are the cells with a blank in GridTable, so a change to the table's layout has to be
    // repeated here.
    return cell < 0 || cell >= kKanaCells || cell == 36 || cell == 38 || cell == 46 || cell == 48 || cell > 75;
}

bool KanaCellWorks(KensakuTab tab, int cell)
{
    if (KanaCellBlank(cell))
        return false;
    // Kana cells work on all tabs, letter cells on these three only. For the others the keys stay
    // empty and no file is read.
    return cell < kFirstLetterCell || tab == KensakuTab::Breeder || tab == KensakuTab::Sire ||
           tab == KensakuTab::Broodmare;
}

KanaKeys KanaSearchKeys(KensakuTab tab, int cell)
{
    KanaKeys keys;
    if (!KanaCellWorks(tab, cell))
        return keys;
    const auto k = static_cast<std::size_t>(cell);
    if (IsHorseLike(tab)) {
        if (cell >= kFirstLetterCell) {
            // The key is the half-width letter, not the full-width one shown in the grid, and
            // BeginsWith matches it in either case.
            keys.key = std::string(1, kLetters[k - kFirstLetterCell]);
            return keys;
        }
        keys.key = KanaCellText(cell);
        // For cell 27 the key is フ, the voiced form ブ from offset 54 and the semi-voiced form プ
        // from offset 4. The limit of 30 is the end of VoicedTable.
        if (cell < 30) {
            const std::string voiced = VoicedTable().substr(k * 2, 2);
            // The two blanks only fill the table. Stored as a key, they would match names that
            // begin with blanks.
            if (voiced != "  ")
                keys.voiced = voiced;
        }
        if (cell >= 25 && cell < 30)
            keys.semiVoiced = SemiVoicedTable().substr((k - 25) * 2, 2);
        return keys;
    }
    // A half-width voiced name begins with the unvoiced character and its mark.
    keys.key = HalfWidthTable().substr(k, 1);
    return keys;
}

std::vector<FoundColumn> FoundColumns(KensakuTab tab)
{
    // The columns must follow the order in which the searches add texts to a row. The first title
    // is left empty here; FoundNameHeader makes a title that includes the number of rows.
    switch (tab) {
    case KensakuTab::Horse:
    case KensakuTab::Race:
        return {{252, {}}, {30, sj("性齢")}, {18, sj("消")}, {68, sj("登録番号")}};
    case KensakuTab::Jockey:
    case KensakuTab::Trainer:
        return {{302, {}}, {32, sj("所属")}, {34, sj("ｺｰﾄﾞ")}};
    case KensakuTab::Breeder:
        return {{318, {}}, {54, sj("ｺｰﾄﾞ")}};
    case KensakuTab::Owner:
        return {{326, {}}, {42, sj("ｺｰﾄﾞ")}};
    case KensakuTab::Sire:
    case KensakuTab::Broodmare:
        return {{266, {}}, {34, sj("生年")}, {68, sj("登録番号")}};
    }
    return {};
}

std::string FoundNameHeader(KensakuTab tab, std::size_t count)
{
    const std::string n = std::to_string(count);
    // The counting word follows what is listed: 人 for people, 件 for companies and 頭 for horses,
    // which also serves the remaining tabs.
    switch (tab) {
    case KensakuTab::Jockey:
    case KensakuTab::Trainer:
        return sj("名前 (") + n + sj("人)");
    case KensakuTab::Breeder:
    case KensakuTab::Owner:
        return sj("名前 (") + n + sj("件)");
    default:
        return sj("馬名 (") + n + sj("頭)");
    }
}

std::vector<FoundRow> RunKanaSearch(const KanaSearchRequest &request, const fs::path &dataFolder,
                                    records::RecordCache &cache, const KanaSearchProgress &progress)
{
    std::vector<FoundRow> rows;
    const KanaKeys keys = KanaSearchKeys(request.tab, request.cell);
    // Without a key the cell is blank or a letter that does not work on this tab, and the search
    // ends before the progress callbacks are used.
    if (keys.key.empty())
        return rows;
    // The request is const, so the filter is trimmed in a copy. A filter made up of blanks alone
    // becomes empty and lets all names pass.
    KanaSearchRequest r = request;
    r.filter = records::TrimRight(request.filter);
    switch (r.tab) {
    case KensakuTab::Horse:
        SearchHorses(r, keys, dataFolder, cache, progress, rows);
        break;
    case KensakuTab::Jockey:
        SearchPeople<records::JV_KS>(r, keys, dataFolder, "KS", "KS*.dat", cache, progress, rows);
        break;
    case KensakuTab::Trainer:
        SearchPeople<records::JV_CH>(r, keys, dataFolder, "CH", "CH*.dat", cache, progress, rows);
        break;
    case KensakuTab::Breeder:
        SearchCompanies<records::JV_BR>(r, keys, dataFolder, "BR", "BR*.dat", cache, progress, rows);
        break;
    case KensakuTab::Owner:
        SearchCompanies<records::JV_BN>(r, keys, dataFolder, "BN", "BN*.dat", cache, progress, rows);
        break;
    case KensakuTab::Sire:
    case KensakuTab::Broodmare:
        SearchBreedingHorses(r, keys, dataFolder, cache, progress, rows);
        break;
    // The race tab has no name search: it returns no rows and reports no progress, even for a cell
    // with a key.
    case KensakuTab::Race:
        break;
    }
    return rows;
}

FoundLink FoundRowLink(KensakuTab tab, const std::string &code)
{
    switch (tab) {
    case KensakuTab::Horse: return {"UM", code};
    case KensakuTab::Jockey: return {"KS", code};
    case KensakuTab::Trainer: return {"CH", code};
    case KensakuTab::Breeder: return {"BR", code};
    case KensakuTab::Owner: return {"BN", code};
    // Sires and broodmares share the "HN" link, so the digit before the code tells them apart, as
    // it does in the names of the files searched.
    case KensakuTab::Sire: return {"HN", "1" + code};
    case KensakuTab::Broodmare: return {"HN", "2" + code};
    case KensakuTab::Race: break;
    }
    return {};
}

} // namespace kv::search
