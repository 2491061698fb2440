#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "drawing.h"
#include "replay/replayimages.h"

namespace qelimg {

namespace {

constexpr double kPi = std::numbers::pi;

// A noise value 0..1 that repeats every 72 pixels across, so the ground tiles scroll seamlessly.
double noise(int x, int y, int seed)
{
    unsigned h = static_cast<unsigned>(((x % 72) + 72) % 72) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
                 static_cast<unsigned>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFF) / 65535.0;
}

QColor mix(QColor a, QColor b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor shade(QColor c, double f)
{
    return QColor(std::clamp(int(c.red() * f), 0, 255), std::clamp(int(c.green() * f), 0, 255),
                  std::clamp(int(c.blue() * f), 0, 255));
}

const QColor kTurfLight(96, 164, 62), kTurfDark(78, 146, 50), kDirt(168, 128, 88), kDirtDark(140, 104, 70);
const QColor kInfield(70, 130, 52), kHedge(38, 92, 40), kSky(150, 196, 236);

// The surface of one pixel of a track: turf with its mown stripes or dirt with harrow lines.
QColor surface(bool turf, int x, int y, int seed, double depth)
{
    if (turf) {
        const bool stripe = ((x % 72) + 72) % 72 < 36;
        QColor c = stripe ? kTurfLight : kTurfDark;
        c = shade(c, 0.92 + 0.12 * noise(x, y, seed) + 0.1 * depth);
        return c;
    }
    QColor c = mix(kDirt, kDirtDark, 0.35 * noise(x, y, seed) + (y % 5 == 0 ? 0.25 : 0));
    if (noise(x * 7, y * 3, seed + 1) > 0.97)
        c = shade(c, 0.75); // hoof marks
    return shade(c, 0.94 + 0.1 * depth);
}

// Ground tiles: 72 wide, 400 high; the straight view looks across the track from the stands to the
// inner rail and the infield, the turn view from the infield out to the outer fence and the trees.
void drawGroundTile(QImage &img, int left, int top, bool turf, bool straightView, int variant)
{
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 72; ++x) {
            QColor c;
            if (straightView) {
                if (y < 40) {
                    c = mix(kSky, QColor(206, 226, 240), y / 40.0);
                    if (y > 24 && noise(x, y, 9 + variant) > 0.55 - (y - 24) * 0.03)
                        c = mix(kHedge, QColor(60, 110, 60), noise(x, y, 3)); // trees far off
                } else if (y < 100) {
                    // Infield: inner turf course for a dirt straight, grass beyond the inner rail.
                    const bool band = variant % 2 == 1 && y > 64 && y < 92;
                    c = band ? surface(!turf, x, y, 20 + variant, 0) : shade(kInfield, 0.9 + 0.15 * noise(x, y, 5));
                } else {
                    c = surface(turf, x, y, variant, (y - 100) / 300.0);
                }
            } else {
                if (y < 70) {
                    c = mix(kSky, QColor(214, 230, 242), y / 70.0);
                    if (y > 36 && noise(x / 3, y / 3, 11 + variant) > 0.4 - (y - 36) * 0.02)
                        c = mix(kHedge, QColor(70, 120, 64), noise(x, y, 4)); // trees beyond the course
                } else if (y < 100) {
                    c = y < 82 ? QColor(236, 236, 230) : QColor(46, 104, 48); // the stands' wall and the hedge
                    if (y < 82 && x % 12 == 0)
                        c = QColor(190, 190, 186);
                } else if (y < 300) {
                    c = surface(turf, x, y, variant, (y - 100) / 200.0);
                } else {
                    const bool band = variant % 2 == 1 && y < 330;
                    c = band ? surface(!turf, x, y, 30 + variant, 0) : shade(kInfield, 0.9 + 0.15 * noise(x, y, 6));
                }
            }
            img.setPixel(left + x, top + y, AvoidTrackColours(c.rgb()));
        }
}

// Rails, 72 x 34: the white inner rail on its posts (tile 0) and the green outer fence (tile 1).
// Image on top, mask below (black shows the rail).
QImage drawRails()
{
    QImage img(144, 68, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int tile = 0; tile < 2; ++tile) {
        QImage layer(72, 34, QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        QPainter p(&layer);
        if (tile == 0) {
            for (int x = 12; x < 72; x += 24) {
                p.fillRect(QRect(x, 10, 3, 22), QColor(240, 240, 240));
                p.fillRect(QRect(x + 2, 10, 1, 22), QColor(170, 170, 170));
            }
            p.fillRect(QRect(0, 6, 72, 5), QColor(250, 250, 250));
            p.fillRect(QRect(0, 10, 72, 1), QColor(160, 160, 160));
        } else {
            p.fillRect(QRect(0, 4, 72, 26), QColor(44, 100, 46));
            for (int x = 0; x < 72; ++x)
                for (int y = 4; y < 30; ++y)
                    if (noise(x, y, 40) > 0.8)
                        p.fillRect(QRect(x, y, 1, 1), QColor(60, 124, 58));
            p.fillRect(QRect(0, 2, 72, 3), QColor(236, 236, 236));
            for (int x = 6; x < 72; x += 18)
                p.fillRect(QRect(x, 2, 2, 30), QColor(220, 220, 220));
        }
        p.end();
        for (int y = 0; y < 34; ++y)
            for (int x = 0; x < 72; ++x) {
                const QRgb c = layer.pixel(x, y);
                if (qAlpha(c) < 128)
                    continue;
                img.setPixel(72 * tile + x, y, AvoidTrackColours(c | 0xFF000000));
                img.setPixel(72 * tile + x, 34 + y, qRgb(0, 0, 0));
            }
    }
    return img;
}

void drawDigitText(QPainter &p, const QRectF &r, const QString &text, QColor colour, int pixelSize, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// Distance poles 32 x 90 for 200, 400 and 600 metres to go (rows 0, 90, 180) and their one mask at 270.
QImage drawPoles()
{
    QImage img(32, 360, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int n = 0; n < 3; ++n) {
        QPainter p(&img);
        const int top = 90 * n;
        for (int y = 28; y < 90; ++y)
            p.fillRect(QRect(14, top + y, 4, 1), ((y - 28) / 8) % 2 == 0 ? QColor(220, 30, 30) : QColor(250, 250, 250));
        p.setPen(QColor(40, 40, 40));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRect(2, top + 2, 27, 25));
        drawDigitText(p, QRectF(2, top + 2, 28, 26), QString::number(2 * (n + 1)), QColor(200, 20, 20), 22);
        p.end();
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 32; ++x)
                if (img.pixel(x, top + y) == qRgb(255, 255, 255) && !((x >= 2 && x <= 29 && y >= 2 && y <= 27)))
                    continue;
                else if (n == 0)
                    img.setPixel(x, 270 + y, qRgb(0, 0, 0));
    }
    // The white of a pole's board belongs to the board: make it a hair off white.
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 32; ++x)
            if (img.pixel(x, 270 + y % 90) == qRgb(0, 0, 0) && img.pixel(x, y) == qRgb(255, 255, 255))
                img.setPixel(x, y, qRgb(252, 252, 252));
    return img;
}

