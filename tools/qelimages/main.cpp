// Draws the pictures of Qel's Img folder: ground, rails, poles, goal posts, course plates, the
// galloping horses with their riders and silks masks, silks icons and digits.
//   qelimages <folder>                          draw every picture into <folder>
//   qelimages --check <folder> [--contact <png>]  load them as Qel does; write a contact sheet
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing.h"
#include "platform/text/cp932.h"
#include "replay/bmpfile.h"
#include "replay/replayimages.h"

namespace qelimg {

namespace img = kv::replay::img;

// Paints pictures with QPainter on QImages and stores them as numbered BMP files, or loads such a
// folder back to prove it usable. When drawing, drawAll takes its pictures from the drawing
// functions, and save turns each one into a TABitmap through ToBitmap and derives the file name
// from its number. Many pictures come in pairs, a colour picture and a mask whose black pixels
// select the shape, and both must keep the same cell layout. When checking, check loads the
// folder, builds the runner sheets from it and turns bitmaps back with ToImage for the contact
// sheet. main picks the mode, and its exit code is 0 for success, 1 for failure and 2 for wrong
// arguments.
kv::replay::TABitmap ToBitmap(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    kv::replay::TABitmap out(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            out.SetPixelRGB(x, y, static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                            static_cast<std::uint8_t>(qRed(c)));
        }
    return out;
}

// The inverse of ToBitmap. The bitmap accessors take blue, green, red, while qRgb takes red,
// green, blue, so the order has to be swapped here.
QImage ToImage(const kv::replay::TABitmap &bitmap)
{
    QImage out(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            std::uint8_t b = 0, g = 0, r = 0;
            bitmap.GetPixelRGB(x, y, b, g, r);
            out.setPixel(x, y, qRgb(r, g, b));
        }
    return out;
}

namespace {

// drawJacket paints these values into the red channel of an id picture, and drawIcons reads them
// back with qRed. kOff must stay 0 because the id picture is first filled with black.
enum IconPart { kOff = 0, kShape = 1, kBody = 2, kArms = 3 };

// A racing jacket seen from the front in a w x h cell: body and sleeves shaded white for tinting.
void drawJacket(QPainter &p, double w, double h, bool ids)
{
    // Antialiasing would blend part numbers with the black ground at the edges and yield values
    // that belong to another part, so the id pass draws hard edges.
    p.setRenderHint(QPainter::Antialiasing, !ids);
    const auto fill = [&](QColor c, IconPart part) { p.setBrush(ids ? QColor(part, 0, 0) : c); };
    // The id pass has no outline either, since the pen colour would be read back as a part number.
    p.setPen(ids ? Qt::NoPen : QPen(QColor(70, 70, 70), 1));
    QPainterPath arms;
    arms.moveTo(w * 0.30, h * 0.12);
    arms.lineTo(w * 0.04, h * 0.55);
    arms.lineTo(w * 0.16, h * 0.62);
    arms.lineTo(w * 0.30, h * 0.40);
    arms.moveTo(w * 0.70, h * 0.12);
    arms.lineTo(w * 0.96, h * 0.55);
    arms.lineTo(w * 0.84, h * 0.62);
    arms.lineTo(w * 0.70, h * 0.40);
    fill(QColor(236, 236, 236), kArms);
    // The sleeves go first so that the body, painted over them, owns the pixels where the two meet
    // at the shoulder.
    p.drawPath(arms);
    QPainterPath body;
    body.moveTo(w * 0.30, h * 0.10);
    body.lineTo(w * 0.42, h * 0.06);
    body.quadTo(w * 0.5, h * 0.16, w * 0.58, h * 0.06);
    body.lineTo(w * 0.70, h * 0.10);
    body.lineTo(w * 0.72, h * 0.94);
    body.lineTo(w * 0.28, h * 0.94);
    body.closeSubpath();
    if (ids) {
        fill(QColor(), kBody);
    } else {
        // The gradient spans the body's width, 0.28 w to 0.72 w. For a 26-pixel cell that is 7.28
        // to 18.72, with the brightest point 40 % along, near x 11.9.
        QLinearGradient g(w * 0.28, 0, w * 0.72, 0);
        g.setColorAt(0, QColor(210, 210, 210));
        g.setColorAt(0.4, QColor(255, 255, 255));
        g.setColorAt(1, QColor(196, 196, 196));
        p.setBrush(g);
    }
    p.drawPath(body);
}

// Jacket icons: picture, body mask and sleeve mask side by side (w x h cells); the pattern masks
// (body patterns 1-43, then the sleeve patterns in `sleeveCells`) in their own pictures.
void drawIcons(int w, int h, QImage &icons, QImage &bodyPatterns, QImage *sleevePatterns, int sleeveW, int sleeveH)
{
    // The same jacket is drawn twice: `colour` keeps the soft, shaded look, and `ids` tells for
    // each pixel which part it belongs to.
    QImage colour(w, h, QImage::Format_ARGB32), ids(w, h, QImage::Format_RGB32);
    colour.fill(Qt::transparent);
    ids.fill(Qt::black);
    {
        QPainter p(&colour);
        drawJacket(p, w, h, false);
    }
    {
        QPainter p(&ids);
        drawJacket(p, w, h, true);
    }
    icons = QImage(3 * w, h, QImage::Format_RGB32);
    icons.fill(Qt::white);
    // The box starts inside out, so the first body pixel sets all four bounds. It is complete only
    // after the whole cell is scanned, which is why the patterns need a second pass.
    int bx0 = w, bx1 = 0, by0 = h, by1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int part = qRed(ids.pixel(x, y));
            const QRgb c = colour.pixel(x, y);
            // The soft and the hard drawing can differ by a pixel at the edge. Where only the id
            // picture covers a pixel, plain light grey is used, so a mask pixel does not fall on
            // the white background.
            if (qAlpha(c) >= 128 || part != kOff)
                icons.setPixel(x, y, AvoidTrackColours(qAlpha(c) >= 128 ? c : qRgb(236, 236, 236)));
            if (part == kBody) {
                icons.setPixel(w + x, y, qRgb(0, 0, 0));
                bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y), by1 = std::max(by1, y);
            }
            if (part == kArms)
                icons.setPixel(2 * w + x, y, qRgb(0, 0, 0));
        }
    // Patterns count from 1 but cells from 0: with 26-pixel cells, pattern 5 starts at x 104.
    bodyPatterns = QImage(w * img::kBodyPatterns, h, QImage::Format_RGB32);
    bodyPatterns.fill(Qt::white);
    for (int pattern = 1; pattern <= img::kBodyPatterns; ++pattern)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (qRed(ids.pixel(x, y)) == kBody) {
                    // Seen from the front the jacket stands upright: hoops run across it.
                    const double a = (y - by0 + 0.5) / (by1 - by0 + 1), v = (x - bx0 + 0.5) / (bx1 - bx0 + 1);
                    // a runs down and v across the body's box, both measured at pixel centres, so
                    // they stay strictly between 0 and 1. In a box 20 rows tall the first row
                    // gives a = 0.025 and the last 0.975.
                    if (OnPattern(pattern, false, a, v))
                        bodyPatterns.setPixel(w * (pattern - 1) + x, y, qRgb(0, 0, 0));
                }
    // A null pointer means the caller wants no sleeve patterns; the sleeve size is then unused.
    // Sleeve cells are filled as whole rectangles, without the jacket's outline.
    if (sleevePatterns) {
        *sleevePatterns = QImage(sleeveW * img::kSleevePatterns, sleeveH, QImage::Format_RGB32);
        sleevePatterns->fill(Qt::white);
        for (int pattern = 1; pattern <= img::kSleevePatterns; ++pattern)
            for (int y = 0; y < sleeveH; ++y)
                for (int x = 0; x < sleeveW; ++x)
                    if (OnPattern(pattern, true, (y + 0.5) / sleeveH, (x + 0.5) / sleeveW))
                        sleevePatterns->setPixel(sleeveW * (pattern - 1) + x, y, qRgb(0, 0, 0));
    }
}

