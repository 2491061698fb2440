/*
 * Adds up the past runs of listed horses and turns the graded ones into grid cells. Run lines are
 * parsed and sorted by race key, then walked from the newest to the oldest, each run going into
 * the shared statistics and, if graded, into the list for the grid as well. AggregateHorseList
 * reads on worker threads but adds on the calling thread, so the result needs no lock.
 * GradeRowCells puts keys behind the visible text of some cells and GradeCellLink reads them back,
 * so the byte positions in both must change together.
 */
#include "lists/horseaggregation.h"

#include <algorithm>
#include <memory>

#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_krs.h"
#include "records/keycompare.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using text::sj;

bool IsGraded(std::string_view grade)
{
    // The size test comes first so that an empty grade is refused before grade[0] is read.
    return grade.size() == 1 && std::string_view("ABCFGH").find(grade[0]) != std::string_view::npos;
}

double RaceDay(const records::JV_KRS &run)
{
    return records::DateKeyToDateTime(text::FieldView(run.raceKey, 1, 8)).dateTime;
}

char SexCodeOf(std::string_view sexAge)
{
    // The first two bytes are the age, so " 4牡" gives 牡. All three marks take two bytes in code
    // page 932, ｾﾝ being two half-width kana of one byte.
    const std::string_view sex = text::FieldView(sexAge, 3, 2);
    if (sex == sj("牡"))
        return '1';
    if (sex == sj("牝"))
        return '2';
    if (sex == sj("ｾﾝ"))
        return '3';
    return ' ';
}

GradedRun GradedRunOf(const records::JV_KRS &run, const ListedHorse &horse)
{
    GradedRun g;
    g.raceKey = run.raceKey;
    g.shortName = run.shortName3;
    g.gradeCode = run.gradeCode;
    g.horseId = horse.horseId;
    // The fixed 18 bytes matter to GradeRowCells: with the two-byte blank after the name, the
    // horse id starts at byte 21, where GradeCellLink looks for it.
    g.horseName = records::PadText(false, 18, horse.name);
    g.sexCode = SexCodeOf(horse.sexAge);
    g.jockeyCode = run.jockeyCode;
    g.jockeyName = run.jockeyShortName;
    g.weightCarried = run.weightCarried;
    g.timeText = run.timeText;
    g.distance = run.distance;
    g.trackCode = run.trackCode;
    g.runners = run.starterCount;
    g.going = run.going;
    g.horseNumber = run.horseNumber;
    g.bracket = run.bracket;
    g.abnormalCode = run.abnormalCode;
    g.finalPlace = run.finalPlace;
    g.popularity = run.popularity;
    return g;
}

// Leading zeros as blanks: " 4", " 9".
std::string Blanked(int value, int width)
{
    return records::SwapSpacesAndZeros(false, records::IntToZeroPadded(true, width, value));
}

} // namespace

ListedHorse ListedHorseOf(const HorseRow &row)
{
    return {row[0], row[1], std::string(text::FieldView(row[15], 1, 10))};
}

HorseAggregation::HorseAggregation()
{
    records::ResetResultStats(stats);
    // Set after the reset, so that nothing the reset writes can undo it.
    stats.listMode = true;
}

namespace {

// A horse's runs that parse, oldest first by race key (ASCII letters compare without case).
using SortedRuns = std::vector<std::unique_ptr<records::JV_KRS>>;

template <class Lines> SortedRuns SortRuns(const Lines &krsLines)
{
    SortedRuns runs;
    runs.reserve(krsLines.size());
    for (const auto &line : krsLines) {
        auto run = std::make_unique<records::JV_KRS>(line, true);
        if (run->Valid)
            runs.push_back(std::move(run));
    }
    std::stable_sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) {
        return records::CompareKeyText(a->raceKey, b->raceKey) < 0;
    });
    return runs;
}

// Needs the runs oldest first, as SortRuns leaves them: the run before in time is then the one at
// i - 1. Walking backwards puts a horse's graded runs into the grid newest first.
void AddRuns(const ListedHorse &horse, const SortedRuns &runs, HorseAggregation &into)
{
    for (std::size_t i = runs.size(); i-- > 0;) {
        const records::JV_KRS &run = *runs[i];
        // The oldest run has nothing before it and passes -1. For a later one, 14 days between the
        // two race days become 12.
        const int interval = i == 0 ? -1 : records::DaysBetween(RaceDay(run), RaceDay(*runs[i - 1])) - 2;
        records::AccumulateResultStats(run, into.stats, std::string_view(), -1, interval);
        if (IsGraded(run.gradeCode))
            into.graded.push_back(GradedRunOf(run, horse));
    }
}

} // namespace

void AggregateHorseRuns(const ListedHorse &horse, const std::vector<std::string> &krsLines, HorseAggregation &into)
{
    AddRuns(horse, SortRuns(krsLines), into);
}

