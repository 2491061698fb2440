#pragma once

#include <string_view>

// The geometry of the last 600 metres of a race, from the race line of the replay file: how long
// the home straight is, how the 600 metres split into the final turn and the straight, the
// course mini-map marker's start, stop and speed, and the scenery cells of the course sheet.
namespace kv::replay {

struct CourseSetup {
    bool known = false;          // false: the racecourse, surface and date are not in the table
    int racecourse = 0;          // 1..10
    bool dirt = false;           // track code above 22
    int straightLength = 0;      // L, metres; 0 for an unknown course
    float metresToStraight = 0;  // 600 - L, or 0 when L >= 600
    float metresToFinish = 0;    // L, or 600
    // The turn view runs from right to left. Which courses do so is not in the course table; the
    // left-handed courses whose mini-map marker walks east first (Tokyo 05 and Chukyo 07) start
    // leftward. Niigata 04's marker also walks east after 2000, but its turn view runs rightward.
    bool startsLeftward = false;
    // The marker tries east first: Tokyo, Chukyo, and Niigata after 2000.
    bool mapEastFirst = false;
    int mapDirection = -1;       // +1 for 05, 07 and 04 after 2000
    int mapX = 0, mapY = 0;      // marker start on the 120 x 80 plate
    int mapStopX = 0;
    float mapRate = 1.0f;        // marker pixels per metre in the turn
    float mapRateStraight = 1.0f;
    // Scenery cells A..E; C and D are -1 for no piece. Two rails when C holds a piece.
    int cellA = 0, cellB = 0, cellC = -1, cellD = -1, cellE = 0;
    bool twoRails = false;
    // Cells of the pictures: the course plate pair (122 x 168 cells) and the 120 x 80 mini-map
    // plates, as pixel origins.
    int plateX = 0, plateY = 0;
    int miniMapX = 0, miniMapY = 0;
};

// From the race line: racecourse at 9-10, year 1-4, month 5-6, track code 62-63 (above 22 dirt;
// 12, 13, 16, 18, 19 and 22 the outer turf course).
[[nodiscard]] CourseSetup SetupCourse(std::string_view raceLine);

} // namespace kv::replay
