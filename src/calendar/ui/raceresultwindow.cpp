/*
 * Shows the result of one race: finishers, payouts, pace, lap chart and an editable memo.
 * FormActivate passes the handed-over record line to load, which fills m_result, sizes the window
 * from it, and then builds m_rows, the grid, the header picture and the memo. m_rows.order
 * translates a grid row into a slot of m_result, so the two must come from the same load.
 * m_loading keeps cell changes made during a load from counting as a selection by the user. Links
 * to other screens, including the neighbouring races, leave through openLink.
 */
#include "calendar/ui/raceresultwindow.h"

#include <algorithm>
#include <array>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "calendar/resultpicture.h"
#include "calendar/ui/screenframe.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/minichart.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "race/timeanalysis.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using look::Rgb;

QString Q(std::string_view sjis)
{
    return gui::ToQString(sjis);
}

const Rgb kPanelStart = Rgb::FromColorValue(12248227);
const Rgb kPanelEnd = Rgb::FromColorValue(7780719);
const Rgb kPanelFrame = Rgb::FromColorValue(4418885);

// Text with a one-pixel black outline on all eight sides, then white.
void DrawEightOutlined(QPainter &p, const QString &text, int x, int y)
{
    // y is the baseline, as QPainter::drawText expects, so callers add the font's ascent to a top
    // edge. The white text must come last, because the black copies overlap its strokes.
    p.setPen(Qt::black);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                p.drawText(x + dx, y + dy, text);
    p.setPen(Qt::white);
    p.drawText(x, y, text);
}

} // namespace

// The payouts of every bet kind, in bands.
class PayoutPictureWidget : public QWidget {
public:
    using QWidget::QWidget;
    void setSections(std::vector<PayoutSection> sections)
    {
        // The widget keeps its own sections and repaints from them later; update only queues the
        // paint.
        m_sections = std::move(sections);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The gradient covers the whole widget first and remains visible wherever no band lies.
        gui::FillGradient(p, kPanelStart, rect(), kPanelEnd, true, false, kPanelEnd, false);
        QFont font(QStringLiteral("ＭＳ ゴシック"));
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        const int ascent = p.fontMetrics().ascent();
        for (const auto &s : m_sections) {
            p.fillRect(0, s.top, width(), s.height, gui::ToQColor(s.band));
            p.fillRect(0, s.top, width(), 1, gui::ToQColor(s.topLine));
            // Both edge lines lie inside the band: with top 20 and height 30 they are at y 20 and
            // 49, so a band starting at 50 does not cover them.
            p.fillRect(0, s.top + s.height - 1, width(), 1, gui::ToQColor(s.bottomLine));
            for (const auto &t : s.texts)
                DrawEightOutlined(p, Q(t.text), t.x, t.y + ascent);
        }
    }

private:
    std::vector<PayoutSection> m_sections;
};

