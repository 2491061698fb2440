/*
 * Keeps the three number rows of the ticket panel and expands their marks into tickets.
 * BoxTypeChange sets the box kind, from which follow each row's mode and whether old marks
 * survive; clicks then change the rows and take axis numbers out of the opponents. ExpandTickets
 * reads the resulting state without changing it and builds two texts side by side, the
 * confirmation and the ticket list. That list has fixed-width, comma-ended entries, and
 * SplitTickets and TicketNumbers rely on this layout to take it apart again.
 */
#include "racecard/ticketselection.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "base/messages.h"
#include "personal/betbook.h"
#include "platform/system/notifier.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::racecard {

namespace {

using text::sj;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Relies on the bet kinds from OddsBracket to OddsExacta being consecutive; the other kinds take
// three numbers.
bool TwoNumbers(int betKind) { return betKind >= OddsBracket && betKind <= OddsExacta; }

// Bytes [from, from + count) of a text, cut at its end.
std::string Bytes(std::string_view text, std::size_t from, std::size_t count)
{
    return from >= text.size() ? std::string() : std::string(text.substr(from, count));
}

// A cell out of range reads as off, so callers may pass -1 or the empty States of a single-choice
// row.
bool CharOn(const std::string &flags, int cell)
{
    return cell >= 0 && At(cell) < flags.size() && flags[At(cell)] == '1';
}

// A mark counts only on a row that keeps marks, and only while its number can be used.
bool Marked(const look::GridButtonState &row, int n)
{
    return row.Latched && CharOn(row.States, n - 1) && CharOn(row.Enabled, n - 1);
}

// Hot is a cell counted from 0, the result a number counted from 1: cell 4 gives 5, and no choice
// gives 0.
int Chosen(const look::GridButtonState &row) { return row.Hot >= 0 ? row.Hot + 1 : 0; }

bool AnyOn(const std::string &flags) { return flags.find('1') != std::string::npos; }

// The first two marked numbers of a row, ascending (0 where missing).
std::array<int, 2> FirstTwoMarked(const look::GridButtonState &row)
{
    std::array<int, 2> found{0, 0};
    std::size_t k = 0;
    for (int n = 1; n <= row.Count && k < 2; ++n)
        if (Marked(row, n))
            found[k++] = n;
    return found;
}

void SetChar(std::string &flags, int cell, char c)
{
    if (cell >= 0 && At(cell) < flags.size())
        flags[At(cell)] = c;
}

// The row's numbers made usable again from the runners.
void RecomputeUsable(const TicketPanel &panel, const CardState &card, look::GridButtonState &row)
{
    // Rebuilds Enabled alone. Marks in States stay, and Marked ignores those whose number is no
    // longer usable.
    const int betKind = card.Controls.boxBetKind;
    for (int n = 1; n <= row.Count && At(n - 1) < row.Enabled.size(); ++n)
        row.Enabled[At(n - 1)] = NumberUsable(card, betKind, n) && panel.BoxKind != 0 ? '1' : '0';
}

// Clears the mark along with the usability; otherwise the mark would come back once
// RecomputeUsable enables the number again. A number of 0, meaning no axis, is ignored.
void MakeUnusable(look::GridButtonState &row, int n)
{
    if (n <= 0)
        return;
    SetChar(row.Enabled, n - 1, '0');
    SetChar(row.States, n - 1, '0');
}

struct Texts {
    std::string comma = sj("、");
    std::string box = sj("ボックス\n");
    std::string formation = sj("フォーメーション\n");
    std::string axis = sj("軸");
    std::string axisColon = sj("\n軸：");
    std::string axisOnly = sj("軸：");
    std::string colon = sj("：");
    std::string opponents = sj("相手：");
    std::string all = sj("総");
    std::string flow = sj("流し");
    std::string multi = sj("(マルチ)");
    std::string oneAxis = sj("軸１頭");
    std::string twoAxes = sj("軸２頭");
    std::string first = sj("１着");
    std::string second = sj("２着");
    std::string place = sj("着：");
    std::string head = sj("頭目：");
    std::string intro = sj("以下を馬券帳に記録します。\n\n");
    std::string points = sj("点　各");
    std::string yenTotal = sj("円　計");
    std::string yen = sj("円");
    std::string tooMany = sj("３頭以上選択できません。");
};

// The texts are converted once, on the first call, and shared from then on.
const Texts &T()
{
    static const Texts texts;
    return texts;
}

// The expansion's two texts as they grow.
class Builder {
public:
    Builder(int numbers, std::string intro) : m_numbers(numbers), m_text(std::move(intro)) {}

