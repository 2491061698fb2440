/*
 * Turns a race's fixed-width text lines and the race model's state into text rows and finished
 * frames. BuildQelPictures prepares the sheets; FrameRenderer keeps references to them and to the
 * text writer, so both must outlive it. Each render paints scenery and horses first, zooms that
 * picture, then lays commentary, strip, mini-map and card over it at their own size. Drawing has
 * side effects: the horses' pass moves the model's camera and gait, and the strip keeps its own
 * eased view position. Card texts are built at first use and kept, so one renderer serves one
 * race.
 */
#include "replay/framerenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "replay/codetables.h"
#include "replay/commentary.h"
#include "replay/racemodel.h"

namespace kv::replay {

using text::FieldInt;
using text::sj;

namespace {

constexpr int kW = RaceModel::kWidth;
constexpr int kH = RaceModel::kHeight;

// "1345" (minute digit, seconds and tenths) as "1:34.5"; blank for no time.
std::string RunTimeText(std::string_view t)
{
    const int v = text::TextToIntDef(t, 0);
    // A time that reads as 0 gives six blanks, the width of 1:34.5, so the columns after it stay
    // in line.
    if (v <= 0)
        return "      ";
    char b[16];
    // 1345 splits into 1345 / 1000 = 1, 1345 / 10 % 100 = 34 and 1345 % 10 = 5.
    std::snprintf(b, sizeof b, "%d:%02d.%d", v / 1000, v / 10 % 100, v % 10);
    return b;
}

// The margin code of the result as a reader says it.
std::string MarginText(std::string_view code)
{
    if (code.empty())
        return "";
    // The first byte is a whole number or a letter and the next two are a fraction, so 112 gives 1
    // 1/2 and a blank followed by 12 gives 1/2 alone. A byte that matches no case adds nothing.
    std::string out;
    const char c = code[0];
    if (c >= '1' && c <= '9')
        out = std::string(1, c);
    else if (c == 'A')
        out = sj("アタマ");
    else if (c == 'H')
        out = sj("ハナ");
    else if (c == 'K')
        out = sj("クビ");
    else if (c == 'Z')
        out = sj("大差");
    else if (c == 'D')
        out = sj("同着");
    // A code shorter than three bytes has no full fraction and keeps its first part alone.
    const std::string_view fraction = code.size() >= 3 ? code.substr(1, 2) : std::string_view{};
    if (fraction == "12")
        out += out.empty() ? "1/2" : " 1/2";
    else if (fraction == "34")
        out += out.empty() ? "3/4" : " 3/4";
    else if (fraction == "14")
        out += out.empty() ? "1/4" : " 1/4";
    return out;
}

std::string Padded(std::string s, std::size_t width)
{
    return text::FitToWidth(s, width);
}

// The circled number 1-18 the strip and the top band's card draw a runner by (CP932).
std::string CircledNumber(int number)
{
    // Each of these characters takes two bytes in CP932, so number 3 starts at byte 4. The number
    // must be 1 to 18: a 0 would become a huge unsigned start and make substr throw, and 19 would
    // give an empty text.
    static const std::string circled = sj("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱");
    return circled.substr(static_cast<std::size_t>(2 * (number - 1)), 2);
}

} // namespace

// A bracket outside 1 to 8 falls back to white, the colour of bracket 1.
std::uint32_t StripColour(int bracket)
{
    switch (bracket) {
    case 1: return ColourValue(255, 255, 255);
    case 2: return ColourValue(0xC0, 0xC0, 0xC0);
    case 3: return ColourValue(255, 80, 80);
    case 4: return ColourValue(0, 175, 255);
    case 5: return ColourValue(255, 255, 0);
    case 6: return ColourValue(0, 255, 143);
    case 7: return ColourValue(255, 176, 0);
    case 8: return ColourValue(255, 143, 223);
    default: return ColourValue(255, 255, 255);
    }
}

QelPictures BuildQelPictures(const QelImages &images, const QelRace &race)
{
    QelPictures p;
    p.scenery = BuildCourseScenery(images, race.course);
    p.gaitMasks = BuildGaitMaskSheet(images);
    std::vector<SheetRunner> runners;
    for (int k = 0; k < race.runnerCount; ++k) {
        const std::string &line = race.runners[static_cast<std::size_t>(k)].Line;
        SheetRunner r;
        // A simulation line is rebuilt with its silks code one byte earlier than a replay line.
        r.silksCode = text::TrimmedAscii(text::FieldView(line, race.simulationMode ? 72 : 73, 12));
        r.bracket = FieldInt(line, 3, 1);
        r.number = FieldInt(line, 1, 2);
        r.coat = FieldInt(line, 67, 2);
        // Row k of the finished sheet has to belong to runner k, because the horse drawing cuts
        // its sprite at frame height times k. Leaving a runner out here would give the later ones
        // the wrong colours.
        runners.push_back(std::move(r));
    }
    p.runners = BuildRunnerSheet(images, runners);
    p.markers = ImageNumber(images, 3);
    return p;
}

std::vector<std::string> RaceCardRows(const QelRace &race, bool result)
{
    const std::string &l = race.raceLine;
    std::vector<std::string> rows;
    // Field positions count from 1. A track code above 22 is written as dirt, 22 and below as
    // turf.
    const int track = FieldInt(l, 62, 2);
    std::string head = text::SwapSpacesAndZeros(false, text::FieldView(l, 1, 4)) + sj("年")
        + text::SwapSpacesAndZeros(false, text::FieldView(l, 5, 2)) + sj("月")
        + text::SwapSpacesAndZeros(false, text::FieldView(l, 7, 2)) + sj("日 ") + RacecourseName(text::FieldView(l, 9, 2))
        + text::SwapSpacesAndZeros(false, text::FieldView(l, 15, 2)) + "R "
        + text::FullWidthSpacesToHalf(text::TrimmedAscii(text::FieldView(l, 17, 40))) + "  " + sj(track > 22 ? "ダ" : "芝")
        + text::InnerOuterText(track) + text::TrimmedAscii(text::FieldView(l, 58, 4)) + "m ";
    if (race.kind == QelRunKind::Replay)
        head += text::WeatherText(FieldInt(l, 67, 1)) + sj("・") + GoingText(FieldInt(l, 66, 1));
    rows.push_back(head);

    std::vector<int> order;
    // The loop index follows horse-number order. finalOrder holds such indexes by place, so it
    // must be filled before the result rows are asked for.
    for (int k = 0; k < race.runnerCount; ++k)
        order.push_back(result ? race.finalOrder[static_cast<std::size_t>(k)] : k);
    for (int k : order) {
        const TRunnerState &r = race.runners[static_cast<std::size_t>(k)];
        const std::string &line = r.Line;
        std::string row;
        if (result) {
            const int place = FieldInt(line, 57, 2);
            const int abnormal = FieldInt(line, 36, 1);
            // An abnormal result puts its own text in place of the number; a place of 0 without
            // one leaves the column blank.
            std::string placeText = abnormal != 0 ? AbnormalResultText(place, abnormal, false)
                                                  : (place > 0 ? std::to_string(place) : std::string());
            char b[8];
            // Right-aligns a one-digit place. The buffer would cut a long text at 7 bytes, but
            // only texts under two bytes are taken from it.
            std::snprintf(b, sizeof b, "%2s", placeText.c_str());
            row += Padded(placeText.size() < 2 ? std::string(b) : placeText, 4) + " ";
        }
        char number[8];
        std::snprintf(number, sizeof number, "%2d ", FieldInt(line, 1, 2));
        row += number;
        row += Padded(text::FullWidthSpacesToHalf(text::TrimmedAscii(text::FieldView(line, 4, 18))), 18) + " ";
        const int sex = FieldInt(line, 22, 1);
        const std::string sexText = sex == 1 ? sj("牡") : sex == 2 ? sj("牝") : sex == 3 ? sj("ｾﾝ") : " ";
        row += Padded(sexText + std::to_string(FieldInt(line, 65, 2)), 4) + " ";
        const int weight = FieldInt(line, 23, 3);
        char w[16];
        // The weight comes in tenths: 555 prints as 55.5, and 570 as 57 with two blanks where the
        // decimal would be, which keeps the next columns in line.
        if (weight % 10 == 5)
            std::snprintf(w, sizeof w, "%2d.5", weight / 10);
        else
            std::snprintf(w, sizeof w, "%2d  ", weight / 10);
        row += w;
        row += text::FieldView(line, 26, 1) == "1" ? " B " : "   ";
        row += Padded(text::FullWidthSpacesToHalf(text::TrimmedAscii(text::FieldView(line, 27, 8))), 8);
        char pop[16];
        std::snprintf(pop, sizeof pop, " (%2d)", FieldInt(line, 59, 2));
        row += pop;
        // Rows of a simulation, or of a runner marked NotRunning, end here without time, margin
        // and last three furlongs.
        if (result && !race.simulationMode && !r.NotRunning) {
            row += "  " + RunTimeText(text::FieldView(line, 48, 4)) + "  "
                + Padded(MarginText(text::FieldView(line, 52, 3)), 8) + " ";
            const int last3 = FieldInt(line, 45, 3);
            char f[16];
            std::snprintf(f, sizeof f, "%2d.%d", last3 / 10, last3 % 10);
            // 345 prints as 34.5; a zero is left off instead of showing as 0.0.
            if (last3 > 0)
                row += f;
        }
        rows.push_back(row);
    }
    return rows;
}

TopBandCard TopBandCardOf(const QelRace &race)
{
    const std::string &l = race.raceLine;
    TopBandCard card;
    const int track = FieldInt(l, 62, 2);
    card.title = RacecourseName(text::FieldView(l, 9, 2)) + text::SwapSpacesAndZeros(false, text::FieldView(l, 15, 2))
        + "R  " + text::FullWidthSpacesToHalf(text::TrimmedAscii(text::FieldView(l, 17, 40))) + "  "
        + sj(track > 22 ? "ダ" : "芝") + text::InnerOuterText(track) + text::TrimmedAscii(text::FieldView(l, 58, 4))
        + "m";
    if (race.kind == QelRunKind::Replay)
        card.title += "  " + GoingText(FieldInt(l, 66, 1));
    for (int k = 0; k < race.runnerCount; ++k) {
        const std::string &line = race.runners[static_cast<std::size_t>(k)].Line;
        TopBandCard::Entry e;
        e.number = FieldInt(line, 1, 2);
        e.bracket = FieldInt(line, 3, 1);
        // Twelve bytes at 9 points take about 72 pixels, so a name drawn 16 pixels into its
        // 98-pixel cell ends before the next runner's number.
        e.name = text::CutToWidth(text::FullWidthSpacesToHalf(text::TrimmedAscii(text::FieldView(line, 4, 18))), 12);
        card.runners.push_back(std::move(e));
    }
    return card;
}

void FrameOutline(TABitmap &frame, int x0, int y0, int x1, int y1, std::uint32_t colour)
{
    // Both end points belong to the outline, hence the + 1: from x 10 to x 14 the edge is 5 pixels
    // wide.
    frame.FillRect(x0, y0, x1 - x0 + 1, 1, colour);
    frame.FillRect(x0, y1, x1 - x0 + 1, 1, colour);
    frame.FillRect(x0, y0, 1, y1 - y0 + 1, colour);
    frame.FillRect(x1, y0, 1, y1 - y0 + 1, colour);
}

FrameRenderer::FrameRenderer(const QelPictures &pictures, FrameText &text) : m_pictures(pictures), m_text(text)
{
    // It has the frame's size because drawScenery swaps the two bitmaps when it zooms.
    m_scratch.setSize(kW, kH);
}

void FrameRenderer::render(RaceModel &model, Commentary *commentary, TABitmap &frame)
{
    if (frame.width() != kW || frame.height() != kH)
        frame.setSize(kW, kH);
    const int state = model.raceState();
    // From state 2 on the picture stays black until the straight pause is 0. Black frames skip
    // drawScenery and with it the horses' pass, so that pass advances no camera, gait or blink
    // during them.
    const bool moved = state < 2 || model.straightPause() == 0;
    if (moved)
        drawScenery(model, commentary, frame);
    else
        frame.FillRect(0, 0, kW, kH, 0x000000);  // the change of scene to the straight

    // This comes after the scenery because the zoom stretches the whole frame and would enlarge
    // the text with it. Rows stand 22 pixels apart, the third at y 346.
    if (state > 0 && commentary != nullptr) {
        DarkenCommentaryBand(frame);
        const std::vector<std::string> rows = commentary->visibleRows();
        TextStyle style{16, false, 0xFFFFFF};
        for (std::size_t i = 0; i < rows.size(); ++i)
            m_text.draw(frame, 32, 302 + 22 * static_cast<int>(i), rows[i], style);
    }
    // The frame on which the result scroll ends is still drawn as one of the scroll. Before the
    // start the whole field stands at one point of the strip, so the band shows the race card.
    if (state == StateCard)
        drawTopBandCard(model, frame);
    else if ((model.referenceToGo() >= 8 && moved) || state == StateResultScroll || state == StateEnded)
        drawStrip(model, commentary, frame);
    if (state > 0)
        drawMiniMap(model, frame);
    if (state == StateCard || state == StateResultScroll || state == StateEnded)
        drawCard(model, frame);
    // This has to follow the last text of the frame, since a writer may hold a painter on the
    // bitmap until it is told.
    m_text.finish();
}

void FrameRenderer::drawScenery(RaceModel &model, Commentary *commentary, TABitmap &frame)
{
    using namespace sheet;
    const TABitmap &s = m_pictures.scenery.sheet;
    const int state = model.raceState();
    const bool straight = model.straightView() || state == StateEnded;
    const int offset = model.scrollOffset();
    const int groundX = straight ? kStraightGroundX : kTurnGroundX;
    // Ten 72-pixel tiles starting at k = -1 cover the 600-pixel frame for offsets from -48 to 72.
    // Without the extra tile a positive offset would leave the left edge undrawn.
    for (int k = -1; k <= 8; ++k)
        frame.CopyRect(72 * k + offset, 0, s, groundX, 0, kGroundWidth, kGroundHeight);

    const HorseSprites sprites{&m_pictures.gaitMasks, &m_pictures.runners, &m_pictures.markers};
    // In the turn the horses are behind the rails and so go in first; in the straight they pass in
    // front of rails, poles and goal post and so go in last.
    if (!straight)
        horses.draw(frame, model, sprites, commentary);

    const bool twoRails = model.race().course.twoRails;
    bool poleDrawn = false;
    for (int layer = 1; layer >= 0; --layer) {
        // Layers go from far to near. The straight has its inner rail as layer 0 at y 96, with the
        // outer one behind it at y 76 if there are two. The turn has its inner rail as layer 1 at
        // y 262, with the outer one in front at y 272 if there are two.
        const bool drawn = straight ? (layer == 0 || twoRails) : (layer == 1 || twoRails);
        if (!drawn)
            continue;
        const int tileX = straight ? (layer == 1 ? kOuterRailX : kInnerRailX) : (layer == 1 ? kInnerRailX : kOuterRailX);
        const int y = straight ? 96 - 20 * layer : kH - 128 - 10 * layer;
        for (int k = -1; k <= 8; ++k)
            DrawMaskedSprite(frame, 72 * k + offset, y, s, s, tileX, kRailMaskY, tileX, kRailY, kRailTileWidth,
                             kRailHeight);
        // The distance poles stand with the far rail, the first layer drawn.
        if (!poleDrawn && state >= 1 && model.poleStep() != -2 && model.nextPole() >= 0 && model.nextPole() <= 2)
            DrawMaskedSprite(frame, model.poleX(), straight ? 32 : 210, s, s, kPoleX, kPoleMaskY, kPoleX,
                             kPoleHeight * model.nextPole(), kPoleWidth, kPoleHeight);
        // A second layer now paints over the pole, which puts it behind the near rail. Without the
        // flag the pole would be drawn again on top.
        poleDrawn = true;
    }
    if (straight && model.goalStep() >= 0)
        DrawMaskedSprite(frame, model.goalX(), 0, s, s, kGoalX, kGoalMaskY, kGoalX, kGoalY, kGoalWidth, kGoalHeight);
    if (straight)
        horses.draw(frame, model, sprites, commentary);

    // A zoom of 0.5 takes 300 x 200 pixels from the zoom origin and stretches them over the frame.
    // The scratch bitmap receives the result, as stretching in place would overwrite pixels still
    // to be read. The swap must come before the first text, because a text writer may hold a
    // painter on the frame.
    if (model.zoom() != 1.0f) {
        const int w = static_cast<int>(std::lround(kW * model.zoom()));
        const int h = static_cast<int>(std::lround(kH * model.zoom()));
        m_scratch.StretchFrom(frame, model.zoomOriginX(), model.zoomOriginY(), w, h);
        std::swap(m_scratch, frame);
    }
}

void FrameRenderer::drawStrip(const RaceModel &model, const Commentary *commentary, TABitmap &frame)
{
    frame.BlendRect(0, 0, 80, 0x000000, 72, kW);
    const int n = model.runnerCount();
    // An empty field has no leader, and the lines below read runOrder()[0].
    if (n == 0)
        return;
    const int state = model.raceState();
    const int direction = model.scrollDirection();
    const bool startsLeftward = model.race().course.startsLeftward;
    // True when the field runs against the way the course first ran. Higher lanes then lie further
    // down the strip, lane 4 at y 14; otherwise they lie further up, lane 4 at y 20.
    const bool upward = (direction == +1 && startsLeftward) || (direction == -1 && !startsLeftward);
    const double leaderGap = model.runner(model.runOrder()[0]).Gap;
    const int subject = commentary != nullptr ? commentary->commentSubject() : -1;
    auto stripX = [&](int k) {
        const TRunnerState &r = model.runner(k);
        // The leader stands at x 22 or 560 and a unit of gap is 16 pixels: a gap of 3 gives 70 for
        // direction +1 and 512 for the other. From the result scroll on, FinishGap takes the place
        // of the running gap.
        const double g = state == StateResultScroll || state == StateEnded ? r.FinishGap : (k == model.runOrder()[0] ? 0.0 : r.Gap - leaderGap);
        return static_cast<int>(direction == +1 ? std::lround(g * 16 + 22) : std::lround(560 - g * 16));
    };
    const TextStyle shadow{16, true, 0x000000};
    for (int i = 0; i < n; ++i) {
        const int k = model.drawList()[static_cast<std::size_t>(i)];
        const TRunnerState &r = model.runner(k);
        if (r.NotRunning || k >= kMaxRunners)
            continue;
        const int x = stripX(k);
        const int y = static_cast<int>(upward ? std::lround(r.Lane * 2.5 + 4) : 48 - 7 * r.Lane);
        if (x < -16 || x > kW)
            continue;
        // Runners are stored in horse-number order, so index k carries number k + 1.
        const std::string number = CircledNumber(k + 1);
        m_text.draw(frame, x - 1, y - 1, number, shadow);
        m_text.draw(frame, x, y, number, TextStyle{16, true, StripColour(FieldInt(r.Line, 3, 1))});
        // Two pixels larger on each side than the outline of a selected runner, so both can be
        // seen on one horse.
        if (k == subject && state > 0)
            FrameOutline(frame, x - 4, y - 4, x + 24, y + 24, ColourValue(0, 255, 255));
        if (r.Selected)
            FrameOutline(frame, x - 2, y - 2, x + 22, y + 22, ColourValue(255, 255, 255));
    }

    // The part of the field in view: it follows the focus, or the commentary's subject in the
    // turn, eased in, and never runs ahead of the leader.
    const int w = static_cast<int>(std::lround(model.zoom() * 162));
    int followed = model.focusRunner();
    // A chosen runner takes precedence over the commentary's subject, and a subject index outside
    // the field is ignored.
    if (!model.focusChosen() && state < 2 && commentary != nullptr && commentary->cameraSubject() >= 0
        && commentary->cameraSubject() < n)
        followed = commentary->cameraSubject();
    const int leaderX = stripX(model.runOrder()[0]);
    // The target is a left edge. For direction +1 it lies 8 pixels left of the runner; otherwise
    // the right edge lies 24 pixels past the runner's x, so the frame's width is taken off.
    int target = direction == +1 ? stripX(followed) - 8 : stripX(followed) + 24 - w;
    // With the leader at x 22 the left edge goes no lower than 14; with the leader at 560 the
    // right edge goes no higher than 584.
    target = direction == +1 ? std::max(target, leaderX - 8) : std::min(target, leaderX + 24 - w);
    // A negative position means the frame was never placed, so it jumps to its target instead of
    // easing.
    if (m_viewX < 0 || state == StateResultScroll) {
        m_viewX = target;
    } else {
        const int steps = commentary != nullptr ? std::max(1, commentary->cameraSteps()) : 1;
        // Ten pixels away with 4 steps left moves it 2. The division drops the remainder, so a
        // distance smaller than the steps does not move it until the steps have run down.
        m_viewX += (target - m_viewX) / steps;
    }
    // The inner max matters for a wide zoom: std::clamp requires an upper bound that is not below
    // the lower one.
    m_viewX = std::clamp(m_viewX, 0, std::max(0, kW - w));
    FrameOutline(frame, m_viewX, 0, m_viewX + w - 1, 71, 0xFFFFFF);
    FrameOutline(frame, m_viewX + 1, 1, m_viewX + w - 2, 70, 0xFFFFFF);
}

void FrameRenderer::drawMiniMap(const RaceModel &model, TABitmap &frame)
{
    using namespace sheet;
    const TABitmap &s = m_pictures.scenery.sheet;
    // The plate sits so that its track lies under the marker's pixels.
    constexpr int kPlateLeft = 464, kPlateTop = 316;
    // The mask's position comes before the picture's in the arguments; both are cut from the same
    // sheet.
    DrawMaskedSprite(frame, kPlateLeft, kPlateTop, s, s, kPlateMaskX, kPlateY, kPlateX, kPlateY, kPlateWidth,
                     kPlateHeight);
    const std::uint32_t colour = model.mapBlink() < 10 ? ColourValue(255, 255, 0) : ColourValue(255, 64, 32);
    const int x = model.mapX() + kPlateLeft, y = model.mapY() + kPlateTop;
    // The model gives the marker's place relative to the plate's corner. The black square leaves a
    // one-pixel border round the coloured one.
    frame.FillRect(x - 2, y - 2, 5, 5, 0x000000);
    frame.FillRect(x - 1, y - 1, 3, 3, colour);
}

void FrameRenderer::drawTopBandCard(const RaceModel &model, TABitmap &frame)
{
    frame.BlendRect(0, 0, 120, 0x000000, 72, kW);
    // A built title contains at least the m of the distance, so an empty one means it has not been
    // built yet.
    if (m_topBand.title.empty())
        m_topBand = TopBandCardOf(model.race());
    const TextStyle shadow{12, true, 0x000000}, white{12, true, 0xFFFFFF};
    m_text.draw(frame, 9, 4, m_topBand.title, shadow);
    m_text.draw(frame, 8, 3, m_topBand.title, white);
    // Six runners a row, three rows: the circled number in its bracket colour, then the name.
    const TextStyle name{9, false, 0xFFFFFF}, nameShadow{9, false, 0x000000};
    for (std::size_t i = 0; i < m_topBand.runners.size() && i < 18; ++i) {
        const TopBandCard::Entry &e = m_topBand.runners[i];
        // The eighth runner has i = 7, which is column 1 of row 1: x 106, y 38.
        const int x = 8 + 98 * static_cast<int>(i % 6);
        const int y = 22 + 16 * static_cast<int>(i / 6);
        // CircledNumber can only take 1 to 18; with another number the name is drawn alone.
        if (e.number >= 1 && e.number <= 18) {
            const std::string number = CircledNumber(e.number);
            m_text.draw(frame, x - 1, y - 1, number, TextStyle{12, true, 0x000000});
            m_text.draw(frame, x, y, number, TextStyle{12, true, StripColour(e.bracket)});
        }
        m_text.draw(frame, x + 17, y + 2, e.name, nameShadow);
        m_text.draw(frame, x + 16, y + 1, e.name, name);
    }
}

void FrameRenderer::drawCard(const RaceModel &model, TABitmap &frame)
{
    // The last two arguments are height and width, so the panel ends at y 398 and x 592.
    frame.BlendRect(8, 74, 120, 0x000000, 324, 584);
    const int state = model.raceState();
    const bool result = state != StateCard;
    std::vector<std::string> &rows = result ? m_resultRows : m_cardRows;
    // Built rows include the heading, so empty means not built. The result rows are fixed at their
    // first drawing, and later changes to the race do not reach them.
    if (rows.empty())
        rows = RaceCardRows(model.race(), result);
    const TextStyle shadow{10, false, 0x000000}, white{10, false, 0xFFFFFF};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row 0 is the heading, so the first runner is row 1 and takes rest place 0.
        const int rest = i == 0 ? 82 : RaceModel::resultRowRestY(static_cast<int>(i) - 1);
        const int y = result ? model.scrolledY(rest, rest) : rest;
        // Rows too low to fit in the 400-pixel frame are passed over; in the result scroll they
        // appear once they have moved up.
        if (y > 384)
            continue;
        m_text.draw(frame, 21, y + 1, rows[i], shadow);
        m_text.draw(frame, 20, y, rows[i], white);
    }
}

} // namespace kv::replay
