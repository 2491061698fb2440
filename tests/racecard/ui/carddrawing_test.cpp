#include "racecard/ui/carddrawing.h"

#include <functional>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "../cardworld.h"
#include "platform/gui/canvas.h"
#include "platform/text/cp932.h"
#include "racecard/cardbitmaps.h"
#include "racecard/cardgrid.h"
#include "racecard/silkimages.h"
#include "racecard/ui/cardgraphs.h"
#include "support/qtapplication.h"

using namespace kv::racecard;
using kv::text::sj;

namespace {

// The grid of a card painted into one image: cells side by side, no lines between them.
struct Painted {
    QImage image;
    std::vector<int> left;   // per column
    std::vector<int> top;    // per row

    [[nodiscard]] QRect cell(int col, int row, const CardGridModel &m) const
    {
        return {left[static_cast<std::size_t>(col)], top[static_cast<std::size_t>(row)],
                m.colWidths[static_cast<std::size_t>(col)], row == 0 ? m.row0Height : m.defaultRowHeight};
    }
};

Painted Paint(const CardDrawing &d, const CardGridModel &m)
{
    Painted p;
    int x = 0;
    for (int c = 0; c < m.colCount; ++c) {
        p.left.push_back(x);
        x += m.colWidths[static_cast<std::size_t>(c)];
    }
    int y = 0;
    for (int r = 0; r < m.rowCount; ++r) {
        p.top.push_back(y);
        y += r == 0 ? m.row0Height : m.defaultRowHeight;
    }
    p.image = QImage(std::max(1, x), std::max(1, y), QImage::Format_RGB32);
    p.image.fill(Qt::magenta);
    QPainter painter(&p.image);
    for (int r = 0; r < m.rowCount; ++r)
        for (int c = 0; c < m.colCount; ++c) {
            const QRect rect = p.cell(c, r, m);
            if (rect.isEmpty())
                continue;
            painter.save();
            painter.setClipRect(rect);
            DrawDenmaCell(painter, d, {c, r, rect, m.at(c, r), false, p.left[static_cast<std::size_t>(c)]});
            painter.restore();
        }
    return p;
}

// The share of pixels in `area` that have exactly `colour`.
double Share(const QImage &image, const QRect &area, QColor colour)
{
    int hits = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            ++all;
            hits += image.pixelColor(x, y) == colour;
        }
    return all ? static_cast<double>(hits) / all : 0.0;
}

