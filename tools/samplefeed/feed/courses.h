#pragma once

#include <string>
#include <vector>

namespace kv::samplefeed {

enum class Surface { Turf = 0, Dirt = 1, Jump = 2 };

// One course a racecourse runs: surface, JV-Data track code and distance, with how often
// ordinary races use it.
struct Layout {
    Surface surface;
    int track;
    int distance;
    double weight;
    int corners;   // corners passed: 0 (straight), 2 or 4
};

struct Racecourse {
    int code;
    const char *name;      // UTF-8
    bool east;             // the eastern training centre's side of the country
    bool main;             // one of the four big courses
    double turfSpeed;      // factor on the standard time
    double dirtSpeed;
    int maxTurf;           // largest field
    int maxDirt;
    std::vector<Layout> layouts;
};

const Racecourse &CourseOf(int code);

// The layouts of a course on a surface, optionally only those of a distance range.
std::vector<const Layout *> LayoutsOf(int course, Surface surface, int minDistance = 0,
                                      int maxDistance = 99999);
// The layout of a course for a surface and distance (the nearest distance when none matches).
const Layout &LayoutFor(int course, Surface surface, int distance);

// The winning time in seconds of an average race of the given class level (0 maiden .. 5 top
// grade) on good going.
double StandardTime(int course, Surface surface, int distance, int classLevel);
// Factor on the time for a going code (1 good .. 4 heavy).
double GoingFactor(Surface surface, int going);

} // namespace kv::samplefeed
