/*
 * Lists the horses of one owner, breeder, sire or dam. RunFinder first scans the yearly UM index
 * files for racehorses, then, if wanted, the SK files for foals that the first pass did not meet.
 * Foal rows start with a "*" placeholder made of parent numbers, and NameFoals replaces these
 * after both scans, so the parents are read in one go. Sorting comes last because it needs the
 * final names. The filter, the birth-year range and the progress callbacks steer both scans.
 */
#include "horses/horsefinder.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "horses/recordtexts.h"
#include "platform/look/gridsort.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/codetables.h"
#include "records/jv_hn.h"
#include "records/jv_sk.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using text::sj;

// Where the subject's key stands in a UM index line and in an SK line (0: no foals).
struct KeyColumns {
    std::size_t index = 0;
    std::size_t progeny = 0;
};

// Positions count from 1, which leaves 0 free to mean that no such column exists; RunFinder then
// skips the foal scan, as it does for an owner.
KeyColumns ColumnsOf(FinderSubject s)
{
    switch (s) {
    case FinderSubject::Owner: return {92, 0};
    case FinderSubject::Breeder: return {84, 49};
    case FinderSubject::Sire: return {29, 77};
    case FinderSubject::Dam: return {39, 87};
    }
    return {};
}

struct YearRange {
    int newest = 0;
    int oldest = 0;
    // Both end years count, so 2019 to 2022 is 4. A range whose ends have crossed counts as 0, and
    // the loops over it do not run.
    [[nodiscard]] int count() const { return std::max(0, newest - oldest + 1); }
};

// The birth years of the filter's ages; a breeding horse's foals are born from its third to its
// thirty-fifth year.
YearRange BirthYears(const FinderRequest &r)
{
    // The youngest age gives the newest year: in 2024, ages 2 to 5 mean births from 2022 back to
    // 2019.
    YearRange y{r.currentYear - r.filter.youngest, r.currentYear - r.filter.oldest};
    const bool breeding = r.subject == FinderSubject::Sire || r.subject == FinderSubject::Dam;
    // An unknown birth year (0) leaves the range to the filter alone. A horse born in 2010 narrows
    // it to 2013-2045 at most.
    if (breeding && r.birthYear > 0) {
        y.oldest = std::max(y.oldest, r.birthYear + 3);
        y.newest = std::min(y.newest, r.birthYear + 35);
    }
    return y;
}

std::string StepCaption(int step, int total, const char *what)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%3d/%3d ", step, total);
    return buffer + sj(what);
}

std::string YearKey(int year)
{
    return records::IntToZeroPadded(true, 4, year);
}