bool Any(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

bool Bluish(QColor c)
{
    return c.blue() > 200 && c.red() < 90 && c.green() < 90;
}

const QColor kScratched(167, 167, 167);
const QColor kMasked(192, 192, 192);

class CardDrawingTest : public ::testing::Test {
protected:
    CardDrawingTest()
    {
        kv::testsupport::TestApplication();
        w.race(3);
        w.runner(0).set("bracket", 1);
        w.runner(1).set("bracket", 2).set("horseMarkCode", 19).set("horseName", sj("ＡＢＣＤＥＦＧＨＩＪ"));
        w.runner(2).set("bracket", 3);
        for (int i = 0; i < 3; ++i)
            w.run(i, 0, "2015051005020311", i == 0 ? 1 : i == 1 ? 6 : 2)
                .set("starterCount", 16).set("horseNumber", i + 1).set("trackCode", 11).set("distance", 1600);
        EXPECT_TRUE(w.activate());
        w.card.Scratched[1] = true;
        // The best index of the card 82: 80 is blue.
        (*w.card.CardHistories[0])[0]->timeIndex = 80;
        w.card.MaxTimeIndex = 82.0f;
        w.card.PastMasked[2][0] = true;
        w.card.Bars[BarMenu1].States = "01";   // "マスク" on
        BuildSilkImages(w.card);
        silks = SilksImage(w.card.SilksStrip);
        marks = MarkSprite(Kigou());
    }

    CardDrawing drawing(int tab)
    {
        CardDrawing d;
        d.card = &w.card;
        d.tab = tab;
        d.silks = &silks;
        d.marks = &marks;
        return d;
    }

    test::CardWorld w;
    QImage silks;
    QImage marks;
};

TEST_F(CardDrawingTest, BigCardRowsAndRuns)
{
    CardGridModel m;
    BuildCardGrid(w.card, true, {5, true}, m);
    const Painted p = Paint(drawing(TabDenma), m);
    const QImage &img = p.image;

    // The scratched runner is grey across its row, its run too although it is not masked.
    const QRect horse1 = p.cell(1, 2, m);
    EXPECT_GT(Share(img, horse1.adjusted(2, 2, -2, -2), kScratched), 0.5);
    EXPECT_GT(Share(img, p.cell(5, 2, m).adjusted(2, 2, -2, -2), kScratched), 0.5);
    EXPECT_GT(Share(img, p.cell(4, 2, m).adjusted(2, 2, -2, -2), kScratched), 0.5);
    EXPECT_LT(Share(img, p.cell(1, 1, m).adjusted(2, 2, -2, -2), kScratched), 0.01);
    // The masked run light grey; a winner's run in the first place colour.
    EXPECT_GT(Share(img, p.cell(5, 3, m).adjusted(2, 2, -8, -2), kMasked), 0.5);
    EXPECT_GT(Share(img, p.cell(5, 1, m).adjusted(2, 2, -8, -2), QColor(0xD8, 0xF8, 0xFF)), 0.5);
    // The index at the best in blue.
    const QRect run0 = p.cell(5, 1, m);
    EXPECT_TRUE(Any(img, QRect(run0.left() + 98, run0.top() + 50, 30, 13), Bluish));

    // Mark code 19: three symbols at x = 4, 19 and 34, and the name after them cut to 18 bytes.
    for (int x : {4, 19, 34})
        EXPECT_TRUE(Any(img, QRect(horse1.left() + x, horse1.top() + 32, 14, 14),
                        [](QColor c) { return c == QColor(0, 0, 0); }))
            << x;
    const QFontMetrics metrics(kv::gui::CanvasFont(kv::gui::GothicFamily(), 14, true));
    const int nine = metrics.horizontalAdvance(QString::fromUtf8("ＡＢＣＤＥＦＧＨＩ"));
    const int ten = metrics.horizontalAdvance(QString::fromUtf8("ＡＢＣＤＥＦＧＨＩＪ"));
    // Uncut, the tenth character would start inside the cell.
    ASSERT_LT(49 + nine + 4, horse1.width());
    auto ink = [](QColor c) { return c.lightness() < 80; };
    EXPECT_TRUE(Any(img, QRect(horse1.left() + 49 + nine - 12, horse1.top() + 30, 10, 18), ink));
    EXPECT_FALSE(Any(img, QRect(horse1.left() + 49 + nine + 2, horse1.top() + 30,
                            std::min(ten - nine, horse1.width() - 49 - nine) - 3, 18), ink));

    // The scratched runner's silks stand on grey, the others on white.
    const QRect jockey1 = p.cell(3, 2, m);
    EXPECT_EQ(img.pixelColor(jockey1.left() + 129, jockey1.top() + 2), kScratched);
    const QRect jockey0 = p.cell(3, 1, m);
    EXPECT_EQ(img.pixelColor(jockey0.left() + 129, jockey0.top() + 2), QColor(255, 255, 255));
    EXPECT_NE(Share(img, QRect(jockey0.left() + 150, jockey0.top() + 20, 14, 14), QColor(255, 255, 255)), 1.0);
}

TEST_F(CardDrawingTest, SmallCardColours)
{
    CardGridModel m;
    BuildCardGrid(w.card, false, {5, true}, m);
    const Painted p = Paint(drawing(TabDenmaMini), m);
    const QImage &img = p.image;
    // The scratched row grey in every column, the bracket colour of its first column kept.
    for (int c : {1, 2, 3, 5, 7})
        EXPECT_GT(Share(img, p.cell(c, 2, m).adjusted(1, 1, -1, -1), kScratched), 0.3) << c;
    EXPECT_GT(Share(img, p.cell(0, 2, m), QColor(0, 0, 0)), 0.3);
    // Masked run light grey; a winner's finish box in its colour.
    EXPECT_GT(Share(img, p.cell(7, 3, m).adjusted(1, 1, -1, -1), kMasked), 0.3);
    const QRect run0 = p.cell(7, 1, m);
    EXPECT_GT(Share(img, QRect(run0.left() + 73, run0.top() + 1, 19, 2), QColor(0, 112, 224)), 0.7);
    // The header row dark green.
    EXPECT_GT(Share(img, p.cell(2, 0, m), QColor(69, 109, 67)), 0.5);
}

TEST_F(CardDrawingTest, NothingWhileTheGridIsNotReady)
{
    CardGridModel m;
    BuildCardGrid(w.card, false, {5, true}, m);
    w.card.GridReady = false;
    const Painted p = Paint(drawing(TabDenmaMini), m);
    EXPECT_EQ(Share(p.image, p.image.rect(), QColor(Qt::magenta)), 1.0);
}

TEST_F(CardDrawingTest, WeightGraphAxisAndPoints)
{
    // Runner 0: no weight announced, past weights 470 and 488: the axis runs 460 to 500.
    w.card.BodyWeight[0] = 0;
    (*w.card.CardHistories[0])[0]->bodyWeight = 470;
    auto second = std::make_unique<kv::records::JV_KRS>(*(*w.card.CardHistories[0])[0]);
    second->bodyWeight = 488;
    second->raceKey = "2015041905020311";
    w.card.CardHistories[0]->push_back(std::move(second));
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawWeightGraph(painter, 600, 400, w.card, 0);
    painter.end();
    // s = 336 / 40 = 8.4: 470 at trunc(368 - 84 + 2) = 286 in column 1 (x = 148), 488 at 137 in column 2.
    EXPECT_EQ(image.pixelColor(148, 286), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(248, 137), QColor(0, 0, 255));
    // Column 0 has no point.
    EXPECT_NE(image.pixelColor(48, 286), QColor(0, 0, 255));
    // The background's gradient ends near #EFFFEF above the frame.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));

    // A runner without values: the background alone.
    QImage empty(300, 200, QImage::Format_RGB32);
    QPainter p2(&empty);
    DrawWeightGraph(p2, 300, 200, w.card, 2 + 5);
    DrawIndexGraph(p2, 300, 200, w.card, 1, 0);
    p2.end();
    EXPECT_EQ(empty.pixelColor(150, 1), QColor(255, 255, 255));
}

} // namespace