HorseAggregation AggregateHorseList(const std::vector<ListedHorse> &horses, const records::RecordReaders &readers,
                                    const std::function<bool(int n, const ListedHorse &)> &progress,
                                    std::size_t threads)
{
    HorseAggregation result;
    // The horses' runs are read and parsed on several threads, a few horses an item, and added
    // on this one in the list's order with the progress call before each horse.
    constexpr std::size_t kHorsesAnItem = 8;
    // Rounded up so that a short last item is kept: 17 horses make (17 + 7) / 8 = 3 items, the
    // third holding one horse.
    const std::size_t items = (horses.size() + kHorsesAnItem - 1) / kHorsesAnItem;
    (void)RunInOrder(
        items,
        [&](std::size_t item) {
            // One entry per horse, even where the id is not 10 bytes long: such a horse gets an
            // empty list instead of being left out, because the adding step finds its horse by
            // position.
            std::vector<SortedRuns> runs;
            for (std::size_t n = item * kHorsesAnItem; n < std::min(horses.size(), (item + 1) * kHorsesAnItem); ++n)
                runs.push_back(horses[n].horseId.size() == 10 ? SortRuns(readers.ReadHorseHistory(horses[n].horseId))
                                                             : SortedRuns());
            return runs;
        },
        [&](std::size_t item, std::vector<SortedRuns> &&runs) {
            for (std::size_t k = 0; k < runs.size(); ++k) {
                const std::size_t n = item * kHorsesAnItem + k;
                // A stop comes before this horse is added, so the result holds the horses before
                // it, complete.
                if (progress && !progress(static_cast<int>(n) + 1, horses[n]))
                    return false;
                AddRuns(horses[n], runs[k], result);
            }
            return true;
        },
        threads);
    return result;
}

std::string AggregationCaption(int n, int count, const std::string &name)
{
    return " " + records::PadText(true, 5, std::to_string(n)) + "/" + records::PadText(true, 5, std::to_string(count))
           + " " + records::PadTextFullWidth(false, 10, name) + sj(" 集計中...");
}

// ---- The graded grid ------------------------------------------------------------------------

const GradeRow &GradeHeaders()
{
    // The position is the column number that GradeRowCells, GradeCutLength, GradeCellLookOf and
    // GradeCellLink use, so moving a heading means changing those as well.
    static const GradeRow headers = {sj("日付"), sj("開催"), sj("ﾚｰｽ名"), sj("距離"), sj("条件"), sj("頭"),
                                     sj("状"),   sj("枠"),   sj("番"),     sj("馬名"), sj("性齢"), sj("人"),
                                     sj("着"),   sj("騎手"), sj("斤量"),   sj("ﾀｲﾑ")};
    return headers;
}

const std::array<int, kGradeColumns> &GradeWidths()
{
    static const std::array<int, kGradeColumns> widths = {64, 78, 42, 64, 32, 18, 18, 18,
                                                          18, 120, 30, 18, 18, 56, 30, 40};
    return widths;
}

int GradeCutLength(int col)
{
    // The cut hides the key behind the text: the date fills 10 bytes, the horse's name 18 and the
    // jockey's name 8, and what follows is there for GradeCellLink.
    switch (col) {
    case 0: return 10;
    case 9: return 18;
    case 13: return 8;
    default: return -1;
    }
}

GradeRow GradeRowCells(const GradedRun &run)
{
    GradeRow row;
    const std::string_view key = run.raceKey;
    // Four digits, two pairs and two slashes make 10 bytes, so the race key starts at byte 11. A
    // key starting 20230409 shows as 2023/ 4/ 9; blanks in place of the zeros keep the width.
    row[0] = std::string(text::FieldView(key, 1, 4)) + "/" + records::SwapSpacesAndZeros(false, text::FieldView(key, 5, 2))
             + "/" + records::SwapSpacesAndZeros(false, text::FieldView(key, 7, 2)) + run.raceKey;
    row[1] = records::RacecourseName(text::FieldView(key, 9, 2)) + records::DigitToFullWidth(text::FieldInt(key, 11, 2))
             + records::DigitToFullWidth(text::FieldInt(key, 13, 2)) + " "
             + records::SwapSpacesAndZeros(false, text::FieldView(key, 15, 2)) + "R";
    row[2] = text::CutToWidth(run.shortName, 14);
    row[3] = records::SurfaceText(run.trackCode) + Blanked(run.distance, 4);
    if (run.trackCode < 23)
        row[3] += "(" + records::InnerOuterText(run.trackCode) + ")";
    // GradeCellLookOf looks for Ⅰ, Ⅱ or Ⅲ in this cell, so the numeral has to lie within the 4
    // bytes kept.
    row[4] = text::CutToWidth(records::RaceClassText(999, run.gradeCode, true, text::FieldView(key, 1, 8)), 4);
    row[5] = Blanked(run.runners, 2);
    row[6] = records::GoingText(run.going);
    // GradeCellLookOf compares this cell with full-width digits; a half-width one would lose its
    // bracket colours.
    row[7] = records::DigitToFullWidth(run.bracket);
    row[8] = Blanked(run.horseNumber, 2);
    row[9] = run.horseName + sj("　") + run.horseId;
    // The age in the year of the race, not today's: the race year less the year that opens the
    // horse id, so 2023 - 2019 gives 4. With another sex code the whole cell stays empty.
    if (run.sexCode >= '1' && run.sexCode <= '3')
        row[10] = records::PadText(true, 2, std::to_string(text::FieldInt(key, 1, 4) - text::FieldInt(run.horseId, 1, 4)))
                  + records::SexText(run.sexCode - '0');
    if (run.popularity != 0)
        row[11] = Blanked(run.popularity, 2);
    switch (run.abnormalCode) {
    case 1: row[12] = sj("消"); break;
    case 2:
    case 3: row[12] = sj("除"); break;
    case 4: row[12] = sj("止"); break;
    case 5: row[12] = sj("失"); break;
    default: row[12] = Blanked(run.finalPlace, 2); break;
    }
    row[13] = records::PadText(false, 8, run.jockeyName) + run.jockeyCode;
    row[14] = std::string(text::FieldView(run.weightCarried, 1, 2)) + "." + std::string(text::FieldView(run.weightCarried, 3, 1));
    // 1345 becomes 1.34.5. With 0000 or a text of another length the cell stays empty.
    if (run.timeText != "0000" && run.timeText.size() == 4)
        row[15] = run.timeText.substr(0, 1) + "." + run.timeText.substr(1, 2) + "." + run.timeText.substr(3, 1);
    return row;
}