    void text(std::string_view s) { m_text += s; }
    void number(int n) { m_text += std::to_string(n); }
    // A listed number: "、" before it once a ticket stands.
    void list(int n)
    {
        if (m_count > 0)
            m_text += T().comma;
        number(n);
    }
    // Each entry has a fixed length, 6 bytes for two numbers and 9 for three, comma included: 3
    // and 12 give " 3-12,". finish() cuts the text by that length, so numbers must stay below 100.
    void ticket(int a, int b, int c = 0)
    {
        char buf[40];
        if (m_numbers == 2)
            std::snprintf(buf, sizeof buf, "%2d-%2d,", a, b);
        else
            std::snprintf(buf, sizeof buf, "%2d-%2d-%2d,", a, b, c);
        m_tickets += buf;
        ++m_count;
    }
    // For bets where the order does not count. Sorting gives equal sets equal text, which lets
    // finish() recognise repeats: 7, 2, 11 becomes " 2- 7-11,".
    void sortedTicket(int a, int b, int c)
    {
        std::array<int, 3> t{a, b, c};
        std::sort(t.begin(), t.end());
        ticket(t[0], t[1], t[2]);
    }
    void pair(int a, int b) { a < b ? ticket(a, b) : ticket(b, a); }

    [[nodiscard]] TicketExpansion finish() const
    {
        TicketExpansion e;
        e.text = m_text;
        // Formations and マルチ give the same ticket more than once: keep the first.
        const std::size_t width = m_numbers == 2 ? 6 : 9;
        std::unordered_set<std::string> seen;
        for (std::size_t at = 0; at + width <= m_tickets.size(); at += width) {
            std::string t = m_tickets.substr(at, width);
            if (seen.insert(t).second) {
                e.tickets += t;
                // Counts distinct tickets, so the amount in the confirmation matches the list that
                // is booked. m_count includes the repeats.
                ++e.count;
            }
        }
        return e;
    }

private:
    int m_numbers;
    std::string m_text;
    std::string m_tickets;
    // Tickets appended so far, repeats included; list() tests it to decide on the comma.
    int m_count = 0;
};

void ListRow(Builder &b, const look::GridButtonState &row, int rowNumber, std::string_view suffix)
{
    b.text(text::DigitToFullWidth(rowNumber));
    b.text(suffix);
    // Keeps its own flag instead of using Builder::list, because the rows are written before the
    // first ticket exists and list() would leave out the commas.
    bool first = true;
    for (int n = 1; n <= row.Count; ++n)
        if (Marked(row, n)) {
            if (!first)
                b.text(T().comma);
            b.number(n);
            first = false;
        }
    b.text("\n");
}

// Every usable number of the several-number opponent rows is marked (総流し).
bool AllOpponents(const TicketPanel &panel, const CardState &card)
{
    // Row 0 holds the axis. Rows with another mode are skipped, such as the second axis of kind 8
    // or a row that is not in use. If no number is usable, the answer is true.
    for (int r = 1; r < kSelectionRows; ++r) {
        if (panel.RowMode[At(r)] != 0)
            continue;
        const look::GridButtonState &row = SelectionRow(card, r);
        for (int n = 1; n <= row.Count; ++n)
            if (CharOn(row.Enabled, n - 1) && !CharOn(row.States, n - 1))
                return false;
    }
    return true;
}

} // namespace

// The three rows lie one after another in Bars from BarJiku on. The row is not checked here, so
// callers keep it within 0 to kSelectionRows - 1.
look::GridButtonState &SelectionRow(CardState &card, int row) { return card.Bars[At(BarJiku + row)]; }
const look::GridButtonState &SelectionRow(const CardState &card, int row) { return card.Bars[At(BarJiku + row)]; }

// A number is usable while at least one runner that has a record and is not scratched carries it.
// For bracket bets n is a bracket, which therefore stays usable until its last runner is
// scratched.
bool NumberUsable(const CardState &card, int betKind, int n)
{
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i) {
        const records::JV_SE *r = card.CardRunners[At(i)];
        if (!r || card.Scratched[At(i)])
            continue;
        if ((betKind == OddsBracket ? r->bracket : r->horseNumber) == n)
            return true;
    }
    return false;
}

