/*
 * Paints the galloping horse and rider and derives from the same drawing the coat sheet, the
 * silhouette masks and the silks masks. drawFrame() runs in two modes with one geometry: in
 * colour, and as a flat id picture whose red channel names the part that owns a pixel.
 * DrawHorses() makes the id picture once a frame, paints the frame in each coat, and then reads
 * the ids to cut out jacket, sleeve and cap cells. OnPattern() decides, in coordinates relative to
 * the part's box, which of those pixels a silks pattern covers. A change to a shape in drawFrame()
 * therefore moves coats and masks together.
 */
#include <QLinearGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "drawing.h"
#include "replay/replayimages.h"

namespace qelimg {

namespace img = kv::replay::img;

namespace {

constexpr double kPi = std::numbers::pi;

// Parts of a frame by who owns the pixel: the silks layers are tinted per runner.
enum Part { kNone = 0, kFigure = 1, kJacket = 2, kSleeve = 3, kCap = 4 };

struct Coat {
    QColor body, points; // points: mane, tail and lower legs
};

// Coat codes 1-11: chestnut, dark chestnut, bay, dark bay, brown, black, grey, and the roans and white.
const std::array<Coat, img::kCoatRows> kCoats{{
    {QColor(168, 84, 38), QColor(140, 70, 32)},
    {QColor(118, 54, 28), QColor(92, 44, 22)},
    {QColor(134, 76, 38), QColor(28, 22, 20)},
    {QColor(84, 50, 30), QColor(24, 20, 18)},
    {QColor(56, 38, 30), QColor(20, 18, 18)},
    {QColor(36, 33, 36), QColor(18, 17, 19)},
    {QColor(178, 178, 182), QColor(110, 110, 116)},
    {QColor(176, 116, 92), QColor(140, 80, 60)},
    {QColor(150, 112, 100), QColor(40, 32, 30)},
    {QColor(122, 122, 132), QColor(40, 40, 46)},
    {QColor(238, 236, 230), QColor(212, 208, 200)},
}};

// Unit vector for a bone. y grows downwards, so 0 degrees gives (0, 1), and 90 degrees gives (-1,
// 0), to the left, where the head is.
QPointF dir(double degrees)
{
    const double a = degrees * kPi / 180.0;
    return {-std::sin(a), std::cos(a)}; // 0 = straight down, positive = towards the head
}

// One leg: hip, angles of the upper and lower bone.
void drawLeg(QPainter &p, QPointF hip, double upper, double lower, double l1, double l2, double w1, QColor colour,
             QColor points, bool ids)
{
    // Both angles are measured from the vertical, not from the other bone, so a caller that wants
    // the lower bone to follow the upper one must add the upper angle itself.
    const QPointF knee = hip + l1 * dir(upper);
    const QPointF hoof = knee + l2 * dir(lower);
    const auto pen = [&](QColor c, double w) {
        QPen pn(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pn);
    };
    // The pen widths are the same in both modes, which keeps the id outline on top of the coloured
    // one.
    pen(ids ? QColor(kFigure, 0, 0) : colour, w1);
    p.drawLine(hip, knee);
    pen(ids ? QColor(kFigure, 0, 0) : points, 3.0);
    p.drawLine(knee, hoof);
    pen(ids ? QColor(kFigure, 0, 0) : QColor(30, 26, 24), 3.4);
    // A point drawn with a round cap makes a dot as wide as the pen, set slightly past the end of
    // the bone.
    p.drawPoint(hoof + 0.8 * dir(lower));
}

// Draws frame f (0-7) of the galloping horse with its rider, facing left, into a 112 x 72 area.
// With `ids` every part is drawn flat in the colour (part, 0, 0) and without smoothing.
void drawFrame(QPainter &p, int f, const Coat &coat, bool ids)
{
    // Smoothing has to be off for ids: a half-covered kCap pixel over black would come out as 2
    // and be read as kJacket.
    p.setRenderHint(QPainter::Antialiasing, !ids);
    // t is the part of the stride that has passed, from 0 to just under 1. The sines below have a
    // period of 1 in t, so the last frame leads back into the first.
    const double t = f / double(img::kFrames);
    const double b = img::kGaitBob[static_cast<std::size_t>(f)];
    // The nod is added to the points of the head and not to those where the neck meets the body,
    // so the head moves by up to 2 pixels while the joint stays closed.
    const double nod = 2.0 * std::sin(2 * kPi * t);
    const auto c = [&](QColor real, Part part) { return ids ? QColor(part, 0, 0) : real; };
    const QColor far = coat.body.darker(135), farPoints = coat.points.darker(130);

    const auto foreLeg = [&](double phase, bool nearSide) {
        // k is above zero just while the leg swings towards the head, and it folds the knee. At t
        // + phase = 0 the upper bone hangs at 0 degrees and the lower at -74, folded back; at 0.5
        // they are at 0 and 6, nearly straight to carry weight.
        const double s = std::sin(2 * kPi * (t + phase)), k = std::max(0.0, std::cos(2 * kPi * (t + phase)));
        const double upper = 34 * s, lower = upper - 80 * k + 6;
        drawLeg(p, {43, 37 + b}, upper, lower, 13, 14, 6, nearSide ? coat.body : far,
                nearSide ? coat.points : farPoints, ids);
    };
    const auto hindLeg = [&](double phase, bool nearSide) {
        // The same scheme as the foreleg with the offsets of the hock. At t + phase = 0 the bones
        // are drawn at -8 + 12 = 4 and -78 + 40 = -38 degrees, at 0.5 at 4 and 2.
        const double s = std::sin(2 * kPi * (t + phase)), k = std::max(0.0, std::cos(2 * kPi * (t + phase)));
        const double upper = -8 + 32 * s, lower = upper - 30 - 40 * k;
        drawLeg(p, {82, 35 + b}, upper + 12, lower + 40, 15, 14, 7, nearSide ? coat.body : far,
                nearSide ? coat.points : farPoints, ids);
    };

    // A thin dithered shadow on the ground under the horse.
    if (!ids) {
        p.setPen(Qt::NoPen);
        // The shadow is an ellipse around (63, 69), of which every second pixel is set like a
        // chessboard. It leaves out b, so it stays on the ground while the horse bobs.
        for (int x = 30; x < 96; ++x)
            for (int y = 67; y < 71; ++y) {
                const double e = std::pow((x - 63) / 33.0, 2) + std::pow((y - 69) / 2.2, 2);
                if (e < 1 && (x + y) % 2 == 0) {
                    p.fillRect(QRect(x, y, 1, 1), QColor(24, 30, 20));
                }
            }
    } else {
        // The same pixels as in colour mode, marked as figure so that the shadow belongs to the
        // silhouette.
        for (int x = 30; x < 96; ++x)
            for (int y = 67; y < 71; ++y) {
                const double e = std::pow((x - 63) / 33.0, 2) + std::pow((y - 69) / 2.2, 2);
                if (e < 1 && (x + y) % 2 == 0)
                    p.fillRect(QRect(x, y, 1, 1), QColor(kFigure, 0, 0));
            }
    }

    // Far-side legs behind the body.
    hindLeg(0.1, false);
    // Painting order matters from here on in both modes: a later part covers an earlier one, so
    // the id left at a pixel is that of the topmost part. The far legs run 0.1 of a stride ahead
    // of the near ones drawn further down.
    foreLeg(0.55, false);

    // Tail, streaming back.
    {
        QPainterPath tail;
        // The sway is left out at the root of the tail, so the tail swings without coming off the
        // quarters.
        const double sway = 2 * std::sin(2 * kPi * t + 1);
        tail.moveTo(94, 27 + b);
        tail.cubicTo(101, 24 + b + sway, 106, 27 + b + sway, 110, 33 + b + sway);
        tail.cubicTo(105, 33 + b + sway, 100, 33 + b, 95, 32 + b);
        tail.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(c(coat.points, kFigure));
        p.drawPath(tail);
    }

    // Neck and head.
    QPainterPath neck;
    neck.moveTo(50, 24 + b);
    neck.cubicTo(42, 18 + b, 33, 12 + b + nod, 27, 9 + b + nod);
    neck.lineTo(23, 7 + b + nod);                 // poll
    neck.cubicTo(17, 8 + b + nod, 10, 13 + b + nod, 6, 18 + b + nod); // face
    neck.cubicTo(5, 21 + b + nod, 7, 23 + b + nod, 10, 23 + b + nod);  // muzzle
    neck.cubicTo(15, 22 + b + nod, 21, 20 + b + nod, 26, 21 + b + nod); // jaw
    neck.cubicTo(31, 25 + b, 35, 32 + b, 38, 38 + b); // throat to chest
    neck.closeSubpath();
    // Body: chest, belly, quarters.
    QPainterPath body;
    body.moveTo(36, 34 + b);
    body.cubicTo(36, 24 + b, 44, 21 + b, 54, 23 + b);
    body.cubicTo(64, 25 + b, 74, 22 + b, 84, 21 + b);
    body.cubicTo(92, 21 + b, 98, 26 + b, 97, 33 + b);
    body.cubicTo(96, 40 + b, 90, 44 + b, 82, 43 + b);
    body.cubicTo(70, 46 + b, 54, 46 + b, 46, 44 + b);
    body.cubicTo(40, 43 + b, 36, 40 + b, 36, 34 + b);
    p.setPen(Qt::NoPen);
    if (ids) {
        p.setBrush(QColor(kFigure, 0, 0));
    } else {
        // The gradient is given in frame coordinates and not per shape, so neck and body, filled
        // with the same brush, have the same shade where they overlap.
        QLinearGradient g(0, 18 + b, 0, 46 + b);
        g.setColorAt(0, coat.body.lighter(125));
        g.setColorAt(0.45, coat.body);
        g.setColorAt(1, coat.body.darker(150));
        p.setBrush(g);
    }
    p.drawPath(neck);
    p.drawPath(body);
    if (!ids) {
        // Mane, ear, eye, nostril and the muscle line of the quarters.
        p.setPen(QPen(coat.points, 2.2, Qt::SolidLine, Qt::RoundCap));
        // These details are missing from the id picture. Where the ear or mane sticks out of the
        // neck outline, DrawHorses() still takes it as figure because of its alpha.
        p.drawLine(QPointF(47, 21 + b), QPointF(26, 8 + b + nod));
        p.setPen(Qt::NoPen);
        p.setBrush(coat.body.darker(120));
        QPolygonF ear;
        ear << QPointF(24, 8 + b + nod) << QPointF(27, 3 + b + nod) << QPointF(28, 8 + b + nod);
        p.drawPolygon(ear);
        p.setBrush(QColor(12, 10, 10));
        p.drawEllipse(QPointF(17, 12 + b + nod), 1.2, 1.2);
        p.drawEllipse(QPointF(8, 20 + b + nod), 0.8, 0.8);
        p.setPen(QPen(coat.body.darker(140), 1));
        p.setBrush(Qt::NoBrush);
        QPainterPath quarter;
        quarter.moveTo(80, 24 + b);
        quarter.cubicTo(76, 30 + b, 78, 38 + b, 84, 42 + b);
        p.drawPath(quarter);
    }

    // Near-side legs in front of the body.
    hindLeg(0.0, true);
    foreLeg(0.45, true);

    // Saddle cloth (the number goes on it per runner) and saddle.
    p.setPen(ids ? Qt::NoPen : QPen(QColor(150, 150, 150), 1));
    p.setBrush(c(QColor(250, 250, 250), kFigure));
    p.drawRoundedRect(QRectF(65, 27 + b, 19, 14), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c(QColor(40, 30, 24), kFigure));
    p.drawRoundedRect(QRectF(58, 22 + b, 14, 4), 2, 2);

    // Reins from the hands to the mouth.
    p.setPen(QPen(c(QColor(60, 40, 30), kFigure), 1));
    p.drawLine(QPointF(45, 22 + b), QPointF(12, 21 + b + nod));

    // The rider, crouched over the withers: thigh, boot, jacket, head with cap, arm.
    p.setPen(QPen(c(QColor(236, 236, 232), kFigure), 5, Qt::SolidLine, Qt::RoundCap));
    // The legs of the rider go in before the jacket, which then covers the upper end of the thigh.
    p.drawLine(QPointF(66, 19 + b), QPointF(57, 26 + b));
    p.setPen(QPen(c(QColor(20, 20, 20), kFigure), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(57, 26 + b), QPointF(61, 33 + b));
    p.drawLine(QPointF(61, 33 + b), QPointF(58, 34 + b));

    QPainterPath jacket;
    jacket.moveTo(70, 18 + b);
    jacket.cubicTo(70, 14 + b, 66, 11 + b, 60, 10 + b);
    jacket.cubicTo(56, 9 + b, 53, 10 + b, 52, 13 + b);
    jacket.cubicTo(53, 17 + b, 57, 19 + b, 62, 20 + b);
    jacket.cubicTo(66, 21 + b, 69, 20 + b, 70, 18 + b);
    p.setPen(Qt::NoPen);
    // Jacket, cap and sleeves are painted in near-white greys, because their colours belong to the
    // runner; the ids mark their pixels for the masks.
    if (ids) {
        p.setBrush(QColor(kJacket, 0, 0));
    } else {
        QLinearGradient g(0, 9 + b, 0, 21 + b);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.6, QColor(238, 238, 238));
        g.setColorAt(1, QColor(180, 180, 180));
        p.setBrush(g);
    }
    p.drawPath(jacket);

    // Face, then the cap over the top of the head.
    p.setBrush(c(QColor(226, 184, 150), kFigure));
    p.drawEllipse(QPointF(49.5, 9 + b), 3.3, 3.2);
    QPainterPath cap;
    cap.moveTo(46, 8.5 + b);
    cap.cubicTo(46, 4 + b, 50, 3 + b, 53, 5 + b);
    cap.cubicTo(54, 6.5 + b, 53.5, 8.5 + b, 52.5, 8.5 + b);
    cap.lineTo(44.5, 8.8 + b); // the peak
    cap.closeSubpath();
    if (ids) {
        p.setBrush(QColor(kCap, 0, 0));
    } else {
        QLinearGradient g(0, 3 + b, 0, 9 + b);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(200, 200, 200));
        p.setBrush(g);
    }
    p.drawPath(cap);
    if (!ids) {
        p.setBrush(QColor(30, 30, 40)); // goggles
        p.drawRect(QRectF(46, 9 + b, 2.5, 1.4));
    }

