#include "lists/horselist.h"

#include <algorithm>
#include <cstdio>

#include "lists/conditiontext.h"
#include "lists/foalsearch.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using namespace conditiontext;
using text::sj;

bool NameMatches(const std::string &name, std::string_view line)
{
    const std::string v = Value(line, 12, 36);
    // The typed name came through Unicode: a character sent with its second code still matches.
    const std::size_t p = text::TextPosition(name, v);
    if (Holds(line, "前方"))
        return p == 1;
    if (Holds(line, "後方"))
        return p > 1 && p + v.size() - 1 == name.size();
    if (Holds(line, "部分"))
        return p != 0;
    return !v.empty() && text::SameText(v, name);
}

bool AmountInRange(long long amount, std::string_view line)
{
    if (amount > 0)
        amount /= 10;
    const long long lower = static_cast<long long>(Number(line, 12, 4)) * 1000;
    const long long upper = static_cast<long long>(Number(line, 20, 4)) * 1000;
    return lower <= amount && amount <= upper;
}

bool MarkPasses(const records::JV_UM &horse, std::string_view line)
{
    const int k = horse.horseMarkCode;
    const std::string sire = Name(horse.ancestorName[0]);
    if (Holds(line, "持込") && !sire.empty() && !text::IsLeadByte(static_cast<unsigned char>(sire[0]))
        && k != 6 && k != 11 && k != 16 && k != 20 && k != 22)
        return true;
    if (k == 13 || k == 14 || k == 15 || k > 27)
        return true;
    static const std::array<std::vector<const char *>, 28> marks = {{
        {},
        {"(抽)"},
        {"[抽]"},
        {"(父)"},
        {"(市)"},
        {"(地)"},
        {"(外)"},
        {"(父)", "(抽)"},
        {"(父)", "(市)"},
        {"(父)", "(地)"},
        {"(市)", "(地)"},
        {"(外)", "(地)"},
        {"(父)", "(市)", "(地)"},
        {},
        {},
        {},
        {"(外)"},
        {"(父)"},
        {"(市)"},
        {"(父)", "(市)"},
        {"(父)", "(外)"},
        {"[地]"},
        {"[地]", "(外)"},
        {"[地]", "(父)"},
        {"[地]", "(市)"},
        {"[地]", "(父)", "(市)"},
        {"[外]"},
        {"(父)", "[外]"},
    }};
    const auto &own = marks[static_cast<std::size_t>(k)];
    return std::any_of(own.begin(), own.end(), [line](const char *m) { return Holds(line, m); });
}

int StartCount(const records::JV_UM &horse, std::size_t block)
{
    int n = 0;
    for (const auto c : horse.finishCounts[block])
        n += c;
    return n;
}