// Creates and connects the controls. Sizes that depend on the race are left to load, which sets
// them again for each result.
RaceResultWindow::RaceResultWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    // Busy is passed as a function, so its value at the time of the check counts and not the one
    // at construction.
    gui::RefuseCloseWhile(*this, [this] { return m_context.state.Busy; });
    setWindowTitle(QStringLiteral("レース成績"));
    setAttribute(Qt::WA_StyledBackground);
    m_menu = new gui::BorderedGradientPanel(this);
    m_menu->SetGradationStartColor(kPanelStart);
    m_menu->SetGradationEndColor(kPanelEnd);
    m_menu->SetGradationWakuColor(kPanelFrame);
    m_menu->SetABorderSize(3);

    // Four buttons of 55 and of 40 pixels give the grid widths set below, 220 and 160.
    m_commandBar = {-1, 4, 55, -2, 0, 0, "", "1111"};
    m_navigationBar = {-1, 4, 40, -2, 0, 0, "", "1111"};
    m_commandGrid = new gui::StringGrid(m_menu);
    m_navigationGrid = new gui::StringGrid(m_menu);
    gui::SetUpButtonBarGrid(*m_commandGrid, m_commandBar);
    gui::SetUpButtonBarGrid(*m_navigationGrid, m_navigationBar);
    const char *commands[] = {"Ｑｅｌ", "コース", "出馬表", "閉じる"};
    // The index of the pressed button is cast to NavigationStep further down, so the order of
    // these captions must match the enumerators.
    const char *moves[] = {"↑前", "↓次", "←別", "→別"};
    for (int i = 0; i < 4; ++i) {
        m_commandGrid->setCell(i, 0, text::sj(commands[i]));
        m_navigationGrid->setCell(i, 0, text::sj(moves[i]));
    }
    m_commandGrid->setGeometry(8, 9, 220, 22);
    m_navigationGrid->setGeometry(232, 9, 160, 22);
    // The refusal is checked here because runCommand does not do it; navigate, used by the other
    // bar, checks for itself.
    ConnectButtonBar(*this, *m_commandGrid, m_commandBar, [this](const std::string &caption, int) {
        if (!shell::CommandRefused(m_context))
            runCommand(caption);
    });
    ConnectButtonBar(*this, *m_navigationGrid, m_navigationBar, [this](const std::string &, int hot) {
        // The range check protects the cast: a hot value of -1, with no button under the pointer,
        // must not become a step.
        if (hot >= 0 && hot <= 3)
            navigate(static_cast<NavigationStep>(hot));
    });
    // A pointer over the bare panel is on neither bar. The position -1, -1 tells both bars so, and
    // a button left highlighted can go back to normal.
    connect(m_menu, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        gui::ButtonBarMouseMove(*m_commandGrid, -1, -1, m_commandBar);
        gui::ButtonBarMouseMove(*m_navigationGrid, -1, -1, m_navigationBar);
    });

    m_pace = new gui::BorderedGradientPanel(m_menu);
    m_pace->SetGradationStartColor(Rgb::FromColorValue(15530982));
    m_pace->SetGradationEndColor(Rgb::FromColorValue(15530982));
    m_pace->SetGradationWakuColor(kPanelFrame);
    m_pace->setGeometry(400, 8, 249, 25);
    QFont paceFont(QStringLiteral("ＭＳ ゴシック"));
    paceFont.setPixelSize(15);
    paceFont.setBold(true);
    m_pace->setFont(paceFont);

    m_memoPanel = new QWidget(this);
    m_memo = new QLineEdit(m_memoPanel);
    QFont memoFont(QStringLiteral("ＭＳ ゴシック"));
    memoFont.setPixelSize(12);
    m_memo->setFont(memoFont);
    // textEdited fires for typing only, not for setText. Filling the memo in load therefore saves
    // nothing, and the correction in memoChanged does not call itself again.
    connect(m_memo, &QLineEdit::textEdited, this, [this](const QString &) { memoChanged(); });

    m_payout = new PayoutPictureWidget(this);
    m_resultPanel = new QWidget(this);
    m_resultPanel->setAutoFillBackground(true);
    m_resultPanel->setPalette(QPalette(Qt::white));
    m_grid = new gui::StringGrid(m_resultPanel);
    m_grid->setColCount(kResultColumns);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    m_grid->setDefaultRowHeight(18);
    m_grid->setGridLineWidth(0);
    m_grid->setBackgroundColor(Qt::white);
    const auto widths = ResultColumnWidths();
    for (int c = 0; c < kResultColumns; ++c)
        m_grid->setColWidth(c, widths[c]);
    // The header row is 40 pixels of race picture plus 16 of column captions; drawCell relies on
    // this split.
    m_grid->setRowHeight(0, 56);
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawCell(p, col, row, rect, state);
    });
    // Either a double click or a single left press opens the link, depending on GridClickMode.
    // Both handlers read the setting when they run, so a change takes effect at once and one
    // gesture never triggers both.
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) {
        if (!m_context.settings.GridClickMode)
            openLinkOfCell();
    });
    connect(m_grid, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        if (button == Qt::LeftButton && m_context.settings.GridClickMode && m_grid->row() >= 1)
            openLinkOfCell();
    });
    connect(m_grid, &gui::StringGrid::currentCellChanged, this, [this](int, int) {
        // The first selection after a load only arms the selection.
        if (!m_loading)
            m_selectionEnabled = true;
        // The whole grid is repainted, since m_selectionEnabled enters the style of every result
        // cell and not just of the two cells the cursor moved between.
        m_grid->invalidateGrid();
    });
    // The grid stays hidden until load has given it rows.
    m_grid->hide();
    m_lapChart = new QLabel(m_resultPanel);
    m_lapChart->hide();
    resize(660, 453);
}