// The foal names from their parents' breeding-horse lines. A row keeps its "*" placeholder when
// the parent it needs has no line.
void NameFoals(const FinderRequest &r, std::set<std::string> &parentKeys, const records::RecordReaders &readers,
               std::vector<FinderRow> &rows)
{
    if (parentKeys.empty())
        return;
    records::StringList keys(parentKeys.begin(), parentKeys.end());
    // The set holds the keys in plain string order, so they are put into CompareHNKeyFile order
    // before the read.
    records::StableSortLines(keys, records::CompareHNKeyFile);
    std::map<std::string, records::JV_HN, std::less<>> parents;
    // Keyed by the ten-character number without the leading "1" or "2". The first line of a number
    // is kept and later ones are ignored.
    for (const std::string &line : readers.ReadRecordLines("HN", keys))
        parents.try_emplace(text::Field(line, 3, 10), line, true);
    auto find = [&](std::string_view number) -> const records::JV_HN * {
        const auto it = parents.find(number);
        return it == parents.end() ? nullptr : &it->second;
    };
    static const std::string open = sj("（"), close = sj("）");
    for (FinderRow &row : rows) {
        // Rows of racehorses already carry their name and are passed over; only the placeholder
        // marks a row to be named.
        if (row[0].empty() || row[0][0] != '*')
            continue;
        const std::string year = row[2].substr(0, 4);
        if (r.subject == FinderSubject::Breeder) {
            // A breeder's placeholder is "*", the sire's ten characters and then the dam's, so the
            // sire stands at 2-11 and the dam at 12-21.
            const records::JV_HN *dam = find(text::FieldView(row[0], 12, 10));
            if (!dam)
                continue;
            std::string name = dam->Valid ? records::ShownName(dam->horseName) + year : std::string();
            // The sire is optional: without a valid line the name is just the dam's name and the
            // birth year.
            if (const records::JV_HN *sire = find(text::FieldView(row[0], 2, 10)); sire && sire->Valid)
                name += open + records::ShownName(sire->horseName) + close;
            name = text::CutToWidth(name, 40);
            if (!name.empty())
                row[0] = name;
            continue;
        }
        const records::JV_HN *other = find(text::FieldView(row[0], 2, 10));
        if (!other)
            continue;
        // The subject is one parent, so the placeholder holds only the other. A dam's foal shows
        // its year and the sire in brackets, or the dam's own name and the year when the sire's
        // line is not valid; a sire's foal shows the dam's name and the year.
        if (r.subject == FinderSubject::Dam)
            row[0] = other->Valid ? year + "(" + records::ShownName(other->horseName) + ")" : records::ShownName(r.subjectName) + year;
        else
            row[0] = other->Valid ? records::ShownName(other->horseName) + year : std::string();
    }
}

} // namespace

std::string AgeSexText(int age, bool known, int sexCode)
{
    // The unknown age is two characters wide like AgeText, so the sex stands in the same place in
    // every row and the column sorts evenly.
    return (known ? AgeText(age) : std::string(" ?")) + records::SexText(sexCode);
}

FinderLink FinderRowLink(const FinderRow &row)
{
    static const std::string foal = sj("駒");
    // The mark in the last cell decides the record kind; the id in row[2] serves both kinds.
    return {row[3] == foal ? "SK" : "UM", row[2]};
}

