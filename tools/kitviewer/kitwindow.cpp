/*
 * Builds a fixed-size window with four button bars, a sortable table, tinted silks, a status line
 * and a progress bar, filled from constant sample data. The state of a bar and its grid sit under
 * the same index in m_bars and m_barGrids; the mouse handlers pass that pair on and the paint
 * handler draws from it. A left release on a bar can lead to barReleased, which updates the status
 * line and may close the window, while a timer moves the progress bar on its own. Japanese text
 * goes into the grids as cp932 bytes, so it has to be compared in that form.
 */
#include "kitwindow.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/gradientpainter.h"
#include "platform/look/silkscolours.h"
#include "records/silks.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/canvas.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::kitviewer {
namespace {

using kv::look::Rgb;

// One bar as plain data. The strings enabled and, when not empty, states carry one character per
// caption, so a new button means extending them too; addBar takes the button count from captions
// alone.
struct BarSpec {
    std::vector<const char *> captions;
    int width;
    const char *enabled;
    bool latched;
    const char *states;
};

// The position in this array is the index given to addBar and the slot in m_bars and m_barGrids.
// Those hold four entries, so a fifth bar needs them enlarged as well.
const BarSpec kBars[] = {
    {{"閉じる", "印刷", "設定", "ヘルプ"}, 80, "1101", false, ""},             // ordinary
    {{"勝率", "連対率", "複勝率"}, 56, "111", true, ""},                       // radio
    {{"単勝", "複勝", "馬連", "馬単", "三連複"}, 56, "11110", true, "01000"},  // toggle
    {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, 20, "111111111110", true, "001001000000"},
};

// A silks tile: white picture with a black outline on the magenta key colour.
QImage silksTile(bool sleeves)
{
    QImage tile(48, 48, QImage::Format_BGR888);
    tile.fill(QColor(255, 0, 255));
    QPainter p(&tile);
    if (sleeves) {
        // Each white rectangle is inset by one pixel on every side of the black one before it: 12
        // by 20 becomes 10 by 18, and the black that remains is the outline.
        p.fillRect(QRect(2, 6, 12, 20), Qt::black);
        p.fillRect(QRect(3, 7, 10, 18), Qt::white);
        p.fillRect(QRect(34, 6, 12, 20), Qt::black);
        p.fillRect(QRect(35, 7, 10, 18), Qt::white);
    } else {
        p.fillRect(QRect(12, 4, 24, 42), Qt::black);
        p.fillRect(QRect(13, 5, 22, 40), Qt::white);
        // Ends at 38 + 7 = 45, like the white area at 5 + 40, so the bottom outline stays black.
        p.fillRect(QRect(13, 38, 22, 7), QColor(160, 160, 160));  // the shading of the tile
    }
    return tile;
}

// The silks of a few owners: the description, its code and the two tiles tinted.
class SilksView : public QWidget {
public:
    // Five owners at 56 pixels each; this has to follow the length of owners and the step of y in
    // paintEvent.
    explicit SilksView(QWidget *parent) : QWidget(parent) { setFixedSize(360, 5 * 56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        static const char *owners[] = {"白・赤・青，黒袖", "赤，白袖", "青，赤一本輪", "緑，白山形一本輪，黄袖", "金色"};
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        int y = 0;
        for (const char *owner : owners) {
            std::string code = kv::records::ParseSilks(kv::text::sj(owner));
            // Characters 0 and 1 of the code give the body colour, 6 and 7 the sleeve colour. A
            // code too short for a part gives colour 0 for it; std::stoi needs digits there, as it
            // throws otherwise.
            int body = code.size() >= 2 ? std::stoi(code.substr(0, 2)) : 0;
            int sleeve = code.size() >= 8 ? std::stoi(code.substr(6, 2)) : 0;
            QImage bodyTile = silksTile(false);
            QImage sleeveTile = silksTile(true);
            kv::gui::TintBitmap(bodyTile, 0, 0, 48, look::SilksColourRGB(body));
            kv::gui::TintBitmap(sleeveTile, 0, 0, 48, look::SilksColourRGB(sleeve));
            p.drawImage(0, y + 4, bodyTile);
            p.drawImage(52, y + 4, sleeveTile);
            p.setFont(kv::gui::CanvasFont(kv::gui::GothicFamily(), 9, false));
            kv::gui::DrawPlainText(p, QString::fromUtf8(owner), 9, Rgb{0, 0, 0}, 108, y + 12, true);
            kv::gui::DrawPlainText(p, kv::gui::ToQString(code), 9, Rgb{0, 0, 128}, 108, y + 30, false);
            y += 56;
        }
    }
};

struct Runner {
    const char *number;
    const char *name;
    const char *jockey;
    const char *odds;
};

const Runner kRunners[] = {
    {"1", "サクラハヤテ", "田中", "12.4"}, {"2", "ミドリノカゼ", "佐藤", "3.1"},  {"3", "アオイホシ", "鈴木", "45.0"},
    {"4", "キンイロノユメ", "高橋", "7.8"}, {"5", "ハルカゼ", "伊藤", "3.1"},     {"6", "ギンガ", "渡辺", "102.5"},
    {"7", "ベニザクラ", "山本", "9.9"},    {"8", "ユキノハナ", "中村", "21.0"},  {"9", "ホシノカケラ", "小林", "5.5"},
    {"10", "アカツキ", "加藤", "66.2"},
};

} // namespace

// The widgets belong to their Qt parents, so nothing is deleted by hand. The bars are added before
// the panel's mouse handler is connected, because that handler dereferences all four entries of
// m_barGrids.
KitWindow::KitWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("ケルバ キット"));
    setFixedSize(780, 560);

    auto *back = new kv::gui::BorderedGradientPanel(this);
    back->setGeometry(0, 0, 780, 560);
    back->SetGradationStartColor({163, 228, 186});
    back->SetGradationEndColor({111, 185, 118});
    back->SetABorderSize(3);

    addBar(back, 0, 10, 9, false);
    addBar(back, 1, 350, 9, false);
    addBar(back, 2, 10, 44, false);
    addBar(back, 3, 300, 44, true);
    connect(back, &kv::gui::GradientPanel::mouseMoved, this, [this] {
        // Over the panel, outside every bar: the highlights go.
        for (std::size_t i = 0; i < m_bars.size(); ++i)
            kv::gui::ButtonBarMouseMove(*m_barGrids[i], -1, -1, m_bars[i]);
    });

    m_table = new kv::gui::StringGrid(back);
    m_table->setGeometry(10, 80, 380, 400);
    m_table->setColCount(4);
    m_table->setRowCount(1 + static_cast<int>(std::size(kRunners)));
    m_table->setFixedCols(0);
    m_table->setDefaultRowHeight(20);
    m_table->setColWidth(0, 40);
    m_table->setColWidth(1, 140);
    m_table->setColWidth(2, 80);
    m_table->setColWidth(3, 90);
    m_table->setRowSelect(true);
    const char *headers[] = {"馬番", "馬名", "騎手", "オッズ"};
    for (int c = 0; c < 4; ++c)
        m_table->setCell(c, 0, kv::text::sj(headers[c]));
    int r = 1;
    for (const Runner &runner : kRunners) {
        m_table->setCell(0, r, runner.number);
        m_table->setCell(1, r, kv::text::sj(runner.name));
        m_table->setCell(2, r, kv::text::sj(runner.jockey));
        m_table->setCell(3, r, runner.odds);
        ++r;
    }
    m_table->setCurrentCell(0, 3);
    // m_sortedColumn is read at each paint, so a new sort column needs no new handler. The stripes
    // follow the row position and not the runner: even rows are white, odd rows pale yellow.
    m_table->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, kv::gui::CellState state) {
        Rgb background = row % 2 == 0 ? Rgb{255, 255, 255} : Rgb{255, 248, 216};
        kv::gui::DrawGridCell(*m_table, p, col, row, rect, state, m_sortedColumn, background, Rgb{0, 0, 0}, true,
                              col == 1, col == 1 ? 12 : -1);
    });
    connect(m_table, &kv::gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                int col = -1;
                int row = -1;
                if (button != Qt::LeftButton || !m_table->cellAt(pos, &col, &row) || row != 0)
                    return;
                // Clicking the sorted column again flips the direction; another column starts
                // ascending, and so does the first click, since m_sortedColumn begins at -1. The
                // comparison must come before the next line overwrites the column.
                m_ascending = col == m_sortedColumn ? !m_ascending : true;
                m_sortedColumn = col;
                kv::gui::SortGridByColumn(*m_table, col, m_ascending);
            });

    auto *silks = new SilksView(back);
    silks->move(405, 80);

    m_status = new kv::gui::BorderedGradientPanel(back);
    m_status->setGeometry(405, 380, 360, 20);
    m_status->SetGradationStartColor({255, 222, 136});
    m_status->SetGradationEndColor({255, 222, 136});
    m_status->SetGradationWakuColor({249, 105, 57});
    m_status->SetCaption(QStringLiteral("クリックしたボタン: なし"));

    auto *progressPanel = new kv::gui::BorderedGradientPanel(back);
    // Fits inside the border of 3 pixels: 774 is 780 - 2 * 3, and 537 + 20 ends 3 pixels above the
    // bottom.
    progressPanel->setGeometry(3, 537, 774, 20);
    progressPanel->SetABorderSize(0);
    progressPanel->SetAlignment(Qt::AlignLeft);
    progressPanel->SetCaption(QStringLiteral("集計中..."));
    m_progress = new kv::gui::GradientProgressBar(progressPanel);
    m_progress->setGeometry(136, 2, 280, 16);
    m_progress->SetProgressColor({249, 105, 57});
    m_progress->SetGradationColor({128, 0, 0});
    m_progress->SetBorderColor({69, 109, 67});
    m_progress->SetProgressWidth(6);
    m_progress->SetSkipWidth(1);
    m_progress->SetMax(60);
    m_progress->Reset(37);

    m_timer = new QTimer(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, &KitWindow::stepProgress);
    m_timer->start();
}