// Counts the bracket's runners that are not scratched. Callers compare the result with 1 or 2,
// since a bracket can be paired with itself only if two runners are left in it.
int BracketRunners(const CardState &card, int n)
{
    int count = 0;
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i)
        if (const records::JV_SE *r = card.CardRunners[At(i)]; r && !card.Scratched[At(i)] && r->bracket == n)
            ++count;
    return count;
}

std::string SelectionCellText(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d", n);
    return buf;
}

// Empties all three rows and sizes them for the current bet: brackets for OddsBracket, otherwise
// one cell per runner. It reads RowMode, BoxKind and boxBetKind, so these must be set before the
// call.
void ResetSelectionBars(const TicketPanel &panel, CardState &card)
{
    const int betKind = card.Controls.boxBetKind;
    for (int r = 0; r < kSelectionRows; ++r) {
        look::GridButtonState &row = SelectionRow(card, r);
        row.Hot = -1;
        row.Count = betKind == OddsBracket ? kBracketCount : card.RunnerCount;
        row.Pressed = -2;
        row.Down = 0;
        row.Enabled.clear();
        row.States.clear();
        const int mode = panel.RowMode[At(r)];
        row.Latched = mode == 0 || mode == 2;
        for (int n = 1; n <= row.Count; ++n) {
            // In box mode only the first row takes numbers.
            row.Enabled += NumberUsable(card, betKind, n) && (r == 0 || panel.BoxKind != 0) ? '1' : '0';
            // A single-choice row keeps an empty States and stores its choice in Hot;
            // ClickRowLabel refuses a row whose States is empty.
            if (row.Latched)
                row.States += '0';
        }
        row.Width = kSelectionCellWidth;
    }
}