RaceResultWindow::~RaceResultWindow() = default;

void RaceResultWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show places the window; afterwards it stays where the user moved it.
    if (m_placed)
        return;
    m_placed = true;
    // In a main window wider than 800 pixels the result opens in the middle of it.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    // Outside an MDI area there is no frame to move, and the position is left alone.
    if (!area)
        return;
    const QSize client = area->viewport()->size();
    // The centring uses a fixed width of 754, whatever the loaded layout needs: a client 1000
    // pixels wide gives x = (1000 - 754) / 2 = 123.
    if (client.width() > 800)
        frame->move((client.width() - 754) / 2, (client.height() - kMemoPanelHeight - 567) / 2);
    else
        frame->move(0, 0);
}

void RaceResultWindow::FormActivate()
{
    // Without a pending request for this screen the race already shown stays untouched.
    if (!m_context.state.TakePending(shell::ScreenKind::Seiseki))
        return;
    std::string line;
    // If no record was handed over, load runs with an empty line.
    if (const auto *record = m_context.state.HandOverAs<shell::handover::Record>())
        line = record->line;
    load(line);
}

// Replaces everything shown with the race of the given record line. The order counts: the layout
// needs m_result, the rows need the pace record, and the selection needs the finished rows.
void RaceResultWindow::load(const std::string &raLine)
{
    gui::OverrideCursor busy;
    // Both flags are set before the grid is touched, because resizing it and moving its cursor can
    // fire currentCellChanged.
    m_loading = true;
    m_selectionEnabled = false;
    auto &state = m_context.state;
    m_result = LoadRaceResult(raLine, m_context.readers, {state.MarkedHorseIds, state.SelectHorseId});
    const records::JV_RA &race = m_result.race;
    race::TimeAnalysis analysis(m_context.folders, m_context.cache);

    const int payoutHeight = m_result.payout ? PayoutPictureHeight(*m_result.payout) : 0;
    const ResultLayout layout = ResultWindowLayout(m_result, payoutHeight, true);
    m_commandBar.Enabled = layout.commandMask;
    m_navigationBar.Enabled = layout.navigationMask;
    m_commandGrid->invalidateGrid();
    m_navigationGrid->invalidateGrid();

    // Geometry: the bars on top, the memo under them, the payouts at the right, the grid and the
    // lap chart in the rest.
    const int width = layout.windowWidth;
    // A hidden payout picture takes no width, which gives the grid and the lap chart the full
    // window.
    const int payoutWidth = layout.showPayout ? kPayoutWidth : 0;
    setFixedSize(width, layout.clientHeight);
    m_menu->setGeometry(0, 0, width, kButtonPanelHeight);
    m_memoPanel->setGeometry(0, kButtonPanelHeight, width, kMemoPanelHeight);
    m_memo->setGeometry(0, 0, width, kMemoPanelHeight);
    const int top = kButtonPanelHeight + kMemoPanelHeight;
    m_payout->setVisible(layout.showPayout);
    m_payout->setGeometry(width - payoutWidth, top, payoutWidth, layout.clientHeight - top);
    m_resultPanel->setGeometry(0, top, width - payoutWidth, layout.clientHeight - top);
    m_grid->setGeometry(0, 0, width - payoutWidth, layout.gridHeight);
    m_lapChart->setVisible(layout.showLapChart);
    m_lapChart->setGeometry(0, layout.gridHeight, width - payoutWidth, kLapChartHeight);
    // The chart is drawn at the width just given to its label, so the picture fits without
    // scaling.
    if (layout.showLapChart)
        drawLapChart(race, analysis, width - payoutWidth);
    // The MDI frame does not shrink or grow by itself with the new fixed size.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->adjustSize();

    setWindowTitle(Q(ResultCaption(race)));

    const std::string paceRecord = analysis.ReadRacePace(race.raceKey);
    const std::string paceText = PacePanelText(race, paceRecord);
    m_pace->SetCaption(Q(paceText));
    m_pace->setVisible(!paceText.empty());

    // The lambdas refer to the local analysis object, so the index is only usable until load
    // returns.
    TimeIndexSource index{[&analysis](std::string_view key) { return analysis.FlatTimeIndex(key); },
                          [&analysis](std::string_view key) { return analysis.JumpTimeIndex(key); }};
    m_rows = BuildResultGrid(m_result, paceRecord, index);
    m_grid->setUpdatesEnabled(false);
    m_grid->clearCells();
    // One row more than there are results, for the header: m_rows.rows[r] stands in grid row r +
    // 1.
    m_grid->setRowCount(static_cast<int>(m_rows.rows.size()) + 1);
    const ResultRow header = ResultHeader(race);
    for (int c = 0; c < kResultColumns; ++c)
        m_grid->setCell(c, 0, header[c]);
    for (std::size_t r = 0; r < m_rows.rows.size(); ++r)
        for (int c = 0; c < kResultColumns; ++c)
            m_grid->setCell(c, static_cast<int>(r) + 1, m_rows.rows[r][c]);
    if (state.SelectHorsePending) {
        // Switched on by hand, because the cell handler ignores changes while m_loading is set.
        m_selectionEnabled = true;
        for (std::size_t r = 0; r < m_rows.order.size(); ++r) {
            // A slot can be empty, so the pointer is tested before the horse is compared.
            const records::JV_SE *se = m_result.slot(m_rows.order[r]);
            if (se && se->horseId == state.SelectHorseId)
                m_grid->setCurrentCell(3, static_cast<int>(r) + 1);
        }
        // The request is used up even if the horse was not found; otherwise the next race loaded
        // would try it again.
        state.SelectHorsePending = false;
    }
    m_grid->setUpdatesEnabled(true);
    m_grid->show();

    // The header picture above the column captions.
    const ResultHeaderTexts texts = ResultHeaderPicture(race, DayTrackVariant(race, analysis));
    // The picture is painted once per race into an image, and drawCell copies from it the slice
    // that belongs to each column.
    m_header = QImage(kHeaderWidth, kHeaderHeight, QImage::Format_RGB32);
    m_header.fill(gui::ToQColor(Rgb::FromColorValue(4418885)));
    {
        // The block ends the painter before the image is used as a source for drawing.
        QPainter p(&m_header);
        QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
        p.setFont(font);
        gui::DrawOutlinedText(p, Q(texts.conditions), 10, look::kWhite, look::kBlack, 4, 4, true);
        gui::DrawOutlinedText(p, Q(texts.course), 14, look::kWhite, look::kBlack, 4, 18, true);
        gui::DrawOutlinedText(p, Q(texts.title), 18, look::kWhite, look::kBlack, 44, 16, true);
        // A negative value draws no bar, 0 an empty white box, and a positive one fills the box.
        // The box is 52 by 12 pixels, as both corner points count, and the fill starts one pixel
        // inside, so 50 is the widest bar that keeps the rim.
        if (texts.variantBar >= 0) {
            p.fillRect(QRect(QPoint(500, 4), QPoint(551, 15)), Qt::white);
            if (texts.variantBar > 0)
                gui::FillGradient(p, Rgb::FromColorValue(8438015), QRect(501, 5, texts.variantBar, 10),
                                  Rgb::FromColorValue(4227327), true, false, look::kBlack, false);
        }
    }
    m_grid->setToolTip(Q(ResultGridHint(race)));
    m_grid->invalidateGrid();

    // The memo key is made of the first ten bytes of the race key and a two-byte field of it, not
    // of the whole key.
    m_memo->setText(Q(m_context.readers.ReadMemo("RM", race.raceKey.substr(0, 10) + records::Field(race.raceKey, 15, 2))));
    m_memo->setFocus();
    if (m_result.payout)
        m_payout->setSections(PayoutPicture(*m_result.payout));
    // From here on a change of the current cell counts as the user's selection.
    m_loading = false;
}

