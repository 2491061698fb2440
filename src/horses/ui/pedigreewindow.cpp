/*
 * Builds the five-generation pedigree window and redraws it for each subject handed over through
 * the shared screen state. FormActivate takes the pending flag and the record, reads the subject,
 * builds the tree, marks the crosses and passes the result to showPedigree, which fills one grid
 * per generation. A click on an ancestor or a choice in the history box sends a link through the
 * context and then calls FormActivate, so a new subject comes in by the same path as the first.
 * m_subject must be set before showPedigree runs, and the history box must stay in step with
 * m_history.
 */
#include "horses/ui/pedigreewindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPainter>

#include "shell/screencontext.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::horses {

namespace {

constexpr int kClientWidth = 716;
constexpr int kClientHeight = 358;
constexpr int kGridWidth = 140;
// 288 halves evenly five times: 144, 72, 36, 18 and 9 pixels. So the rows of each generation fill
// the grid without a remainder, and an ancestor lines up with its two parents in the next column.
// Another height should stay a multiple of 32.
constexpr int kGridHeight = 288;

QString Q(std::string_view sjis)
{
    return gui::ToQString(sjis);
}

QFont Gothic(int pixels, bool bold) { return gui::GothicPixelFont(pixels, bold); }

} // namespace

PedigreeWindow::PedigreeWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    // The condition is passed as a function because Busy has to be read when a close is asked for,
    // not while the window is built.
    gui::RefuseCloseWhile(*this, [this] { return m_context.state.Busy; });
    setWindowTitle(QStringLiteral("血統"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
    setFixedSize(kClientWidth, kClientHeight);
    m_back = new gui::BorderedGradientPanel(this);
    m_back->setObjectName(QStringLiteral("GP_Back"));
    m_back->setGeometry(0, 0, kClientWidth, kClientHeight);
    // The pointer is now beside the bar, so -1, -1 stands for a position on no button and the
    // highlight goes out.
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        gui::ButtonBarMouseMove(*m_menuGrid, -1, -1, m_menuBar);
        if (m_context.clearMenuHover)
            m_context.clearMenuHover();
    });

    m_menuBar = {-1, 2, 80, -2, 0, 0, "", "11"};
    m_menuGrid = new gui::StringGrid(m_back);
    m_menuGrid->setObjectName(QStringLiteral("SG_MenuBtn"));
    gui::SetUpButtonBarGrid(*m_menuGrid, m_menuBar);
    // The caption is also the command: runCommand compares it with the same literal, so a change
    // of wording has to be made in both places.
    m_menuGrid->setCell(0, 0, text::sj("競走馬"));
    m_menuGrid->setCell(1, 0, text::sj("閉じる"));
    m_menuGrid->setGeometry(10, 9, 160, 22);
    // The refusal check sits here and not in runCommand, so a direct caller of runCommand has to
    // make it itself.
    gui::ConnectButtonBar(*this, *m_menuGrid, m_menuBar, [this](const std::string &caption, int) {
        if (!shell::CommandRefused(m_context))
            runCommand(caption);
    });

    m_rireki = new QComboBox(m_back);
    m_rireki->setObjectName(QStringLiteral("CB_Rireki"));
    m_rireki->setGeometry(176, 10, 393, 22);
    m_rireki->setMaxVisibleItems(10);
    m_rireki->setFont(Gothic(13, false));
    // Item 0 is a heading that stays; showPedigree inserts the subjects from item 1 on.
    m_rireki->addItem(QStringLiteral("表示履歴"));
    m_rireki->setCurrentIndex(0);
    // activated comes from a choice by the user, so the inserting and removing in showPedigree
    // does not open a link.
    connect(m_rireki, &QComboBox::activated, this, [this](int index) { CB_RirekiChange(index); });

    m_name = new gui::BorderedGradientPanel(m_back);
    m_name->setObjectName(QStringLiteral("GP_Name"));
    m_name->setGeometry(10, 38, 283, 20);
    m_name->setFont(Gothic(12, true));
    m_name->setCursor(Qt::PointingHandCursor);
    connect(m_name, &gui::GradientPanel::clicked, this, [this] { GP_NameClick(); });

    m_seirei = new gui::BorderedGradientPanel(m_back);
    m_seirei->setObjectName(QStringLiteral("GP_Seirei"));
    m_seirei->setGeometry(298, 38, 91, 20);
    m_seirei->SetGradationStartColor(look::kWhite);
    m_seirei->SetGradationEndColor(look::kWhite);
    m_seirei->SetAlignment(Qt::AlignCenter);
    m_seirei->setFont(Gothic(12, true));

    auto *panel = new QWidget(m_back);
    panel->setObjectName(QStringLiteral("P_Kettou"));
    panel->setGeometry(8, 64, 700, kGridHeight);
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(Qt::white));
    // Generation g has 2^g ancestors: generation 1 gets 2 rows of 144 pixels, generation 5 gets 32
    // rows of 9. The five columns of 140 pixels fill the 700 pixels of the panel.
    for (int g = 1; g <= kPedigreeGenerations; ++g) {
        auto *grid = new gui::StringGrid(panel);
        m_grids[static_cast<std::size_t>(g - 1)] = grid;
        grid->setObjectName(QStringLiteral("SG_Kettou%1").arg(g));
        grid->setGeometry((g - 1) * kGridWidth, 0, kGridWidth, kGridHeight);
        grid->setFixedCols(0);
        grid->setFixedRows(0);
        grid->setColCount(1);
        grid->setColWidth(0, kGridWidth);
        grid->setRowCount(1 << g);
        grid->setDefaultRowHeight(kGridHeight >> g);
        grid->setGridLineWidth(0);
        grid->setRowSelect(true);
        // The rows fill the grid exactly: a scroll bar would only cover the names.
        grid->setScrollBarsShown(false);
        grid->setFrameShape(QFrame::NoFrame);
        grid->viewport()->setCursor(Qt::PointingHandCursor);
        // g is captured by value, since the function runs long after the loop variable is gone.
        grid->setDrawCell([this, g](QPainter &p, int, int row, const QRect &rect, gui::CellState) { drawCell(g, p, row, rect); });
        connect(grid, &gui::StringGrid::mousePressed, this, [this, g, grid](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
            int col = -1, row = -1;
            if (button == Qt::LeftButton && grid->cellAt(pos, &col, &row))
                SG_Kettou1Click(g, row);
        });
    }
}