// Switches the panel to another box kind and bet kind. The previous kinds are saved first, because
// they decide at the end whether the marks are kept, carried over or cleared. Modes come before
// the rows, since ResetSelectionBars builds the rows from them.
void BoxTypeChange(TicketPanel &panel, CardState &card, int betKind, int item, std::string_view itemText,
                   int &lastBoxKind)
{
    const int previousKind = panel.BoxKind;
    const int previousBet = card.Controls.boxBetKind;
    // The first two bytes of the item text hold the kind, so "10" at the start selects kind 10.
    // The default is 0, the box, and a negative value is raised to 0.
    panel.BoxKind = std::max(0, text::TextToIntDef(itemText.substr(0, std::min<std::size_t>(2, itemText.size())), 0));
    panel.BoxItem = item;
    panel.BoxItemText = std::string(itemText);
    lastBoxKind = panel.BoxKind;
    card.Controls.boxBetKind = betKind;

    const int kind = panel.BoxKind;
    auto &labels = panel.Labels;
    // Mode per row: -1 not in use, 0 any number of marks, 1 a single choice kept in Hot, 2 at most
    // two marks.
    auto &mode = panel.RowMode;
    mode = {-1, -1, -1};
    const bool exacta = betKind == OddsExacta;
    switch (kind) {
    case 0:
        mode = {0, -1, -1};
        labels[0] = sj("ﾎﾞｯｸｽ");
        labels[1].clear();
        break;
    case 1:
    case 4: mode = {1, 0, -1}; labels[0] = sj("軸"); labels[1] = sj("相手"); break;
    case 2: mode = {1, 0, -1}; labels[0] = sj("１着"); labels[1] = sj("２着"); break;
    case 3: mode = {1, 0, -1}; labels[0] = sj("２着"); labels[1] = sj("１着"); break;
    case 5: mode = {2, 0, -1}; labels[0] = sj("軸"); labels[1] = sj("相手"); break;
    case 6:
        mode = {0, 0, -1};
        labels[0] = sj(exacta ? "１着" : "１頭目");
        labels[1] = sj(exacta ? "２着" : "２頭目");
        break;
    case 7:
        mode = {1, 0, -1};
        // The four bytes after the kind number, which is two full-width characters in CP932,
        // complete the label.
        labels[0] = T().axis + Bytes(itemText, 2, 4);
        labels[1] = sj("相手");
        break;
    case 8:
        mode = {1, 1, 0};
        // The item says which places the two axes take; the labels must agree with the ticket
        // orders ExpandTickets builds for items 4, 5 and 6.
        if (item == 5)
            labels = {sj("軸１着"), sj("軸３着"), sj("２着")};
        else if (item == 6)
            labels = {sj("軸２着"), sj("軸３着"), sj("１着")};
        else
            labels = {sj("軸１着"), sj("軸２着"), sj("３着")};
        break;
    case 9: mode = {0, 0, 0}; labels = {sj("１頭目"), sj("２頭目"), sj("３頭目")}; break;
    case 10: mode = {0, 0, 0}; labels = {sj("１着"), sj("２着"), sj("３着")}; break;
    default: break;
    }
    // One row needs 46, and each further row adds 22: two rows give 68, and the three rows of
    // kinds 8 to 10 give 90.
    panel.PanelHeight = kind == 0 ? 46 : kind >= 8 ? 90 : 68;
    for (int r = 0; r < kSelectionRows; ++r)
        panel.LabelHand[At(r)] = mode[At(r)] == 0;
    // Kinds with an axis and opponents; the box and the formations 6, 9 and 10 are left out.
    // ExpandTickets repeats this test, so change both together.
    const bool flowKind = (kind >= 1 && kind <= 5) || kind == 7 || kind == 8;
    look::GridButtonState &boxBar = card.Bars[BarBox];
    // Makes sure that cell 2 exists before it is written; added cells start enabled.
    if (boxBar.Enabled.size() < 4)
        boxBar.Enabled.resize(4, '1');
    boxBar.Enabled[2] = flowKind ? '1' : '0';

    // These kinds share one layout, a single-choice axis row above a row of opponents, so marks
    // made under one are valid under another.
    auto flowGroup = [](int k) { return k == 1 || k == 2 || k == 3 || k == 4 || k == 7; };
    // Bracket bets have kind 0. A bracket number means something else than a horse number, so a
    // change from or to brackets clears the marks; going from brackets to brackets does so too.
    const bool betsAllow = betKind > 0 && previousBet > 0;
    if (betsAllow && (kind == previousKind || (flowGroup(kind) && flowGroup(previousKind)) ||
                      (kind > 8 && previousKind > 8))) {
        // The marks stay as they are.
    } else if (betsAllow && ((kind == 5 && previousKind == 8) || (kind == 8 && previousKind == 5))) {
        // Copies, not references: the reset that follows empties the rows, and the marks are
        // carried over from here.
        const std::array<look::GridButtonState, kSelectionRows> old{SelectionRow(card, 0), SelectionRow(card, 1),
                                                             SelectionRow(card, 2)};
        ResetSelectionBars(panel, card);
        look::GridButtonState &row1 = SelectionRow(card, 0);
        look::GridButtonState &row2 = SelectionRow(card, 1);
        look::GridButtonState &row3 = SelectionRow(card, 2);
        if (kind == 5) {
            // Both axes of 軸２頭 go to the first row; the third-place marks become the opponents.
            for (int a : {Chosen(old[0]), Chosen(old[1])}) {
                if (a <= 0)
                    continue;
                SetChar(row1.States, a - 1, '1');
                // An axis leaves the opponents before the old marks are copied, and the copy below
                // skips numbers that are not usable.
                MakeUnusable(row2, a);
            }
            for (int n = 1; n <= row2.Count; ++n)
                if (CharOn(old[2].States, n - 1) && CharOn(row2.Enabled, n - 1))
                    SetChar(row2.States, n - 1, '1');
        } else {
            // The marks come back in ascending order, so 4 and 9 make 4 the first axis and 9 the
            // second, whichever was clicked first.
            const std::array<int, 2> axes = FirstTwoMarked(old[0]);
            if (axes[0] > 0) {
                row1.Hot = axes[0] - 1;
                row1.Down = 1;
                // Only the first axis leaves the second row, as in ClickSelectionRow; that row
                // must keep the second axis selectable.
                MakeUnusable(row2, axes[0]);
            }
            if (axes[1] > 0) {
                row2.Hot = axes[1] - 1;
                row2.Down = 1;
            }
            // Both axes leave the opponents before the marks are copied. A missing axis is 0 and
            // changes nothing.
            MakeUnusable(row3, axes[0]);
            MakeUnusable(row3, axes[1]);
            for (int n = 1; n <= row3.Count; ++n)
                if (CharOn(old[1].States, n - 1) && CharOn(row3.Enabled, n - 1))
                    SetChar(row3.States, n - 1, '1');
        }
        // Rows with marks derive Down from them; the single-choice rows had it set above together
        // with Hot.
        for (look::GridButtonState *row : {&row1, &row2, &row3})
            if (row->Latched)
                row->Down = AnyOn(row->States) ? 1 : 0;
    } else {
        ResetSelectionBars(panel, card);
    }
    // The kinds whose tickets depend on finishing order. ExpandTickets combines this flag with the
    // checkbox, so a tick left over from another kind has no effect.
    panel.MultiEnabled = kind == 2 || kind == 3 || kind == 7 || kind == 8;
}