FinderResult RunFinder(const FinderRequest &r, const records::RecordReaders &readers, records::RecordCache &cache,
                       const FinderProgress &progress)
{
    FinderResult result;
    const KeyColumns columns = ColumnsOf(r.subject);
    const std::size_t keyLength = r.key.size();
    const FinderFilter &f = r.filter;
    const std::filesystem::path &dataFolder = readers.folders().dataFolder;
    static const std::string deregisteredMark = sj("消"), activeMark = sj("　"), foalMark = sj("駒");
    // Every racehorse met, listed or not: a foal that has a racehorse record is never a foal row.
    std::set<std::string, std::less<>> found;

    YearRange years = BirthYears(r);
    // Index files stop at 1976: UM0000.idx holds every horse born up to then.
    years.oldest = std::max(years.oldest, 1976);
    // Both ends are raised, so a range wholly before 1976 still reads one file instead of none.
    years.newest = std::max(years.newest, 1976);
    if (progress.start)
        progress.start(years.count());
    int step = 0;
    for (int year = years.newest; year >= years.oldest; --year) {
        if (progress.step)
            progress.step(StepCaption(++step, years.count(), "競走馬検索中"));
        const records::SharedLines lines = cache.lines(records::IndexFilePath(dataFolder, "UM", YearKey(year)));
        // An empty key would equal the empty field cut from every line and so match them all.
        if (!lines || keyLength == 0)
            continue;
        for (std::string_view line : *lines) {
            if (text::FieldView(line, columns.index, keyLength) != r.key)
                continue;
            // Stands before the filter tests, so a racehorse hidden by the filter does not come
            // back as a foal row.
            found.insert(text::Field(line, 1, 10));
            const bool deregistered = text::FieldView(line, 98, 1) == "1";
            // Each box admits its own group, so with both off no racehorse is listed, though the
            // ids are still collected.
            if ((!f.active && !deregistered) || (!f.deregistered && deregistered))
                continue;
            const int birthYear = text::TextToIntDef(text::FieldView(line, 1, 4), 0);
            int age = 0;
            if (birthYear > 0) {
                age = r.currentYear - birthYear;
                // The age is tested for each line because one index file can hold several birth
                // years. An upper limit of 99 means 99 and older; a horse without a birth year
                // skips the test and shows " ?".
                if (!((age >= 99 && f.oldest >= 99) || (age >= f.youngest && age <= f.oldest)))
                    continue;
                age = std::min(age, 99);
            }
            result.rows.push_back({text::FullWidthSpacesToHalf(text::FieldView(line, 11, 18)),
                                   AgeSexText(age, birthYear > 0, text::FieldInt(line, 99, 1)),
                                   text::Field(line, 1, 10), deregistered ? deregisteredMark : activeMark});
        }
    }

    std::set<std::string> parentKeys;
    if (columns.progeny != 0 && f.progeny && keyLength != 0) {
        // Taken afresh from the request, as the 1976 limit above applies to the index files only.
        const YearRange foalYears = BirthYears(r);
        step = 0;
        for (int year = foalYears.newest; year >= foalYears.oldest; --year) {
            // Asked again before each year, so the scan can be stopped midway; the foals found so
            // far stay and are still named.
            if (progress.progenyWanted && !progress.progenyWanted())
                break;
            if (progress.step)
                progress.step(StepCaption(++step, foalYears.count(), "産駒　検索中"));
            // The two files of a year: foal ids ending 0-4 and 5-9.
            for (const char *last : {"0", "9"}) {
                // A ten-character id is made up only to pick the file: 2023 gives "2023000000" and
                // "2023000009".
                const std::string someFoal = YearKey(year) + "00000" + last;
                const records::SharedLines lines = cache.lines(records::DataFilePath(dataFolder, "SK", someFoal));
                if (!lines)
                    continue;
                for (std::string_view line : *lines) {
                    if (text::FieldView(line, columns.progeny, keyLength) != r.key)
                        continue;
                    const records::JV_SK foal(line, true);
                    if (!foal.Valid || found.count(foal.foalId) != 0)
                        continue;
                    const int foalYear = text::TextToIntDef(text::FieldView(foal.foalId, 1, 4), 0);
                    const int age = foalYear > 0 ? std::min(r.currentYear - foalYear, 99) : 0;
                    const std::string &sire = foal.ancestorNumber[0];
                    const std::string &dam = foal.ancestorNumber[1];
                    // Holds just what NameFoals needs: both parents for a breeder, otherwise the
                    // parent that is not the subject.
                    const std::string placeholder = r.subject == FinderSubject::Breeder ? sire + dam
                                                    : r.subject == FinderSubject::Dam   ? sire
                                                                                        : dam;
                    result.rows.push_back({"*" + placeholder, AgeSexText(age, true, foal.sexCode), foal.foalId, foalMark});
                    // The prefix marks sire or dam as in the HN keys. The set keeps a parent
                    // shared by many foals once.
                    parentKeys.insert("1" + sire);
                    parentKeys.insert("2" + dam);
                }
            }
        }
    }
    // Must run before the sort below, or the foals would be ordered by their placeholders.
    NameFoals(r, parentKeys, readers, result.rows);

    result.nameHeader = sj("馬名 (") + std::to_string(result.rows.size()) + sj("頭)");
    // Name order, and age order among equal names: the second sort is stable.
    for (const std::size_t column : {std::size_t{1}, std::size_t{0}}) {
        std::vector<std::string> texts;
        texts.reserve(result.rows.size());
        for (const FinderRow &row : result.rows)
            texts.push_back(row[column]);
        std::vector<FinderRow> sorted;
        sorted.reserve(result.rows.size());
        // The result gives row positions, and each row is moved to its new place; the texts were
        // copied beforehand, so the sort does not depend on the moved rows.
        for (const std::size_t i : look::SortGridByColumn(texts, true))
            sorted.push_back(std::move(result.rows[i]));
        result.rows = std::move(sorted);
    }
    return result;
}

} // namespace kv::horses
