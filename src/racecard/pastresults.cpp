/*
 * Builds the grid of a race's earlier runnings and decides how its cells look. BuildPastResults
 * goes back through the yearly indexes, takes the matching race keys from RunningsOfYear, and has
 * WriteBlock fill five rows for each race that reads completely. WriteBlock leaves a marker in
 * column 7 and collects the horse ids; FillPreviousRuns must therefore run after the last block,
 * when it reads the histories in one call and replaces the markers. Several cells carry a key or
 * id behind their visible text, and KakoCellStyle hides these by length and finds ids by offset,
 * so both sides must keep the same widths.
 */
#include "racecard/pastresults.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/messages.h"
#include "platform/text/cp932.h"
#include "racecard/racekeydate.h"
#include "racecard/referenceraces.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using records::JV_HR;
using records::JV_RA;
using records::JV_SE;
using records::PadText;
using records::TicketKind;
using text::sj;

// Numbers the format does not use are ignored, and output beyond 63 characters is cut off.
std::string Format(const char *format, int a, int b = 0, int c = 0, int d = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

std::string Num(int value, int width)
{
    return PadText(true, width, std::to_string(value));
}

const std::string &NotSold()
{
    static const std::string s = sj("発売なし");
    return s;
}

// 1 晴, 2 曇, 3-4 雨, 5-6 雪, otherwise none.
std::string WeatherOf(int code)
{
    static const std::string fine = sj("晴"), cloudy = sj("曇"), rain = sj("雨"), snow = sj("雪");
    switch (code) {
    case 1: return fine;
    case 2: return cloudy;
    case 3:
    case 4: return rain;
    case 5:
    case 6: return snow;
    default: return {};
    }
}

// The race keys of the year's earlier runnings of the race: by special-race number, or by the
// 3-character short name for an ordinary race.
std::vector<std::string> RunningsOfYear(const records::IndexedLines &index, const JV_RA &race)
{
    // The cached index lines are copied so that they can be sorted for the key search without
    // touching the cache.
    std::vector<std::string> lines;
    lines.reserve(index.size());
    for (std::string_view line : index)
        lines.emplace_back(line);
    std::string key;
    int pos = 0;
    if (race.specialRaceNumber != 0) {
        records::StableSortLines(lines, records::CompareRAIndexSpecialNumber);
        key = records::IntToZeroPadded(true, 4, race.specialRaceNumber);
        // Positions count from 1: the 16-character race key comes first, then the four-digit
        // number at 17, then the short name at 21. Each position must go with the comparator that
        // sorts on the same field.
        pos = 17;
    } else {
        records::StableSortLines(lines, records::CompareRAIndexShortName);
        key = race.shortName3;
        pos = 21;
    }
    std::vector<std::string> keys;
    int at = records::FindFirstByKey(lines, key, pos);
    if (at < 0)
        return keys;
    // Equal keys are neighbours after the sort, so the first different one ends the matches. The
    // key's own length is used because the short name is CP932 text, with two bytes to a
    // full-width character.
    for (std::size_t n = static_cast<std::size_t>(at); n < lines.size(); ++n) {
        if (text::FieldView(lines[n], static_cast<std::size_t>(pos), key.size()) != key)
            break;
        keys.push_back(std::string(text::FieldView(lines[n], 1, 16)));
    }
    return keys;
}

// The five listed runners of a race: the first three by final place, then the two best-backed
// runners beaten out of the first three (by popularity 1, 2, 3 ...); null where there is none.
std::array<const JV_SE *, kKakoRowsPerRace> ListedRunners(const records::RaceHorseList &runners)
{
    std::array<const JV_SE *, kKakoRowsPerRace> listed{};
    const std::vector<const JV_SE *> order = RunnersByFinalPlace(runners);
    for (std::size_t r = 0; r < 3 && r < order.size(); ++r)
        listed[r] = order[r];
    std::size_t next = 3;
    // Places 0 to 3 are passed over. If the favourite won, the second choice came 5th, the third
    // choice 3rd and the fourth choice 8th, the second and fourth choices fill the last two rows.
    // `next` is tested again inside because runners may share a popularity, which could otherwise
    // write past the array.
    for (int popularity = 1; popularity <= 28 && next < kKakoRowsPerRace; ++popularity)
        for (const JV_SE *s : order)
            if (s->finalPlace > 3 && s->popularity == popularity && next < kKakoRowsPerRace)
                listed[next++] = s;
    return listed;
}

std::string Pair(const records::PayoutEntry &e)
{
    return Format("%2d-%2d%7d", e.combination[0], e.combination[1], e.amount);
}

std::string Triple(const records::PayoutEntry &e)
{
    return Format("%2d-%2d-%2d", e.combination[0], e.combination[1], e.combination[2]);
}

// `first` is the block's top row, and the grid must already hold the five rows from there on.
void WriteBlock(CardGridModel &grid, int first, const JV_RA &race, const JV_HR &payouts,
                const std::array<const JV_SE *, kKakoRowsPerRace> &listed, std::vector<std::string> &horseIds)
{
    // Four digits, a slash, two digits, a slash, two digits and two blanks make 12 characters, the
    // length shown of column 0. FillPreviousRuns later appends a race key behind them.
    const std::string date = Format("%4d/%2d/%2d  ", race.year, race.month, race.day);
    // Track codes 23 to 50 take the dirt going, the others the turf going.
    const int going = race.trackCode < 23 || race.trackCode > 50 ? race.turfGoing : race.dirtGoing;
    std::string weather = WeatherOf(race.weatherCode);
    if (!weather.empty())
        weather += sj("・");
    // The visible part of column 1 is seven bytes, for example three blanks, two digits and the
    // double-byte 頭. The race key follows directly, so a longer text would push part of it out of
    // hiding.
    const std::string info[kKakoRowsPerRace] = {
        records::RacecourseName(race.courseCode) + Num(race.raceNumber, 2) + "R",
        " " + records::SurfaceText(race.trackCode) + Num(race.distance, 4),
        PadText(true, 7, weather + records::GoingText(going)),
        "   " + Num(race.runnerCount, 2) + sj("頭"),
        "       ",
    };
    const auto win = payouts.payouts(TicketKind::Win);
    const auto bracket = payouts.payouts(TicketKind::BracketQuinella);
    const auto quinella = payouts.payouts(TicketKind::Quinella);
    const auto wide = payouts.payouts(TicketKind::Wide);
    const auto exacta = payouts.payouts(TicketKind::Exacta);
    const auto trio = payouts.payouts(TicketKind::Trio);
    const auto trifecta = payouts.payouts(TicketKind::Trifecta);

    for (int r = 0; r < kKakoRowsPerRace; ++r) {
        const int row = first + r;
        grid.set(0, row, r == 0 ? date : std::string(12, ' '));
        grid.set(1, row, info[r] + race.raceKey);
        const JV_SE *s = listed[static_cast<std::size_t>(r)];
        if (!s)
            continue;
        // Two bytes of place, three of 着 and blank, two of horse number, one blank and 18 of name
        // make 26, so the 10-character horse id starts at offset 26.
        grid.set(2, row, text::DigitToFullWidth(s->finalPlace) + sj("着 ") + text::DigitToFullWidth(s->horseNumber) +
                             " " + PadText(false, 18, s->horseName) + s->horseId);
        // The horse id starts with the year of birth, so an id beginning with 2002 gives age 3 in
        // a 2005 race.
        grid.set(3, row, records::SexText(s->sexCode) +
                             Num(race.year - text::TextToIntDef(std::string_view(s->horseId).substr(0, 4), 0), 2));
        const std::string &w = s->weightCarried;
        // The weight comes in tenths: "555" becomes "55.5" and "550" becomes "55" with two blanks.
        // Both are four bytes, which keeps the jockey's name at offset 4.
        const std::string weight = w.substr(0, std::min<std::size_t>(2, w.size())) +
                                   (w.size() >= 3 && w[2] == '5' ? std::string(".5") : std::string("  "));
        grid.set(4, row, weight + PadText(false, 6, s->jockeyShortName) + s->jockeyCode);
        // A winner shows the time, also in the second row after a dead heat. The two rows of
        // beaten favourites show neither time nor margin.
        if (s->finalPlace == 1)
            grid.set(5, row, TimeTextDisplay(s->timeText));
        else if (r == 1 || r == 2)
            grid.set(5, row, PadText(true, 6, records::MarginText(s->marginCode[0])));
        grid.set(6, row, Num(s->popularity, 2) + sj("人"));
        // A temporary marker for FillPreviousRuns, which cuts the race key from offset 3 and the
        // horse id from offset 19.
        grid.set(7, row, "KRS" + race.raceKey + s->horseId);
        horseIds.push_back(s->horseId);

        if (r == 0)
            grid.set(9, row, Format("%5d%7d", win[0].combination[0], win[0].amount));
        else if (r == 1)
            grid.set(9, row, Format(" %1d- %1d%7d", bracket[0].combination[0], bracket[0].combination[1],
                                    bracket[0].amount));
        else if (r == 2)
            grid.set(9, row, quinella[0].amount != 0 ? Pair(quinella[0]) : NotSold());
        // Wide can pay more than three pairs after a dead heat, so each of the five rows may take
        // one; the notice for no sales stands in the first row only.
        if (static_cast<std::size_t>(r) < wide.size() && wide[static_cast<std::size_t>(r)].amount != 0)
            grid.set(10, row, Pair(wide[static_cast<std::size_t>(r)]));
        else if (r == 0 && wide[0].amount == 0)
            grid.set(10, row, NotSold());
    }

    // The first kind not sold says so where its rows begin; a kind not sold after it says nothing.
    bool told = false;
    auto notSold = [&](int row) {
        if (!told)
            grid.set(11, row, NotSold());
        told = true;
    };
    // Exacta takes one row, trio and trifecta two each with the amount below the numbers, which
    // fills the block's five rows exactly.
    if (exacta[0].amount != 0)
        grid.set(11, first, Pair(exacta[0]));
    else
        notSold(first);
    if (trio[0].amount != 0) {
        grid.set(11, first + 1, sj("複 ") + Triple(trio[0]));
        grid.set(11, first + 2, Format("   %9d", trio[0].amount));
    } else {
        notSold(first + 1);
    }
    if (trifecta[0].amount != 0) {
        grid.set(11, first + 3, sj("単 ") + Triple(trifecta[0]));
        grid.set(11, first + 4, Format("   %9d", trifecta[0].amount));
    } else {
        notSold(first + 3);
    }
}

// Column 7 of a listed runner: the previous run's name, surface and distance and its place.
std::string PreviousRunText(const records::JV_KRS &run)
{
    std::string name;
    // A name of full-width or ordinary blanks counts as missing, and the class text as of the
    // run's own date takes its place.
    if (run.shortName3 != sj("　　　") && !records::TrimRight(run.shortName3).empty())
        name = run.shortName3;
    else
        name = PadText(false, 6, records::RaceClassText(run.condition, "", true,
                                                        std::string_view(run.raceKey).substr(0, 8)));
    std::string text = name + " " + records::SurfaceText(run.trackCode) + Num(run.distance, 4) + " ";
    // Codes 0 and 7 still show the finishing place; other codes show their result text instead.
    if (run.abnormalCode != 0 && run.abnormalCode != 7)
        text += records::AbnormalResultText(run.finalPlace, run.abnormalCode, false);
    else
        text += text::DigitToFullWidth(run.finalPlace) + sj("着");
    return text;
}

void FillPreviousRuns(CardGridModel &grid, const records::RecordReaders &readers, std::vector<std::string> &horseIds)
{
    if (horseIds.empty())
        return;
    std::vector<std::string> lines = readers.ReadHistoriesOfHorses(horseIds);
    // The lines start with the horse id and then the race key, which itself starts with the date.
    // Sorting therefore puts each horse's runs together, oldest first, and the line before a race
    // is the horse's run before it.
    std::sort(lines.begin(), lines.end());
    for (int row = 1; row < grid.rowCount; ++row) {
        const std::string cell = grid.at(7, row);
        if (cell.rfind("KRS", 0) != 0)
            continue;
        const std::string raceKey = cell.substr(3, 16);
        const std::string horseId = cell.substr(19, 10);
        // Cleared before any of the exits below, so that the raw marker never stays visible when
        // no previous run is found.
        grid.set(7, row, std::string());
        const int at = records::FindFirstByKey(lines, horseId + raceKey, 1);
        if (at < 0)
            continue;
        // Points at `run`, which is declared outside the search loop so that it still exists when
        // the cells are written.
        const records::JV_KRS *previous = nullptr;
        records::JV_KRS run;
        for (int n = at - 1; n >= 0; --n) {
            const std::string &line = lines[static_cast<std::size_t>(n)];
            if (text::FieldView(line, 1, 10) != horseId)
                break;
            // Runs with codes 1 to 3 do not count as the previous run, and the search goes on to
            // an older line. The first other line ends it, even if it does not parse.
            const int abnormal = text::FieldInt(line, 110, 1, 0);
            if (abnormal >= 1 && abnormal <= 3)
                continue;
            run = records::JV_KRS(line, true);
            if (run.Valid)
                previous = &run;
            break;
        }
        if (!previous)
            continue;
        const int days = records::DaysBetween(RaceKeyDate(raceKey), RaceKeyDate(previous->raceKey));
        grid.set(8, row, PastRunIntervalText(days));
        grid.set(7, row, PreviousRunText(*previous));
        // The previous run's key goes behind the 12 visible characters of the date column.
        grid.set(0, row, grid.at(0, row) + previous->raceKey);
    }
}

void SetUpKakoGrid(CardGridModel &grid)
{
    static const char *const headers[kKakoColumns] = {"日付", "ﾚｰｽ情報", "馬名",  "性齢",    "騎手",   "ﾀｲﾑ",
                                                      "人気", "前走",     "間隔", "馬単・３連", "ワイド", "馬単/３連"};
    static const int widths[kKakoColumns] = {64, 50, 162, 30, 66, 42, 32, 114, 52, 80, 80, 80};
    SetUpListGrid(grid, headers, widths);
}

} // namespace