// Toggles a whole row: if anything is marked, all marks go, otherwise every usable number is
// marked. Returns true if the click was taken. Single-choice rows are refused, as is the first row
// of kind 5, which may hold two marks at most.
bool ClickRowLabel(const TicketPanel &panel, CardState &card, int row)
{
    if (row < 0 || row >= kSelectionRows)
        return false;
    look::GridButtonState &bar = SelectionRow(card, row);
    if (bar.States.empty() || (panel.BoxKind == 5 && row == 0))
        return false;
    if (AnyOn(bar.States)) {
        bar.States.assign(bar.States.size(), '0');
        bar.Down = 0;
    } else {
        // Enabled and States are both strings of '0' and '1' with one character per number, so a
        // copy marks exactly the usable ones.
        bar.States = bar.Enabled;
        bar.Down = 1;
    }
    return true;
}

// Applies the click to its row first, then works out again which numbers the rows below may offer.
// The second part reads the axes from the rows, so the order matters.
void ClickSelectionRow(const TicketPanel &panel, CardState &card, int row, int cell, Notifier &notifier)
{
    if (row < 0 || row >= kSelectionRows)
        return;
    look::GridButtonState &bar = SelectionRow(card, row);
    // Counted before the click is applied, for the two-mark limit below.
    int marked = 0;
    for (int n = 1; n <= bar.Count; ++n)
        if (Marked(bar, n))
            ++marked;
    bar.Pressed = -2;
    const bool usable = cell >= 0 && cell < bar.Count && CharOn(bar.Enabled, cell);
    if (!bar.Latched) {
        // Clicking the chosen number again keeps it; a single choice can be moved but not cleared
        // by a click.
        if (usable && bar.Hot != cell)
            bar.Hot = cell;
        if (usable)
            bar.Down = 1;
    } else if (usable) {
        // Removing a mark is handled before the limit, so with two marks set either can still be
        // taken back.
        if (CharOn(bar.States, cell)) {
            SetChar(bar.States, cell, '0');
        } else if (panel.RowMode[At(row)] == 2 && marked >= 2) {
            base::Inform(notifier, T().tooMany);
            // Nothing has changed at this point, so the axis rules need not run again.
            return;
        } else {
            SetChar(bar.States, cell, '1');
        }
        if (AnyOn(bar.States)) {
            bar.Down = 1;
        } else {
            bar.Hot = -1;
            bar.Down = 0;
        }
    }

    const int firstMode = panel.RowMode[0];
    // Boxes and formations have no axis, and a click in the third row cannot change one. The
    // second row passes because it holds the second axis in kind 8.
    if (row > 1 || (firstMode != 1 && firstMode != 2))
        return;
    // The axes may not stand among the opponents.
    const int betKind = card.Controls.boxBetKind;
    const look::GridButtonState &row1 = SelectionRow(card, 0);
    std::vector<int> axes;
    if (betKind == OddsBracket) {
        // A bracket leaves the opponents only if a single runner is left in it. With two or more
        // it stays, since it may be paired with itself.
        if (const int a = Chosen(row1); a > 0 && BracketRunners(card, a) == 1)
            axes.push_back(a);
    } else if (betKind == OddsTrio || betKind == OddsTrifecta) {
        if (row1.Latched) {
            for (int a : FirstTwoMarked(row1))
                if (a > 0)
                    axes.push_back(a);
        } else if (const int a = Chosen(row1); a > 0) {
            axes.push_back(a);
        }
    } else if (const int a = Chosen(row1); a > 0) {
        axes.push_back(a);
    }
    const bool twoAxes = panel.BoxKind == 8;
    if (twoAxes)
        if (const int b = Chosen(SelectionRow(card, 1)); b > 0)
            axes.push_back(b);
    if (row == 0) {
        look::GridButtonState &row2 = SelectionRow(card, 1);
        // Rebuilt from the runners first, which gives back the previous axis, then the present
        // axis is taken out. Moving the axis from 3 to 5 makes 3 selectable again.
        RecomputeUsable(panel, card, row2);
        if (twoAxes) {
            // Only the first axis leaves the second row; a second axis equal to it is dropped.
            const int a = Chosen(row1);
            MakeUnusable(row2, a);
            // MakeUnusable changes Enabled and States but not Hot, so the single choice has to be
            // dropped here.
            if (a > 0 && Chosen(row2) == a) {
                row2.Hot = -1;
                row2.Down = 0;
            }
        } else {
            for (int a : axes)
                MakeUnusable(row2, a);
        }
    }
    // Runs after a click in either axis row, since both axes are barred from the third.
    if (twoAxes) {
        look::GridButtonState &row3 = SelectionRow(card, 2);
        RecomputeUsable(panel, card, row3);
        // Read again from the rows, because the second axis may just have been dropped.
        std::vector<int> now{Chosen(row1), Chosen(SelectionRow(card, 1))};
        for (int a : now)
            MakeUnusable(row3, a);
    }
}