// Fills the state before SetUpButtonBarGrid is given it, then sets the captions and connects the
// handlers. These capture the slot number and look up m_bars[i] at each event, so they all work on
// one shared state.
kv::gui::StringGrid *KitWindow::addBar(QWidget *parent, int index, int x, int y, bool flat)
{
    const BarSpec &spec = kBars[index];
    auto i = static_cast<std::size_t>(index);
    kv::look::GridButtonState &bar = m_bars[i];
    bar.Count = static_cast<int>(spec.captions.size());
    bar.Width = spec.width;
    bar.Enabled = spec.enabled;
    bar.Latched = spec.latched ? 1 : 0;
    bar.States = spec.states;
    // The radio bar is latched without states and starts with Hot and Down at 1. A toggle bar gets
    // only Down set, and the ordinary bar keeps the defaults of both.
    if (spec.latched && bar.States.empty()) {
        bar.Hot = 1;
        bar.Down = 1;
    }
    if (!bar.States.empty())
        bar.Down = 1;

    auto *grid = new kv::gui::StringGrid(parent);
    m_barGrids[i] = grid;
    kv::gui::SetUpButtonBarGrid(*grid, bar);
    grid->setGeometry(x, y, bar.Count * bar.Width, 22);
    for (int c = 0; c < bar.Count; ++c)
        grid->setCell(c, 0, kv::text::sj(spec.captions[static_cast<std::size_t>(c)]));
    grid->setDrawCell([this, grid, i, flat](QPainter &p, int col, int row, const QRect &rect, kv::gui::CellState) {
        if (flat)
            kv::gui::DrawButtonBarCellFlat(*grid, p, col, row, rect, m_bars[i], isActiveWindow());
        else
            kv::gui::DrawButtonBarCell(*grid, p, col, row, rect, m_bars[i], isActiveWindow());
    });
    connect(grid, &kv::gui::StringGrid::mouseMoved, this,
            [this, grid, i](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
                kv::gui::ButtonBarMouseMove(*grid, pos.x(), pos.y(), m_bars[i]);
            });
    connect(grid, &kv::gui::StringGrid::mousePressed, this,
            [this, grid, i](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                if (button == Qt::LeftButton)
                    kv::gui::ButtonBarMouseDown(*grid, m_bars[i]);
            });
    connect(grid, &kv::gui::StringGrid::mouseReleased, this,
            [this, grid, i](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                if (button != Qt::LeftButton)
                    return;
                // The release position decides the caption; an empty result leaves the status line
                // as it was.
                std::string caption = kv::gui::ButtonBarClick(*grid, pos.x(), pos.y(), m_bars[i]);
                if (!caption.empty())
                    barReleased(static_cast<int>(i), caption);
            });
    return grid;
}

void KitWindow::barReleased(int index, const std::string &caption)
{
    m_status->SetCaption(QStringLiteral("クリックしたボタン: %1 (バー %2)").arg(kv::gui::ToQString(caption)).arg(index + 1));
    // The caption arrives as cp932 bytes, so the literal is converted too; a plain UTF-8 literal
    // would not match. Only the text is tested, so a button with this caption on any bar would
    // close the window.
    if (caption == kv::text::sj("閉じる"))
        close();
}

// Runs on each timer tick. A full bar stays visible for one interval, because the return to 0
// waits for the tick after the maximum was reached.
void KitWindow::stepProgress()
{
    if (m_progress->Position() >= m_progress->Max())
        m_progress->Reset(0);
    else
        m_progress->StepIt();
}

} // namespace kv::kitviewer