PedigreeWindow::~PedigreeWindow() = default;

// Generations count from 1 while m_grids counts from 0. A number out of range gives null, which
// SG_Kettou1Click tests for.
gui::StringGrid *PedigreeWindow::generationGrid(int generation) const
{
    if (generation < 1 || generation > kPedigreeGenerations)
        return nullptr;
    return m_grids[static_cast<std::size_t>(generation - 1)];
}

void PedigreeWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    // Set before the frame is touched, so that a further show event raised by the change of flags
    // finds the work done. Later showings leave the window where the user has put it.
    m_placed = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    gui::MoveScreenFrame(*this, {0, 0});
}

void PedigreeWindow::FormActivate()
{
    // The flag is taken before the record is looked at. If the state holds another kind of
    // hand-over, the window keeps its present pedigree and the flag is used up.
    if (!m_context.state.TakePending(shell::ScreenKind::Kettou))
        return;
    const auto *record = m_context.state.HandOverAs<shell::handover::Record>();
    if (!record)
        return;
    gui::OverrideCursor hourglass;
    m_subject = ReadPedigreeSubject(record->line);

    Pedigree pedigree = BuildPedigree(m_subject->sireNumber, m_subject->damNumber, m_context.readers);
    // Works on the cells in place and must come before showPedigree, which copies their text into
    // the grids.
    MarkCrosses(pedigree);
    showPedigree(pedigree);
}

void PedigreeWindow::showPedigree(const Pedigree &pedigree)
{
    const PedigreeHeader header = PedigreeHeaderOf(*m_subject, pedigree, m_context.clock.now().year);
    setWindowTitle(Q(header.caption));
    m_name->SetCaption(Q(header.name));
    m_name->setToolTip(Q(header.hint));
    m_seirei->SetCaption(Q(header.seirei));
    if (header.seireiFrame)
        m_seirei->SetGradationWakuColor(*header.seireiFrame);

    for (int g = 1; g <= kPedigreeGenerations; ++g) {
        gui::StringGrid *grid = generationGrid(g);
        const auto &cells = pedigree.generations[static_cast<std::size_t>(g - 1)];
        for (std::size_t r = 0; r < cells.size(); ++r)
            grid->setCell(0, static_cast<int>(r), cells[r]);
        grid->invalidateGrid();
    }

    // keyOfItem later gets the box's own index, so box and history need the same order, newest
    // first. When add returns false the box is left alone too.
    if (m_history.add(PedigreeHistoryKey(*m_subject), header.hint)) {
        m_rireki->insertItem(1, Q(header.hint));
        // The heading takes one item beyond kMaxEntries. One insertion can exceed the limit by one
        // item at most, and that is the last one, at index kMaxEntries + 1.
        if (m_rireki->count() > static_cast<int>(PedigreeHistory::kMaxEntries) + 1)
            m_rireki->removeItem(static_cast<int>(PedigreeHistory::kMaxEntries) + 1);
    }
}

