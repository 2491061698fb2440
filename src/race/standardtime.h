#pragma once

#include <span>
#include <string_view>

namespace kv::race {

// The standard time of a racecourse, surface and distance in tenths of a second per 100 m
// (56.2 = 1000 m in 56.2 s), against which a run's time index is judged. `trackCode` is the
// JV-Data track code (below 23 turf, 23-49 dirt, above 50 jumps), `courseCode` the two-character
// racecourse code. Returns 0 when there is no standard for that course, surface and distance.
[[nodiscard]] float StandardTimePer100m(int year, int distance, int trackCode, std::string_view courseCode);

// A jump course of JRA racing: racecourse code (1-10) and distance in metres.
struct JumpCourse {
    int course;
    int distance;
};

// Every racecourse and distance JRA runs jump races over (racecourses 01 and 02 run none). Each is
// rated for every jump track code (51-59), so a jump run there always has a standard time.
[[nodiscard]] std::span<const JumpCourse> JraJumpCourses();

} // namespace kv::race
