/*
 * Maps a cell of the race card's grids to the record screen it opens, as a kind, a key and a
 * hand-over for that screen. Card grid links start from the row's runner and the card's records,
 * while the three result grids cut ids and keys from fixed positions in the cell text. RaceLink is
 * the shared way to open a race, marking the card's runners there. An empty kind means no link.
 * The rest serves the popup, the header row, odds booking and the favourites message.
 */
#include "racecard/cardlinks.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using records::Field;

// Without a race this gives an empty string. Assigned to a hand-over field it still counts as set,
// so it replaces an earlier link's value.
std::string RaceDate(const CardState &card)
{
    return card.CardRace ? Field(card.CardRace->raceKey, 1, 8) : std::string();
}

bool HasNonBlank(std::string_view text)
{
    return text.find_first_not_of(' ') != std::string_view::npos;
}

// The result window of a race with the card's runners marked.
CardLink RaceLink(const CardState &card, std::string key)
{
    CardLink link{"RA", std::move(key), {}};
    link.handOver.markHorses = true;
    link.handOver.markedHorseIds = MarkedRunners(card);
    return link;
}

// Past-run column of a cell, -1 for a cell that shows no past run.
int PastIndex(const CardState &card, int tab, int col)
{
    // On the big card column 7 gives index 2, which counts only if PastColumnCount is at least 3.
    int d = -1;
    if (tab == TabDenma && col >= 5)
        d = col - 5;
    else if (tab == TabDenmaMini && col >= 7)
        d = col - 7;
    return d >= 0 && d < card.PastColumnCount ? d : -1;
}

bool IsPastCell(int tab, int col)
{
    return (tab == TabDenma && col >= 5) || (tab == TabDenmaMini && col >= 7);
}

} // namespace

std::string MarkedRunners(const CardState &card)
{
    std::string out;
    // Null slots are skipped, so the text can hold fewer entries than RunnerCount.
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i) {
        if (const records::JV_SE *runner = card.CardRunners[static_cast<std::size_t>(i)])
            out += "*" + runner->horseId;
    }
    return out;
}

// With sizes 30, 100, 50, 60, one fixed column, first shown 2, cell 3 and press 95, the result is
// 95 - 30 - 50 = 15. An index outside the list counts as size 0.
int OffsetInCell(const std::vector<int> &sizes, int fixedCount, int firstShown, int cell, int press)
{
    auto sizeOf = [&sizes](int i) { return i >= 0 && i < static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(i)] : 0; };
    int offset = press;
    for (int i = 0; i < fixedCount; ++i)
        offset -= sizeOf(i);
    for (int i = firstShown; i < cell; ++i)
        offset -= sizeOf(i);
    return offset;
}

CardLink CardCellLink(const CardState &card, int tab, int col, int row, int x, int y)
{
    const int i = card.RunnerOfRow(row);
    // A negative index must leave here, before it is used on the runner arrays below.
    if (i < 0)
        return {};
    const records::JV_SE *runner = card.CardRunners[static_cast<std::size_t>(i)];
    // May be null although the runner is present, so each link that needs the horse record checks
    // it and otherwise stays empty.
    const records::JV_UM *horse = card.CardHorses[static_cast<std::size_t>(i)];
    if (!runner)
        return {};
    // The boxes are tested in order and what is left over opens the horse. At x = 100, y = 5 gives
    // the trainer, 20 the sire, 40 the horse and 60 the dam. The leading "1" or "2" in the key
    // tells sire from dam.
    if (tab == TabDenma && col == 1) {
        // The horse cell: trainer at the top right, the sire on the second line, the dam below.
        if (x >= 82 && y < 13)
            return {"CH", runner->trainerCode, {}};
        if (y >= 13 && y < 26 && x < 130)
            return horse ? CardLink{"HN", "1" + horse->ancestorNumber[0], {}} : CardLink{};
        if (y >= 52)
            return horse ? CardLink{"HN", "2" + horse->ancestorNumber[1], {}} : CardLink{};
        return {"UM", runner->horseId, {}};
    }
    // A press at x = 50 gives the jockey at y = 10, the owner at y = 30 and the breeder at y = 50.
    if (tab == TabDenma && col == 3) {
        // The jockey cell: jockey at the top left, breeder at the bottom left, else the owner.
        if (x < 125 && y < 21)
            return {"KS", runner->jockeyCode, {}};
        if (x < 129 && y >= 43)
            return horse ? CardLink{"BR", horse->breederCode, {}} : CardLink{};
        return {"BN", runner->ownerCode, {}};
    }
    if (tab != TabDenma && tab != TabSankou && tab != TabKako && col == 2)
        return {"UM", runner->horseId, {}};
    if (IsPastCell(tab, col)) {
        const int d = PastIndex(card, tab, col);
        if (d < 0)
            return {};
        const records::JV_KRS &run = card.GetPastRace(i, d);
        // Year 0 marks a slot without a run; RaceListRequest uses the same test.
        if (run.year == 0)
            return {};
        CardLink link = RaceLink(card, run.raceKey);
        // The result window is also told which horse to select, besides the marks set by RaceLink.
        link.handOver.selectHorseId = runner->horseId;
        link.handOver.selectHorsePending = true;
        return link;
    }
    if (tab == TabDenmaMini && col == 5)
        return {"KS", runner->jockeyCode, {}};
    if (tab == TabDenmaMini && col == 6) {
        CardLink link{"CH", runner->trainerCode, {}};
        link.handOver.referenceDate = RaceDate(card);
        return link;
    }
    return {};
}