// The two added days let a week's interval vary: 12 to 18 days give 2 weeks and "中１週", 82 to 88
// give 12 and "中11週". Anything under 12 days is "連闘", and months start at 89 days.
std::string PastRunIntervalText(int days)
{
    const int weeks = (days + 2) / 7;
    if (weeks > 12) {
        // 89 days give 96 / 30 = 3 months with 6 left, "３ヶ月"; 100 days give 3 with 17 left,
        // "３ヶ月半". Above 12 months the half is dropped.
        const int months = (days + 7) / 30;
        const int rest = (days + 7) % 30;
        return text::DigitToFullWidth(months) + (rest >= 13 && months <= 12 ? sj("ヶ月半") : sj("ヶ月"));
    }
    if (weeks >= 2)
        return sj("中") + text::DigitToFullWidth(weeks - 1) + sj("週");
    return sj("連闘");
}

PastResultsOutcome BuildPastResults(const CardState &card, const records::RecordReaders &readers,
                                    records::RecordCache &cache, int currentYear, const PastResultsProgress &progress,
                                    Notifier &notifier)
{
    PastResultsOutcome out;
    SetUpKakoGrid(out.grid);
    if (!card.CardRace)
        return out;
    const JV_RA &race = *card.CardRace;
    // A card race of the current year uses exactly this many steps; for an older race the bar
    // stops before its maximum.
    const int maximum = currentYear - kFirstSearchedYear;
    std::vector<std::string> horseIds;
    int step = 0;
    for (int year = race.year - 1; year >= kFirstSearchedYear; --year) {
        if (progress)
            progress(++step, maximum, " " + std::to_string(year) + sj("年検索中..."));
        const auto index = cache.lines(
            records::IndexFilePath(readers.folders().dataFolder, "RA", records::IntToZeroPadded(true, 4, year)));
        if (!index || index->empty())
            continue;
        for (const std::string &key : RunningsOfYear(*index, race)) {
            const JV_RA past(readers.ReadRecordLine("RA", key), true);
            if (!past.Valid)
                continue;
            const JV_HR payouts(readers.ReadRecordLine("HR", key), true);
            if (!payouts.Valid)
                continue;
            const records::RaceHorseList runners = readers.ReadRaceHorses(key, false, false);
            // A runner list that is incomplete would give wrong places and favourites, so the
            // count must match the race record.
            if (runners.empty() || runners.size() != past.runnerCount)
                continue;
            // The count rises only after a block is written, so skipped races leave no gap: race 0
            // takes rows 1 to 5, race 1 rows 6 to 10.
            const int first = 1 + out.races * kKakoRowsPerRace;
            out.grid.rowCount = first + kKakoRowsPerRace;
            // The rows must exist before WriteBlock sets their cells; resizing keeps the blocks
            // already written.
            out.grid.cells.resize(static_cast<std::size_t>(out.grid.rowCount),
                                  std::vector<std::string>(static_cast<std::size_t>(kKakoColumns)));
            WriteBlock(out.grid, first, past, payouts, ListedRunners(runners), horseIds);
            ++out.races;
        }
    }
    FillPreviousRuns(out.grid, readers, horseIds);
    if (out.races == 0)
        base::Inform(notifier, sj("過去成績データは、ありません。"));
    return out;
}