void PedigreeWindow::drawCell(int generation, QPainter &p, int row, const QRect &rect)
{
    const gui::StringGrid *grid = generationGrid(generation);
    const PedigreeCellLook look = PedigreeCellLookOf(generation, row, rect.height(), grid->cell(0, row));
    const QColor fill = gui::ToQColor(look.fill);
    // QRect's right and bottom are the last pixels inside, while the rectangle wants the edges
    // beyond them, hence the + 1.
    gui::CanvasRectangle(p, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, gui::ToQColor(look.frame), fill);
    // Paints the fill colour over the left frame line, one pixel wide. It starts below the top
    // line and stops before the bottom line, which both stay whole.
    if (look.openLeft)
        gui::FillCanvasRect(p, rect.left(), rect.top() + 1, rect.left() + 1, rect.bottom(), fill);
    const int x = rect.left() + 3;
    const int y = rect.top() + look.textTop;
    // The text stays inside its cell, over the frame line neither of its own row nor of the next.
    p.save();
    p.setClipRect(rect.adjusted(1, 1, -1, -1));
    if (generation == kPedigreeGenerations) {
        // The last generation's rows are 9 pixels high: its size is a pixel size, which they hold.
        QFont font(gui::GothicFamily());
        font.setPixelSize(look.fontPoints);
        p.setFont(font);
        p.setPen(gui::ToQColor(look::kBlack));
        gui::CanvasTextOut(p, x, y, Q(look.name));
    } else {
        p.setFont(QFont(gui::GothicFamily()));
        gui::DrawPlainText(p, Q(look.name), look.fontPoints, look::kBlack, x, y, false);
        if (!look.year.empty())
            gui::DrawPlainText(p, Q(look.year), look.fontPoints, look::kBlack, x, y + 13, false);
    }
    // Takes back the clip, font and pen; otherwise the next cell drawn with this painter would be
    // cut to this one's rectangle.
    p.restore();
}

void PedigreeWindow::openLink(const PedigreeLink &link)
{
    if (m_context.openLink)
        m_context.openLink(link.kind, link.key);
}

// Serves the grids of all generations; the constructor passes the generation along with the row.
void PedigreeWindow::SG_Kettou1Click(int generation, int row)
{
    const gui::StringGrid *grid = generationGrid(generation);
    if (!grid || shell::CommandRefused(m_context))
        return;
    openLink({"BL", RecentreKey(row, grid->cell(0, row))});
    // The link runs the activation of this window itself; this one finds the flag clear then.
    FormActivate();
}

void PedigreeWindow::GP_NameClick()
{
    // Before the first hand-over there is no subject, and a click on the empty panel does nothing.
    if (!m_subject || shell::CommandRefused(m_context))
        return;
    openLink(PedigreeNameLink(*m_subject));
}

void PedigreeWindow::CB_RirekiChange(int index)
{
    if (m_context.state.Busy)
        return;
    // An item without a key ends here, before access to the data is asked for.
    const std::optional<std::string> key = m_history.keyOfItem(index);
    if (!key || shell::DataAccessRefused(m_context))
        return;
    openLink({"BL", *key});
    FormActivate();
}

void PedigreeWindow::runCommand(const std::string &caption)
{
    // The link is optional: a subject for which PedigreeRacehorseLink gives none leaves the button
    // without effect. An unknown caption is ignored.
    if (caption == text::sj("競走馬")) {
        if (m_subject)
            if (std::optional<PedigreeLink> link = PedigreeRacehorseLink(*m_subject))
                openLink(*link);
    } else if (caption == text::sj("閉じる")) {
        gui::CloseScreen(*this);
    }
}

} // namespace kv::horses