// Marks every usable opponent. They stand in the third row for kind 8, where the first two hold
// axes, and in the second row otherwise. Axes are left out because they are not usable there.
void SelectAllOpponents(const TicketPanel &panel, CardState &card)
{
    look::GridButtonState &row = SelectionRow(card, panel.BoxKind == 8 ? 2 : 1);
    row.States = row.Enabled;
    row.Down = 1;
}

// Builds the confirmation text and the tickets in one pass, with a branch per group of kinds: 0
// box, 1 to 3 axis with pairs, 4 and 5 axis with unordered triples, 6 formation of pairs, 7 and 8
// axis with ordered triples, 9 and 10 formation of triples. Missing marks or axes give a result
// without tickets, not an error.
TicketExpansion ExpandTickets(const TicketPanel &panel, const CardState &card, bool multiChecked)
{
    const Texts &t = T();
    const int betKind = card.Controls.boxBetKind;
    const int kind = panel.BoxKind;
    const int item = panel.BoxItem;
    const bool multi = panel.MultiEnabled && multiChecked;
    const bool exacta = betKind == OddsExacta;
    const std::string_view itemText = panel.BoxItemText;
    Builder b(TwoNumbers(betKind) ? 2 : 3, t.intro + personal::BetKindName(betKind + 2) + " ");
    const look::GridButtonState &row1 = SelectionRow(card, 0);
    const look::GridButtonState &row2 = SelectionRow(card, 1);
    const look::GridButtonState &row3 = SelectionRow(card, 2);
    const int n1 = row1.Count;
    const bool flowKind = (kind >= 1 && kind <= 5) || kind == 7 || kind == 8;
    // When every opponent is marked, the text says so in place of listing the numbers; the tickets
    // are the same either way.
    const bool all = flowKind && AllOpponents(panel, card);
    // A bracket of two runners or more may be paired with itself.
    auto sameAllowed = [&](int a) { return betKind == OddsBracket && BracketRunners(card, a) >= 2; };

    if (kind == 0 && TwoNumbers(betKind)) {
        b.text(t.box);
        for (int k = 1; k <= n1; ++k) {
            if (!Marked(row1, k))
                continue;
            b.list(k);
            // Starting above k gives each pair once. Marks 2, 5 and 7 make three tickets, or six
            // for the exacta, which adds the reverse of each.
            for (int l = k + 1; l <= n1; ++l)
                if (Marked(row1, l)) {
                    b.ticket(k, l);
                    if (exacta)
                        b.ticket(l, k);
                }
        }
        b.text("\n");
    } else if (kind == 0) {
        b.text(t.box);
        for (int i = 1; i <= n1; ++i) {
            if (!Marked(row1, i))
                continue;
            b.list(i);
            // The trio takes i < k < l, so each set appears once; otherwise every order is wanted.
            // Four marks give 4 tickets for the trio and 24 for the trifecta.
            if (betKind == OddsTrio) {
                for (int k = i + 1; k <= n1 - 1; ++k)
                    for (int l = k + 1; l <= n1; ++l)
                        if (Marked(row1, k) && Marked(row1, l))
                            b.ticket(i, k, l);
            } else {
                for (int k = 1; k <= n1; ++k)
                    for (int l = 1; l <= n1; ++l)
                        if (k != i && l != i && l != k && Marked(row1, k) && Marked(row1, l))
                            b.ticket(i, k, l);
            }
        }
        b.text("\n");
    } else if (kind >= 1 && kind <= 3) {
        const int a = Chosen(row1);
        if (a > 0) {
            b.text(multi ? t.oneAxis : kind == 2 ? t.first : kind == 3 ? t.second : std::string());
            if (all)
                b.text(t.all);
            b.text(t.flow);
            if (multi)
                b.text(t.multi);
            b.text(t.axisColon);
            b.number(a);
            b.text("\n");
            if (!all)
                b.text(t.opponents);
            for (int k = 1; k <= row2.Count; ++k) {
                if (!Marked(row2, k) || (k == a && !sameAllowed(a)))
                    continue;
                if (!all)
                    b.list(k);
                // Without an order the smaller number goes first, to match the combinations of the
                // odds records: axis 5 with 7 gives 5-7 here, and with 3 gives 3-5 below. An equal
                // bracket pair is issued here alone.
                if (kind == 2 || multi || (!exacta && k >= a))
                    b.ticket(a, k);
                if (kind == 3 || multi || (!exacta && k < a))
                    b.ticket(k, a);
            }
            if (!all)
                b.text("\n");
        }
    } else if (kind == 4 || kind == 5) {
        // In kind 4 the second axis stays 0, which no opponent number equals, so the shared check
        // in the loop works for both kinds.
        int a = 0;
        int second = 0;
        if (kind == 4) {
            a = Chosen(row1);
        } else {
            const std::array<int, 2> axes = FirstTwoMarked(row1);
            a = axes[0];
            second = axes[1];
        }
        b.text(Bytes(itemText, 2, 6));
        if (all)
            b.text(t.all);
        b.text(t.flow);
        b.text("\n");
        b.text(t.axisOnly);
        if (a > 0)
            b.number(a);
        if (kind == 5 && second > 0) {
            b.text(t.comma);
            b.number(second);
        }
        b.text("\n");
        if (!all)
            b.text(t.opponents);
        if (a > 0 && (kind == 4 || second > 0)) {
            const int n2 = row2.Count;
            for (int l = 1; l <= n2; ++l) {
                if (!Marked(row2, l) || l == a || l == second)
                    continue;
                if (!all)
                    b.list(l);
                // Two axes need one opponent per ticket. With one axis, each pair of opponents
                // makes a ticket: three opponents give three tickets.
                if (kind == 5) {
                    b.sortedTicket(a, second, l);
                    continue;
                }
                for (int m = l + 1; m <= n2; ++m)
                    if (Marked(row2, m) && m != a)
                        b.sortedTicket(a, l, m);
            }
        }
        if (!all)
            b.text("\n");
    } else if (kind == 7 || kind == 8) {
        const int a = Chosen(row1);
        const int second = kind == 8 ? Chosen(row2) : 0;
        const look::GridButtonState &opponents = kind == 7 ? row2 : row3;
        if (kind == 8)
            b.text(multi ? t.twoAxes : Bytes(itemText, 2, 8));
        else
            b.text(multi ? t.oneAxis : Bytes(itemText, 2, 4));
        if (all)
            b.text(t.all);
        b.text(t.flow);
        if (multi)
            b.text(t.multi);
        b.text("\n");
        // Skips the two bytes of the label's first character and takes the place behind it. With
        // マルチ the place has no meaning, so the plain word is used.
        b.text(multi ? t.axis : Bytes(panel.Labels[0], 2, 4));
        b.text(t.colon);
        if (a > 0)
            b.number(a);
        if (kind == 8) {
            if (multi) {
                b.text(t.comma);
            } else {
                b.text("\n");
                b.text(Bytes(panel.Labels[1], 2, 4));
                b.text(t.colon);
            }
            if (second > 0)
                b.number(second);
            b.text("\n");
        } else {
            b.text("\n");
        }
        if (!all && a > 0 && (kind == 7 || second > 0)) {
            b.text(multi ? t.opponents : panel.Labels[kind == 7 ? 1 : 2] + t.colon);
            bool first = true;
            for (int n = 1; n <= opponents.Count; ++n)
                if (Marked(opponents, n)) {
                    if (!first)
                        b.text(t.comma);
                    b.number(n);
                    first = false;
                }
            b.text("\n");
        }
        if (a > 0 && kind == 7) {
            // Both loops run over the whole row, so each pair of opponents comes in both orders.
            // Axis 5 with 3 and 8 under item 1 gives 5-3-8 and 5-8-3; マルチ puts the axis in all
            // three places and gives six.
            for (int l = 1; l <= row2.Count; ++l)
                for (int m = 1; m <= row2.Count; ++m) {
                    if (!Marked(row2, l) || !Marked(row2, m) || l == a || m == a || m == l)
                        continue;
                    if (item == 1 || multi)
                        b.ticket(a, l, m);
                    if (item == 2 || multi)
                        b.ticket(l, a, m);
                    if (item == 3 || multi)
                        b.ticket(l, m, a);
                }
        } else if (a > 0 && second > 0) {
            for (int m = 1; m <= row3.Count; ++m) {
                if (!Marked(row3, m) || m == a || m == second)
                    continue;
                // Items 4, 5 and 6 leave third, second and first place to the opponent. With マルチ
                // all six orders are issued, so axes 2 and 5 with three opponents make 18 tickets.
                if (item == 4 || multi)
                    b.ticket(a, second, m);
                if (item == 5 || multi)
                    b.ticket(a, m, second);
                if (item == 6 || multi)
                    b.ticket(m, a, second);
                if (multi) {
                    b.ticket(second, a, m);
                    b.ticket(second, m, a);
                    b.ticket(m, second, a);
                }
            }
        }
    } else if (kind == 6) {
        b.text(t.formation);
        ListRow(b, row1, 1, exacta ? t.place : t.head);
        ListRow(b, row2, 2, exacta ? t.place : t.head);
        // Rows may share numbers. With 3 and 5 marked in both, the exacta gives 3-5 and 5-3, while
        // other bets sort both into 3-5 and finish() keeps one.
        for (int k = 1; k <= row1.Count; ++k)
            for (int l = 1; l <= row2.Count; ++l) {
                if (!Marked(row1, k) || !Marked(row2, l) || (l == k && !sameAllowed(k)))
                    continue;
                if (exacta)
                    b.ticket(k, l);
                else
                    b.pair(k, l);
            }
    } else if (kind == 9 || kind == 10) {
        // The bet kind decides about order, not the box kind. With 1, 2 and 3 marked in all rows,
        // the trifecta gives six tickets; sorted, they fall together into one.
        const bool ordered = betKind == OddsTrifecta;
        b.text(t.formation);
        ListRow(b, row1, 1, ordered ? t.place : t.head);
        ListRow(b, row2, 2, ordered ? t.place : t.head);
        ListRow(b, row3, 3, ordered ? t.place : t.head);
        for (int k = 1; k <= row1.Count; ++k)
            for (int l = 1; l <= row2.Count; ++l)
                for (int m = 1; m <= row3.Count; ++m) {
                    if (!Marked(row1, k) || !Marked(row2, l) || !Marked(row3, m) || l == k || m == k || m == l)
                        continue;
                    if (ordered)
                        b.ticket(k, l, m);
                    else
                        b.sortedTicket(k, l, m);
                }
    }
    return b.finish();
}

