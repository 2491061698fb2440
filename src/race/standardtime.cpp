/*
 * Gives the standard time per 100 metres of a race from one constant table, by racecourse, course
 * layout, surface branch and exact distance. The track code first picks a branch, which some
 * racecourses then refine into inner and outer turf. Jump races try the rows shared by all
 * racecourses, then the racecourse's own rows, and last a straight line for the known jump
 * distances. A result of 0 stands for "no standard" at every stage, so no row may hold that value.
 * Index and table are built at compile time and never change.
 */
#include "race/standardtime.h"

#include <algorithm>
#include <array>

#include "race/keynumber.h"
#include "records/field.h"

namespace kv::race {

namespace {

// Racecourses whose tables changed with the course itself.
enum class Layout : unsigned char {
    // In a row this fits every layout asked for, as with Niigata's 3290 m jump row, which serves
    // both of its layouts. Asked for in a lookup, it fits only rows that are themselves marked
    // Any.
    Any,
    NiigataLeft,   // Niigata's left-handed layout: track codes 10-16, 23 and 29
    NiigataRight,  // every other Niigata code
    ChukyoOld,     // Chukyo before 2012
    ChukyoNew,     // Chukyo from 2012
};

// The kind of course a row is for. SurfaceBranch never returns the inner and outer turf values;
// StandardTimePer100m puts them in place of Turf for Kyoto, Hanshin and right-handed Niigata. A
// plain Turf row for those would therefore never be found.
enum class Branch : unsigned char {
    Turf,
    TurfInner,     // Kyoto and Hanshin track codes 11 and 17, Niigata right-handed 17
    TurfOuter,     // their other turf codes
    Dirt,
    JumpTurfDirt,  // track code 52
    Jump,          // the other jump codes
};

// One standard time. A new row must stand among the rows of its racecourse, as the index below is
// built on that order, and its racecourse must not exceed 10, the last one the index has room for.
// If two rows match the same request, the earlier one is used.
struct Row {
    unsigned char course;  // 1-10; 0 = any racecourse (the jump lists, looked up first)
    Layout layout;
    Branch branch;
    // In metres and matched exactly: there is no rounding to the nearest row and no interpolation
    // on the flat.
    short distance;
    // Tenths of a second per 100 m. Sapporo's 1:08.0 over 1200 m is 680 / 12 = 56.666. A time
    // compared with it must be divided by the same whole hundreds of metres, so 1150 m counts as
    // 11.
    float value;
};

// One table for every racecourse. The flat values are a reference winning time (shown beside each
// row) in tenths of a second divided by the distance in whole hundreds of metres, truncated to
// three decimals. The reference times are typical winning times of the upper classes at each
// course, surface and distance of JRA racing, a little slower than the course records; where a
// course no longer races over a distance the time is that of its last years. The jump values
// follow the two straight lines written above their lists.
constexpr Row kTable[] = {
    // Turf-to-dirt jump course, any racecourse: 64.5 at 2700 m, about 0.3175 more for each
    // further 100 m.
    {0, Layout::Any, Branch::JumpTurfDirt, 2700, 64.5f},
    {0, Layout::Any, Branch::JumpTurfDirt, 2880, 65.072f},
    {0, Layout::Any, Branch::JumpTurfDirt, 2910, 65.166f},
    {0, Layout::Any, Branch::JumpTurfDirt, 2930, 65.23f},
    {0, Layout::Any, Branch::JumpTurfDirt, 2950, 65.293f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3000, 65.452f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3100, 65.77f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3140, 65.897f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3170, 65.992f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3190, 66.055f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3200, 66.087f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3300, 66.404f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3760, 67.865f},
    {0, Layout::Any, Branch::JumpTurfDirt, 3790, 67.961f},
    // Other jump courses, any racecourse: 64.0 + 0.25 x (distance - 2710) / 100.
    {0, Layout::Any, Branch::Jump, 2710, 64.0f},
    {0, Layout::Any, Branch::Jump, 2750, 64.1f},
    {0, Layout::Any, Branch::Jump, 2770, 64.15f},
    {0, Layout::Any, Branch::Jump, 2800, 64.225f},
    {0, Layout::Any, Branch::Jump, 2850, 64.35f},
    {0, Layout::Any, Branch::Jump, 2890, 64.45f},
    {0, Layout::Any, Branch::Jump, 2900, 64.475f},
    {0, Layout::Any, Branch::Jump, 3030, 64.8f},
    {0, Layout::Any, Branch::Jump, 3170, 65.15f},
    {0, Layout::Any, Branch::Jump, 3180, 65.175f},
    {0, Layout::Any, Branch::Jump, 3210, 65.25f},
    {0, Layout::Any, Branch::Jump, 3250, 65.35f},
    {0, Layout::Any, Branch::Jump, 3300, 65.475f},
    {0, Layout::Any, Branch::Jump, 3350, 65.6f},
    {0, Layout::Any, Branch::Jump, 3370, 65.65f},
    {0, Layout::Any, Branch::Jump, 3380, 65.675f},
    {0, Layout::Any, Branch::Jump, 3390, 65.7f},
    {0, Layout::Any, Branch::Jump, 3800, 66.725f},
    {0, Layout::Any, Branch::Jump, 3900, 66.975f},
    {0, Layout::Any, Branch::Jump, 3930, 67.05f},
    {0, Layout::Any, Branch::Jump, 4100, 67.475f},
    {0, Layout::Any, Branch::Jump, 4250, 67.85f},
    // 01 Sapporo
    {1, Layout::Any, Branch::Turf, 1000, 56.2f},  // 56.2
    {1, Layout::Any, Branch::Turf, 1200, 56.666f},  // 1:08.0
    {1, Layout::Any, Branch::Turf, 1500, 59.333f},  // 1:29.0
    {1, Layout::Any, Branch::Turf, 1800, 59.166f},  // 1:46.5
    {1, Layout::Any, Branch::Turf, 2000, 59.9f},  // 1:59.8
    {1, Layout::Any, Branch::Turf, 2600, 60.769f},  // 2:38.0
    {1, Layout::Any, Branch::Dirt, 1000, 56.6f},  // 56.6
    {1, Layout::Any, Branch::Dirt, 1700, 60.235f},  // 1:42.4
    {1, Layout::Any, Branch::Dirt, 2400, 62.083f},  // 2:29.0
    // 02 Hakodate
    {2, Layout::Any, Branch::Turf, 1000, 56.6f},  // 56.6
    {2, Layout::Any, Branch::Turf, 1200, 56.916f},  // 1:08.3
    {2, Layout::Any, Branch::Turf, 1800, 59.444f},  // 1:47.0
    {2, Layout::Any, Branch::Turf, 2000, 60.1f},  // 2:00.2
    {2, Layout::Any, Branch::Turf, 2600, 61.0f},  // 2:38.6
    {2, Layout::Any, Branch::Dirt, 1000, 57.6f},  // 57.6
    {2, Layout::Any, Branch::Dirt, 1700, 60.764f},  // 1:43.3
    {2, Layout::Any, Branch::Dirt, 2400, 62.333f},  // 2:29.6
    // 03 Fukushima. At 1150 m the run is divided by 11, so the value is on that footing.
    {3, Layout::Any, Branch::Turf, 1000, 56.8f},  // 56.8
    {3, Layout::Any, Branch::Turf, 1200, 56.833f},  // 1:08.2
    {3, Layout::Any, Branch::Turf, 1700, 59.882f},  // 1:41.8
    {3, Layout::Any, Branch::Turf, 1800, 59.388f},  // 1:46.9
    {3, Layout::Any, Branch::Turf, 2000, 59.8f},  // 1:59.6
    {3, Layout::Any, Branch::Turf, 2600, 60.846f},  // 2:38.2
    {3, Layout::Any, Branch::Dirt, 1000, 58.2f},  // 58.2
    {3, Layout::Any, Branch::Dirt, 1150, 62.0f},  // 1:08.2
    {3, Layout::Any, Branch::Dirt, 1700, 61.764f},  // 1:45.0
    {3, Layout::Any, Branch::Dirt, 2400, 62.916f},  // 2:31.0
    // 04 Niigata: the left-handed layout (straight 1000 m, inner and outer turf), the
    // right-handed layout before it, and its jump course under either.
    {4, Layout::NiigataLeft, Branch::Turf, 1000, 53.3f},  // 53.3
    {4, Layout::NiigataLeft, Branch::Turf, 1200, 56.0f},  // 1:07.2
    {4, Layout::NiigataLeft, Branch::Turf, 1400, 57.571f},  // 1:20.6
    {4, Layout::NiigataLeft, Branch::Turf, 1600, 57.375f},  // 1:31.8
    {4, Layout::NiigataLeft, Branch::Turf, 1800, 58.666f},  // 1:45.6
    {4, Layout::NiigataLeft, Branch::Turf, 2000, 58.75f},  // 1:57.5
    {4, Layout::NiigataLeft, Branch::Turf, 2200, 59.909f},  // 2:11.8
    {4, Layout::NiigataLeft, Branch::Turf, 2400, 60.5f},  // 2:25.2
    {4, Layout::NiigataLeft, Branch::Dirt, 1200, 58.166f},  // 1:09.8
    {4, Layout::NiigataLeft, Branch::Dirt, 1800, 61.555f},  // 1:50.8
    {4, Layout::NiigataLeft, Branch::Dirt, 2500, 63.44f},  // 2:38.6
    {4, Layout::NiigataRight, Branch::TurfInner, 1000, 56.6f},  // 56.6
    {4, Layout::NiigataRight, Branch::TurfInner, 1200, 57.0f},  // 1:08.4
    {4, Layout::NiigataRight, Branch::TurfInner, 1400, 58.428f},  // 1:21.8
    {4, Layout::NiigataRight, Branch::TurfInner, 1600, 59.375f},  // 1:35.0
    {4, Layout::NiigataRight, Branch::TurfInner, 1800, 59.888f},  // 1:47.8
    {4, Layout::NiigataRight, Branch::TurfInner, 2000, 60.3f},  // 2:00.6
    {4, Layout::NiigataRight, Branch::TurfInner, 2200, 60.636f},  // 2:13.4
    {4, Layout::NiigataRight, Branch::TurfInner, 2500, 60.8f},  // 2:32.0
    {4, Layout::NiigataRight, Branch::TurfInner, 3000, 62.0f},  // 3:06.0
    {4, Layout::NiigataRight, Branch::TurfOuter, 1600, 59.0f},  // 1:34.4
    {4, Layout::NiigataRight, Branch::TurfOuter, 1800, 59.555f},  // 1:47.2
    {4, Layout::NiigataRight, Branch::TurfOuter, 2000, 59.9f},  // 1:59.8
    {4, Layout::NiigataRight, Branch::TurfOuter, 2200, 60.272f},  // 2:12.6
    {4, Layout::NiigataRight, Branch::Dirt, 1000, 58.4f},  // 58.4
    {4, Layout::NiigataRight, Branch::Dirt, 1200, 59.0f},  // 1:10.8
    {4, Layout::NiigataRight, Branch::Dirt, 1700, 61.764f},  // 1:45.0
    {4, Layout::NiigataRight, Branch::Dirt, 1800, 61.888f},  // 1:51.4
    {4, Layout::NiigataRight, Branch::Dirt, 2500, 63.6f},  // 2:39.0
    {4, Layout::Any, Branch::Jump, 3290, 65.45f},
    // 05 Tokyo
    {5, Layout::Any, Branch::Turf, 1400, 57.785f},  // 1:20.9
    {5, Layout::Any, Branch::Turf, 1600, 58.25f},  // 1:33.2
    {5, Layout::Any, Branch::Turf, 1800, 58.833f},  // 1:45.9
    {5, Layout::Any, Branch::Turf, 2000, 59.4f},  // 1:58.8
    {5, Layout::Any, Branch::Turf, 2300, 60.26f},  // 2:18.6
    {5, Layout::Any, Branch::Turf, 2400, 60.25f},  // 2:24.6
    {5, Layout::Any, Branch::Turf, 2500, 60.4f},  // 2:31.0
    {5, Layout::Any, Branch::Turf, 3200, 61.718f},  // 3:17.5
    {5, Layout::Any, Branch::Turf, 3400, 62.058f},  // 3:31.0
    {5, Layout::Any, Branch::Dirt, 1200, 58.833f},  // 1:10.6
    {5, Layout::Any, Branch::Dirt, 1300, 59.692f},  // 1:17.6
    {5, Layout::Any, Branch::Dirt, 1400, 59.571f},  // 1:23.4
    {5, Layout::Any, Branch::Dirt, 1600, 59.875f},  // 1:35.8
    {5, Layout::Any, Branch::Dirt, 2100, 62.095f},  // 2:10.4
    {5, Layout::Any, Branch::Dirt, 2400, 62.25f},  // 2:29.4
    {5, Layout::Any, Branch::JumpTurfDirt, 3110, 65.801f},
    // 06 Nakayama
    {6, Layout::Any, Branch::Turf, 1200, 56.833f},  // 1:08.2
    {6, Layout::Any, Branch::Turf, 1600, 58.5f},  // 1:33.6
    {6, Layout::Any, Branch::Turf, 1800, 59.666f},  // 1:47.4
    {6, Layout::Any, Branch::Turf, 2000, 60.1f},  // 2:00.2
    {6, Layout::Any, Branch::Turf, 2200, 60.363f},  // 2:12.8
    {6, Layout::Any, Branch::Turf, 2500, 60.72f},  // 2:31.8
    {6, Layout::Any, Branch::Turf, 2600, 61.0f},  // 2:38.6
    {6, Layout::Any, Branch::Turf, 3200, 61.875f},  // 3:18.0
    {6, Layout::Any, Branch::Turf, 3600, 62.222f},  // 3:44.0
    {6, Layout::Any, Branch::Dirt, 1000, 58.6f},  // 58.6
    {6, Layout::Any, Branch::Dirt, 1200, 58.833f},  // 1:10.6
    {6, Layout::Any, Branch::Dirt, 1700, 62.117f},  // 1:45.6
    {6, Layout::Any, Branch::Dirt, 1800, 62.222f},  // 1:52.0
    {6, Layout::Any, Branch::Dirt, 2400, 63.166f},  // 2:31.6
    {6, Layout::Any, Branch::Dirt, 2500, 63.28f},  // 2:38.2
    {6, Layout::Any, Branch::Jump, 3570, 66.15f},
    // 07 Chukyo: the old course (before 2012) and the rebuilt one.
    {7, Layout::ChukyoOld, Branch::Turf, 1000, 56.8f},  // 56.8
    {7, Layout::ChukyoOld, Branch::Turf, 1200, 57.0f},  // 1:08.4
    {7, Layout::ChukyoOld, Branch::Turf, 1700, 59.764f},  // 1:41.6
    {7, Layout::ChukyoOld, Branch::Turf, 1800, 59.666f},  // 1:47.4
    {7, Layout::ChukyoOld, Branch::Turf, 2000, 60.0f},  // 2:00.0
    {7, Layout::ChukyoOld, Branch::Turf, 2500, 60.64f},  // 2:31.6
    {7, Layout::ChukyoOld, Branch::Turf, 3000, 61.666f},  // 3:05.0
    {7, Layout::ChukyoOld, Branch::Dirt, 1000, 58.4f},  // 58.4
    {7, Layout::ChukyoOld, Branch::Dirt, 1700, 61.529f},  // 1:44.6
    {7, Layout::ChukyoOld, Branch::Dirt, 2300, 62.956f},  // 2:24.8
    {7, Layout::ChukyoOld, Branch::Dirt, 2500, 63.04f},  // 2:37.6
    {7, Layout::ChukyoNew, Branch::Turf, 1200, 57.166f},  // 1:08.6
    {7, Layout::ChukyoNew, Branch::Turf, 1400, 58.142f},  // 1:21.4
    {7, Layout::ChukyoNew, Branch::Turf, 1600, 58.875f},  // 1:34.2
    {7, Layout::ChukyoNew, Branch::Turf, 2000, 60.2f},  // 2:00.4
    {7, Layout::ChukyoNew, Branch::Turf, 2200, 60.454f},  // 2:13.0
    {7, Layout::ChukyoNew, Branch::Turf, 3000, 61.933f},  // 3:05.8
    {7, Layout::ChukyoNew, Branch::Dirt, 1200, 59.5f},  // 1:11.4
    {7, Layout::ChukyoNew, Branch::Dirt, 1400, 60.285f},  // 1:24.4
    {7, Layout::ChukyoNew, Branch::Dirt, 1800, 62.333f},  // 1:52.2
    {7, Layout::ChukyoNew, Branch::Dirt, 1900, 62.421f},  // 1:58.6
    {7, Layout::ChukyoNew, Branch::Jump, 3330, 65.55f},
    {7, Layout::ChukyoNew, Branch::Jump, 3600, 66.225f},
    // 08 Kyoto: inner turf (track codes 11 and 17), outer turf, dirt.
    {8, Layout::Any, Branch::TurfInner, 1200, 56.833f},  // 1:08.2
    {8, Layout::Any, Branch::TurfInner, 1400, 58.0f},  // 1:21.2
    {8, Layout::Any, Branch::TurfInner, 1600, 58.875f},  // 1:34.2
    {8, Layout::Any, Branch::TurfInner, 2000, 60.1f},  // 2:00.2
    {8, Layout::Any, Branch::TurfOuter, 1400, 57.714f},  // 1:20.8
    {8, Layout::Any, Branch::TurfOuter, 1600, 58.375f},  // 1:33.4
    {8, Layout::Any, Branch::TurfOuter, 1800, 58.777f},  // 1:45.8
    {8, Layout::Any, Branch::TurfOuter, 2200, 60.181f},  // 2:12.4
    {8, Layout::Any, Branch::TurfOuter, 2400, 60.333f},  // 2:24.8
    {8, Layout::Any, Branch::TurfOuter, 3000, 61.533f},  // 3:04.6
    {8, Layout::Any, Branch::TurfOuter, 3200, 61.5f},  // 3:16.8
    {8, Layout::Any, Branch::Dirt, 1000, 58.4f},  // 58.4
    {8, Layout::Any, Branch::Dirt, 1200, 59.0f},  // 1:10.8
    {8, Layout::Any, Branch::Dirt, 1400, 59.714f},  // 1:23.6
    {8, Layout::Any, Branch::Dirt, 1800, 61.777f},  // 1:51.2
    {8, Layout::Any, Branch::Dirt, 1900, 62.0f},  // 1:57.8
    // 09 Hanshin: inner turf (track codes 11 and 17), outer turf, dirt, jumps.
    {9, Layout::Any, Branch::TurfInner, 1200, 57.166f},  // 1:08.6
    {9, Layout::Any, Branch::TurfInner, 1400, 58.0f},  // 1:21.2
    {9, Layout::Any, Branch::TurfInner, 1600, 58.875f},  // 1:34.2
    {9, Layout::Any, Branch::TurfInner, 1800, 59.666f},  // 1:47.4
    {9, Layout::Any, Branch::TurfInner, 2000, 60.2f},  // 2:00.4
    {9, Layout::Any, Branch::TurfInner, 2200, 60.09f},  // 2:12.2
    {9, Layout::Any, Branch::TurfInner, 2500, 60.72f},  // 2:31.8
    {9, Layout::Any, Branch::TurfInner, 3000, 61.6f},  // 3:04.8
    {9, Layout::Any, Branch::TurfOuter, 1400, 57.714f},  // 1:20.8
    {9, Layout::Any, Branch::TurfOuter, 1600, 58.375f},  // 1:33.4
    {9, Layout::Any, Branch::TurfOuter, 1800, 59.0f},  // 1:46.2
    {9, Layout::Any, Branch::TurfOuter, 2000, 59.9f},  // 1:59.8
    {9, Layout::Any, Branch::TurfOuter, 2400, 60.5f},  // 2:25.2
    {9, Layout::Any, Branch::TurfOuter, 2600, 61.076f},  // 2:38.8
    {9, Layout::Any, Branch::TurfOuter, 3200, 61.437f},  // 3:16.6
    {9, Layout::Any, Branch::Dirt, 1000, 58.6f},  // 58.6
    {9, Layout::Any, Branch::Dirt, 1200, 59.166f},  // 1:11.0
    {9, Layout::Any, Branch::Dirt, 1400, 59.571f},  // 1:23.4
    {9, Layout::Any, Branch::Dirt, 1800, 61.666f},  // 1:51.0
    {9, Layout::Any, Branch::Dirt, 2000, 62.0f},  // 2:04.0
    {9, Layout::Any, Branch::JumpTurfDirt, 2970, 65.357f},
    {9, Layout::Any, Branch::Jump, 3110, 65.0f},
    // 10 Kokura
    {10, Layout::Any, Branch::Turf, 1000, 56.4f},  // 56.4
    {10, Layout::Any, Branch::Turf, 1200, 56.5f},  // 1:07.8
    {10, Layout::Any, Branch::Turf, 1700, 59.529f},  // 1:41.2
    {10, Layout::Any, Branch::Turf, 1800, 59.111f},  // 1:46.4
    {10, Layout::Any, Branch::Turf, 2000, 59.5f},  // 1:59.0
    {10, Layout::Any, Branch::Turf, 2600, 60.615f},  // 2:37.6
    {10, Layout::Any, Branch::Dirt, 1000, 57.8f},  // 57.8
    {10, Layout::Any, Branch::Dirt, 1700, 61.176f},  // 1:44.0
    {10, Layout::Any, Branch::Dirt, 2400, 62.5f},  // 2:30.0
    {10, Layout::Any, Branch::Jump, 2860, 64.375f},
};

// The jump courses of the ten racecourses. A distance the two lists above lack is rated on their
// lines: 64.5 + 0.3175 per 100 m beyond 2700 m over the turf-to-dirt course (track code 52),
// 64.0 + 0.25 per 100 m beyond 2710 m over the others.
constexpr JumpCourse kJumpCourses[] = {
    {3, 2750}, {3, 2770}, {3, 3350}, {3, 3380},                          // Fukushima
    {4, 2850}, {4, 2890}, {4, 3250}, {4, 3290},                          // Niigata
    {5, 3000}, {5, 3100}, {5, 3110}, {5, 3300},                          // Tokyo
    {6, 2880}, {6, 3200}, {6, 3210}, {6, 3350}, {6, 3570}, {6, 4100}, {6, 4250},   // Nakayama
    {7, 3000}, {7, 3300}, {7, 3330}, {7, 3600},                          // Chukyo
    {8, 2910}, {8, 3170}, {8, 3930},                                     // Kyoto
    {9, 2970}, {9, 3110}, {9, 3140}, {9, 3900},                          // Hanshin
    {10, 2860}, {10, 3390},                                              // Kokura
};

// Rates a jump distance on the straight line of its branch. It accepts whatever distance it is
// given, so the caller first checks that the racecourse really has that jump course.
float JumpLine(Branch branch, int distance)
{
    // Hundreds of metres past the start of the line, with fractions kept: 2750 m gives 0.5 on the
    // turf-to-dirt line and 0.4 on the other. The shortest entry in kJumpCourses is 2750 m, so the
    // value is positive for each listed course.
    const float beyond = branch == Branch::JumpTurfDirt ? static_cast<float>(distance - 2700) / 100.0f
                                                        : static_cast<float>(distance - 2710) / 100.0f;
    // For 2750 m this gives 64.5 + 0.3175 x 0.5 = 64.65875 or 64.0 + 0.25 x 0.4 = 64.1. Unlike the
    // table rows the result is not cut to three decimals: 3110 m over the turf-to-dirt course
    // gives 65.80175 here, where the row for it holds 65.801.
    return branch == Branch::JumpTurfDirt ? 64.5f + 0.3175f * beyond : 64.0f + 0.25f * beyond;
}

// Limits the straight line to listed pairs of racecourse and distance, so that an unknown distance
// keeps the result 0 instead of getting an invented standard. The track code plays no part: a
// listed distance is accepted for both jump branches.
bool IsJraJumpCourse(int course, int distance)
{
    for (const JumpCourse &c : kJumpCourses) {
        if (c.course == course && c.distance == distance)
            return true;
    }
    return false;
}

// Sorts by range: below 23 turf, 23 to 49 dirt, from 50 up jumps. Code 50 itself would come out as
// Jump, which is why StandardTimePer100m turns it away before calling this. Turf is only a first
// answer that the racecourse may still refine.
Branch SurfaceBranch(int trackCode)
{
    if (trackCode < 23)
        return Branch::Turf;
    if (trackCode < 50)
        return Branch::Dirt;
    return trackCode == 52 ? Branch::JumpTurfDirt : Branch::Jump;
}

// The rows stand in racecourse order, so a lookup reads only its racecourse's rows: those of
// racecourse c (0-10) are kTable[kCourseStart[c]] up to kTable[kCourseStart[c + 1]].
static_assert(std::ranges::is_sorted(kTable, {}, &Row::course));
// Twelve entries for racecourses 0 to 10 and a closing one, so that the end of the last racecourse
// can be read like the others. The shared jump lists hold 14 + 22 = 36 rows and Sapporo 9, so
// Sapporo starts at 36 and Hakodate at 45.
constexpr std::array<std::size_t, 12> kCourseStart = [] {
    std::array<std::size_t, 12> start{};
    // Counts each row one slot further on than its racecourse. Slot 0 thus stays 0, and after the
    // summing below a slot holds the number of rows before its racecourse, which is the position
    // of that racecourse's first row.
    for (const Row &row : kTable)
        ++start[row.course + 1u];
    // Running totals have to go upward, as each slot adds the finished total of the one before.
    // The last slot ends up as the size of the table.
    for (std::size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    return start;
}();

// Returns the value of the first row that fits, or 0 when none does. The racecourse must be 0 to
// 10, because the entry after it is read as the end of the range; callers pass a constant 0 or a
// number they have checked.
float Lookup(int course, Layout layout, Branch branch, int distance)
{
    const auto c = static_cast<std::size_t>(course);
    for (std::size_t i = kCourseStart[c]; i < kCourseStart[c + 1]; ++i) {
        const Row &row = kTable[i];
        // A row marked Any is accepted whatever layout was asked for, while a row with a layout of
        // its own needs the same one. Chukyo's flat rows all name a layout, so its old and new
        // times cannot be mixed up.
        if (row.branch == branch && row.distance == distance && (row.layout == Layout::Any || row.layout == layout))
            return row.value;
    }
    return 0.0f;
}

} // namespace

// The year matters only for Chukyo, and the racecourse code is not read at all when a shared jump
// row already answers. Callers have to take 0 as "no standard" and must not divide by it.
float StandardTimePer100m(int year, int distance, int trackCode, std::string_view courseCode)
{
    // 50 is neither a flat nor a jump course.
    if (trackCode == 50)
        return 0.0f;
    Branch branch = SurfaceBranch(trackCode);
    // The jump lists serve every racecourse; a jump distance they lack falls through to the
    // racecourse's own jump rows.
    if (trackCode > 50) {
        // Done before the racecourse is read, so a shared jump distance gets its value even with a
        // racecourse code outside 1 to 10. At 3170 m, track code 52 gives 65.992 and the other
        // jump codes 65.15.
        if (float v = Lookup(0, Layout::Any, branch, distance); v != 0.0f)
            return v;
    }
    int course = KeyNumber(courseCode, 1, courseCode.size());
    // Keeps the index access in Lookup within its array, and stops racecourse 0 from reaching the
    // shared jump rows by way of the code.
    if (course < 1 || course > 10)
        return 0.0f;

    Layout layout = Layout::Any;
    if (course == 4) {
        // At 1600 m, track code 11 reads the left-handed turf row (57.375), 17 the right-handed
        // inner row (59.375) and 18 the outer row (59.0). On dirt, code 23 is left-handed and 24
        // right-handed. Jump codes count as right-handed, which does no harm because Niigata's
        // jump row fits either layout.
        bool left = (trackCode >= 10 && trackCode <= 16) || trackCode == 23 || trackCode == 29;
        layout = left ? Layout::NiigataLeft : Layout::NiigataRight;
        // Only the right-handed turf is split into inner and outer; the left-handed rows are
        // stored under plain Turf, so the branch must stay as it is there.
        if (!left && branch == Branch::Turf)
            branch = trackCode == 17 ? Branch::TurfInner : Branch::TurfOuter;
    } else if (course == 7) {
        // Turf at 1200 m gives 57.0 for 2011 and 57.166 for 2012. The jump rows belong to the new
        // course only, but a 3330 m jump race of 2011 still gets 65.55, from the straight line
        // below.
        layout = year < 2012 ? Layout::ChukyoOld : Layout::ChukyoNew;
    } else if ((course == 8 || course == 9) && branch == Branch::Turf) {
        // Kyoto's turf at 1600 m gives 58.875 for codes 11 and 17 and 58.375 for the other turf
        // codes. Dirt and jump branches pass through unchanged.
        branch = (trackCode == 11 || trackCode == 17) ? Branch::TurfInner : Branch::TurfOuter;
    }
    const float value = Lookup(course, layout, branch, distance);
    // The last resort for jumps. Tokyo's 3000 m with track code 54 is in neither the shared list
    // nor Tokyo's own rows, but it is a listed jump course, so it gets 64.0 + 0.25 x 2.9 = 64.725.
    // The exact comparison with 0 works because Lookup returns that constant for a miss.
    if (value == 0.0f && trackCode > 50 && IsJraJumpCourse(course, distance))
        return JumpLine(branch, distance);
    // Still 0 for a flat distance without a row, such as 1600 m on Sapporo's turf, and for a jump
    // distance the racecourse does not list.
    return value;
}

// The span points at constant data that lasts as long as the program, so callers may keep it. The
// entries are grouped by racecourse in rising order, with rising distances within each.
std::span<const JumpCourse> JraJumpCourses()
{
    return kJumpCourses;
}

} // namespace kv::race