void RaceResultWindow::drawCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    if (row == 0) {
        // The left edge of this column within the header picture. With widths of 20 and 30 before
        // it, column 2 copies from x 50, and the slices join into one picture.
        int x0 = 0;
        for (int c = 0; c < col; ++c)
            x0 += m_grid->colWidth(c);
        p.fillRect(rect.left(), rect.top(), rect.width(), 40, gui::ToQColor(Rgb::FromColorValue(13530880)));
        // Columns beyond the picture keep the plain fill, and the column that crosses its right
        // edge copies only what is left of it.
        if (x0 < kHeaderWidth)
            p.drawImage(QPoint(rect.left(), rect.top()), m_header, QRect(x0, 0, std::min(rect.width(), kHeaderWidth - x0), 40));
        QRect lower(rect.left(), rect.top() + 40, rect.width(), rect.height() - 40);
        gui::FillGradient(p, Rgb::FromColorValue(14741759), lower, Rgb::FromColorValue(4227327), true, false, look::kBlack, false);
        // White on the top and left and black on the bottom and right make the caption look
        // raised.
        p.setPen(Qt::white);
        p.drawLine(lower.topLeft(), lower.topRight());
        p.drawLine(lower.topLeft(), lower.bottomLeft());
        p.setPen(Qt::black);
        p.drawLine(lower.bottomLeft(), lower.bottomRight());
        p.drawLine(lower.topRight(), lower.bottomRight());
        const QString caption = Q(m_grid->cell(col, 0));
        font.setBold(true);
        p.setFont(font);
        const int base = rect.top() + 42 + p.fontMetrics().ascent();
        p.setPen(Qt::white);
        // Three white copies, each shifted by one pixel, form a rim around the black caption drawn
        // last.
        p.drawText(rect.left() + 3, base + 1, caption);
        p.drawText(rect.left() + 1, base, caption);
        p.drawText(rect.left() + 2, base - 1, caption);
        p.setPen(Qt::black);
        p.drawText(rect.left() + 2, base, caption);
        return;
    }
    const std::size_t r = static_cast<std::size_t>(row - 1);
    // Rows without an order entry, and entries with an empty slot, give null; such a row gets its
    // background and no text.
    const records::JV_SE *se = r < m_rows.order.size() ? m_result.slot(m_rows.order[r]) : nullptr;
    const std::string &text = m_grid->cell(col, row);
    const bool selected = state.testFlag(gui::CellStateFlag::Selected);
    // marked is indexed by slot, not by grid row, hence the way through order.
    const bool marked = r < m_rows.order.size() && m_result.marked[static_cast<std::size_t>(m_rows.order[r])];
    const ResultCellStyle s = ResultCellStyleOf(se, col, row, selected, m_selectionEnabled, marked, text);
    p.fillRect(rect, gui::ToQColor(s.background));
    if (!se || text.empty() || text == " ")
        return;
    std::string shown = text;
    // Only the start of these cells is drawn; openLinkOfCell still passes on the uncut row. The
    // limits are bytes of Shift-JIS, so 24 leaves room for 12 full-width characters.
    if (col == 3)
        shown = text.substr(0, std::min<std::size_t>(24, text.size()));
    else if (col == 5)
        shown = text.substr(0, std::min<std::size_t>(13, text.size()));
    font.setBold(s.bold);
    p.setFont(font);
    const int x = rect.left() + 2;
    if (s.outlined) {
        gui::DrawOutlinedText(p, Q(shown), 9, look::kWhite, look::kBlack, x, rect.top() + 4, true);
    } else {
        p.setPen(gui::ToQColor(s.text));
        p.drawText(x, rect.top() + 4 + p.fontMetrics().ascent(), Q(shown));
    }
    if (col == 0 && se)
        gui::DrawRaisedEdges(p, rect);
}

