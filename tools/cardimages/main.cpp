// Draws the race card's picture resources (the silks tiles and the mark symbols) and writes them
// as a C++ source of byte arrays, compiled into the race card library:
//   cardimages <out.cpp> [--contact <sheet.png>]
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr int kTile = 64;
const QColor kMagenta(255, 0, 255);

// ---- The jacket -------------------------------------------------------------------------------

QPainterPath BodyPath()
{
    QPainterPath p;
    p.moveTo(21, 7);
    p.lineTo(27, 4);
    p.quadTo(32, 10, 37, 4);
    p.lineTo(43, 7);
    p.lineTo(45, 14);
    p.lineTo(45.5, 57);
    p.quadTo(32, 61, 18.5, 57);
    p.lineTo(19, 14);
    p.closeSubpath();
    return p;
}

QPainterPath SleevePath(bool right)
{
    QPainterPath p;
    QPolygonF s;
    s << QPointF(21, 7) << QPointF(13, 11) << QPointF(7, 21) << QPointF(2.5, 39) << QPointF(4, 44)
      << QPointF(13, 45.5) << QPointF(14.5, 41) << QPointF(17, 30) << QPointF(19, 22) << QPointF(19, 14);
    if (right)
        for (QPointF &pt : s)
            pt.setX(64 - pt.x());
    p.addPolygon(s);
    p.closeSubpath();
    return p;
}

QPainterPath SleevesPath()
{
    return SleevePath(false).united(SleevePath(true));
}

QPainterPath JacketPath()
{
    return BodyPath().united(SleevesPath());
}

// The shape with its outline, as the tiles draw it.
QPainterPath Grown(const QPainterPath &shape)
{
    QPainterPathStroker stroker;
    stroker.setWidth(1.0);
    return shape.united(stroker.createStroke(shape)).simplified();
}

QImage NewMask()
{
    QImage m(kTile, kTile, QImage::Format_ARGB32);
    m.fill(Qt::white);
    return m;
}

// A mask painted black where `shape` lies inside `clip`.
QImage MaskOf(const QPainterPath &shape, const QPainterPath &clip)
{
    QImage m = NewMask();
    QPainter p(&m);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipPath(clip);
    p.fillPath(shape, Qt::black);
    return m;
}

