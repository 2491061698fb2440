#include "klvfetch/lib/krsline.h"

#include "records/codetables.h"
#include "records/field.h"
#include "records/recordfiles.h"

namespace kv::klvfetch {

namespace {

using records::FieldView;

constexpr std::size_t kKRSLength = 203;

} // namespace

bool IsFinishedRun(std::string_view seLine)
{
    const std::string_view division = FieldView(seLine, 31, 1);
    return division == "5" || division == "6" || division == "7" || division == "A" || division == "B";
}

std::string KRSKeyOfRunner(std::string_view seLine)
{
    return std::string(FieldView(seLine, 19, 10)) + std::string(FieldView(seLine, 3, 16));
}

std::string MakeKRSLine(std::string_view ra, std::string_view se)
{
    if (ra.size() != static_cast<std::size_t>(records::RecordLength("RA")) ||
        se.size() != static_cast<std::size_t>(records::RecordLength("SE")) || FieldView(ra, 3, 16) != FieldView(se, 3, 16))
        return {};
    // Turf and jump courses run on the turf going; dirt, sand and a code the track table does
    // not know take the dirt going, as the race record reads it.
    const std::uint8_t surface = records::DecodeTrackCode(records::FieldInt(ra, 722, 2))[records::TrackSurface];
    const bool turfGoing = surface == records::SurfaceTurf || surface == records::SurfaceJump;

    std::string k;
    k.reserve(kKRSLength);
    auto take = [&k](std::string_view line, std::size_t pos, std::size_t len) { k += FieldView(line, pos, len); };
    take(se, 19, 10);    //   1 horse id
    take(ra, 3, 16);     //  11 race key
    take(ra, 19, 1);     //  27 the race's data division
    take(ra, 20, 8);     //  28 its creation date
    take(ra, 45, 4);     //  36 special-race number
    take(ra, 621, 6);    //  40 short name of 3 characters
    take(ra, 631, 1);    //  46 grade code
    take(ra, 633, 2);    //  47 race type code
    take(ra, 635, 3);    //  49 race-symbol code
    take(ra, 638, 1);    //  52 weight rule
    take(ra, 651, 3);    //  53 condition of the youngest age
    take(ra, 714, 4);    //  56 distance
    take(ra, 722, 2);    //  60 track code
    take(ra, 726, 2);    //  62 course division
    take(ra, 900, 2);    //  64 starters
    take(ra, 904, 1);    //  66 weather code
    take(ra, turfGoing ? 905 : 906, 1);   //  67 going of the race's surface
    take(se, 416, 3);    //  68 own last 4 furlongs
    take(ra, 992, 3);    //  71 the race's last 3 furlongs
    take(se, 56, 1);     //  74 bracket
    take(se, 29, 2);     //  75 horse number
    take(se, 113, 1);    //  77 east/west
    take(se, 114, 5);    //  78 trainer code
    take(se, 127, 6);    //  83 owner code
    take(se, 317, 3);    //  89 weight carried
    take(se, 323, 1);    //  92 blinkers
    take(se, 325, 5);    //  93 jockey code
    take(se, 335, 8);    //  98 jockey short name
    take(se, 351, 1);    // 106 apprentice code
    take(se, 353, 3);    // 107 body weight
    take(se, 360, 1);    // 110 abnormal-result code
    take(se, 361, 2);    // 111 order past the post
    take(se, 363, 2);    // 113 confirmed place
    take(se, 367, 4);    // 115 time
    take(se, 371, 3);    // 119 first margin code
    take(se, 380, 8);    // 122 corner positions
    take(se, 388, 4);    // 130 win odds
    take(se, 392, 2);    // 134 popularity
    take(se, 394, 8);    // 136 main prize
    take(se, 402, 8);    // 144 added prize
    take(se, 419, 3);    // 152 own last 3 furlongs
    take(se, 422, 10);   // 155 winner's (second's) horse id
    take(se, 432, 18);   // 165 its name
    take(se, 560, 4);    // 183 time difference
    take(se, 365, 1);    // 187 dead heat
    take(se, 356, 4);    // 188 body-weight change
    k.append(11, ' ');   // 192 blanks up to 202
    take(se, 581, 1);    // 203 running style
    return k;
}

} // namespace kv::klvfetch