// The goal post of a racecourse, 122 x 168: the post with the red disc of the finish, the judges'
// box; a course's own colour on the box roof. Picture (05) and mask (04).
void drawGoal(QImage &picture, QImage &mask, int left, int top, int course, bool turf)
{
    QImage layer(122, 168, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    static const std::array<QColor, 10> roofs{QColor(30, 90, 160), QColor(160, 40, 40), QColor(40, 120, 80),
                                              QColor(200, 120, 30), QColor(20, 60, 130), QColor(120, 40, 120),
                                              QColor(60, 60, 60), QColor(150, 30, 50), QColor(30, 110, 150),
                                              QColor(100, 70, 30)};
    const QColor roof = roofs[static_cast<std::size_t>(course)];
    // Post
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(248, 248, 248));
    p.drawRect(QRectF(56, 40, 8, 124));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(62, 40, 2, 124));
    // Disc
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(60, 26), 22, 22);
    p.setBrush(QColor(215, 24, 30));
    p.drawEllipse(QPointF(60, 26), 18, 18);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(58, 8, 4, 36));
    // Judges' box on its stilt, right of the post
    p.setBrush(roof);
    p.drawRect(QRectF(86, 70, 30, 6));
    p.setBrush(QColor(236, 232, 220));
    p.drawRect(QRectF(88, 76, 26, 24));
    p.setBrush(QColor(80, 110, 140));
    p.drawRect(QRectF(91, 80, 20, 9));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(99, 100, 4, 64));
    // The finish line painted over the ground at the foot.
    p.setBrush(turf ? QColor(245, 245, 245) : QColor(250, 250, 250));
    p.drawRect(QRectF(57, 160, 6, 8));
    p.end();
    for (int y = 0; y < 168; ++y)
        for (int x = 0; x < 122; ++x) {
            const QRgb c = layer.pixel(x, y);
            const bool on = qAlpha(c) >= 128;
            picture.setPixel(left + x, top + y, on ? AvoidTrackColours(c | 0xFF000000) : qRgb(255, 255, 255));
            mask.setPixel(left + x, top + y, on ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
}

// ---- Course mini-map plates (08 mask, 09 picture), 120 x 80 each. ----

struct MapTrack {
    int plate;    // column + 6 x row
    int x, y, stopX;
    double turnPx, straightPx;
    int direction;
};

// Marker start and stop of every course row, with the pixels the marker walks in the turn and in
// the straight (rate x metres).
std::vector<MapTrack> mapTracks()
{
    const auto t = [](int plate, int x, int y, int stop, double rate, double rateStraight, int l, int dir) {
        const double straight = std::min(l, 600);
        return MapTrack{plate, x, y, stop, rate * (600 - straight), rateStraight * straight, dir};
    };
    return {
        t(0, 103, 21, 44, 0.105, 0.16, 264, -1), t(0, 108, 23, 44, 0.11, 0.17, 266, -1),
        t(6, 91, 18, 43, 0.105, 0.17, 260, -1),  t(6, 101, 20, 42, 0.11, 0.17, 262, -1),
        t(1, 94, 21, 46, 0.115, 0.135, 295, -1), t(1, 90, 19, 46, 0.115, 0.15, 267, -1),
        t(1, 105, 26, 45, 0.1, 0.145, 292, -1),
        t(7, 113, 38, 49, 0.105, 0.11, 427, -1), t(7, 95, 26, 49, 0.1, 0.115, 327, -1),
        t(11, 30, 50, 85, 0.085, 0.085, 659, 1), t(11, 47, 43, 85, 0.02, 0.08, 359, 1),
        t(2, 8, 46, 67, 0.04, 0.11, 467, 1),     t(2, 10, 50, 67, 0.04, 0.1, 501, 1),
        t(2, 4, 52, 68, 0.07, 0.107, 525, 1),
        t(8, 103, 35, 48, 0.11, 0.125, 308, -1), t(8, 111, 46, 48, 0.085, 0.135, 310, -1),
        t(3, 18, 22, 67, 0.095, 0.14, 312, 1),   t(3, 9, 24, 68, 0.105, 0.155, 314, 1),
        t(9, 102, 31, 61, 0.065, 0.105, 329, -1), t(9, 112, 46, 60, 0.055, 0.095, 404, -1),
        t(9, 107, 38, 60, 0.06, 0.11, 328, -1),
        t(4, 87, 36, 36, 0.09, 0.12, 352, -1),   t(4, 105, 43, 42, 0.08, 0.13, 353, -1),
        t(5, 101, 38, 43, 0.09, 0.115, 352, -1), t(5, 109, 54, 35, 0.095, 0.12, 474, -1),
        t(5, 92, 40, 35, 0.09, 0.125, 356, -1),
        t(10, 93, 16, 46, 0.115, 0.16, 291, -1), t(10, 107, 22, 45, 0.11, 0.16, 293, -1),
    };
}

using Pixels = std::vector<QPoint>;

// An 8-connected line of single pixels, without the corner pixels that would give the walk a choice.
void appendLine(Pixels &path, QPointF a, QPointF b)
{
    const int n = std::max(1, int(std::ceil(std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())) * 2)));
    for (int i = 0; i <= n; ++i) {
        const QPointF q = a + (b - a) * (double(i) / n);
        const QPoint pt(int(std::lround(q.x())), int(std::lround(q.y())));
        if (path.empty() || path.back() != pt)
            path.push_back(pt);
    }
}