// The jacket in white and greys, shaded from the middle to the edges, with its seams and outline.
QImage JacketTile(const QPainterPath &shape, bool withSeams)
{
    QImage t(kTile, kTile, QImage::Format_ARGB32);
    t.fill(kMagenta);
    QPainter p(&t);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipPath(shape);
    QLinearGradient across(0, 0, 64, 0);
    across.setColorAt(0.0, QColor(176, 176, 176));
    across.setColorAt(0.22, QColor(236, 236, 236));
    across.setColorAt(0.45, QColor(255, 255, 255));
    across.setColorAt(0.62, QColor(250, 250, 250));
    across.setColorAt(0.8, QColor(224, 224, 224));
    across.setColorAt(1.0, QColor(168, 168, 168));
    p.fillRect(0, 0, 64, 64, across);
    QLinearGradient down(0, 0, 0, 64);
    down.setColorAt(0.0, QColor(0, 0, 0, 0));
    down.setColorAt(0.8, QColor(0, 0, 0, 0));
    down.setColorAt(1.0, QColor(0, 0, 0, 46));
    p.fillRect(0, 0, 64, 64, down);
    if (withSeams) {
        p.setPen(QPen(QColor(186, 186, 186), 1));
        p.drawLine(QPointF(19.5, 14), QPointF(21, 7));   // shoulder seams
        p.drawLine(QPointF(44.5, 14), QPointF(43, 7));
        p.drawLine(QPointF(19.5, 15), QPointF(19, 56));  // side seams
        p.drawLine(QPointF(44.5, 15), QPointF(45, 56));
        p.setPen(QPen(QColor(206, 206, 206), 1));
        p.drawLine(QPointF(32, 10), QPointF(32, 58));    // the front's button line
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.drawLine(QPointF(4, 41), QPointF(13.5, 42.5)); // cuffs
        p.drawLine(QPointF(60, 41), QPointF(50.5, 42.5));
        p.setPen(QPen(QColor(120, 120, 120), 1));       // the collar
        p.drawLine(QPointF(27, 4.5), QPointF(32, 10));
        p.drawLine(QPointF(37, 4.5), QPointF(32, 10));
        p.setPen(QPen(QColor(210, 210, 210), 1));       // folds of the sleeves
        p.drawLine(QPointF(9, 24), QPointF(15, 27));
        p.drawLine(QPointF(55, 24), QPointF(49, 27));
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    return t;
}

// ---- Patterns ---------------------------------------------------------------------------------

QPainterPath Rect(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

QPainterPath Poly(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QPainterPath Band(double y, double h)
{
    return Rect(0, y, 64, h);
}

// A chevron band: its point at (32, y + depth), thickness h.
QPainterPath Chevron(double y, double h, double depth = 9)
{
    return Poly({{0, y}, {32, y + depth}, {64, y}, {64, y + h}, {32, y + depth + h}, {0, y + h}});
}

QPainterPath Star(double cx, double cy, double r)
{
    QPolygonF s;
    for (int k = 0; k < 10; ++k) {
        const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const double rr = k % 2 == 0 ? r : r * 0.45;
        s << QPointF(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    QPainterPath p;
    p.addPolygon(s);
    p.closeSubpath();
    p.setFillRule(Qt::WindingFill);
    return p;
}

QPainterPath Diamond(double cx, double cy, double rx, double ry)
{
    return Poly({{cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}});
}

QPainterPath Ring(double cx, double cy, double r, double width)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    QPainterPath hole;
    hole.addEllipse(QPointF(cx, cy), r - width, r - width);
    return p.subtracted(hole);
}

// Shapes laid over the whole tile on a staggered grid.
template <class F> QPainterPath Scatter(double step, F shape)
{
    QPainterPath p;
    int row = 0;
    for (double y = 3; y < 66; y += step, ++row)
        for (double x = row % 2 ? step / 2 : 0; x < 68; x += step)
            p.addPath(shape(x, y));
    return p;
}

QPainterPath Sash(double from, double width, bool mirrored)
{
    QPainterPath p = Poly({{from, 4}, {from + width, 4}, {46 + width, 60}, {46, 60}});
    if (!mirrored)
        return p;
    QTransform t(-1, 0, 0, 1, 64, 0);
    return t.map(p);
}

// Pattern p's form; `sleeve` asks for the sleeves' variant of it (placed lower).
QPainterPath PatternShape(int p, bool sleeve)
{
    const double o = sleeve ? 10 : 0;   // hoops sit lower on the arms
    switch (p) {
    case 1: return Band(27 + o, 8);
    case 2: return Band(20 + o, 6).united(Band(34 + o, 6));
    case 3: return Band(17 + o, 5).united(Band(28 + o, 5)).united(Band(39 + o, 5));
    case 4: return Chevron(22 + o, 7);
    case 5: return Chevron(16 + o, 5).united(Chevron(30 + o, 5));
    case 6: return Chevron(12 + o, 4).united(Chevron(23 + o, 4)).united(Chevron(34 + o, 4));
    case 7: return Sash(16, 9, false);
    case 8: return Sash(16, 8, false).united(Sash(16, 8, true));
    case 9: {
        QPainterPath s;
        for (double x = 1; x < 64; x += 8)
            s.addRect(x, 0, 4, 64);
        return s;
    }
    case 10: return Scatter(9, [](double x, double y) { QPainterPath e; e.addEllipse(QPointF(x, y), 2.6, 2.6); return e; });
    case 11: return Scatter(11, [](double x, double y) { return Star(x, y, 4.2); });
    case 12: return Scatter(11, [](double x, double y) {
        QPainterPath coin;
        coin.addEllipse(QPointF(x, y), 4, 4);
        return coin.subtracted(Rect(x - 1.2, y - 1.2, 2.4, 2.4));
    });
    case 13: return Scatter(11, [](double x, double y) {
        QPainterPath e = Ring(x, y, 4.2, 1.8);
        e.addEllipse(QPointF(x, y), 1.1, 1.1);
        return e;
    });
    case 14: return Scatter(11, [](double x, double y) {
        return Rect(x - 4, y - 2.5, 8, 1.5).united(Rect(x - 4, y + 1, 8, 1.5)).united(Rect(x - 2.5, y - 4, 1.5, 8)).united(
            Rect(x + 1, y - 4, 1.5, 8));
    });
    case 15: {   // sawtooth: the upper body down to a toothed edge
        QPolygonF s;
        s << QPointF(0, 0) << QPointF(64, 0) << QPointF(64, 30);
        for (double x = 64; x >= 0; x -= 8)
            s << QPointF(x, 30) << QPointF(x - 4, 38);
        s << QPointF(0, 30);
        QPainterPath t;
        t.addPolygon(s);
        return t;
    }
    case 16: {   // a band of diamonds across
        QPainterPath s;
        for (double x = 2; x < 66; x += 8)
            s.addPath(Diamond(x, 31 + o / 2, 4, 6));
        return s;
    }
    case 17: {   // harlequin: diamonds in two colours
        QPainterPath s;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if ((r + c) % 2 == 0)
                    s.addPath(Diamond(c * 8, r * 8, 4, 4));
        return s;
    }
    case 18: {   // checks
        QPainterPath s;
        for (double x = 0; x < 64; x += 8)
            s.addRect(x, 0, 2, 64);
        for (double y = 0; y < 64; y += 8)
            s.addRect(0, y, 64, 2);
        return s;
    }
    case 19: return sleeve ? Diamond(10, 32, 6, 8).united(Diamond(54, 32, 6, 8)) : Diamond(32, 32, 11, 16);
    case 20: return Scatter(8, [](double x, double y) { return Poly({{x - 4, y + 3}, {x, y - 3}, {x + 4, y + 3}}); });
    case 21: return Rect(0, 0, 32, 32).united(Rect(32, 32, 32, 32));
    case 22: {
        QPainterPath s;
        for (double d = -64; d < 64; d += 10)
            s.addPath(Poly({{d, 0}, {d + 5, 0}, {d + 69, 64}, {d + 64, 64}}));
        return s;
    }
    case 23: return Rect(17, 4, 9, 10).united(Rect(38, 4, 9, 10));
    case 24: return Rect(0, 36, 64, 28);
    case 25: return Poly({{0, 0}, {64, 0}, {64, 18}, {32, 24}, {0, 18}});
    case 26: return Scatter(16, [](double x, double y) { QPainterPath e; e.addEllipse(QPointF(x, y + 4), 4.5, 4.5); return e; });
    case 27: { QPainterPath e; e.addEllipse(QPointF(32, 33), 9, 9); return e; }
    case 28: return Rect(19, 14, 13, 14).united(Rect(32, 28, 14, 14)).united(Rect(19, 42, 13, 16));
    case 29: return Star(32, 32, 12);
    case 30: return Rect(18, 0, 28, 64).subtracted(Rect(23, 16, 18, 36));
    case 31: return Rect(27, 0, 10, 64);
    case 32: return Diamond(32, 33, 12, 18).subtracted(Diamond(32, 33, 7, 12));
    case 33: return Poly({{18, 8}, {32, 32}, {46, 8}, {46, 17}, {32, 41}, {18, 17}});
    case 34: return Rect(29, 8, 6, 50).united(Rect(23, 18, 18, 4)).united(Rect(20, 30, 24, 4));
    case 35: return Chevron(8, 4, 12).united(Chevron(20, 4, 12)).united(Chevron(32, 4, 12));
    case 36: return Rect(32, 0, 32, 64);
    case 37: return Rect(24, 0, 2, 64).united(Rect(38, 0, 2, 64)).united(Rect(0, 20, 64, 2));
    case 38: {
        QPainterPath s;
        for (double t = 0; t <= 1.0; t += 0.125) {
            QPainterPath e;
            e.addEllipse(QPointF(20 + t * 26, 8 + t * 48), 3, 3);
            s.addPath(e);
        }
        return s;
    }
    case 39: {
        QPainterPath s;
        for (double x = 22; x < 44; x += 10)
            s.addPath(Star(x, 32, 4.5));
        return s;
    }
    case 40: return Poly({{32, 12}, {44, 33}, {32, 33}}).united(Poly({{32, 33}, {20, 33}, {32, 54}}));
    case 41: return Poly({{18, 8}, {46, 8}, {34, 33}, {46, 58}, {18, 58}, {30, 33}});
    case 42: return Poly({{18, 14}, {24, 14}, {28, 32}, {32, 18}, {36, 32}, {40, 14}, {46, 14}, {38, 44}, {32, 28}, {26, 44}});
    case 43: return Scatter(12, [](double x, double y) { return Diamond(x, y, 3, 4.5); });
    case 46: return Rect(0, 24, 64, 17);   // second band of a three-colour body
    case 47: return Rect(0, 41, 64, 23);   // third band
    default: return {};
    }
}

bool HasSleeveForm(int p)
{
    return p != 7 && p != 8 && p != 15 && p != 21 && p != 22;
}

// ---- Mark symbols -----------------------------------------------------------------------------

QImage Kigou()
{
    QImage m(126, 14, QImage::Format_ARGB32);
    m.fill(Qt::white);
    QPainter p(&m);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const char *const symbols[9] = {"外", "地", "外", "市", "招", "地", "抽", "父", "抽"};
    const bool square[9] = {true, true, false, false, false, false, false, false, true};
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(10);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    for (int s = 0; s < 9; ++s) {
        const int x = 14 * s;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        if (square[s]) {
            p.drawRect(x, 0, 13, 13);
        } else {
            p.drawArc(x, 0, 13, 13, 0, 360 * 16);
        }
        p.drawText(QRect(x + 1, 1, 12, 12), Qt::AlignCenter, QString::fromUtf8(symbols[s]));
    }
    return m;
}

// ---- Output -----------------------------------------------------------------------------------

bool IsBlack(QRgb c)
{
    return qGray(c) < 128;
}

std::vector<unsigned char> PackMono(const QImage &image)
{
    const int stride = (image.width() + 7) / 8;
    std::vector<unsigned char> bits(static_cast<std::size_t>(stride * image.height()), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsBlack(image.pixel(x, y)))
                bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    return bits;
}

// Magenta is index 0; a grey g takes index max(1, g).
std::vector<unsigned char> IndexGreys(const QImage &image)
{
    std::vector<unsigned char> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 255)
                out.push_back(0);
            else
                out.push_back(static_cast<unsigned char>(std::max(1, qGray(c))));
        }
    return out;
}

void WriteArray(std::ofstream &out, const char *name, const std::vector<unsigned char> &bytes)
{
    out << "const std::uint8_t " << name << "[" << bytes.size() << "] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out << (i % 24 == 0 ? "\n    " : "") << static_cast<int>(bytes[i]) << ",";
    out << "\n};\n\n";
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const std::string what = argc >= 3 ? argv[1] : "";
    if (what != "--silks" && what != "--marks") {
        std::fprintf(stderr, "usage: cardimages --silks|--marks <out.cpp> [--contact <sheet.png>]\n");
        return 2;
    }
    const QPainterPath body = Grown(BodyPath());
    const QPainterPath sleeves = Grown(SleevesPath());
    const QPainterPath jacket = Grown(JacketPath());

    QImage fuku(kTile, kTile * 3, QImage::Format_ARGB32);
    {
        QPainter p(&fuku);
        p.drawImage(0, 0, JacketTile(JacketPath(), true));
        p.drawImage(0, 64, JacketTile(BodyPath(), true));
        p.drawImage(0, 128, JacketTile(SleevesPath(), true));
    }
    QImage moyou(128, 24 * kTile, QImage::Format_ARGB32);
    moyou.fill(Qt::white);
    QImage moyouB(27 * kTile, kTile, QImage::Format_ARGB32);
    moyouB.fill(Qt::white);
    {
        QPainter p(&moyou);
        p.drawImage(0, 0, MaskOf(jacket, jacket));
        p.drawImage(0, 64, MaskOf(body, body));
        p.drawImage(64, 64, MaskOf(sleeves, sleeves));
        for (int pattern = 1; pattern <= 22; ++pattern) {
            // The diagonal stripes cover the whole jacket, sleeves included.
            p.drawImage(0, (pattern + 1) * 64, MaskOf(PatternShape(pattern, false), pattern == 22 ? jacket : body));
            if (HasSleeveForm(pattern))
                p.drawImage(64, (pattern + 1) * 64, MaskOf(PatternShape(pattern, true), sleeves));
        }
        QPainter q(&moyouB);
        for (int tile = 0; tile < 27; ++tile)
            q.drawImage(tile * 64, 0, MaskOf(PatternShape(tile + 23, false), body));
    }
    const QImage kigou = Kigou();

    // The silks tiles go to the shared look library, the marks to the race card's.
    const bool silks = what == "--silks";
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Drawn by tools/cardimages at build time; do not edit.\n";
    if (silks) {
        out << "#include \"platform/look/silkstiles.h\"\n\nnamespace kv::look {\nnamespace {\n\n";
        WriteArray(out, "kFuku", IndexGreys(fuku));
        WriteArray(out, "kMoyou", PackMono(moyou));
        WriteArray(out, "kMoyouB", PackMono(moyouB));
        out << "std::array<std::array<std::uint8_t, 3>, 256> Palette()\n{\n"
               "    std::array<std::array<std::uint8_t, 3>, 256> p{};\n"
               "    p[0] = {255, 0, 255};\n"
               "    for (int g = 1; g < 256; ++g)\n"
               "        p[static_cast<std::size_t>(g)] = {static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g), "
               "static_cast<std::uint8_t>(g)};\n"
               "    return p;\n}\n\n"
               "} // namespace\n\n"
               "const IndexedBitmap &Fuku64()\n{\n"
               "    static const std::array<std::array<std::uint8_t, 3>, 256> palette = Palette();\n"
               "    static const IndexedBitmap bitmap{64, 192, kFuku, palette.data()};\n    return bitmap;\n}\n\n"
               "const MonoBitmap &Moyou64()\n{\n    static const MonoBitmap bitmap{128, 1536, kMoyou};\n    return bitmap;\n}\n\n"
               "const MonoBitmap &Moyou64B()\n{\n    static const MonoBitmap bitmap{1728, 64, kMoyouB};\n    return bitmap;\n}\n\n"
               "} // namespace kv::look\n";
    } else {
        out << "#include \"racecard/cardbitmaps.h\"\n\nnamespace kv::racecard {\nnamespace {\n\n";
        WriteArray(out, "kKigou", PackMono(kigou));
        out << "} // namespace\n\n"
               "const MonoBitmap &Kigou()\n{\n    static const MonoBitmap bitmap{126, 14, kKigou};\n    return bitmap;\n}\n\n"
               "} // namespace kv::racecard\n";
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "cardimages: cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc >= 5 && std::string(argv[3]) == "--contact") {
        QImage sheet(128 + 16 + 64 + 16 + 126 * 2, 1536, QImage::Format_ARGB32);
        sheet.fill(QColor(230, 230, 230));
        QPainter p(&sheet);
        p.drawImage(0, 0, moyou);
        p.drawImage(144, 0, fuku);
        for (int t = 0; t < 27; ++t)
            p.drawImage(144 + (t % 3) * 64, 200 + (t / 3) * 68, moyouB.copy(t * 64, 0, 64, 64));
        p.drawImage(QRect(144, 820, 252, 28), kigou);
        p.end();
        sheet.save(QString::fromLocal8Bit(argv[4]));
    }
    return 0;
}