KakoCellLook KakoCellStyle(const CardState &card, const CardGridModel &grid, int col, int row)
{
    KakoCellLook look;
    // Visible lengths by column, -1 where the whole text is shown. They cut off the keys in
    // columns 0, 1, 2 and 4.
    static const int limits[kKakoColumns] = {12, 7, 26, -1, 10, -1, -1, -1, -1, -1, -1, -1};
    look.textLength = col >= 0 && col < kKakoColumns ? limits[col] : -1;
    if (col == kKakoColumns - 1)
        look.right = look::kBlack;
    // Row 0 is the header, so a block's rows give 1, 2, 3, 4, 0. Remainder 0 closes the block with
    // a black line, and 3 draws a grey one between the first three and the beaten favourites.
    const int m = row % kKakoRowsPerRace;
    if (m == 0) {
        look.hasBottom = true;
    } else if (m == 3 && col >= 2 && col <= 8) {
        look.hasBottom = true;
        look.bottom = {0xC0, 0xC0, 0xC0};
    }
    look.hasTop = m == 1 && row != 1;

    const std::string &cell = grid.at(col, row);
    static const std::string turf = sj("芝"), dirt = sj("ダ"), jump = sj("障"), month = sj("月"), male = sj("牡"),
                             female = sj("牝");
    if (col == 1 || col == 7) {
        if (cell.find(turf) != std::string::npos)
            look.font = {0x00, 0x70, 0x00};
        else if (cell.find(dirt) != std::string::npos)
            look.font = {0x00, 0x00, 0xFF};
        else if (cell.find(jump) != std::string::npos)
            look.font = {0xFF, 0x00, 0x00};
    } else if (col == 2) {
        // The id takes bytes 26 to 35, so shorter cells have none. A horse that also runs in the
        // card's race is shown in blue.
        const std::string id = cell.size() >= 36 ? cell.substr(26, 10) : std::string();
        for (int i = 0; i < card.RunnerCount && !id.empty(); ++i)
            if (const JV_SE *s = card.CardRunners[static_cast<std::size_t>(i)]; s && s->horseId == id)
                look.font = {0x00, 0x00, 0xFF};
    } else if (col == 3) {
        look.font = cell.find(male) == 0 ? look::Rgb{0x00, 0x00, 0xFF}
                    : cell.find(female) == 0 ? look::Rgb{0xFF, 0x00, 0x00}
                                             : look::Rgb{0x00, 0x70, 0x00};
    } else if (col == 4) {
        // Matches the padded short name shown in the cell, not the jockey code behind it, so both
        // sides need the same padding to 6.
        const std::string jockey = cell.size() >= 10 ? cell.substr(4, 6) : std::string();
        for (int i = 0; i < card.RunnerCount && !jockey.empty(); ++i)
            if (const JV_SE *s = card.CardRunners[static_cast<std::size_t>(i)];
                s && text::SameText(PadText(false, 6, s->jockeyShortName), jockey))
                look.font = {0x00, 0x00, 0xFF};
    } else if (col == 8) {
        if (cell.find(month) != std::string::npos)
            look.font = {0xFF, 0x00, 0x00};
    }
    if (col >= 2 && col <= 8) {
        static const std::string places[4] = {sj("１着"), sj("２着"), sj("３着"), sj("４着")};
        static const std::string fifth = sj("５着");
        // The place is read from the horse cell whatever the column, so columns 2 to 8 of a row
        // share one background. Fourth and fifth share a colour, and lower places stay white.
        const std::string &horse = grid.at(2, row);
        if (horse.rfind(places[0], 0) == 0)
            look.background = {0xD8, 0xF8, 0xFF};
        else if (horse.rfind(places[1], 0) == 0)
            look.background = {0xFF, 0xFF, 0xD8};
        else if (horse.rfind(places[2], 0) == 0)
            look.background = {0xD8, 0xFF, 0xD8};
        else if (horse.rfind(places[3], 0) == 0 || horse.rfind(fifth, 0) == 0)
            look.background = {0xFF, 0xE8, 0xE8};
    }
    look.selectable = !cell.empty();
    return look;
}

} // namespace kv::racecard