GradeCellLook GradeCellLookOf(int col, const GradeRow &row)
{
    GradeCellLook look;
    const std::string &cell = row[static_cast<std::size_t>(col)];
    const std::string &grade = row[4];
    auto holds = [](std::string_view s, const char *word) { return text::ContainsText(s, sj(word)); };
    const look::Rgb green{0, 80, 0};
    const look::Rgb blue{0, 0, 255};
    const look::Rgb red{255, 0, 0};
    // Lets the name in column 9 take its colour from the sex in column 10. Whatever holds neither
    // 牡 nor 牝, an empty cell included, comes out green.
    auto sexColour = [&] { return holds(row[10], "牡") ? blue : holds(row[10], "牝") ? red : green; };
    switch (col) {
    case 2: look.text = holds(grade, "Ⅰ") ? blue : holds(grade, "Ⅱ") ? red : holds(grade, "Ⅲ") ? green : look::kBlack; break;
    case 3: look.text = holds(cell, "芝") ? green : holds(cell, "ダ") ? blue : holds(cell, "障") ? red : look::kBlack; break;
    case 4:
        look.bold = true;
        look.text = look::kWhite;
        look.background = holds(cell, "Ⅰ") ? blue : holds(cell, "Ⅱ") ? red : holds(cell, "Ⅲ") ? look::Rgb{0, 128, 0} : look::kWhite;
        // A white background means that no grade numeral was found; white text on it could not be
        // seen.
        if (look.background == look::kWhite)
            look.text = look::kBlack;
        look.mayHighlight = false;
        break;
    case 7: {
        look.bold = true;
        look.mayHighlight = false;
        struct Bracket {
            const char *digit;
            look::Rgb text;
            look::Rgb background;
        } static const brackets[] = {
            {"１", look::kBlack, look::kWhite},      {"２", look::kWhite, look::kBlack},
            {"３", look::kWhite, red},               {"４", look::kWhite, blue},
            {"５", look::kBlack, {255, 255, 0}},     {"６", look::kWhite, {0, 128, 0}},
            {"７", look::kWhite, {255, 128, 64}},    {"８", look::kWhite, {255, 102, 204}},
        };
        for (const Bracket &b : brackets)
            if (cell == sj(b.digit)) {
                look.text = b.text;
                look.background = b.background;
            }
        break;
    }
    case 8: look.bold = true; break;
    case 9:
    case 10: look.text = sexColour(); break;
    case 11:
    case 12: {
        look.mayHighlight = false;
        // Trimming lets a padded " 1" be read as 1. Numbers 1 to 3 pick entries 0 to 2 below, for
        // the popularity as for the finishing place.
        const int place = text::TextToIntDef(text::TrimmedAscii(cell));
        const look::Rgb placeColours[] = {{255, 248, 216}, {255, 255, 216}, {216, 255, 216}};
        if (place >= 1 && place <= 3)
            look.background = placeColours[place - 1];
        break;
    }
    default: break;
    }
    if (text::TrimmedAscii(cell).empty())
        look.mayHighlight = false;
    return look;
}

GradeLink GradeCellLink(const GradeRow &row, int col)
{
    GradeLink link;
    // The row must hold the full cells, not texts cut to GradeCutLength, because the keys lie past
    // the cut.
    link.horseId = std::string(text::FieldView(row[9], 21, 10));
    if (col >= 0 && col <= 5) {
        link.kind = "RA";
        link.key = std::string(text::FieldView(row[0], 11, 16));
    } else if (col == 13) {
        link.kind = "KS";
        link.key = std::string(text::FieldView(row[13], 9, 5));
    } else {
        link.kind = "UM";
        link.key = link.horseId;
    }
    return link;
}

} // namespace kv::lists