    // Arm: shoulder, elbow, hands at the mane.
    QPen arm(ids ? QColor(kSleeve, 0, 0) : QColor(226, 226, 226), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Drawn over the jacket, so where they cross the pixel belongs to the sleeve and drops out of
    // the jacket mask.
    p.setPen(arm);
    p.setBrush(Qt::NoBrush);
    QPainterPath a;
    a.moveTo(58, 13 + b);
    a.lineTo(52, 18 + b);
    a.lineTo(46.5, 21.5 + b);
    p.drawPath(a);
    p.setPen(QPen(c(QColor(250, 250, 250), kFigure), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The hand comes last and is marked as figure, which ends the sleeve mask at the wrist.
    p.drawPoint(QPointF(45, 22 + b));
}

// The fractional part is taken towards minus infinity, so frac(-0.25) is 0.75 and repeats run on
// evenly through zero. tri() builds a wave of period 1 on it: tri(0.25) is 0.5, and tri(a * 3) has
// three waves across the part.
double frac(double x) { return x - std::floor(x); }
double tri(double x) { return std::abs(frac(x) - 0.5) * 2; } // 1 at the ends, 0 in the middle

} // namespace

// Works as a pure test of one point: it keeps no state, and an index without a pattern gives
// false, which leaves the mask blank. Thresholds are fractions of the part's box, so a pattern
// stretches with the part.
bool OnPattern(int index, bool sleeve, double a, double v)
{
    if (sleeve) {
        // Sleeves reuse body shapes under their own numbers: sleeve 7 is body 9 and sleeve 16 is
        // body 43. Entry 0 is a filler because the numbers start at 1, and the range check must
        // come before the lookup.
        static constexpr int asBody[18] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 16, 17, 18, 43, 20};
        if (index < 1 || index > 17)
            return false;
        index = asBody[index];
    }
    const double cu = a - 0.5, cv = v - 0.5;
    // A grid of nu by nv cells with a dot in the middle of each cell, odd rows shifted by half a
    // cell. With 3 by 3 the first row has centres at a = 1/6, 1/2 and 5/6, the second at 0, 1/3,
    // 2/3 and 1. r is a fraction of a cell, so unequal counts give oval dots.
    const auto dots = [&](double nu, double nv, double r) {
        const double du = frac(a * nu + (int(std::floor(v * nv)) % 2) * 0.5) - 0.5, dv = frac(v * nv) - 0.5;
        return du * du + dv * dv < r * r;
    };
    // Several chevrons spread their tips from 0.25 to 0.75, so three sit at 0.25, 0.5 and 0.75. A
    // single one is handled apart, which also avoids dividing by n - 1 = 0. The arms lean back by
    // 0.175 at the upper and lower edge.
    const auto chevrons = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const double c0 = n == 1 ? 0.45 : 0.25 + 0.5 * i / (n - 1);
            if (std::abs(a - c0 - 0.35 * std::abs(cv)) < (n == 1 ? 0.12 : 0.07))
                return true;
        }
        return false;
    };
    switch (index) {
    case 1: return std::abs(cu) < 0.15;
    case 2: return std::abs(a - 0.33) < 0.09 || std::abs(a - 0.67) < 0.09;
    case 3: return std::abs(a - 0.25) < 0.06 || std::abs(cu) < 0.06 || std::abs(a - 0.75) < 0.06;
    case 4: return chevrons(1);
    case 5: return chevrons(2);
    case 6: case 35: return chevrons(3);
    case 7: return std::abs(a - v) < 0.16;
    case 8: return std::abs(a - v) < 0.12 || std::abs(a + v - 1) < 0.12;
    case 9: return frac(v * 3) < 0.45;
    case 10: return dots(3, 3, 0.22);
    case 11: { const bool d = dots(3, 2, 0.3); return d && (std::abs(frac(a * 3) - 0.5) < 0.12 || std::abs(frac(v * 2) - 0.5) < 0.12); }
    // r is a squared distance here, so the ring reaches from about 0.22 to 0.4 of a cell.
    case 12: case 13: { const double du = frac(a * 3) - 0.5, dv = frac(v * 2) - 0.5, r = du * du + dv * dv; return r < 0.16 && r > 0.05; }
    case 14: return std::abs(a - 0.3) < 0.06 || std::abs(a - 0.7) < 0.06 || std::abs(v - 0.33) < 0.09 || std::abs(v - 0.67) < 0.09;
    // The edge zigzags between 0.45 and 0.75 of the height, with four peaks across the part.
    case 15: return v > 0.45 + 0.3 * tri(a * 4);
    case 16: return std::abs(cu) * 1.2 + std::abs(cv) < 0.35 && std::abs(cu) * 1.2 + std::abs(cv) > 0.12;
    // The condition swaps sides in alternate quarters: at a = 0.1 the points with v above 0.6 are
    // on, at a = 0.3 those with v up to 0.2.
    case 17: return (int(std::floor(a * 4)) % 2 == 0) == (v > tri(a * 2));
    case 18: return frac(a * 4) < 0.22 || frac(v * 3) < 0.25;
    case 19: return std::abs(cu) / 0.35 + std::abs(cv) / 0.5 < 1;
    // Two rows of triangles with the tip up, the second row shifted by half a triangle.
    case 20: return frac(v * 2) > tri(a * 3 + (int(std::floor(v * 2)) % 2) * 0.5);
    case 21: return (a < 0.5) != (v < 0.5);
    case 22: return frac((a + v) * 2.5) < 0.45;
    case 23: return a < 0.28 && v < 0.55;
    case 24: return v > 0.5;
    case 25: return a < 0.32;
    case 26: return cu * cu + cv * cv < 0.05;
    case 27: return cu * cu + cv * cv < 0.14;
    case 28: return (int(std::floor(a * 3)) + int(std::floor(v * 2))) % 2 == 0;
    // The outline's radius swings between 0.08 and 0.36 five times around the centre, which makes
    // five lobes.
    case 29: { const double r = std::sqrt(cu * cu + cv * cv), th = std::atan2(cv, cu); return r < 0.22 + 0.14 * std::cos(5 * th); }
    case 30: return a < 0.15 || a > 0.85 || v < 0.2 || v > 0.8;
    case 31: return std::abs(cv) < 0.16;
    case 32: { const double d = std::abs(cu) / 0.42 + std::abs(cv) / 0.55; return d < 1 && d > 0.62; }
    case 33: return std::abs(a - 0.4 - 0.5 * std::abs(cv)) < 0.15;
    case 34: return std::abs(cu) < 0.1 || std::abs(a - 0.28) < 0.07 || (std::abs(cv) < 0.12 && std::abs(a - 0.62) < 0.2);
    case 36: return a > 0.5;
    case 37: return std::abs(a - 0.34) < 0.04 || std::abs(a - 0.66) < 0.04 || std::abs(cv) < 0.05;
    case 38: return std::abs(a - v) < 0.2 && dots(4, 4, 0.28);
    case 39: return std::abs(cv) < 0.22 && frac(a * 4) > 0.25 && frac(a * 4) < 0.75;
    // The two diagonals cut each cell into four triangles, and the inequality picks the upper and
    // lower ones: (0.5, 0.1) in a cell is on, (0.1, 0.5) is off.
    case 40: return (frac(a * 3) + frac(v * 2) > 1) != (frac(a * 3) > frac(v * 2));
    // A band that widens from 0.06 either side of the middle line at the centre to 0.51 at the
    // ends, like a bow.
    case 41: return std::abs(cv) < std::abs(cu) * 0.9 + 0.06;
    case 42: return std::abs(v - 0.2 - 0.6 * tri(a * 2)) < 0.16;
    // The sum is smallest in the middle of a cell, giving three by two diamonds that do not touch.
    case 43: return tri(a * 3) + tri(v * 2) < 0.7;
    default: return false;
    }
}

