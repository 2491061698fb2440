/*
 * Turns the stored real-time change records of the coming race days into Shift-JIS text for at
 * most two message boxes. BuildChangeReport splits the date string with LinkRecordDates, drops
 * past days and runs ForEachLine over each day's files; the lambdas append one entry per valid
 * record to one of two texts and count it. After the loop the counts and texts decide how the
 * boxes are shared. The heading is not part of the report and is put in front by
 * ChangeReportHeading.
 */
#include "realtime/changereport.h"

#include <cstdio>
#include <cstdlib>

#include "platform/text/cp932.h"
#include "realtime/realtimedownload.h"
#include "records/codetables.h"
#include "records/jv_av.h"
#include "records/jv_cc.h"
#include "records/jv_jc.h"
#include "records/jv_tc.h"
#include "records/recordcache.h"
#include "records/textutil.h"

namespace kv::realtime {

namespace fs = std::filesystem;
using text::sj;

namespace {

// Entries of both kinds below this many share one box.
constexpr int kOneBoxEntries = 12;

// Meant for short number fields: "%2dR %2d" with 11 and 5 gives "11R  5". snprintf cuts a longer
// result at 63 characters.
template <typename... Ints>
std::string Printf(const char *format, Ints... values)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// "2026/ 1/ 5 中山" of a change record's race.
std::string RaceDay(const records::RealtimeHead &head)
{
    char date[32];
    std::snprintf(date, sizeof date, "%4d/%2d/%2d ", head.year, head.month, head.day);
    return date + records::RacecourseName(head.courseCode);
}

// The first 18 bytes of a horse name, never half a character.
std::string ShortHorseName(std::string_view name)
{
    return text::CutToWidth(name, 18);
}

// Full-width spaces are converted first, so padding of either width reaches the trim as plain
// spaces.
std::string JockeyName(std::string_view name)
{
    return records::TrimRight(records::FullWidthSpacesToHalf(name));
}

// "56.0" of a weight carried in tenths of a kilogram ("560").
std::string Weight(const std::string &tenths)
{
    // The min keeps the start of the second substr inside the text, since substr throws beyond the
    // end: "5" gives "5." and an empty text ".".
    return tenths.substr(0, 2) + "." + tenths.substr(std::min<std::size_t>(2, tenths.size()), 1);
}

template <typename Record, typename Each>
void ForEachLine(records::RecordCache &cache, const fs::path &file, Each each)
{
    auto lines = cache.lines(file);
    if (!lines)
        return;
    for (std::string_view line : *lines) {
        Record record(line, true);
        if (record.Valid)
            each(record);
    }
}

} // namespace

ChangeReport BuildChangeReport(const fs::path &realtimeFolder, records::RecordCache &cache, std::string_view dates,
                               int today, const ChangeReportFlags &flags)
{
    // Converted once, at the first call. Every piece appended below must already be in Shift-JIS,
    // because the report is not converted again.
    static const std::string kScratched = sj("出走取消");
    static const std::string kExcluded = sj("競走除外");
    static const std::string kColon = sj("：");
    static const std::string kWideBlank = sj("　");
    static const std::string kJockeyChange = sj("騎手変更：");
    static const std::string kIndent = sj("　\n　　　　　");
    static const std::string kArrow = sj(" → ");
    static const std::string kPostTime = sj("発走時刻変更：");
    static const std::string kCourse = sj("コース変更：");

    ChangeReport report;
    std::string &a = report.first;
    std::string &b = report.second;
    int entriesA = 0, entriesB = 0;
    for (const std::string &date : LinkRecordDates(dates)) {
        // Eight-digit dates compare correctly as plain numbers: with today 20260105, 20260104 is
        // skipped and 20260105 is kept.
        if (std::atoi(date.c_str()) < today)
            continue;
        const fs::path day = realtimeFolder / date;
        if (flags.scratchings) {
            ForEachLine<records::JV_AV>(cache, day / "AV.dat", [&](const records::JV_AV &av) {
                ++entriesA;
                // Division "1" is worded as a scratching, every other value as an exclusion.
                a += (av.dataDivision == "1" ? kScratched : kExcluded) + kColon + RaceDay(av) +
                     Printf("%2dR %2d", av.raceNumber, av.horseNumber) + ShortHorseName(av.horseName) + kWideBlank + "\n";
            });
        }
        if (flags.jockeyChanges) {
            ForEachLine<records::JV_JC>(cache, day / "JC.dat", [&](const records::JV_JC &jc) {
                ++entriesA;
                a += kJockeyChange + RaceDay(jc) + Printf("%2dR %2d", jc.raceNumber, jc.horseNumber) +
                     ShortHorseName(jc.horseName) + kIndent + JockeyName(jc.prevJockeyName) + " " +
                     records::ApprenticeMark(jc.prevApprenticeCode) + Weight(jc.prevWeightCarried) + kArrow +
                     JockeyName(jc.jockeyName) + " " + records::ApprenticeMark(jc.apprenticeCode);
                // "000" means that no new weight is given; formatted, it would read "00.0", so the
                // entry then ends after the jockey.
                if (jc.weightCarried != "000")
                    a += Weight(jc.weightCarried) + kWideBlank;
                a += "\n";
            });
        }
        // One flag covers two files: post-time changes go to the second text, course changes to
        // the first.
        if (flags.courseChanges) {
            ForEachLine<records::JV_TC>(cache, day / "TC.dat", [&](const records::JV_TC &tc) {
                ++entriesB;
                char times[64];
                // "%.2d" pads with zeros, so 9 and 5 read "09:05", while the race number is padded
                // with a blank.
                std::snprintf(times, sizeof times, "%2dR %.2d:%.2d", tc.raceNumber, tc.prevStartHour, tc.prevStartMinute);
                b += kPostTime + RaceDay(tc) + times + kArrow + Printf("%.2d:%.2d", tc.startHour, tc.startMinute) + "\n";
            });
            ForEachLine<records::JV_CC>(cache, day / "CC.dat", [&](const records::JV_CC &cc) {
                // Only the sum of the two counters is used, so it does not matter which of them a
                // course change raises.
                ++entriesB;
                a += kCourse + RaceDay(cc) + Printf("%2dR  ", cc.raceNumber) + records::SurfaceText(cc.prevTrackCode) +
                     std::to_string(cc.prevDistance) + "m" + kArrow + records::SurfaceText(cc.trackCode) +
                     std::to_string(cc.distance) + "m\n";
            });
        }
    }
    // Done before the sharing test: the first box must not be empty while the second has text.
    // After a swap the second is empty and the test below fails.
    if (a.empty() && !b.empty())
        std::swap(a, b);
    // With 8 and 3 entries the texts are joined; with 8 and 4 the limit of 12 is reached and two
    // boxes remain.
    if (entriesA + entriesB < kOneBoxEntries && !a.empty() && !b.empty()) {
        a += b;
        b.clear();
    }
    return report;
}

std::string ChangeReportHeading(const std::string &first)
{
    return sj("[ 変更情報 ]\n\n") + first;
}

} // namespace kv::realtime