bool LinePasses(const records::JV_UM &horse, std::string_view line, const HorseSearchRange &range, double today)
{
    if (Starts(line, "馬名"))
        return NameMatches(Name(horse.horseName), line);
    if (Holds(line, "性別")) {
        switch (horse.sexCode) {
        case 1: return range.male;
        case 2: return range.female;
        case 3: return range.gelding;
        default: return false;
        }
    }
    if (Holds(line, "生月日"))
        return BirthDayInRange(line, horse.birthDate);
    if (Holds(line, "毛色"))
        return CoatPasses(line, horse.coatColourCode);
    if (Holds(line, "馬記号"))
        return MarkPasses(horse, line);
    if (Starts(line, "父馬No"))
        return horse.ancestorNumber[0] == text::FieldView(line, 12, 10);
    if (Starts(line, "母馬No"))
        return horse.ancestorNumber[1] == text::FieldView(line, 12, 10);
    if (Starts(line, "父馬名"))
        return NameContains(horse.ancestorName[0], line, 36);
    if (Starts(line, "母馬名"))
        return NameContains(horse.ancestorName[1], line, 36);
    if (Starts(line, "母父馬名"))
        return NameContains(horse.ancestorName[4], line, 36);
    if (Starts(line, "母母馬名"))
        return NameContains(horse.ancestorName[5], line, 36);
    if (Holds(line, "母母父馬名"))
        return NameContains(horse.ancestorName[12], line, 36);
    if (Holds(line, "母母母馬名"))
        return NameContains(horse.ancestorName[13], line, 36);
    if (Holds(line, "調教師"))
        return horse.trainerCode == text::FieldView(line, 12, 5);
    if (Holds(line, "産地名"))
        return NameContains(horse.birthPlace, line, 20);
    if (Holds(line, "生産者名"))
        return NameContains(horse.breederName, line, 40);
    if (Holds(line, "生産者No"))
        return horse.breederCode == text::FieldView(line, 12, 8);
    if (Holds(line, "馬主名"))
        return NameContains(horse.ownerName, line, 40);
    if (Holds(line, "馬主No"))
        return horse.ownerCode == text::FieldView(line, 12, 6);
    if (Holds(line, "招待地域名"))
        return NameContains(horse.invitedFrom, line, 20);
    if (Holds(line, "本賞金"))
        return AmountInRange(static_cast<long long>(horse.prize[0]) + horse.prize[1], line);
    if (Holds(line, "収得賞金")) {
        const long long amount = Holds(line, "平地") ? horse.prize[4] : Holds(line, "障害") ? horse.prize[5] : 0;
        return AmountInRange(amount, line);
    }
    const std::size_t block = Holds(line, "地") ? 0 : 1;
    if (Holds(line, "出走数")) {
        const int n = StartCount(horse, block);
        return Number(line, 12, 3) <= n && n <= Number(line, 17, 3);
    }
    if (Holds(line, "勝利数")) {
        const int n = horse.finishCounts[block][0];
        return Number(line, 12, 3) <= n && n <= Number(line, 17, 3);
    }
    if (Holds(line, "更新日")) {
        if (!UpdatedWithin(line, horse.createdDate, today))
            return false;
        return horse.deregistered ? Holds(line, "消") : Holds(line, "現");
    }
    return true;
}

} // namespace

HorseListRequest ReadHorseListRequest(std::vector<std::string> lines)
{
    HorseListRequest request;
    const std::string header = lines.empty() ? std::string() : lines.front();
    request.newList = text::ContainsText(header, sj("新規"));
    request.horseLines = text::FieldView(header, 5, 2) == sj("馬");
    if (!lines.empty())
        lines.erase(lines.begin());
    request.lines = std::move(lines);
    return request;
}

HorseSearchRange ReadHorseSearchRange(const std::vector<std::string> &lines, int currentYear)
{
    HorseSearchRange range;
    range.to = currentYear;
    for (const std::string &line : lines) {
        if (Holds(line, "馬齢・性別")) {
            const int a1 = Number(line, 12, 2);
            const int a2 = Number(line, 16, 2);
            range.from = currentYear - std::max(a1, a2);
            range.to = currentYear - std::min(a1, a2);
            range.male = Holds(line, "牡");
            range.female = Holds(line, "牝");
            range.gelding = Holds(line, "ｾﾝ");
        } else if (Holds(line, "東西")) {
            range.east = Holds(line, "関東馬");
            range.west = Holds(line, "関西馬");
            range.invited = Holds(line, "招待馬");
        } else if (Holds(line, "(産駒)")) {
            range.progeny = true;
        }
    }
    range.from = std::max(range.from, 1971);
    range.to = std::max(range.to, 1971);
    return range;
}

bool PassesAffiliation(const records::JV_UM &horse, const HorseSearchRange &range)
{
    switch (horse.affiliationCode) {
    case 1: return range.east;
    case 2: return range.west;
    default: return range.invited;
    }
}

bool HorsePasses(const records::JV_UM &horse, const std::vector<std::string> &lines, const HorseSearchRange &range,
                 double today)
{
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string &line) { return LinePasses(horse, line, range, today); });
}