// Each ticket ends at its comma, so text after the last comma is dropped and a text without one
// gives an empty list. The padding blanks are kept, because the odds list compares these texts
// byte by byte.
std::vector<std::string> SplitTickets(const std::string &tickets)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t comma = tickets.find(','); comma != std::string::npos; comma = tickets.find(',', from)) {
        out.push_back(tickets.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

// Reads two bytes at offsets 0, 3 and 6, stepping over the dashes: "10-12" gives 10 and 12. A pair
// of bytes that is not a number counts as 0.
std::vector<int> TicketNumbers(std::string_view ticket)
{
    std::vector<int> numbers;
    for (std::size_t at = 0; at + 2 <= ticket.size(); at += 3)
        numbers.push_back(text::TextToIntDef(ticket.substr(at, 2), 0));
    return numbers;
}

// A unit is 100 yen: 5 units on 12 tickets read as 500 yen each and 6000 yen in total. The count
// is that of distinct tickets.
std::string TicketConfirmationText(const TicketExpansion &expansion, long long stakeUnits)
{
    const Texts &t = T();
    const long long stake = stakeUnits * 100;
    return expansion.text + "\n" + std::to_string(expansion.count) + t.points + std::to_string(stake) + t.yenTotal +
           std::to_string(stake * expansion.count) + t.yen;
}

} // namespace kv::racecard