// Horse heads 16 x 18 for the field strip: one per coat (25) and their mask (26).
void drawHeads(QImage &heads, QImage &masks)
{
    static const QColor coats[11] = {{168, 84, 38},   {118, 54, 28},   {134, 76, 38},   {84, 50, 30},
                                     {56, 38, 30},    {36, 33, 36},    {178, 178, 182}, {176, 116, 92},
                                     {150, 112, 100}, {122, 122, 132}, {238, 236, 230}};
    heads = QImage(16 * 11, 18, QImage::Format_RGB32);
    // This copy only takes over size and format. QImage shares the pixels until one side is
    // written, so the two fills below separate the pictures.
    masks = heads;
    heads.fill(Qt::white);
    masks.fill(Qt::white);
    for (int c = 0; c < 11; ++c) {
        // Each head gets its own transparent layer, so its alpha can decide what is drawn: half
        // covered or more becomes a solid pixel in both picture and mask, the rest stays white.
        QImage layer(16, 18, QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath head;
        head.moveTo(13, 2);
        head.cubicTo(8, 2, 3, 8, 1.5, 13);
        head.cubicTo(1, 16, 4, 17, 6, 15.5);
        head.cubicTo(8, 13, 11, 12, 14, 14);
        head.lineTo(15, 5);
        head.closeSubpath();
        p.setPen(QPen(coats[c].darker(160), 1));
        p.setBrush(coats[c]);
        p.drawPath(head);
        p.setBrush(QColor(12, 12, 12));
        p.drawEllipse(QPointF(8.5, 6.5), 0.9, 0.9);
        p.end();
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 16; ++x)
                if (qAlpha(layer.pixel(x, y)) >= 128) {
                    // AvoidTrackColours also makes the pixel opaque and shifts pure black and pure
                    // cyan slightly, so neither occurs in the picture itself.
                    heads.setPixel(16 * c + x, y, AvoidTrackColours(layer.pixel(x, y)));
                    masks.setPixel(16 * c + x, y, qRgb(0, 0, 0));
                }
    }
}

