/*
 * Keeps the favourites file: it builds the fixed-width summary lines and adds, removes and
 * refreshes them. Each change loads the whole file, edits it in memory and saves it whole, with
 * nothing kept between calls. The first line is an index of 11-byte entries, and entry k normally
 * names line k + 1, so index and lines have to change together. Adding runs through AddLine, which
 * asks MakeFavouriteLine or MakeProgenyFavouriteLine for the text. The refresh first gathers this
 * week's races and runners, sorts the runners by horse id, and then rebuilds the lines with them.
 */
#include "personal/favourites.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "base/nodatamessage.h"
#include "personal/favouriterows.h"
#include "platform/system/notifier.h"
#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jv_hn.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/jv_ys.h"
#include "records/keycompare.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::personal {

namespace {

// The kinds of the no-data message.
constexpr int kNoDataHorse = 2;
constexpr int kNoDataProgeny = 8;

using records::FieldView;
using text::FitToWidth;

// printf of one number, kept to its column's width whatever the value.
std::string Fmt(const char *format, long long v, std::size_t width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return FitToWidth(buf, width);
}

// Divides by ten and drops the remainder, so 12345 becomes 1234. Zero and negative values pass
// through unchanged.
long long Thousands(long long hundreds)
{
    return hundreds > 0 ? hundreds / 10 : hundreds;
}

// Copies the neighbouring lines whose key at byte 3 starts with the date, from the first match to
// the first line of another date. The source must therefore be ordered by that key, or the run
// ends early.
template <typename Lines>
void AppendDateRun(const Lines &from, std::string_view date, StringList &to)
{
    int i = records::FindFirstByKey(from, date, 3);
    if (i < 0)
        return;
    for (std::size_t k = static_cast<std::size_t>(i); k < from.size(); ++k) {
        if (FieldView(from[k], 3, date.size()) != date)
            break;
        to.emplace_back(from[k]);
    }
}

const std::string &Title()
{
    static const std::string t = text::sj("ケルバ");
    return t;
}

void Inform(Notifier &notifier, const std::string &text)
{
    notifier.showMessage(Title(), text, MessageIcon::Information);
}

// The shared add steps: load, the duplicate and limit checks, the line, the save.
template <typename MakeLine>
FavouriteAdd AddLine(const records::RecordReaders &readers, std::string_view id, std::string_view name,
                     Notifier &notifier, bool confirm, int noDataKind, MakeLine make)
{
    const std::filesystem::path userFolder = readers.folders().userFolder;
    // The list is read afresh for each add, so the checks below see what the file holds now. An
    // unreadable file stops here, before a save could replace it.
    FavouritesLoad list = LoadFavourites(userFolder);
    if (!list.ok) {
        Inform(notifier, FavouritesUnreadableMessage());
        return FavouriteAdd::Failed;
    }
    // The id is fitted to 10 bytes and closed with "*", which gives the 11-byte entry that
    // RemoveFavourite counts in.
    const std::string key = FitToWidth(id, 10) + "*";
    if (records::IndexOfKey(list.lines.front(), key) >= 0) {
        Inform(notifier, std::string(name) + text::sj("は、既に登録されています。"));
        return FavouriteAdd::AlreadyListed;
    }
    // The index line takes one place, so 1001 lines mean 1000 horses. Damaged lines count towards
    // the limit too.
    if (list.lines.size() >= kMaxFavourites + 1) {
        Inform(notifier, text::sj("お気に入り馬への登録頭数は、1000頭までです。\n"
                                  "新たに登録する場合は、登録馬を削除する必要があります。"));
        return FavouriteAdd::Full;
    }
    // The line is made after both refusals, so a horse that is turned away costs no record
    // reading.
    std::string line = make();
    if (line.empty()) {
        base::ShowNoDataMessage(notifier, noDataKind);
        return FavouriteAdd::NoData;
    }
    // The line and its index entry are appended together. Adding one without the other would shift
    // the pairing of entry k with line k + 1 for later horses.
    list.lines.push_back(std::move(line));
    list.lines.front() += key;
    kv::SaveResult saved = records::SaveLineFile(FavouritesPath(userFolder), list.lines);
    if (!saved.ok) {
        Inform(notifier, FavouritesSaveFailedMessage(saved.error));
        return FavouriteAdd::Failed;
    }
    if (confirm)
        Inform(notifier, std::string(name) + text::sj("を、登録しました。"));
    return FavouriteAdd::Added;
}

} // namespace

