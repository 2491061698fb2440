#pragma once

#include "replay/abitmap.h"
#include "replay/coursesetup.h"
#include "replay/replayimages.h"

// The scenery of one course put together from the pictures of the Img folder: the ground of both
// views, the rails, the distance poles, the goal post and the course mini-map plate, each at the
// place of the course sheet that the frame drawing cuts it from.
//
// The five scenery cells of the course table and what each changes:
//   A  the ground variant of the course's own surface (01.bmp turf, 02.bmp dirt), both views;
//   B  the strip piece of the own surface (the 64 x 96 pieces below the tiles) laid along the near
//      side of the straight, by the stands;
//   C  a second track band: -1 none, else the outer rail layer is drawn as well (TwoRails);
//   D  the other surface's course inside the inner rail, in both views: its strip piece D mod 5,
//      or -1 for the infield grass of the ground variant;
//   E  the light over the far side of the straight view: the sky and the tree line beyond the
//      infield shaded with SkylineColour.
namespace kv::replay {

namespace sheet {
inline constexpr int kWidth = 324;
inline constexpr int kHeight = 484;
// Ground tiles, 72 x 400: the straight view at x 0, the turn view at x 72.
inline constexpr int kGroundWidth = 72;
inline constexpr int kGroundHeight = 400;
inline constexpr int kStraightGroundX = 0;
inline constexpr int kTurnGroundX = 72;
// Distance poles 32 x 90 at x 144: the 200, 400 and 600 metre poles at y 0, 90, 180, their mask at 270.
inline constexpr int kPoleX = 144;
inline constexpr int kPoleWidth = 32;
inline constexpr int kPoleHeight = 90;
inline constexpr int kPoleMaskY = 270;
// The goal post, 122 x 132, its mask below it.
inline constexpr int kGoalX = 176;
inline constexpr int kGoalY = 36;
inline constexpr int kGoalWidth = 122;
inline constexpr int kGoalHeight = 132;
inline constexpr int kGoalMaskY = 168;
// Rail tiles, 72 x 34, image at y 336 and mask at y 370: the white inner rail at x 176, the green
// outer fence at x 248.
inline constexpr int kRailY = 336;
inline constexpr int kRailMaskY = 370;
inline constexpr int kRailHeight = 34;
inline constexpr int kRailTileWidth = 72;
inline constexpr int kInnerRailX = 176;
inline constexpr int kOuterRailX = 248;
// Strip pieces of a surface picture: 64 px of surface and an 8-px rail-foot edge, 72 apart, at
// y 800; where they go on the ground tiles (cells B and D), and the skyline cell E shades.
inline constexpr int kPieceY = 800;
inline constexpr int kPieceWidth = 64;
inline constexpr int kPieceStep = 72;
inline constexpr int kNearStripY = 236;
inline constexpr int kNearStripHeight = 60;
inline constexpr int kInnerCourseStraightY = 64;
inline constexpr int kInnerCourseTurnY = 300;
inline constexpr int kInnerCourseHeight = 28;
inline constexpr int kSkylineY = 0;
inline constexpr int kSkylineHeight = 40;
// The mini-map plate, 120 x 80, picture at x 0 and mask at x 120 of y 404.
inline constexpr int kPlateY = 404;
inline constexpr int kPlateX = 0;
inline constexpr int kPlateMaskX = 120;
inline constexpr int kPlateWidth = 120;
inline constexpr int kPlateHeight = 80;
} // namespace sheet

struct CourseScenery {
    TABitmap sheet;  // kWidth x kHeight
    TABitmap plate;  // the mini-map plate's picture alone, whose track the marker walks
};

// The colour the straight view's skyline is shaded with for cell E (0-10; white leaves the
// picture's own).
[[nodiscard]] std::uint32_t SkylineColour(int cellE);

// The course's own surface (turf or dirt) in its ground variant (cell A), the rails, poles, the
// racecourse's goal post for the surface and its mini-map plate. The images must have been loaded
// whole (LoadQelImages); an unknown course gives a sheet of its ground variant 0.
[[nodiscard]] CourseScenery BuildCourseScenery(const QelImages &images, const CourseSetup &course);

} // namespace kv::replay
