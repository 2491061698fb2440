// The race card window's cell drawing, silks pictures and graphs.
#include "racecard/ui/racecardwindow.h"

#include <functional>

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QTabBar>

#include "platform/gui/stringgrid.h"
#include "racecard/cardbitmaps.h"
#include "platform/gui/uitext.h"
#include "racecard/classbaseline.h"
#include "racecard/selectcell.h"
#include "racecard/ui/cardgraphs.h"
#include "racecard/ui/referencetab.h"

namespace kv::racecard {

namespace {

// I_Taijyu: shows the picture drawn last; a change of size asks for a new one.
class GraphImage : public QWidget {
public:
    explicit GraphImage(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("I_Taijyu")); }

    std::function<void()> resized;
    QImage picture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (!picture.isNull())
            painter.drawImage(0, 0, picture);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (resized)
            resized();
    }
};

// The grid's width beside the graph on tabs 6 and 7.
int GraphGridWidth(int tab)
{
    return tab == TabShisu ? 170 : 238;
}

} // namespace

CardDrawing RaceCardWindow::cardDrawing() const
{
    CardDrawing d;
    d.card = &m_card;
    d.tab = m_tabs->currentIndex();
    d.subTab = m_graphTabs->currentIndex();
    d.rateChoice = m_card.Bars[BarRitu].Hot;
    d.raceLoading = m_context.state.RaceLoading;
    d.banner = &m_banner;
    d.silks = m_silks.isNull() ? nullptr : &m_silks;
    d.marks = m_marks.isNull() ? nullptr : &m_marks;
    return d;
}

QWidget *RaceCardWindow::setUpCellDrawing(QWidget *page)
{
    m_marks = MarkSprite(Kigou());
    InstallCardDrawing(*m_grid, [this] { return cardDrawing(); });
    m_grid->setSelectCell([this](int col, int row) { return SG_DenmaSelectCell(col, row); });

    auto *graph = new GraphImage(page);
    graph->hide();
    graph->resized = [this] {
        const int tab = m_tabs->currentIndex();
        if (!m_card.holdsRace() || (tab != TabShisu && tab != TabTaijyu))
            return;
        m_graphRows = {};
        drawGraph(tab, m_grid->row() - 1);
    };
    m_graph = graph;

    m_runnerMemo = new QPlainTextEdit(page);
    m_runnerMemo->setObjectName(QStringLiteral("M_Memo"));
    m_runnerMemo->setReadOnly(true);
    m_runnerMemo->setFixedHeight(96);
    m_runnerMemo->hide();

    auto *holder = new QWidget(page);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_grid, 1);
    row->addWidget(m_graph, 1);
    column->addLayout(row, 1);
    column->addWidget(m_runnerMemo);
    return holder;
}

void RaceCardWindow::takeRacePictures()
{
    m_silks = SilksImage(m_card.SilksStrip);
    m_graphRows = {};
}

void RaceCardWindow::afterGridBuilt(int tab)
{
    const bool graphTab = tab == TabShisu || tab == TabTaijyu;
    // The runner memo belongs to the memo tab alone.
    m_runnerMemo->clear();
    m_runnerMemo->setVisible(tab == TabMemo);
    if (graphTab) {
        m_grid->setFixedWidth(GraphGridWidth(tab));
        m_graph->show();
        // A rebuilt grid draws its graph anew.
        m_graphRows = {};
        drawGraph(tab, m_grid->row() - 1);
    } else {
        m_graph->hide();
        releaseGridWidth();
    }
}

void RaceCardWindow::releaseGridWidth()
{
    m_grid->setMinimumWidth(0);
    m_grid->setMaximumWidth(QWIDGETSIZE_MAX);
}

void RaceCardWindow::drawGraph(int tab, int runner)
{
    auto *graph = static_cast<GraphImage *>(m_graph);
    int &remembered = tab == TabShisu ? m_graphRows.index : m_graphRows.weight;
    if (runner + 1 == remembered)
        return;
    remembered = runner + 1;
    const QSize size = graph->size();
    if (size.isEmpty())
        return;
    graph->picture = QImage(size, QImage::Format_RGB32);
    QPainter painter(&graph->picture);
    if (tab == TabShisu)
        DrawIndexGraph(painter, size.width(), size.height(), m_card, runner,
                       m_card.CardRace ? ClassIndexBaseline(*m_card.CardRace) : 0);
    else
        DrawWeightGraph(painter, size.width(), size.height(), m_card, runner);
    painter.end();
    graph->update();
}

bool RaceCardWindow::SG_DenmaSelectCell(int col, int row)
{
    if (m_context.state.Busy || (m_context.dataAccessBlocked && m_context.dataAccessBlocked()))
        return true;
    const int tab = m_tabs->currentIndex();
    if (tab == TabShisu || tab == TabTaijyu)
        drawGraph(tab, row - 1);
    if (tab == TabMemo && row >= 1 && row - 1 < kCardRunners) {
        QStringList lines;
        for (const std::string &line : RunnerMemoLines(m_card.RunnerMemoTexts[static_cast<std::size_t>(row - 1)]))
            lines.push_back(gui::ToQString(line));
        m_runnerMemo->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // On the reference races the number cell picks the race for the lap graph.
    if (tab == TabSankou && col == 0)
        m_reference->selectLapCell(row);
    // The first selection after the card took a race stays where it was; it switches the
    // selection colour on. Where the current cell follows the mouse, the click lands on it and
    // only switches the colour on.
    if (!m_card.SelectionHighlight) {
        m_card.SelectionHighlight = true;
        m_grid->invalidateGrid();
        return m_context.settings.GridClickMode;
    }
    return true;
}

} // namespace kv::racecard