std::filesystem::path FavouritesPath(const std::filesystem::path &userFolder)
{
    return userFolder / "List.dat";
}

bool ReportNoFavourites(const std::filesystem::path &userFolder, Notifier &notifier)
{
    std::error_code ec;
    // The test is whether the file exists, which is why RemoveFavourite deletes the file when
    // nothing is left in it.
    if (std::filesystem::exists(FavouritesPath(userFolder), ec))
        return false;
    Inform(notifier, text::sj("お気に入り馬が、登録されていません。"));
    return true;
}

FavouritesLoad LoadFavourites(const std::filesystem::path &userFolder)
{
    FavouritesLoad load;
    const std::filesystem::path path = FavouritesPath(userFolder);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto lines = records::LoadLineFile(path);
        // A file that exists but cannot be read is kept apart from a missing one. Callers must
        // check ok before saving, or they would replace the file with an empty list.
        if (!lines)
            load.ok = false;
        else
            load.lines = std::move(*lines);
    }
    // A missing or empty file still yields one empty line, the index, so callers can use
    // lines.front() without a check.
    if (load.lines.empty())
        load.lines.emplace_back();
    return load;
}

void ReadThisWeekEntries(const records::RecordReaders &readers, records::RecordCache &cache,
                         std::string_view todayKey, StringList &ra, StringList &se)
{
    const std::filesystem::path &data = readers.folders().dataFolder;
    StringList dates;
    if (auto ys = cache.lines(records::DataFilePath(data, "YS", todayKey))) {
        for (std::string_view l : *ys) {
            records::JV_YS day(l, false);
            if (!day.Valid)
                continue;
            // The first day with division "1" ends the scan, so days after it are not looked at
            // even if they have division "2".
            if (day.dataDivision == "1")
                break;
            if (day.dataDivision != "2")
                continue;
            std::string date(FieldView(day.key, 1, 8));
            // A date can appear on several schedule lines. Taking it twice would append its races
            // and runners twice.
            if (std::find(dates.begin(), dates.end(), date) == dates.end())
                dates.push_back(std::move(date));
        }
    }
    std::filesystem::path raPath, sePath;
    records::RecordCache::LinesPtr raLines, seLines;
    const std::size_t firstRa = ra.size();
    for (const std::string &date : dates) {
        std::filesystem::path p = records::DataFilePath(data, "RA", date + "01");
        // Neighbouring dates can lead to the same file, so the lines are fetched again only when
        // the path changes. A failed fetch is remembered in the same way, as a null pointer.
        if (p != raPath) {
            raPath = p;
            raLines = cache.lines(p);
        }
        // Without races for the date its runners are skipped as well, since a runner is of use
        // only with its race.
        if (!raLines || raLines->empty())
            continue;
        std::filesystem::path q = records::DataFilePath(data, "SE", date + "01");
        if (q != sePath) {
            sePath = q;
            seLines = cache.lines(q);
        }
        AppendDateRun(*raLines, date, ra);
        if (seLines && !seLines->empty())
            AppendDateRun(*seLines, date, se);
    }
    // The count is compared with the starting size because ra may already hold lines from the
    // caller. With no race added, the early runners would have nothing to belong to.
    if (ra.size() == firstRa)
        return;
    // Runners known only before the draw; a runner already read from a day file stays once.
    if (auto nn = cache.lines(data / "SE" / "SEnn.dat")) {
        for (const std::string &date : dates) {
            StringList run;
            AppendDateRun(*nn, date, run);
            // The key is bytes 3-28, which ends with the horse id at 19-28. The insertion needs se
            // in the order of that key, so sorting by horse id has to wait until this function has
            // returned.
            for (std::string &l : run)
                (void)records::InsertSortedByKey(se, std::move(l), 26, 3);
        }
    }
}