Pixels thin(const Pixels &in)
{
    Pixels out;
    for (const QPoint &p : in) {
        if (!out.empty() && out.back() == p)
            continue;
        out.push_back(p);
        // Drop a pixel whose neighbours on both sides touch each other.
        while (out.size() >= 3) {
            const QPoint a = out[out.size() - 3], c = out.back();
            if (std::max(std::abs(a.x() - c.x()), std::abs(a.y() - c.y())) <= 1)
                out.erase(out.end() - 2);
            else
                break;
        }
    }
    return out;
}

// The path of a track: from the start round a half turn of the size of its turn pixels, then the
// home straight along the bottom past the stop.
double naturalRadius(const MapTrack &t)
{
    return std::clamp(t.turnPx / kPi, 1.5, std::min(18.0, (76.0 - t.y) / 2.0));
}

Pixels trackPath(const MapTrack &t, double r)
{
    Pixels raw;
    const double d = t.direction;
    const QPointF start(t.x, t.y);
    const QPointF centre(t.x, t.y + r);
    QPointF prev = start;
    // Clockwise (direction -1): the turn bulges east and the straight runs west; mirrored for +1.
    for (int i = 1; i <= 64; ++i) {
        const double a = kPi * i / 64.0;
        const QPointF q(centre.x() - d * r * std::sin(a), centre.y() - r * std::cos(a));
        appendLine(raw, prev, q);
        prev = q;
    }
    const double endX = t.direction < 0 ? std::max(2, t.stopX - 4) : std::min(117, t.stopX + 4);
    appendLine(raw, prev, QPointF(endX, prev.y()));
    return thin(raw);
}

} // namespace