CardLink KakoCellLink(const CardState &card, const CellText &cell, int col, int row)
{
    // Must come before the range test below, since column 4 lies within 2 to 6 and would otherwise
    // open the horse.
    if (col == 4)
        return {"KS", Field(cell(col, row), 11, 5), {}};
    if (col < 2 || col > 6) {
        // Columns 7 and 8 take their key from column 0 of the same row, the other race columns
        // from column 1. Blank padding counts as no key.
        const std::string key = col == 7 || col == 8 ? Field(cell(0, row), 13, 16) : Field(cell(1, row), 8, 16);
        if (!HasNonBlank(key))
            return {};
        CardLink link = RaceLink(card, key);
        // An empty string is still a set value, unlike an unset optional, so it clears a selection
        // left by an earlier link.
        link.handOver.selectHorseId = std::string();
        link.handOver.selectHorsePending = false;
        return link;
    }
    // Columns 2, 3, 5 and 6 all open the horse whose id sits in column 2, and clear the selected
    // race date.
    CardLink link{"UM", Field(cell(2, row), 27, 10), {}};
    link.handOver.selectRaceDate = std::string();
    return link;
}

CardLink SankouCellLink(const CardState &card, const CellText &cell, int col, int row)
{
    // In these three columns the id comes from the clicked cell itself; any other column opens the
    // race keyed in column 4.
    if (col >= 9 && col <= 11) {
        std::string id = Field(cell(col, row), 23, 10);
        if (id.empty())
            return {};
        CardLink link{"UM", std::move(id), {}};
        link.handOver.selectRaceDate = RaceDate(card);
        return link;
    }
    std::string key = Field(cell(4, row), 5, 16);
    if (key.empty())
        return {};
    return RaceLink(card, std::move(key));
}

CardLink KyoriCellLink(const CardState &card, const CellText &cell, int col, int row)
{
    // The id is read from column 1, not from the clicked column, and the race key from column 3.
    if (col == 6) {
        std::string id = Field(cell(1, row), 11, 10);
        if (id.empty())
            return {};
        CardLink link{"UM", std::move(id), {}};
        link.handOver.selectRaceDate = RaceDate(card);
        return link;
    }
    std::string key = Field(cell(3, row), 3, 16);
    if (key.empty())
        return {};
    return RaceLink(card, std::move(key));
}

CardLink AnalysisLink(const CardState &card, int row, bool jockey)
{
    const int i = card.RunnerOfRow(row);
    // The index is used only when it is not negative, so one null check covers both a foreign row
    // and an empty slot.
    const records::JV_SE *runner = i >= 0 ? card.CardRunners[static_cast<std::size_t>(i)] : nullptr;
    if (!runner)
        return {};
    CardLink link{jockey ? "KSData" : "CHData", jockey ? runner->jockeyCode : runner->trainerCode, {}};
    link.handOver.referenceDate = RaceDate(card);
    return link;
}

std::vector<std::string> RaceListRequest(const CardState &card, int tab, int col, int row, int pastRunCount)
{
    const int i = card.RunnerOfRow(row);
    if (i < 0)
        return {};
    std::vector<std::string> lines{text::sj("追加成績")};
    auto add = [&](int d) {
        const records::JV_KRS &run = card.GetPastRace(i, d);
        if (run.year != 0)
            lines.push_back(run.raceKey);
    };
    // A column past PastColumnCount also gives -1 and so falls back to the runner's first runs. A
    // shown cell without a run leaves just the heading.
    const int d = PastIndex(card, tab, col);
    if (d >= 0) {
        add(d);
    } else {
        // The cap keeps the index below kPastRuns whatever count is passed in.
        for (int k = 0; k < std::min(pastRunCount, kPastRuns); ++k)
            add(k);
    }
    return lines;
}

int HeaderRowHeight(bool raceInfoChecked, int tab, int builtHeight)
{
    // On the big card the built height is ignored, and 0 hides the row.
    if (tab != TabDenma)
        return builtHeight;
    return raceInfoChecked ? kRaceInfoRowHeight : 0;
}

// Only the leading bytes are judged: in column 3 " 12.5" is cut to " 12" and books, while "---"
// loses one sign and fails on the next dash. Blank text books nothing.
bool OddsCellBooks(int col, std::string_view cell)
{
    std::size_t width = 0;
    if (col == 3)
        width = 3;
    else if (col == 4)
        width = 2;
    else
        return false;
    std::string_view head = cell.substr(0, std::min(width, cell.size()));
    while (!head.empty() && head.front() == ' ')
        head.remove_prefix(1);
    if (!head.empty() && (head.front() == '-' || head.front() == '+'))
        head.remove_prefix(1);
    if (head.empty())
        return false;
    for (char c : head) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string FavouriteAddedMessage(std::string_view horseName)
{
    // Trailing padding is cut so that the message follows the name directly.
    return records::TrimRight(horseName) + text::sj("を、登録しました。");
}

} // namespace kv::racecard