std::string MakeFavouriteLine(const records::JV_UM *horse, const StringList *ra, const StringList *se,
                              const records::RecordReaders &readers)
{
    if (horse == nullptr)
        return {};
    const records::JV_UM &h = *horse;
    // The first count is the wins and the sum of them all is the runs: counts of 3, 1, 2 and 4
    // give 3 wins in 10 runs.
    long long wins = h.finishCounts[0][0];
    long long runs = 0;
    for (auto n : h.finishCounts[0])
        runs += n;
    // Every piece has a fixed width and together they make 142 bytes, so the status always lands
    // at 143. The dam's name gets 34 bytes rather than 36, which leaves room for the mark and the
    // east/west code.
    std::string line = FitToWidth(h.horseId, 10) + FitToWidth(h.horseName, 18) + Fmt("%.8lld", h.createdDate, 8) +
                       Fmt("%1lld", h.sexCode, 1) + FitToWidth(h.trainerCode, 5) + FitToWidth(h.trainerShortName, 8) +
                       FitToWidth(h.ancestorName[0], 36) + FitToWidth(h.ancestorName[1], 34) + "*" +
                       Fmt("%1lld", h.affiliationCode, 1) + Fmt("%.3lld", wins, 3) + Fmt("%.3lld", runs, 3) +
                       Fmt("%.7lld", Thousands(h.prize[4]), 7) + Fmt("%.7lld", Thousands(h.prize[0]), 7);
    // Deregistration comes before entries and results, so neither is looked up for such a horse.
    if (h.deregistered)
        return line + "3";

    // This week's entry, when the lists are given.
    std::string entry;
    std::uint32_t entryDate = 0;
    std::string entryRaceDate;
    if (ra != nullptr && se != nullptr) {
        // This finds the horse's first line in se, which must already be sorted by horse id. The
        // entry stays empty unless both the runner and its race are found and parse.
        int si = records::FindFirstByKey(*se, h.horseId, 19);
        if (si >= 0) {
            records::JV_SE runner((*se)[static_cast<std::size_t>(si)], true);
            int ri = runner.Valid ? records::FindFirstByKey(*ra, runner.raceKey, 3) : -1;
            if (ri >= 0) {
                records::JV_RA race((*ra)[static_cast<std::size_t>(ri)], true);
                if (race.Valid) {
                    entry = "1" + FitToWidth(runner.raceKey, 16) + Fmt("%.2lld", runner.horseNumber, 2) +
                            FitToWidth(race.shortName3, 6) + Fmt("%.4lld", race.distance, 4) +
                            Fmt("%.2lld", race.trackCode, 2) + Fmt("%1lld", runner.bracket, 1) +
                            FitToWidth(runner.jockeyShortName, 8) + FitToWidth(runner.weightCarried, 3);
                    entryDate = runner.createdDate;
                    entryRaceDate = std::string(FieldView(runner.raceKey, 1, 8));
                }
            }
        }
    }

    StringList history = readers.ReadHorseHistory(h.horseId);
    // With no run records the career counts decide: no runs gives "4", while runs without records
    // give "0".
    if (history.empty())
        return line + (runs == 0 ? "4" : "0");
    // The race key begins with the date, so after sorting the newest run is last. The loop walks
    // back from there past records that do not parse.
    records::StableSortLines(history, records::CompareKRSRaceKey);
    const records::JV_KRS *latest = nullptr;
    // Declared outside the loop because latest points to it after the loop ends.
    records::JV_KRS run;
    for (std::size_t i = history.size(); i-- > 0;) {
        run = records::JV_KRS(history[i], true);
        if (run.Valid) {
            latest = &run;
            break;
        }
    }
    // The line goes back without a status, at 142 bytes. RefreshFavouritesFile recognises that
    // length and keeps the old line instead.
    if (latest == nullptr)
        return line;
    // As yyyymmdd text the dates compare in calendar order. The entry must be strictly later:
    // 20240107 beats a run of 20231224, but on the same day the run record is used. Replacing 8
    // bytes at offset 28 with 8 others updates the date at 29-36 and moves no column.
    if (!entry.empty() && entryRaceDate > std::string(FieldView(latest->raceKey, 1, 8)))
        return line.replace(28, 8, Fmt("%.8lld", entryDate, 8)) + entry;

    // A division of 3 or more is a result, and one that is not a number counts as 3. Lower values
    // mean the run is still an entry.
    const bool result = records::TextToIntDef(latest->dataDivision, 3) >= 3;
    std::string part = std::string(result ? "2" : "1") + FitToWidth(latest->raceKey, 16) +
                       Fmt("%.2lld", latest->horseNumber, 2) + FitToWidth(latest->shortName3, 6) +
                       Fmt("%.4lld", latest->distance, 4) + Fmt("%.2lld", latest->trackCode, 2) +
                       Fmt("%1lld", latest->bracket, 1);
    // The shared part ends at byte 174. A result adds 7 bytes and ends at 181, while an entry adds
    // 11 and ends at 185.
    if (result)
        part += Fmt("%.2lld", latest->popularity, 2) + Fmt("%.2lld", latest->arrivalOrder, 2) +
                Fmt("%.2lld", latest->finalPlace, 2) + Fmt("%1lld", latest->abnormalCode, 1);
    else
        part += FitToWidth(latest->jockeyShortName, 8) + FitToWidth(latest->weightCarried, 3);
    return line.replace(28, 8, Fmt("%.8lld", latest->createdDate, 8)) + part;
}