namespace {

std::string Printf(const char *format, int a, int b = 0)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

int Hundredth(int amount)
{
    return amount > 0 ? amount / 100 : amount;
}

std::string Ancestor(const records::JV_UM &horse, std::size_t i)
{
    return records::LatinToHalfWidthPadded(horse.ancestorName[i], 20) + horse.ancestorNumber[i];
}

} // namespace

HorseRow HorseRowCells(const records::JV_UM &horse, int currentYear)
{
    HorseRow row;
    row[0] = text::CutToWidth(horse.horseName, 20);
    row[1] = Printf("%2d", currentYear - text::FieldInt(horse.birthDate, 1, 4)) + records::SexText(horse.sexCode);
    row[2] = records::FormatDateKey(horse.birthDate);
    row[3] = records::CoatColourName(horse.coatColourCode);
    row[4] = Ancestor(horse, 0);
    row[5] = Ancestor(horse, 1);
    row[6] = Ancestor(horse, 4);
    row[7] = Ancestor(horse, 5);
    row[8] = records::AffiliationText(horse.affiliationCode) + sj("・") + text::FitToWidth(horse.trainerShortName, 8)
             + horse.trainerCode;
    row[9] = records::PadText(false, 16, records::FullWidthSpacesToHalf(horse.breederName)) + horse.breederCode;
    row[10] = records::PadText(false, 16, records::RemoveSpaces(horse.ownerName)) + horse.ownerCode;
    row[11] = Printf("%3d", StartCount(horse, 0));
    row[12] = Printf("%3d", horse.finishCounts[0][0]);
    row[13] = Printf("%6d%6d", Hundredth(horse.prize[0]), Hundredth(horse.prize[1]));
    row[14] = Printf("%6d%6d", Hundredth(horse.prize[4]), Hundredth(horse.prize[5]));
    row[15] = horse.horseId;
    row[16] = records::FormatDateKey(std::to_string(horse.createdDate));
    row[17] = horse.deregistered ? sj("消") : " ";
    return row;
}

const HorseRow &HorseListHeaders()
{
    static const HorseRow headers = {sj("馬名"),   sj("性齢"),     sj("生年月日"), sj("毛色"),   sj("父馬名"),
                                     sj("母馬名"), sj("母父馬名"), sj("母母馬名"), sj("調教師名"), sj("生産者名"),
                                     sj("馬主名"), sj("戦"),       sj("勝"),       sj("本賞金"), sj("収得金"),
                                     sj("登録番号"), sj("更新日"), sj("消")};
    return headers;
}

const std::array<int, kHorseListColumns> &HorseListWidths()
{
    static const std::array<int, kHorseListColumns> widths = {128, 30, 64, 30, 128, 128, 128, 128, 96,
                                                              104, 104, 22, 22, 42, 42, 66, 64, 16};
    return widths;
}

int HorseListCutLength(int col)
{
    switch (col) {
    case 4:
    case 5:
    case 6:
    case 7: return 20;
    case 8: return 14;
    case 9:
    case 10: return 16;
    default: return -1;
    }
}

HorseLink HorseCellLink(const HorseRow &cells, int col)
{
    auto at = [&cells](int c, std::size_t pos, std::size_t len) {
        return std::string(text::FieldView(cells[static_cast<std::size_t>(c)], pos, len));
    };
    switch (col) {
    case 4:
    case 6: return {"HN", "1" + at(col, 21, 10)};
    case 5:
    case 7: return {"HN", "2" + at(col, 21, 10)};
    case 8: return {"CH", at(8, 15, 5)};
    case 9: return {"BR", at(9, 17, 8)};
    case 10: return {"BN", at(10, 17, 6)};
    default: return {cells[17] == sj("駒") ? "SK" : "UM", cells[15]};
    }
}

std::vector<std::filesystem::path> HorseFiles(const std::filesystem::path &dataFolder, int year)
{
    std::vector<std::filesystem::path> files;
    if (year <= 1976) {
        files.push_back(dataFolder / "UM" / "UM00000.dat");
        return files;
    }
    for (int d = 0; d <= 9; ++d)
        files.push_back(dataFolder / "UM" / ("UM" + std::to_string(year) + std::to_string(d) + ".dat"));
    return files;
}