HorsePictures DrawHorses()
{
    using namespace img;
    HorsePictures out;
    out.coats = QImage(kMirrorX, kFrameHeight * kCoatRows, QImage::Format_RGB32);
    // One row is enough, since the coats differ in colour and not in outline.
    out.gaitMasks = QImage(kMirrorX, kFrameHeight, QImage::Format_RGB32);
    const int maskWidth = kMaskCellPitch * kFrames;
    out.jacketMasks = QImage(maskWidth, kMaskCellHeight * 3, QImage::Format_RGB32);
    out.mirrorMasks = out.jacketMasks;
    // Body patterns take the first rows and sleeve patterns follow them, one column of cells per
    // frame.
    out.patternMasks = QImage(maskWidth, kMaskCellHeight * (kBodyPatterns + kSleevePatterns), QImage::Format_RGB32);
    // Copying a QImage shares its pixels until one of the copies is written; the fill below
    // separates them.
    out.mirrorPatterns = out.patternMasks;
    for (QImage *i : {&out.coats, &out.gaitMasks, &out.jacketMasks, &out.mirrorMasks, &out.patternMasks,
                      &out.mirrorPatterns})
        i->fill(Qt::white);

    for (int f = 0; f < kFrames; ++f) {
        // Frames are stored from right to left: with eight frames of 112 pixels, frame 0 starts at
        // x = 784 and frame 7 at 0.
        const int storedX = (kFrames - 1) * kFrameWidth - kFrameWidth * f;
        QImage ids(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
        // Black has a red value of 0, so an unpainted pixel reads as kNone.
        ids.fill(Qt::black);
        {
            // The painter lives in a block of its own so that it has ended before the pixels are
            // read. The coat passed here has no effect on the ids.
            QPainter p(&ids);
            drawFrame(p, f, kCoats[0], true);
        }
        for (int row = 0; row < kCoatRows; ++row) {
            QImage colour(kFrameWidth, kFrameHeight, QImage::Format_ARGB32);
            // Starting from transparent makes the alpha tell how far a pixel was painted.
            colour.fill(Qt::transparent);
            {
                QPainter p(&colour);
                drawFrame(p, f, kCoats[static_cast<std::size_t>(row)], false);
            }
            for (int y = 0; y < kFrameHeight; ++y)
                for (int x = 0; x < kFrameWidth; ++x) {
                    const QRgb px = colour.pixel(x, y);
                    // Turns the smooth edge into a hard one: a pixel counts as figure if a part
                    // owns it or if it is at least half covered.
                    const bool figure = qRed(ids.pixel(x, y)) != kNone || qAlpha(px) >= 128;
                    QRgb c = qRgb(255, 255, 255);
                    if (figure) {
                        const int al = std::max(1, qAlpha(px));
                        c = qRgb(std::min(255, qRed(px) * 255 / al), std::min(255, qGreen(px) * 255 / al),
                                 std::min(255, qBlue(px) * 255 / al));
                        if (qAlpha(px) < 128) // an unpainted pixel of a silks part: plain white to tint
                            c = qRgb(235, 235, 235);
                    }
                    out.coats.setPixel(storedX + x, row * kFrameHeight + y, c);
                    if (row == 0)
                        out.gaitMasks.setPixel(storedX + x, y, figure ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                }
        }
        // The silks masks: one cell a frame, the normal set and the mirrored set.
        for (int set = 0; set < 2; ++set) {
            const bool mirrored = set == 1;
            const int width = mirrored ? kMirrorMaskCellWidth : kMaskCellWidth;
            // The mirrored cell covers the reflected window. Its first column reads source column
            // kMaskCellX + kMirrorMaskCellWidth - 1 and its last reads kMaskCellX, so both sets
            // start from the same edge of the rider.
            const int left = mirrored ? kFrameWidth - kMaskCellX - kMirrorMaskCellWidth : kMaskCellX;
            QImage &masks = mirrored ? out.mirrorMasks : out.jacketMasks;
            QImage &patterns = mirrored ? out.mirrorPatterns : out.patternMasks;
            const auto part = [&](int cx, int cy) {
                const int x = left + cx, y = kMaskCellY + cy;
                // A cell may reach past the frame; what lies outside reads as kNone.
                if (x < 0 || x >= kFrameWidth || y >= kFrameHeight)
                    return 0;
                return qRed(ids.pixel(mirrored ? kFrameWidth - 1 - x : x, y));
            };
            // Each layer's box, for the pattern coordinates (a from the shoulders back, v from the back down).
            for (int layer : {kJacket, kSleeve}) {
                // The box starts inside out so that the first pixel found sets all four sides. It
                // is measured anew for each frame and set, which lets the pattern travel with the
                // moving part.
                int x0 = 1000, x1 = -1, y0 = 1000, y1 = -1;
                for (int cy = 0; cy < kMaskCellHeight; ++cy)
                    for (int cx = 0; cx < width; ++cx)
                        if (part(cx, cy) == layer) {
                            x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
                        }
                // A layer without a pixel has no box, and the divisions below need a width of at
                // least 1.
                if (x1 < 0)
                    continue;
                const int count = layer == kJacket ? kBodyPatterns : kSleevePatterns;
                for (int pattern = 1; pattern <= count; ++pattern) {
                    // With 43 body patterns, body pattern 1 is row 0 and sleeve pattern 1 is row
                    // 43.
                    const int rowY = (layer == kJacket ? pattern - 1 : kBodyPatterns + pattern - 1) * kMaskCellHeight;
                    for (int cy = 0; cy < kMaskCellHeight; ++cy)
                        for (int cx = 0; cx < width; ++cx) {
                            if (part(cx, cy) != layer)
                                continue;
                            // Half a pixel is added to sample pixel centres: a box 10 pixels wide
                            // gives 0.05 to 0.95, never 0 or 1.
                            double a = (cx - x0 + 0.5) / double(x1 - x0 + 1);
                            // Undoes the mirroring, so that a one-sided pattern stays on the same
                            // part of the jacket. For a mirrored sleeve this and the next flip
                            // cancel out.
                            if (mirrored)
                                a = 1 - a;
                            if (layer == kSleeve)
                                a = 1 - a; // along the arm from the shoulder
                            const double v = (cy - y0 + 0.5) / double(y1 - y0 + 1);
                            if (OnPattern(pattern, layer == kSleeve, a, v))
                                patterns.setPixel(kMaskCellPitch * f + cx, rowY + cy, qRgb(0, 0, 0));
                        }
                }
            }
            for (int cy = 0; cy < kMaskCellHeight; ++cy)
                for (int cx = 0; cx < width; ++cx) {
                    // kFigure and kNone get no row and stay white, so reins, hand and face are
                    // left out of the silks masks.
                    const int owner = part(cx, cy);
                    const int row = owner == kJacket ? kMaskRowJacket
                                    : owner == kSleeve ? kMaskRowSleeves
                                    : owner == kCap   ? kMaskRowCap
                                                      : -1;
                    if (row >= 0)
                        masks.setPixel(kMaskCellPitch * f + cx, row * kMaskCellHeight + cy, qRgb(0, 0, 0));
                }
        }
    }
    return out;
}

} // namespace qelimg