std::string MakeProgenyFavouriteLine(const records::JV_SK *foal, const records::RecordReaders &readers)
{
    if (foal == nullptr)
        return {};
    const records::JV_SK &f = *foal;
    const std::string &sireNo = f.ancestorNumber[0];
    const std::string &damNo = f.ancestorNumber[1];
    // Both parents are fetched in one read. The lines are then sorted by key, because the search
    // by breeding number depends on that order.
    StringList hn = readers.ReadRecordLines("HN", {"1" + sireNo, "2" + damNo});
    const records::JV_HN *sire = nullptr;
    const records::JV_HN *dam = nullptr;
    records::JV_HN sireRec, damRec;
    if (hn.size() >= 2) {
        records::StableSortLines(hn, records::CompareKeyText);
        int si = records::FindFirstByKey(hn, sireNo, 3);
        int di = records::FindFirstByKey(hn, damNo, 3);
        if (si >= 0 && di >= 0) {
            sireRec = records::JV_HN(hn[static_cast<std::size_t>(si)], true);
            damRec = records::JV_HN(hn[static_cast<std::size_t>(di)], true);
            // The pointers are set together, so the line has either both names or both numbers,
            // never a mix.
            if (sireRec.Valid && damRec.Valid) {
                sire = &sireRec;
                dam = &damRec;
            }
        }
    }
    std::string line = FitToWidth(f.foalId, 10);
    if (sire != nullptr && dam != nullptr) {
        // A foal is named after its dam and birth year: up to 14 bytes of her name plus the first
        // four digits of the foal's id fill the 18-byte name column.
        std::string name = records::TrimRight(records::FullWidthSpacesToHalf(dam->horseName));
        line += FitToWidth(text::CutToWidth(name, 14) + std::string(FieldView(f.foalId, 1, 4)), 18);
    } else {
        line += FitToWidth(damNo, 10) + std::string(8, ' ');
    }
    // The 13 spaces cover the trainer's code and short name at 38-50, so the parents start at 51
    // as on a racehorse's line.
    line += Fmt("%.8lld", f.createdDate, 8) + Fmt("%1lld", f.sexCode, 1) + std::string(13, ' ');
    if (sire != nullptr && dam != nullptr)
        line += FitToWidth(sire->horseName, 36) + FitToWidth(dam->horseName, 34);
    else
        line += FitToWidth(sireNo, 10) + std::string(26, ' ') + FitToWidth(damNo, 10) + std::string(24, ' ');
    // The 22 spaces fill 121-142. The blank at 121 is what FavouriteRows takes as the sign of a
    // foal.
    line += std::string(22, ' ') + "5";
    return line;
}

