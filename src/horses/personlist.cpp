/*
 * Reads the master files line by line, turns each kept record into a row of finished texts and
 * orders the rows by wins. BuildPersonList picks the record type and folder, ListFiles reads and
 * filters, and PersonRow counts and formats. An empty name cell is how PersonRow tells ListFiles
 * to leave a record out. The name cell also carries the person's code, which CodeOfRow cuts out
 * again, so both depend on the same layout.
 */
#include "horses/personlist.h"

#include "horses/personprofile.h"
#include "platform/look/gridsort.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/jv_ch.h"
#include "records/jv_ks.h"
#include "records/recordcache.h"
#include "records/recordfields.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using text::sj;

std::string Count(int n, int width)
{
    return records::PadText(true, width, std::to_string(n));
}

std::string DottedDate(std::string_view date)
{
    return text::Field(date, 1, 4) + "." + text::Field(date, 5, 2) + "." + text::Field(date, 7, 2);
}

// One body serves both record types, as PersonRow takes either as JockeyTrainerFields; codeOf
// supplies the code, whose field has a different name in each.
template <class Record, class CodeOf>
void ListFiles(std::vector<PersonListRow> &rows, records::RecordCache &cache, const std::filesystem::path &folder,
               std::string_view mask, const PersonListOptions &options, std::string_view today, CodeOf codeOf)
{
    std::vector<std::filesystem::path> files;
    records::ListFilesRecursive(files, folder, mask, false);
    for (const auto &file : files) {
        // A file that went away since the listing is passed over.
        const records::RecordCache::LinesPtr lines = cache.lines(file);
        if (!lines)
            continue;
        for (std::string_view line : *lines) {
            const Record record(line, true);
            if (!record.Valid || !AffiliationKept(record.affiliationCode, options.affiliationItem))
                continue;
            PersonListRow row = PersonRow(record, codeOf(record), record.personShortName, options, today);
            if (!row[0].empty())
                rows.push_back(std::move(row));
        }
    }
}

} // namespace

const PersonListRow &PersonListHeaders()
{
    static const PersonListRow headers = [] {
        // The order must match the cell numbers PersonRow fills and the widths below.
        // PersonListCellColour finds its columns by these captions, so a changed caption can
        // change colours too.
        const char *utf8[] = {"名前", "所属", "生年月日", "１着", "２着", "３着", "４着", "５着", "以下",
                              "合計", "勝率", "連対率", "複勝率", "連数", "複数", "更新日", "現"};
        PersonListRow h;
        for (std::size_t i = 0; i < h.size(); ++i)
            h[i] = sj(utf8[i]);
        return h;
    }();
    return headers;
}

const std::array<int, kListColumns> &PersonListWidths()
{
    static constexpr std::array<int, kListColumns> widths{56, 32, 108, 42, 42, 42, 42, 42, 42,
                                                          42, 42, 42, 42, 38, 38, 64, 18};
    return widths;
}

PeriodSet ListPeriods(const records::JockeyTrainerFields &record, int yearItem, int year)
{
    return ResolvePeriods(record, PeriodOfYearItem(yearItem), year, false);
}

bool AffiliationKept(int affiliationCode, int affiliationItem)
{
    // Items 1 and 4 overlap: code 4 passes both, while code 3 passes item 4 but not item 1. Item 0
    // and unknown items keep everything.
    switch (affiliationItem) {
    case 1: return affiliationCode != 3;
    case 2: return affiliationCode == 1;
    case 3: return affiliationCode == 2;
    case 4: return affiliationCode >= 3;
    default: return true;
    }
}

