#include "replay/coursesheet.h"

#include <algorithm>

namespace kv::replay {

CourseScenery BuildCourseScenery(const QelImages &images, const CourseSetup &course)
{
    using namespace sheet;
    CourseScenery out;
    out.sheet.setSize(kWidth, kHeight);
    out.sheet.FillRect(0, 0, kWidth, kHeight, 0xFFFFFF);

    // Ground: the straight-view tiles lie in the top half of the surface's picture, the turn-view
    // tiles below them, one 72-px column per variant.
    const TABitmap &ground = ImageNumber(images, course.dirt ? 2 : 1);
    const int variant = std::clamp(course.cellA, 0, 4);
    out.sheet.CopyRect(kStraightGroundX, 0, ground, kGroundWidth * variant, 0, kGroundWidth, kGroundHeight);
    out.sheet.CopyRect(kTurnGroundX, 0, ground, kGroundWidth * variant, kGroundHeight, kGroundWidth, kGroundHeight);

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