FavouritesRefresh RefreshFavouritesFile(const records::RecordReaders &readers, records::RecordCache &cache,
                                        std::string_view todayKey)
{
    FavouritesRefresh r;
    const std::filesystem::path userFolder = readers.folders().userFolder;
    FavouritesLoad list = LoadFavourites(userFolder);
    if (!list.ok) {
        r.ok = false;
        r.error = "List.dat cannot be read";
        return r;
    }
    StringList ra, se;
    ReadThisWeekEntries(readers, cache, todayKey, ra, se);
    // MakeFavouriteLine looks runners up by horse id, so this sort must come after the reading and
    // before the loop below.
    records::StableSortLines(se, records::CompareSEHorseId);

    StringList ids;
    // The ids are gathered in ascending order for a single read of all the horses, instead of one
    // read per line.
    for (std::size_t i = 1; i < list.lines.size(); ++i)
        if (HasFavouriteId(list.lines[i]))
            (void)records::InsertSortedByKey(ids, list.lines[i].substr(0, 10), 10, 1);
    StringList um = readers.ReadRecordLines("UM", ids);

    StringList out;
    out.reserve(list.lines.size());
    out.push_back({});
    std::string index;
    // Lines without an id are kept as they are, after the horses' lines and without an index
    // entry, so that entry k names line k + 1 again. A short line with an id is rebuilt from its
    // horse when it can be.
    StringList damaged;
    for (std::size_t i = 1; i < list.lines.size(); ++i) {
        const std::string &old = list.lines[i];
        if (!HasFavouriteId(old)) {
            damaged.push_back(old);
            continue;
        }
        std::string_view id = FieldView(old, 1, 10);
        int u = id.size() == 10 ? records::FindFirstByKey(um, id, 3) : -1;
        std::string line;
        if (u < 0) {
            // A foal's line is looked up like the others and becomes a racehorse's line once a
            // horse record with its id exists. Until then it stays as it is without being counted.
            if (FieldView(old, 143, 1) != "5")
                ++r.notRebuilt;
        } else if (records::JV_UM horse(um[static_cast<std::size_t>(u)], true); horse.Valid) {
            line = MakeFavouriteLine(&horse, &ra, &se, readers);
            // Without a status the new line would say less than the old one.
            if (line.size() <= kFavouriteHeadLength) {
                line.clear();
                ++r.notRebuilt;
            }
        } else {
            ++r.notRebuilt;
        }
        // An empty line here means that nothing better could be built, so the old text is carried
        // over.
        out.push_back(line.empty() ? old : std::move(line));
        // The index is built anew from the lines just written, not from the old index, so entries
        // that had drifted from their lines are put right.
        index += FitToWidth(FieldView(out.back(), 1, 10), 10) + "*";
    }
    out.front() = std::move(index);
    out.insert(out.end(), damaged.begin(), damaged.end());
    kv::SaveResult saved = records::SaveLineFile(FavouritesPath(userFolder), out);
    r.ok = saved.ok;
    r.error = saved.error;
    return r;
}