// The race's laps in red, labelled, against the standard laps of its class in black; the
// 119-pixel chart is the short layout.
void RaceResultWindow::drawLapChart(const records::JV_RA &race, const race::TimeAnalysis &analysis, int width)
{
    std::string standard;
    analysis.ReadStandardLaps(standard, race);
    std::array<int, 25> laps{};
    for (std::size_t n = 0; n < laps.size(); ++n)
        laps[n] = records::TextToIntDef(race.lapTime[n]);
    // The width is kept at 1 or more, since a QImage without width is null and cannot be painted
    // on.
    m_lapImage = QImage(std::max(1, width), kLapChartHeight, QImage::Format_RGB32);
    m_lapImage.fill(Qt::white);
    gui::DrawMiniChart(m_lapImage, race.distance, laps, standard, false, true, Rgb::FromColorValue(255), true, true,
                       race.distance / 100);
    m_lapChart->setPixmap(QPixmap::fromImage(m_lapImage));
}

void RaceResultWindow::openLinkOfCell()
{
    if (m_context.state.Busy || m_grid->row() < 1)
        return;
    const std::size_t r = static_cast<std::size_t>(m_grid->row() - 1);
    // Guards against a cursor row that has no result behind it, as the grid and m_rows are
    // separate.
    if (r >= m_rows.rows.size())
        return;
    ResultLink link = ResultCellLink(m_rows.rows[r], m_grid->col());
    // An empty kind means that the cell leads nowhere.
    if (link.kind.empty() || !m_context.openLink)
        return;
    // Cleared before the link is opened, so the code behind openLink already finds it empty.
    if (link.kind == "UM")
        m_context.state.SelectRaceDate.clear();
    m_context.openLink(link.kind, link.key);
}