QRgb AvoidTrackColours(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r == 0 && g == 0 && b == 0)
        return qRgb(8, 8, 8);
    if (r == 0 && g == 255 && b == 255)
        return qRgb(8, 250, 250);
    return c | 0xFF000000;
}

// The walk of the course marker over a plate: the first of the eight neighbours, in the order of
// the direction, that is black or cyan and not where it came from. Returns the steps taken until
// the stop column, or -1 when it got stuck or wandered.
static int WalkPlate(const QImage &picture, int plateX, int plateY, const MapTrack &t, bool eastFirst)
{
    static constexpr int westFirst[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    static constexpr int eastOrder[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    int x = t.x, y = t.y, px = -1, py = -1;
    const int want = int(t.turnPx + t.straightPx);
    for (int step = 0; step < want; ++step) {
        if (t.direction > 0 ? t.stopX <= x : x <= t.stopX)
            return step;
        bool moved = false;
        for (const auto &o : eastFirst ? eastOrder : westFirst) {
            const int nx = x + o[0], ny = y + o[1];
            if ((nx == px && ny == py) || nx < 0 || ny < 0 || nx >= 120 || ny >= 80)
                continue;
            const QRgb c = picture.pixel(plateX + nx, plateY + ny);
            if (c == qRgb(0, 0, 0) || c == qRgb(0, 255, 255)) {
                px = x, py = y, x = nx, y = ny;
                moved = true;
                break;
            }
        }
        if (!moved)
            return -1;
    }
    return want;
}

// Plates: rounded panels with the course drawn on them; the marker paths in black (turn) and cyan
// (home straight), the finish marked in red beside the straight.
void DrawPlates(QImage &picture, QImage &mask, std::vector<std::string> &problems)
{
    picture = QImage(720, 160, QImage::Format_RGB32);
    mask = QImage(720, 160, QImage::Format_RGB32);
    picture.fill(Qt::white);
    mask.fill(Qt::white);
    const std::vector<MapTrack> tracks = mapTracks();
    for (int plate = 0; plate < 12; ++plate) {
        const int left = 120 * (plate % 6), top = 80 * (plate / 6);
        QImage layer(120, 80, QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(230, 230, 230), 1.5));
        p.setBrush(QColor(24, 44, 74));
        p.drawRoundedRect(QRectF(1, 1, 118, 78), 8, 8);
        p.end();
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const QRgb c = layer.pixel(x, y);
                if (qAlpha(c) < 128)
                    continue;
                picture.setPixel(left + x, top + y, AvoidTrackColours(c | 0xFF000000));
                mask.setPixel(left + x, top + y, qRgb(0, 0, 0));
            }
        std::vector<MapTrack> here;
        for (const MapTrack &t : tracks)
            if (t.plate == plate)
                here.push_back(t);
        const QImage base = picture.copy(left, top, 120, 80);
        // Draws the paths with the given radii on a fresh copy of the plate; true when every marker
        // walks from its start to its stop.
        const auto attempt = [&](const std::vector<double> &radii, QImage &out, bool report) {
            out = base;
            // Each course drawn whole under its path, with the turn the path takes: the marker
            // then runs on the course's own rail.
            {
                QImage courses(120, 80, QImage::Format_ARGB32);
                courses.fill(Qt::transparent);
                QPainter cp(&courses);
                cp.setRenderHint(QPainter::Antialiasing);
                for (std::size_t k = 0; k < here.size(); ++k) {
                    const MapTrack &t = here[k];
                    const double r = radii[k];
                    const double endX = t.direction < 0 ? std::max(2, t.stopX - 4) : std::min(117, t.stopX + 4);
                    const double x0 = std::min<double>(t.x, endX) - r, x1 = std::max<double>(t.x, endX) + r;
                    cp.setPen(QPen(QColor(64, 140, 64), 3));
                    cp.setBrush(QColor(40, 90, 52));
                    cp.drawRoundedRect(QRectF(std::max(3.0, x0), t.y, std::min(116.0, x1) - std::max(3.0, x0), 2 * r), r, r);
                }
                cp.end();
                for (int y = 0; y < 80; ++y)
                    for (int x = 0; x < 120; ++x)
                        if (qAlpha(courses.pixel(x, y)) >= 128)
                            out.setPixel(x, y, AvoidTrackColours(courses.pixel(x, y) | 0xFF000000));
            }
            for (std::size_t k = 0; k < here.size(); ++k) {
                const MapTrack &t = here[k];
                const Pixels path = trackPath(t, radii[k]);
                const int straightY = path.back().y();
                for (const QPoint &q : path)
                    if (q.x() >= 0 && q.y() >= 0 && q.x() < 120 && q.y() < 80)
                        out.setPixel(q.x(), q.y(), q.y() == straightY ? qRgb(0, 255, 255) : qRgb(0, 0, 0));
                for (int dy = 1; dy <= 3; ++dy)
                    if (straightY + dy < 79 && out.pixel(t.stopX, straightY + dy) != qRgb(0, 0, 0) &&
                        out.pixel(t.stopX, straightY + dy) != qRgb(0, 255, 255))
                        out.setPixel(t.stopX, straightY + dy, qRgb(255, 0, 0));
            }
            bool all = true;
            for (const MapTrack &t : here) {
                const bool reachable = t.direction > 0 ? t.stopX > t.x : t.stopX < t.x;
                if (reachable && WalkPlate(out, 0, 0, t, t.direction < 0) < 0) {
                    all = false;
                    if (report) {
                        char line[120];
                        std::snprintf(line, sizeof line, "plate %d: the marker from (%d,%d) does not reach x %d",
                                      plate, t.x, t.y, t.stopX);
                        problems.push_back(line);
                    }
                }
            }
            return all;
        };
        std::vector<double> radii;
        for (const MapTrack &t : here)
            radii.push_back(naturalRadius(t));
        QImage drawn;
        // Tracks that run into each other get other turn sizes, nearest to their own first.
        for (std::size_t k = 0; k < here.size() && !attempt(radii, drawn, false); ++k) {
            const double own = radii[k];
            for (double step = 1; step <= 16; ++step) {
                bool found = false;
                for (double sign : {-1.0, 1.0}) {
                    radii[k] = std::clamp(own + sign * step, 1.5, (76.0 - here[k].y) / 2.0);
                    if (attempt(radii, drawn, false)) {
                        found = true;
                        break;
                    }
                }
                if (found)
                    break;
                radii[k] = own;
            }
        }
        attempt(radii, drawn, true);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                picture.setPixel(left + x, top + y, drawn.pixel(x, y));
    }
}