std::string HorseSearchCaption(const HorseSearchProgress &progress, int currentYear)
{
    return " " + records::PadText(true, 2, std::to_string(currentYear - progress.year))
           + sj(progress.foals ? "歳 　産駒検索中...(" : "歳 競走馬検索中...(")
           + records::PadText(true, 5, std::to_string(progress.rowsSoFar)) + sj("頭)");
}

std::string HorseSearchDoneCaption(int rows, int skippedLines)
{
    std::string caption = sj("検索終了（") + std::to_string(rows) + sj("頭）");
    if (skippedLines > 0)
        caption += sj("　壊れた行 ") + std::to_string(skippedLines) + sj("行を除外");
    return caption;
}

namespace {

std::vector<std::filesystem::path> FoalFiles(const std::filesystem::path &dataFolder, int year)
{
    const std::string y = std::to_string(year);
    return {dataFolder / "SK" / ("SK" + y + "0.dat"), dataFolder / "SK" / ("SK" + y + "5.dat")};
}

// Runs `eachLine` over the lines of the files of every birth year, newest first, with the
// progress calls and the stop check; false when the search was stopped.
template <class Files, class EachLine>
bool ScanYears(const HorseSearch &search, bool foals, const int &found, Files files, EachLine eachLine)
{
    const int steps = search.range.to - search.range.from + 1;
    bool oldFileDone = false;
    int step = 0;
    auto goOn = [&](int s, int year) {
        return search.before + found < kMaxHorseListRows
               && search.progress({foals, s, steps, year, search.before + found});
    };
    for (int y = search.range.to; y >= search.range.from; --y) {
        if (!goOn(++step, y))
            return false;
        // Racehorses born before 1977 share one file: read it once.
        if (!foals && y <= 1976) {
            if (oldFileDone)
                continue;
            oldFileDone = true;
        }
        for (const std::filesystem::path &path : files(search.dataFolder, y)) {
            if (!goOn(0, y))
                return false;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec))
                continue;
            const records::RecordCache::LinesPtr lines = search.cache.lines(path);
            if (!lines)
                continue;
            for (std::string_view line : *lines) {
                if (search.before + found >= kMaxHorseListRows)
                    return false;
                eachLine(line);
            }
        }
    }
    return true;
}

} // namespace

HorseSearchResult RunHorseSearch(const HorseSearch &search)
{
    HorseSearchResult result;
    int found = 0;
    // Every valid racehorse of the scanned years, whatever its affiliation: a foal that has one
    // is not listed again as a foal.
    std::vector<std::string> racehorseIds;
    const bool progeny = search.range.progeny;
    const bool finished = ScanYears(search, false, found, HorseFiles, [&](std::string_view line) {
        const records::JV_UM horse(line, true);
        if (!horse.Valid) {
            ++result.skippedLines;
            return;
        }
        if (progeny)
            racehorseIds.push_back(horse.horseId);
        if (!PassesAffiliation(horse, search.range) || !HorsePasses(horse, search.lines, search.range, search.today))
            return;
        result.rows.push_back(HorseRowCells(horse, search.currentYear));
        ++found;
    });
    if (!progeny || !finished)
        return result;

    std::sort(racehorseIds.begin(), racehorseIds.end());
    FoalNameQueue names;
    (void)ScanYears(search, true, found, FoalFiles, [&](std::string_view line) {
        const records::JV_SK foal(line, true);
        if (!foal.Valid) {
            ++result.skippedLines;
            return;
        }
        if (!FoalPasses(foal, search.lines, search.range, search.today)
            || std::binary_search(racehorseIds.begin(), racehorseIds.end(), foal.foalId))
            return;
        result.rows.push_back(FoalRowCells(foal, search.currentYear));
        names.add(foal);
        ++found;
    });
    // Also after a stop: a foal row without its names would open nothing.
    result.skippedLines += ResolveFoalNames(result.rows, names, search.readers);
    return result;
}

} // namespace kv::lists