bool save(const std::filesystem::path &folder, int number, const QImage &image)
{
    const std::filesystem::path path = folder / kv::replay::ImageFileName(number);
    if (!kv::replay::WriteBmp(path, ToBitmap(image))) {
        std::fprintf(stderr, "qelimages: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

int drawAll(const std::filesystem::path &folder)
{
    std::error_code ec;
    // With an error code the call does not throw. A folder that could not be made shows up as
    // failed writes below.
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    // These are the numbers DrawScenery has a case for; for others it returns a null image.
    for (int n : {1, 2, 3, 6, 7, 14, 19, 23, 24})
        ok = save(folder, n, DrawScenery(n)) && ok;
    QImage picture, mask;
    DrawGoals(picture, mask);
    ok = save(folder, 4, mask) && save(folder, 5, picture) && ok;
    std::vector<std::string> problems;
    // Plate problems are printed but leave the exit code alone; the plates are still saved.
    DrawPlates(picture, mask, problems);
    for (const std::string &p : problems)
        std::fprintf(stderr, "qelimages: %s\n", p.c_str());
    ok = save(folder, 8, mask) && save(folder, 9, picture) && ok;
    const HorsePictures horses = DrawHorses();
    ok = save(folder, 10, horses.gaitMasks) && save(folder, 11, horses.jacketMasks) &&
         save(folder, 12, horses.mirrorMasks) && save(folder, 13, horses.coats) &&
         save(folder, 18, horses.patternMasks) && save(folder, 22, horses.mirrorPatterns) && ok;
    QImage icons, patterns, sleeves;
    drawIcons(26, 30, icons, patterns, nullptr, 0, 0);
    ok = save(folder, 15, icons) && save(folder, 16, patterns) && ok;
    // This call overwrites `icons` and `patterns`, so the larger set must already be saved.
    drawIcons(24, 21, icons, patterns, &sleeves, 10, 19);
    ok = save(folder, 17, icons) && save(folder, 20, patterns.copy(0, 0, 19 * img::kBodyPatterns, 12)) &&
         save(folder, 21, sleeves) && ok;
    QImage heads, headMasks;
    drawHeads(heads, headMasks);
    ok = save(folder, 25, heads) && save(folder, 26, headMasks) && ok;
    return ok ? 0 : 1;
}

// Loads the folder as Qel does, builds an 18-runner sheet and lays a contact sheet of it all out.
int check(const std::filesystem::path &folder, const std::string &contact)
{
    kv::replay::QelImages images;
    std::string message;
    if (!kv::replay::LoadQelImages(folder, images, message)) {
        // The loader's message is in code page 932 and is converted for a UTF-8 terminal.
        std::fprintf(stderr, "qelimages: %s\n", kv::text::Cp932ToUtf8(message).c_str());
        return 1;
    }
    std::vector<kv::replay::SheetRunner> runners;
    static const char *codes[18] = {"020000000000", "030001030000", "040121010000", "010221020101",
                                    "053109050000", "060003060000", "070103070000", "180004180000",
                                    "151111150000", "291213290000", "121515120000", "352919020000",
                                    "081821080000", "",             "362224360101", "013636010000",
                                    "230327230000", "270430270000"};
    // The second value spreads the 18 runners over 1 to 8 by integer division: i = 5 gives 40 / 18
    // + 1 = 3, and i = 17 gives 8. The last one cycles through 1 to 11.
    for (int i = 0; i < 18; ++i)
        runners.push_back({codes[i], i * 8 / 18 + 1, i + 1, i % 11 + 1});
    const kv::replay::TABitmap sheet = kv::replay::BuildRunnerSheet(images, runners);
    const kv::replay::TABitmap gait = kv::replay::BuildGaitMaskSheet(images);
    std::printf("qelimages: %zu pictures loaded; runner sheet %d x %d\n", kv::replay::QelImageFiles().size(),
                sheet.width(), sheet.height());
    // Without a contact path, loading the folder and building both sheets is the whole check.
    if (contact.empty())
        return 0;

    // A scene: straight-view turf, the far rail, runners drawn masked over it, a pole and the post.
    kv::replay::TABitmap scene(600, 400);
    // Index n of `all` holds picture number n + 1, so this is picture 1 and the rails at index 5
    // are picture 6.
    const kv::replay::TABitmap &turf = images.all[0];
    // Nine tiles of 72 cover 648 pixels; the bound in the inner loop cuts the last one to 24.
    for (int k = 0; k < 9; ++k)
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 72 && 72 * k + x < 600; ++x) {
                std::uint8_t b, g, r;
                turf.GetPixelRGB(72 * 3 + x, y, b, g, r);
                scene.SetPixelRGB(72 * k + x, y, b, g, r);
            }
    const kv::replay::TABitmap &rails = images.all[5];
    for (int k = 0; k < 9; ++k)
        kv::replay::DrawMaskedSprite(scene, 72 * k, 96, rails, rails, 0, 34, 0, 0, 72, 34);
    // The mask position precedes the picture position. All poles share the mask at row 270, and
    // row 90 holds the second pole, marked 4.
    kv::replay::DrawMaskedSprite(scene, 420, 32, images.all[6], images.all[6], 0, 270, 0, 90, 32, 90);
    kv::replay::DrawMaskedSprite(scene, 470, 0, images.all[3], images.all[4], 122 * 4, 0, 122 * 4, 0, 122, 132);
    for (int lane = 7; lane >= 0; --lane) {
        // Takes every second runner, 1 to 15, and steps the frame by 3 modulo 8, so the eight
        // lanes show eight different frames. The masks sit in one row shared by all runners, while
        // the sheet has a row of 72 per runner.
        const int i = lane * 2 + 1, f = (lane * 3) % 8;
        kv::replay::DrawMaskedSprite(scene, 40 + 52 * lane, 80 + 8 * lane * 2, gait, sheet, 112 * f, 0, 112 * f,
                                     72 * i, 112, 72);
    }
    kv::replay::DrawMaskedSprite(scene, 330, 300, images.all[7], images.all[8], 120 * 4, 0, 120 * 4, 0, 120, 80);

    const int width = 1792;
    QImage out(width, 400 + 72 * 6 + 100 + 160 + 900, QImage::Format_RGB32);
    out.fill(QColor(64, 64, 64));
    QPainter p(&out);
    p.drawImage(0, 0, ToImage(scene));
    p.drawImage(620, 0, ToImage(images.all[3]).scaled(610, 168));
    p.drawImage(620, 180, ToImage(images.all[8]));
    p.drawImage(620, 350, ToImage(images.all[7]));
    p.drawImage(1360, 180, ToImage(images.all[2]).scaled(144, 108));
    p.drawImage(1520, 180, ToImage(images.all[14]).scaled(156, 60));
    p.drawImage(1520, 250, ToImage(images.all[13]));
    p.drawImage(1520, 280, ToImage(images.all[18]));
    p.drawImage(1620, 280, ToImage(images.all[23]));
    p.drawImage(1360, 300, ToImage(images.all[24]));
    p.drawImage(1360, 330, ToImage(images.all[22]));
    p.drawImage(1520, 0, ToImage(images.all[6]).scaled(64, 180));
    p.drawImage(1600, 0, ToImage(images.all[5]));
    // 1792 pixels hold 16 frames of 112; six runner rows fill the 432 pixels reserved for them.
    p.drawImage(0, 400, ToImage(sheet).copy(0, 0, 1792, 72 * 6));
    p.drawImage(0, 400 + 72 * 6, ToImage(images.gaitMasks));
    p.drawImage(896, 400 + 72 * 6, ToImage(images.jacketMasks).copy(0, 0, 400, 150).scaled(400, 100));
    p.drawImage(0, 400 + 72 * 6 + 100, ToImage(images.all[0]).copy(0, 0, 360, 896).scaled(180, 448));
    p.drawImage(200, 400 + 72 * 6 + 100, ToImage(images.all[1]).copy(0, 0, 360, 896).scaled(180, 448));
    // Only the first 22 body patterns are shown: doubled they take 1144 pixels, while all 43 would
    // overrun the sheet.
    p.drawImage(400, 400 + 72 * 6 + 100, ToImage(images.all[15]).copy(0, 0, 26 * 22, 30).scaled(26 * 22 * 2, 60));
    p.drawImage(400, 400 + 72 * 6 + 170, ToImage(images.all[19]).scaled(19 * 43 * 1, 12));
    p.drawImage(400, 400 + 72 * 6 + 190, ToImage(images.all[16]).scaled(72 * 3, 63));
    p.end();
    // Qt chooses the file format from the suffix of the path.
    if (!out.save(QString::fromStdString(contact))) {
        std::fprintf(stderr, "qelimages: cannot write %s\n", contact.c_str());
        return 1;
    }
    return 0;
}

} // namespace

} // namespace qelimg

int main(int argc, char **argv)
{
    // Comes first because check relies on the text converter to report load errors.
    if (!kv::text::ConverterProblem().empty()) {
        std::fprintf(stderr, "%s\n", kv::text::ConverterProblem().c_str());
        return 1;
    }
    // Must exist before anything is drawn, since the digits need Qt's fonts. It also removes the
    // options Qt itself understands from argv, so the arguments are collected afterwards.
    QGuiApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A lone argument starting with "--" is not taken for a folder, so "--check" without one ends
    // at the usage text.
    if (args.size() == 1 && args[0].rfind("--", 0) != 0)
        return qelimg::drawAll(args[0]);
    if ((args.size() == 2 || args.size() == 4) && args[0] == "--check")
        return qelimg::check(args[1], args.size() == 4 && args[2] == "--contact" ? args[3] : std::string());
    std::fprintf(stderr, "usage: qelimages <folder> | qelimages --check <folder> [--contact <png>]\n");
    return 2;
}