void RaceResultWindow::runCommand(const std::string &caption)
{
    const records::JV_RA &race = m_result.race;
    if (caption == text::sj("閉じる")) {
        CloseScreen(*this);
    } else if (caption == text::sj("Ｑｅｌ")) {
        // The wait cursor lasts until the end of this branch.
        gui::OverrideCursor busy;
        (void)ReplayResult(m_result, m_context.folders, m_context.notifier, m_context.launcher);
    } else if (caption == text::sj("コース")) {
        if (m_context.openLink)
            m_context.openLink("CS", CourseLinkKey(race));
    } else if (caption == text::sj("出馬表")) {
        if (m_context.openLink)
            m_context.openLink("DE", race.raceKey);
    }
}

void RaceResultWindow::navigate(NavigationStep step)
{
    if (shell::CommandRefused(m_context))
        return;
    gui::OverrideCursor busy;
    const std::string target = NavigationTarget(m_context.folders, m_context.cache, m_result.race, step);
    // An empty target means there is no race in that direction, and the current one stays. A found
    // race goes through openLink and is not loaded here directly.
    if (!target.empty() && m_context.openLink)
        m_context.openLink("RA", target);
}

void RaceResultWindow::memoChanged()
{
    // The limit is applied to the Shift-JIS bytes, in which a full-width character counts as two,
    // so the length of the QString would not do.
    const std::string text = gui::ToSjis(m_memo->text());
    const std::string cut = CutRaceMemo(text);
    if (cut.size() != text.size()) {
        // setText moves the cursor to the end. It is put back where the user was typing, or at the
        // end if the cut text is shorter than that.
        const int cursor = m_memo->cursorPosition();
        m_memo->setText(Q(cut));
        m_memo->setCursorPosition(std::min(cursor, static_cast<int>(m_memo->text().size())));
    }
    // A key under 16 bytes means that no race is loaded to which the memo could belong.
    if (m_result.race.raceKey.size() < 16)
        return;
    // Runs on every edit, so there is no separate save step and nothing is left to write when the
    // window closes.
    if (!SaveRaceMemo(m_context.folders, m_result.race, cut))
        base::Inform(m_context.notifier, RaceMemoSaveFailedMessage());
}

} // namespace kv::calendar