PersonListRow PersonRow(const records::JockeyTrainerFields &record, std::string_view code, std::string_view shortName,
                        const PersonListOptions &options, std::string_view today)
{
    PersonListRow row;
    const PeriodSet periods = ListPeriods(record, options.yearItem, text::FieldInt(today, 1, 4));
    // Elements 0-4 count first to fifth places, element 5 everything below.
    const std::array<int, 6> c =
        FinishCounts(record, periods, ScopeOfItem(options.scopeItem), options.flatOn, options.jumpOn);
    int total = 0;
    for (int n : c)
        total += n;
    // The row is still all empty here, which marks the record as not listed; past this point total
    // is above 0 and can serve as a divisor.
    if (total <= 0)
        return row;

    const int aff = record.affiliationCode;
    const bool centre = aff == 1 || aff == 2;
    // The name has to fill 8 bytes, because CodeOfRow looks for the code at position 9.
    row[0] = records::PadText(false, 8, shortName) + std::string(code);
    row[1] = aff == 1 ? sj("美浦") : aff == 2 ? sj("栗東") : aff == 3 || aff == 4 ? sj("招待") : std::string();
    if (!records::ReadsAsZero(record.birthDate)) {
        row[2] = DottedDate(record.birthDate);
        if (!record.deregistered)
            row[2] += " (" + Count(AgeOn(record.birthDate, today), 2) + sj("歳)");
    }
    for (std::size_t n = 0; n < 6; ++n)
        row[3 + n] = Count(c[n], 6);
    row[9] = Count(total, 6);
    // With 120 races, 12 wins, 10 seconds and 8 thirds, the rates are those of 12, 22 and 30 out
    // of 120 (10%, 18.3%, 25%), and cells 13 and 14 show 22 and 30. At the default minimum of 100,
    // a person with 99 races gets dashes.
    if (total >= options.minimumRaces) {
        row[10] = records::PercentText(c[0], total);
        row[11] = records::PercentText(c[0] + c[1], total);
        row[12] = records::PercentText(c[0] + c[1] + c[2], total);
        row[13] = Count(c[0] + c[1], 5);
        row[14] = Count(c[0] + c[1] + c[2], 5);
    } else {
        row[10] = row[11] = row[12] = "     -";
        row[13] = row[14] = "    -";
    }
    // The licence end date is used only for a deregistered person of code 1 or 2; everyone else
    // shows the record's creation date, a number that is padded to eight digits to form a date
    // key.
    row[15] = records::FormatDateKey(record.deregistered && centre ? record.licenceEndDate
                                                                   : records::IntToZeroPadded(true, 8, record.createdDate));
    if (centre)
        row[16] = record.deregistered ? sj("消") : sj("現");
    return row;
}

std::vector<PersonListRow> BuildPersonList(records::RecordCache &cache, const std::filesystem::path &dataFolder,
                                           bool jockeys, const PersonListOptions &options, std::string_view today)
{
    std::vector<PersonListRow> rows;
    if (jockeys)
        ListFiles<records::JV_KS>(rows, cache, dataFolder / "KS", "KS*.dat", options, today,
                                  [](const records::JV_KS &r) -> const std::string & { return r.jockeyCode; });
    else
        ListFiles<records::JV_CH>(rows, cache, dataFolder / "CH", "CH*.dat", options, today,
                                  [](const records::JV_CH &r) -> const std::string & { return r.trainerCode; });
    // Most wins first; the sort is stable, so equal counts keep the reading order.
    std::vector<std::string> wins;
    wins.reserve(rows.size());
    for (const auto &row : rows)
        wins.push_back(row[3]);
    std::vector<PersonListRow> sorted;
    sorted.reserve(rows.size());
    // The sort yields row indexes; the rows are moved out one by one, so `rows` must not be read
    // afterwards.
    for (std::size_t i : look::SortGridByColumn(wins, false))
        sorted.push_back(std::move(rows[i]));
    return sorted;
}

std::string NothingListedMessage(bool jockeys)
{
    return jockeys ? sj("騎手データがありません。") : sj("調教師データがありません。");
}

std::string CodeOfRow(std::string_view nameCell)
{
    return text::Field(nameCell, 9, 5);
}

look::Rgb PersonListCellColour(std::string_view header, std::string_view cell)
{
    static const std::string affiliation = sj("所属");
    static const std::string current = sj("現");
    if (header.find(affiliation) != std::string_view::npos) {
        if (cell.find(sj("美浦")) != std::string_view::npos)
            return {223, 96, 0};
        if (cell.find(sj("栗東")) != std::string_view::npos)
            return {128, 0, 128};
        return look::kBlack;
    }
    // Rate columns are settled before the status tests. The cell is tested for "現" before the
    // caption is, since both hold it for a current person: that cell turns blue, and any other
    // cell of the column, such as "消", red.
    if (auto rate = RateCellColour(header, cell))
        return *rate;
    if (cell.find(current) != std::string_view::npos)
        return kRateBlue;
    if (header.find(current) != std::string_view::npos)
        return kRateRed;
    return look::kBlack;
}

} // namespace kv::horses