FavouriteAdd AddFavouriteHorse(const records::RecordReaders &readers, const records::JV_UM &horse, Notifier &notifier,
                               bool confirm)
{
    // No lists of this week are passed, so a new horse shows its latest run record. An entry found
    // in those lists appears after the next refresh.
    return AddLine(readers, horse.horseId, records::ShownName(horse.horseName), notifier, confirm, kNoDataHorse,
                   [&] { return MakeFavouriteLine(&horse, nullptr, nullptr, readers); });
}

FavouriteAdd AddFavouriteFoal(const records::RecordReaders &readers, const records::JV_SK &foal,
                              std::string_view shownName, Notifier &notifier, bool confirm)
{
    return AddLine(readers, foal.foalId, shownName, notifier, confirm, kNoDataProgeny,
                   [&] { return MakeProgenyFavouriteLine(&foal, readers); });
}

FavouriteRemove RemoveFavourite(const std::filesystem::path &userFolder, std::string_view horseId, std::string *error)
{
    const std::filesystem::path path = FavouritesPath(userFolder);
    std::error_code ec;
    // This is checked before loading, because LoadFavourites would turn a missing file into an
    // empty list and the result would be NotListed instead of NoFile.
    if (!std::filesystem::exists(path, ec))
        return FavouriteRemove::NoFile;
    const auto failed = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return FavouriteRemove::Failed;
    };
    FavouritesLoad list = LoadFavourites(userFolder);
    if (!list.ok)
        return failed("cannot read the file");
    // Index entries are erased in steps of 11 bytes, which holds only for 10-byte ids.
    if (horseId.size() != 10)
        return FavouriteRemove::NotListed;
    std::string &index = list.lines.front();
    const int k = records::IndexOfKey(index, std::string(horseId) + "*");
    // The line that holds the id: the one the entry names, else the first that holds it.
    const auto holds = [&](std::size_t i) { return i < list.lines.size() && FieldView(list.lines[i], 1, 10) == horseId; };
    std::size_t line = k >= 0 && holds(static_cast<std::size_t>(k) + 1) ? static_cast<std::size_t>(k) + 1 : 0;
    for (std::size_t i = 1; line == 0 && i < list.lines.size(); ++i)
        if (holds(i))
            line = i;
    // Either trace is enough to go on, so a lone index entry or a lone line can still be removed.
    if (k < 0 && line == 0)
        return FavouriteRemove::NotListed;
    if (k >= 0)
        index.erase(static_cast<std::size_t>(k) * 11, 11);
    if (line > 0)
        list.lines.erase(list.lines.begin() + static_cast<std::ptrdiff_t>(line));
    // Damaged lines that are left over keep the file alive even when the index is empty.
    if (index.empty() && list.lines.size() <= 1) {
        if (!std::filesystem::remove(path, ec))
            return failed(ec.message());
        return FavouriteRemove::FileDeleted;
    }
    kv::SaveResult saved = records::SaveLineFile(path, list.lines);
    if (!saved.ok)
        return failed(saved.error);
    return FavouriteRemove::Removed;
}

std::string FavouriteRemoveMessage(FavouriteRemove result, std::string_view error)
{
    switch (result) {
    case FavouriteRemove::Removed:
    case FavouriteRemove::FileDeleted:
        return {};
    case FavouriteRemove::NotListed:
    case FavouriteRemove::NoFile:
        return text::sj("この馬は、お気に入り馬のファイルにありません。\n再表示して下さい。");
    case FavouriteRemove::Failed:
        break;
    }
    return FavouritesSaveFailedMessage(error);
}

std::string FavouritesUnreadableMessage()
{
    return text::sj("お気に入り馬のファイルを読めません。");
}

std::string FavouritesSaveFailedMessage(std::string_view error)
{
    return text::sj("お気に入り馬のファイルを保存できませんでした。\n") + std::string(error);
}

} // namespace kv::personal