void DrawGoals(QImage &picture, QImage &mask)
{
    picture = QImage(1220, 336, QImage::Format_RGB32);
    mask = QImage(1220, 336, QImage::Format_RGB32);
    for (int course = 0; course < 10; ++course)
        for (int row = 0; row < 2; ++row)
            drawGoal(picture, mask, 122 * course, 168 * row, course, row == 0);
}

QImage DrawScenery(int number)
{
    switch (number) {
    case 1:
    case 2: {
        const bool turf = number == 1;
        QImage img(360, 896, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int v = 0; v < 5; ++v) {
            drawGroundTile(img, 72 * v, 0, turf, true, v);
            drawGroundTile(img, 72 * v, 400, turf, false, v);
        }
        // 64 x 96 pieces of this surface, each with an 8-px white edge of rail foot to its right.
        for (int v = 0; v < 5; ++v)
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 72; ++x)
                    img.setPixel(72 * v + x, 800 + y,
                                 x < 64 ? AvoidTrackColours(surface(turf, x, y, 50 + v, y / 96.0).rgb())
                                        : qRgb(236, 236, 230));
        return img;
    }
    case 3: {
        // Markers 18 x 18: the commentary subject (red) at 0, the chosen horse (yellow) at 18; masks at
        // +36; three blink phases down.
        QImage img(72, 54, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int kind = 0; kind < 2; ++kind)
            for (int phase = 0; phase < 3; ++phase) {
                QImage layer(18, 18, QImage::Format_ARGB32);
                layer.fill(Qt::transparent);
                QPainter p(&layer);
                p.setRenderHint(QPainter::Antialiasing);
                const double s = 5.5 + phase * 1.2;
                QPolygonF tri;
                tri << QPointF(9 - s, 9 - s * 0.7) << QPointF(9 + s, 9 - s * 0.7) << QPointF(9, 9 + s);
                p.setPen(QPen(QColor(20, 20, 20), 1.2));
                const QColor c = kind == 0 ? QColor(235, 40, 40) : QColor(255, 220, 30);
                p.setBrush(phase == 1 ? c : c.lighter(115 + 20 * phase));
                p.drawPolygon(tri);
                p.end();
                for (int y = 0; y < 18; ++y)
                    for (int x = 0; x < 18; ++x)
                        if (qAlpha(layer.pixel(x, y)) >= 128) {
                            img.setPixel(18 * kind + x, 18 * phase + y, AvoidTrackColours(layer.pixel(x, y)));
                            img.setPixel(36 + 18 * kind + x, 18 * phase + y, qRgb(0, 0, 0));
                        }
            }
        return img;
    }
    case 6:
        return drawRails();
    case 7:
        return drawPoles();
    case 14: {
        // Bracket numbers 10 x 17 in their colours (digit d at 10 d - 10), the plate's mask at 80.
        QImage img(90, 17, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        for (int d = 1; d <= 8; ++d) {
            const std::uint32_t v = kv::replay::BracketColour(d);
            const QColor bg(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
            p.setPen(QColor(60, 60, 60));
            p.setBrush(bg);
            p.drawRect(QRect(10 * d - 10, 0, 9, 16));
            drawDigitText(p, QRectF(10 * d - 10, 0, 10, 17), QString::number(d),
                          d == 1 || d == 5 ? QColor(10, 10, 10) : QColor(252, 252, 252), 13);
        }
        p.fillRect(QRect(80, 0, 10, 17), Qt::black);
        p.fillRect(QRect(89, 0, 1, 17), Qt::white);
        p.fillRect(QRect(80, 16, 10, 1), Qt::white);
        return img;
    }
    case 19: {
        // Horse-number digits 10 x 10, black on white; 1-9 then 0.
        QImage img(100, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        for (int d = 1; d <= 10; ++d)
            drawDigitText(p, QRectF(10 * d - 10, 0, 6, 10), QString::number(d % 10), Qt::black, 10);
        p.end();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 100; ++x)
                img.setPixel(x, y, qGray(img.pixel(x, y)) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        return img;
    }
    case 23: {
        // Bracket caps 15 x 11.
        QImage img(120, 11, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int d = 1; d <= 8; ++d) {
            const std::uint32_t v = kv::replay::BracketColour(d);
            p.setPen(QColor(50, 50, 50));
            p.setBrush(QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)));
            QPainterPath cap;
            cap.moveTo(15 * d - 13, 9);
            cap.cubicTo(15 * d - 13, 1, 15 * d - 3, 1, 15 * d - 3, 9);
            cap.lineTo(15 * d - 1, 9.5);
            cap.closeSubpath();
            p.drawPath(cap);
        }
        return img;
    }
    case 24: {
        // Number plates 20 x 14 for horse numbers 1-18, in their bracket colours of an 18-runner field.
        QImage img(360, 14, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        for (int n = 1; n <= 18; ++n) {
            p.setPen(QColor(40, 40, 40));
            p.setBrush(QColor(250, 250, 250));
            p.drawRect(QRect(20 * n - 20, 0, 19, 13));
            drawDigitText(p, QRectF(20 * n - 20, 0, 20, 14), QString::number(n), QColor(10, 10, 10), 11);
        }
        return img;
    }
    default:
        return {};
    }
}

} // namespace qelimg
