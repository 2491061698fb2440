#include "replay/coursesheet.h"

#include <algorithm>

namespace kv::replay {

std::uint32_t SkylineColour(int cellE)
{
    // Clear noon, warm afternoon, haze, autumn, sea air, overcast, spring green, evening gold,
    // dusk rose, grey northern sky and ivory: one for each value the course table gives.
    static const std::uint32_t colours[] = {
        ColourValue(255, 255, 255), ColourValue(255, 244, 214), ColourValue(238, 226, 200), ColourValue(240, 206, 170),
        ColourValue(214, 232, 255), ColourValue(210, 210, 210), ColourValue(222, 246, 214), ColourValue(246, 214, 150),
        ColourValue(250, 214, 222), ColourValue(190, 200, 214), ColourValue(255, 252, 232),
    };
    return colours[std::clamp(cellE, 0, 10)];
}

CourseScenery BuildCourseScenery(const QelImages &images, const CourseSetup &course)
{
    using namespace sheet;
    CourseScenery out;
    out.sheet.setSize(kWidth, kHeight);
    out.sheet.FillRect(0, 0, kWidth, kHeight, 0xFFFFFF);

    // Ground (cell A): the straight-view tiles lie in the top half of the surface's picture, the
    // turn-view tiles below them, one 72-px column per variant.
    const TABitmap &ground = ImageNumber(images, course.dirt ? 2 : 1);
    const TABitmap &other = ImageNumber(images, course.dirt ? 1 : 2);
    const int variant = std::clamp(course.cellA, 0, 4);
    out.sheet.CopyRect(kStraightGroundX, 0, ground, kGroundWidth * variant, 0, kGroundWidth, kGroundHeight);
    out.sheet.CopyRect(kTurnGroundX, 0, ground, kGroundWidth * variant, kGroundHeight, kGroundWidth, kGroundHeight);

    // The 64-px strip pieces below the tiles, repeated across the 72-px tile so that the ground
    // still scrolls without a seam of the piece's rail-foot edge.
    const auto laySurfacePiece = [&out](const TABitmap &picture, int piece, int x, int y, int fromRow, int rows) {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < kGroundWidth; column += kPieceWidth)
                out.sheet.CopyRect(x + column, y + row, picture, kPieceStep * piece, kPieceY + fromRow + row,
                                   std::min(kPieceWidth, kGroundWidth - column), 1);
    };
    // Cell B: the strip of the own surface on the near side of the straight, by the stands.
    laySurfacePiece(ground, std::clamp(course.cellB, 0, 4), kStraightGroundX, kNearStripY, 0, kNearStripHeight);
    // Cell D: the other surface's course inside the inner rail, in both views; -1 leaves the
    // infield as the ground variant has it.
    if (course.cellD >= 0) {
        const int piece = course.cellD % 5;
        laySurfacePiece(other, piece, kStraightGroundX, kInnerCourseStraightY, 0, kInnerCourseHeight);
        laySurfacePiece(other, piece, kTurnGroundX, kInnerCourseTurnY, 0, kInnerCourseHeight);
    }
    // Cell E: the light over the far side of the straight, the racecourse's own: the sky and the
    // tree line beyond the infield are shaded with it, their texture kept.
    const std::uint32_t light = SkylineColour(course.cellE);
    std::uint8_t lb = 0, lg = 0, lr = 0;
    TABitmap::SplitColor(light, lb, lg, lr);
    for (int y = kSkylineY; y < kSkylineY + kSkylineHeight; ++y)
        for (int x = kStraightGroundX; x < kStraightGroundX + kGroundWidth; ++x) {
            std::uint8_t b = 0, g = 0, r = 0;
            out.sheet.GetPixelRGB(x, y, b, g, r);
            out.sheet.SetPixelRGB(x, y, static_cast<std::uint8_t>(b * lb / 255), static_cast<std::uint8_t>(g * lg / 255),
                                  static_cast<std::uint8_t>(r * lr / 255));
        }

    // Poles: the picture of 07.bmp is laid out as the sheet wants it.
    out.sheet.CopyRect(kPoleX, 0, ImageNumber(images, 7), 0, 0, kPoleWidth, 4 * kPoleHeight);

    // Goal post of the racecourse and surface: the top of its cell, disc and post down to the rail.
    const int goalX = course.plateX, goalY = course.plateY;
    out.sheet.CopyRect(kGoalX, kGoalY, ImageNumber(images, 5), goalX, goalY, kGoalWidth, kGoalHeight);
    out.sheet.CopyRect(kGoalX, kGoalMaskY, ImageNumber(images, 4), goalX, goalY, kGoalWidth, kGoalHeight);

    // Rails: 06.bmp holds the inner rail and the outer fence side by side, images over masks.
    const TABitmap &rails = ImageNumber(images, 6);
    for (int tile = 0; tile < 2; ++tile) {
        const int x = tile == 0 ? kInnerRailX : kOuterRailX;
        out.sheet.CopyRect(x, kRailY, rails, kRailTileWidth * tile, 0, kRailTileWidth, kRailHeight);
        out.sheet.CopyRect(x, kRailMaskY, rails, kRailTileWidth * tile, kRailHeight, kRailTileWidth, kRailHeight);
    }

    // Mini-map plate: picture from 09.bmp, mask from 08.bmp.
    out.sheet.CopyRect(kPlateX, kPlateY, ImageNumber(images, 9), course.miniMapX, course.miniMapY, kPlateWidth,
                       kPlateHeight);
    out.sheet.CopyRect(kPlateMaskX, kPlateY, ImageNumber(images, 8), course.miniMapX, course.miniMapY, kPlateWidth,
                       kPlateHeight);
    out.plate.setSize(kPlateWidth, kPlateHeight);
    out.plate.CopyRect(0, 0, out.sheet, kPlateX, kPlateY, kPlateWidth, kPlateHeight);
    return out;
}

} // namespace kv::replay
