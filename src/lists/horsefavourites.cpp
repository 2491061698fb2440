/*
 * Registers the horses of a list in the favourites file in one go. The rows are split into
 * racehorses and foals, and AddLines runs over the records of the racehorses first, then over
 * those of the foals, on the same line list, id index and counts. The first line of the file is an
 * index of ids; it grows in memory along with the lines and goes back to the front just before the
 * one save.
 */
#include "lists/horsefavourites.h"

#include <algorithm>
#include <cstdio>

#include "base/messages.h"
#include "personal/favourites.h"
#include "platform/system/notifier.h"
#include "platform/text/cp932.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using text::sj;

std::string Caption(int n, int count, bool foals)
{
    // Room for two numbers of ten digits: 3 + 10 + 10 characters and the closing zero make 24.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, " %5d/%5d ", n, count);
    return buffer + sj(foals ? "  産駒登録中..." : "競走馬登録中...");
}

// Appends the lines of one kind; false when stopped.
template <class Record, class MakeLine>
bool AddLines(const std::vector<std::string> &lines, bool foals, records::StringList &list, std::string &index,
              FavouritesAddCounts &counts, const std::function<bool(const std::string &)> &progress, MakeLine make)
{
    const int count = static_cast<int>(lines.size());
    for (int n = 0; n < count; ++n) {
        // n counts from 0 here, so the caption gives the horses already gone through.
        if (progress && !progress(Caption(n, count, foals)))
            return false;
        // The index line is an entry too, hence the + 1. The loop goes on when the list is full,
        // so that the horses left over are counted.
        if (list.size() >= personal::kMaxFavourites + 1) {
            ++counts.failed;
            continue;
        }
        const Record record(lines[static_cast<std::size_t>(n)], true);
        if (!record.Valid)
            continue;
        // Both kinds carry the id at the head of the record.
        const std::string id = text::FitToWidth(text::FieldView(lines[static_cast<std::size_t>(n)], 3, 10), 10);
        // The index also holds the ids added in this run, so an id met among the racehorses is not
        // added again as a foal.
        if (records::IndexOfKey(index, id + "*") >= 0) {
            ++counts.registered;
            continue;
        }
        std::string line = make(record);
        if (line.empty()) {
            ++counts.failed;
            continue;
        }
        list.push_back(std::move(line));
        index += id + "*";
        ++counts.added;
    }
    return true;
}

} // namespace

FavouritesAddCounts AddListToFavourites(const std::vector<HorseRow> &rows, const records::RecordReaders &readers,
                                        Notifier &notifier, bool showDone,
                                        const std::function<bool(const std::string &caption)> &progress)
{
    FavouritesAddCounts counts;
    const std::filesystem::path userFolder = readers.folders().userFolder;
    personal::FavouritesLoad loaded = personal::LoadFavourites(userFolder);
    if (!loaded.ok) {
        counts.saved = false;
        base::Inform(notifier, personal::FavouritesUnreadableMessage());
        return counts;
    }
    records::StringList &list = loaded.lines;
    std::string index = list.front();

    // Each id once, whatever the list holds twice.
    std::vector<std::string> racehorses;
    std::vector<std::string> foals;
    const std::string foalMark = sj("駒");
    for (const HorseRow &row : rows) {
        const std::string id(text::FieldView(row[15], 1, 10));
        if (id.size() == 10)
            (row[17] == foalMark ? foals : racehorses).push_back(id);
    }
    for (auto *ids : {&racehorses, &foals}) {
        // unique drops equal neighbours only, so the sort has to come first.
        std::sort(ids->begin(), ids->end());
        ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
    }

    // After a stop among the racehorses, && keeps the foals from being read at all.
    const bool finished =
        AddLines<records::JV_UM>(readers.ReadRecordLines("UM", racehorses), false, list, index, counts, progress,
                                 [&](const records::JV_UM &horse) {
                                     return personal::MakeFavouriteLine(&horse, nullptr, nullptr, readers);
                                 })
        && AddLines<records::JV_SK>(readers.ReadRecordLines("SK", foals), true, list, index, counts, progress,
                                    [&](const records::JV_SK &foal) {
                                        return personal::MakeProgenyFavouriteLine(&foal, readers);
                                    });
    counts.stopped = !finished;
    // No + 1 here: 1000 horses and the index line make 1001 entries, which is more than 1000.
    counts.full = list.size() > personal::kMaxFavourites;

    if (counts.added > 0) {
        list.front() = index;
        const kv::SaveResult saved = records::SaveLineFile(personal::FavouritesPath(userFolder), list);
        if (!saved.ok) {
            counts.saved = false;
            // Told even without showDone, and the return keeps the message of completion from
            // following it.
            base::Inform(notifier, personal::FavouritesSaveFailedMessage(saved.error));
            return counts;
        }
    }
    if (showDone)
        base::Inform(notifier, FavouritesAddMessage(counts));
    return counts;
}

std::string FavouritesAddMessage(const FavouritesAddCounts &counts)
{
    std::string text = sj("登録が完了しました。\n\n") + sj("登録追加：") + std::to_string(counts.added) + sj("頭\n");
    // The note on the full list belongs to the line of failures, so a list that has just become
    // full without refusing a horse is not mentioned.
    if (counts.failed > 0)
        text += sj("登録失敗：") + std::to_string(counts.failed) + sj("頭") + (counts.full ? sj("(登録数最大)") : "") + "\n";
    if (counts.registered > 0)
        text += sj("登録済み：") + std::to_string(counts.registered) + sj("頭");
    return text;
}

} // namespace kv::lists
