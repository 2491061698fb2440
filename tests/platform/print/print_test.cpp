/*
 * Checks printing at three levels: what the image canvas paints, how large the print panel is for
 * a paper and orientation, and whether a page ends up in a PDF file. The canvas test draws first,
 * calls `finish` for the image and then samples single pixels. The printer test follows the order
 * beginPage, draw on the returned canvas, printPage, and reads the file back from a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/print/imagecanvas.h"
#include "platform/print/pageprinter.h"
#include "platform/text/cp932.h"
#include "support/qtapplication.h"

using kv::look::PixelRect;
using kv::look::PrintPicture;
using kv::print::ImagePrintCanvas;

namespace {

QRgb At(const QImage &image, int x, int y)
{
    // QImage::pixel puts alpha in the top byte; masking it leaves plain 0xRRGGBB to compare.
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(ImagePrintCanvasTest, PaintsItemsWhereTheyAreAsked)
{
    // Qt needs a running application object before it can draw text with fonts.
    kv::testsupport::TestApplication();
    ImagePrintCanvas canvas(100, 80);
    QImage silks(128, 64, QImage::Format_RGB32);
    silks.fill(QColor(0, 0, 255));
    silks.fill(Qt::blue);
    for (int y = 0; y < 64; ++y)
        for (int x = 64; x < 128; ++x)
            silks.setPixel(x, y, qRgb(255, 0, 0));
    canvas.setPicture(PrintPicture::Silks, &silks);
    canvas.fill({10, 10, 20, 20}, {0, 128, 0});
    canvas.rectangle({30, 10, 40, 20}, {0, 0, 0}, {255, 255, 0}, 2);
    // Asked past the strip's right edge: only the part on the picture is copied, scaled.
    canvas.picture(PrintPicture::Silks, {96, 0, 160, 64}, {50, 0, 82, 32});
    canvas.text(2, 40, kv::text::sj("東京"), {kv::look::PrintFace::Gothic, 20, true}, {0, 0, 0});
    const QImage &page = canvas.finish();
    EXPECT_EQ(At(page, 10, 10), 0x008000u);
    EXPECT_EQ(At(page, 19, 19), 0x008000u);
    // Right and bottom are exclusive, so 19 is the last filled pixel and 20 is still paper.
    EXPECT_EQ(At(page, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(At(page, 31, 11), 0x000000u);   // two-pixel outline
    EXPECT_EQ(At(page, 35, 15), 0xFFFF00u);
    EXPECT_EQ(At(page, 55, 10), 0xFF0000u);   // the red half of the picture
    EXPECT_EQ(At(page, 75, 10), 0xFFFFFFu);   // past the picture: nothing copied
    // Glyph shapes depend on the installed fonts, so the test counts marked pixels instead of
    // comparing exact ones.
    int inked = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = 2; x < 60; ++x)
            inked += At(page, x, y) != 0xFFFFFFu;
    EXPECT_GT(inked, 30) << "the text is drawn";
}

TEST(PagePrinterTest, MeasuresThePanelByPaperAndOrientation)
{
    using kv::look::PrintPaper;
    struct Case {
        PrintPaper paper;
        bool portrait;
        int width;
        int height;
    } cases[] = {
        // The paper less 10 mm a side at 96 dpi, as Qt rounds it through points.
        {PrintPaper::A4, false, 1049, 719},
        {PrintPaper::A4, true, 719, 1049},
        {PrintPaper::A3, false, 1514, 1049},
    };
    // A4's long side less the margins is 277 mm, about 1047 pixels by exact arithmetic; the 1049
    // expected here includes Qt's rounding. A3 landscape has the same height because its short
    // side is also 297 mm.
    for (const Case &c : cases) {
        const kv::look::PrintPanel panel = kv::print::MeasurePrintPanel({c.paper, c.portrait});
        EXPECT_EQ(panel.width, c.width);
        EXPECT_EQ(panel.height, c.height);
    }
}

TEST(PagePrinterTest, PrintsOnePageToAPdfFile)
{
    kv::testsupport::TestApplication();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    kv::print::QtPagePrinter printer({}, {file, nullptr});
    kv::look::PrintCanvas &canvas = printer.beginPage(600, 400);
    canvas.text(10, 10, kv::text::sj("出馬表"), {kv::look::PrintFace::Mincho, 24, true}, {0, 0, 0});
    printer.printPage(kv::text::sj("出馬表"), false);
    EXPECT_TRUE(printer.printed());
    // The page image stays readable after printing and keeps the size given to beginPage.
    EXPECT_EQ(printer.page().size(), QSize(600, 400));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Latin-1 maps each byte to one character, so the binary parts of the file can't upset the
    // search.
    const QString text = QString::fromLatin1(bytes);
    // `[^s]` skips the /Pages tree node, which would otherwise be counted as a page.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
}

} // namespace
