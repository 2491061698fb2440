/*
 * Describes which characters of a line belong to which member of a record class, then reads and
 * builds lines by those descriptions. Compile-time helpers make the field tables, and a
 * RecordLayout ties a table to its kind, its key length and the places the key is copied from.
 * LocalLineByLayout turns a JV-Data record into a local line by putting the key between the kind
 * and the rest, and ParseFields stores the fields of such a line in a record. Positions count from
 * 1; past the key, a line position is the JV-Data position plus the key length.
 */
#include "records/recordfields.h"

#include "records/jv_av.h"
#include "records/jv_bn.h"
#include "records/jv_br.h"
#include "records/jv_cc.h"
#include "records/jv_ch.h"
#include "records/jv_hn.h"
#include "records/jv_hr.h"
#include "records/jv_jc.h"
#include "records/jv_krs.h"
#include "records/jv_ks.h"
#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "records/jv_ra.h"
#include "records/jv_rc.h"
#include "records/jv_se.h"
#include "records/jv_sk.h"
#include "records/jv_tc.h"
#include "records/jv_tk.h"
#include "records/jv_um.h"
#include "records/jv_we.h"
#include "records/jv_wh.h"
#include "records/jv_ys.h"
#include "records/recordfiles.h"

namespace kv::records {
namespace {

using std::to_array;

// The parts of a race key that stands at `pos`, each held beside the key as its own field.
template <class R> consteval std::array<FieldSpec, 7> RaceKeyParts(std::uint32_t pos)
{
    using F = FieldOf<R>;
    // The widths add up to 16, the width of the key itself, and each part starts where the one
    // before ends: with pos 3 the year takes 3 to 6 and the race number 17 to 18. All seven are
    // key fields, so they are filled even when ParseFields runs without the full flag. WE and YS
    // cannot use this table, because their keys hold no race number; they list their parts
    // themselves.
    return {{
        F::template at<&R::year>("year", pos, 4).key(),
        F::template at<&R::month>("month", pos + 4, 2).key(),
        F::template at<&R::day>("day", pos + 6, 2).key(),
        F::template at<&R::courseCode>("courseCode", pos + 8, 2).key(),
        F::template at<&R::meetingNumber>("meetingNumber", pos + 10, 2).key(),
        F::template at<&R::meetingDay>("meetingDay", pos + 12, 2).key(),
        F::template at<&R::raceNumber>("raceNumber", pos + 14, 2).key(),
    }};
}

// Where the key of a local line comes from in the JV-Data record.
constexpr KeyPart kRaceKeyOnly[] = {{12, 16}};
// The parts are listed in the order of the line, not of the record: the horse id (31 to 40) goes
// before the horse number (29 to 30), which gives 16 + 10 + 2 = 28 characters. kSeFields cuts the
// key the same way at 3, 19 and 29, so a new order here has to be followed there.
constexpr KeyPart kSeKey[] = {{12, 16}, {31, 10}, {29, 2}};
// Skips the announcement time, which stands between the race key and the horse number in the
// record (28 to 35). An AV key thus names a race and a horse, 18 characters, and two announcements
// for the same horse have the same key.
constexpr KeyPart kAvKey[] = {{12, 16}, {36, 2}};
// One part is enough, since the race key (16), the announcement time (8) and the horse number (2)
// stand side by side in the record. With the time in the key, two changes for one horse announced
// at different times have different keys.
constexpr KeyPart kJcKey[] = {{12, 26}};
// Date, course and meeting (14), announcement time (8) and the kind of change (1).
constexpr KeyPart kWeKey[] = {{12, 23}};
// Shared by UM, SK and HN, so a change meant for one of them needs a table of its own.
constexpr KeyPart kTenCharacterKey[] = {{12, 10}};
constexpr KeyPart kBnKey[] = {{12, 6}};
constexpr KeyPart kBrKey[] = {{12, 8}};
// Shared by the jockey and the trainer layout; their keys are equally wide but hold different
// codes.
constexpr KeyPart kFiveCharacterKey[] = {{12, 5}};
// The race key without its last two characters, the race number: a schedule line stands for a
// whole meeting day.
constexpr KeyPart kYsKey[] = {{12, 14}};
// Identification and race key, then the downloader's own 12 characters: the special-race number,
// the race type, the distance and the track code, so that each course keeps its own record.
constexpr KeyPart kRcKey[] = {{12, 17}, {29, 4}, {94, 8}};

// ---- RA: race -------------------------------------------------------------------------------

constexpr auto kRaFields = [] {
    using F = FieldOf<JV_RA>;
    // Line positions are those of the JV-Data record plus 16. The record's own race key therefore
    // turns up a second time at 28 to 43; the copy at 3 is the one read, and the other fields go
    // on at 44. Where a stride is wider than the cut, the rest of the slot is skipped: prize takes
    // 6 of every 8 characters, so its second value starts at 738, and "00500000" is read as
    // 005000, or 50,000,000 yen. The three corner arrays are interleaved: 1 + 1 + 70 characters
    // make their common stride of 72.
    return JoinFields(
        to_array<FieldSpec>({
            F::at<&JV_RA::raceKey>("raceKey", 3, 16).key(),
            F::at<&JV_RA::raceDate>("raceDate", 3, 8).key(),
            F::at<&JV_RA::dataDivision>("dataDivision", 19, 1).key(),
            F::at<&JV_RA::createdDate>("createdDate", 20, 8).key(),
        }),
        RaceKeyParts<JV_RA>(3),
        to_array<FieldSpec>({
            F::at<&JV_RA::weekdayCode>("weekdayCode", 44, 1),
            F::at<&JV_RA::specialRaceNumber>("specialRaceNumber", 45, 4),
            F::at<&JV_RA::raceName>("raceName", 49, 60).repeat(3, 60),
            F::at<&JV_RA::shortName10>("shortName10", 589, 20),
            F::at<&JV_RA::shortName6>("shortName6", 609, 12),
            F::at<&JV_RA::shortName3>("shortName3", 621, 6),
            F::at<&JV_RA::raceNameKind>("raceNameKind", 627, 1),
            F::at<&JV_RA::gradedRaceCount>("gradedRaceCount", 628, 3),
            F::at<&JV_RA::gradeCode>("gradeCode", 631, 1),
            F::at<&JV_RA::prevGradeCode>("prevGradeCode", 632, 1),
            F::at<&JV_RA::raceTypeCode>("raceTypeCode", 633, 2),
            F::at<&JV_RA::raceSymbolCode>("raceSymbolCode", 635, 3),
            F::at<&JV_RA::weightRuleCode>("weightRuleCode", 638, 1),
            F::at<&JV_RA::condition>("condition", 639, 3).repeat(5, 3),
            F::at<&JV_RA::distance>("distance", 714, 4),
            F::at<&JV_RA::prevDistance>("prevDistance", 718, 4),
            F::at<&JV_RA::trackCode>("trackCode", 722, 2),
            F::at<&JV_RA::prevTrackCode>("prevTrackCode", 724, 2),
            F::at<&JV_RA::courseDivision>("courseDivision", 726, 2),
            F::at<&JV_RA::prevCourseDivision>("prevCourseDivision", 728, 2),
            // Prizes are the first six of eight digits: units of 10,000 yen.
            F::at<&JV_RA::prize>("prize", 730, 6).repeat(5, 8),
            F::at<&JV_RA::addedPrize>("addedPrize", 826, 6).repeat(3, 8),
            F::at<&JV_RA::startHour>("startHour", 890, 2),
            F::at<&JV_RA::startMinute>("startMinute", 892, 2),
            F::at<&JV_RA::prevStartHour>("prevStartHour", 894, 2),
            F::at<&JV_RA::prevStartMinute>("prevStartMinute", 896, 2),
            F::at<&JV_RA::registeredCount>("registeredCount", 898, 2),
            F::at<&JV_RA::starterCount>("starterCount", 900, 2),
            F::at<&JV_RA::finisherCount>("finisherCount", 902, 2),
            F::at<&JV_RA::weatherCode>("weatherCode", 904, 1),
            F::at<&JV_RA::turfGoing>("turfGoing", 905, 1),
            F::at<&JV_RA::dirtGoing>("dirtGoing", 906, 1),
            F::at<&JV_RA::lapTime>("lapTime", 907, 3).repeat(25, 3),
            F::at<&JV_RA::jumpMileTime>("jumpMileTime", 982, 4),
            F::at<&JV_RA::furlongTime>("furlongTime", 986, 3).repeat(4, 3),
            F::at<&JV_RA::cornerNumber>("cornerNumber", 998, 1).repeat(4, 72),
            F::at<&JV_RA::cornerLaps>("cornerLaps", 999, 1).repeat(4, 72),
            F::at<&JV_RA::cornerPassing>("cornerPassing", 1000, 70).repeat(4, 72),
        }));
}();

// ---- SE: runner ------------------------------------------------------------------------------


constexpr auto kSeFields = [] {
    using F = FieldOf<JV_SE>;
    // The key shifts this record by 28. Its own horse number and horse id are at 57 to 68 and are
    // passed over, because the key already holds them; that is why horseName follows at 69. The
    // prizes are cut with all eight digits here, while the race table keeps six, so the two are
    // not in the same unit. firstHorseName takes 18 characters where horseName takes 36, so a long
    // name can differ between the two.
    return JoinFields(
        to_array<FieldSpec>({
            F::at<&JV_SE::key>("key", 3, 28).key(),
            F::at<&JV_SE::raceKey>("raceKey", 3, 16).key(),
            F::at<&JV_SE::horseId>("horseId", 19, 10).key(),
            F::at<&JV_SE::horseNumber>("horseNumber", 29, 2).key(),
            F::at<&JV_SE::dataDivision>("dataDivision", 31, 1).key(),
            F::at<&JV_SE::createdDate>("createdDate", 32, 8).key(),
        }),
        RaceKeyParts<JV_SE>(3),
        to_array<FieldSpec>({
            F::at<&JV_SE::bracket>("bracket", 56, 1),
            F::at<&JV_SE::horseName>("horseName", 69, 36),
            F::at<&JV_SE::horseMarkCode>("horseMarkCode", 105, 2),
            F::at<&JV_SE::sexCode>("sexCode", 107, 1),
            F::at<&JV_SE::breedCode>("breedCode", 108, 1),
            F::at<&JV_SE::coatColourCode>("coatColourCode", 109, 2),
            F::at<&JV_SE::affiliationCode>("affiliationCode", 113, 1),
            F::at<&JV_SE::trainerCode>("trainerCode", 114, 5),
            F::at<&JV_SE::trainerShortName>("trainerShortName", 119, 8),
            F::at<&JV_SE::ownerCode>("ownerCode", 127, 6),
            F::at<&JV_SE::ownerName>("ownerName", 133, 64),
            F::at<&JV_SE::silksText>("silksText", 197, 60),
            F::at<&JV_SE::weightCarried>("weightCarried", 317, 3),
            F::at<&JV_SE::prevWeightCarried>("prevWeightCarried", 320, 3),
            F::at<&JV_SE::blinkers>("blinkers", 323, 1),
            F::at<&JV_SE::jockeyCode>("jockeyCode", 325, 5),
            F::at<&JV_SE::prevJockeyCode>("prevJockeyCode", 330, 5),
            F::at<&JV_SE::jockeyShortName>("jockeyShortName", 335, 8),
            F::at<&JV_SE::prevJockeyShortName>("prevJockeyShortName", 343, 8),
            F::at<&JV_SE::apprenticeCode>("apprenticeCode", 351, 1),
            F::at<&JV_SE::prevApprenticeCode>("prevApprenticeCode", 352, 1),
            F::at<&JV_SE::bodyWeight>("bodyWeight", 353, 3),
            F::at<&JV_SE::weightChangeText>("weightChangeText", 356, 4),
            F::at<&JV_SE::abnormalCode>("abnormalCode", 360, 1),
            F::at<&JV_SE::arrivalOrder>("arrivalOrder", 361, 2),
            F::at<&JV_SE::finalPlace>("finalPlace", 363, 2),
            F::at<&JV_SE::deadHeat>("deadHeat", 365, 1),
            F::at<&JV_SE::deadHeatCount>("deadHeatCount", 366, 1),
            F::at<&JV_SE::timeText>("timeText", 367, 4),
            F::at<&JV_SE::marginCode>("marginCode", 371, 3).repeat(3, 3),
            F::at<&JV_SE::cornerPosition>("cornerPosition", 380, 2).repeat(4, 2),
            F::at<&JV_SE::winOddsText>("winOddsText", 388, 4),
            F::at<&JV_SE::popularity>("popularity", 392, 2),
            F::at<&JV_SE::prize>("prize", 394, 8),
            F::at<&JV_SE::addedPrize>("addedPrize", 402, 8),
            F::at<&JV_SE::lastFourFText>("lastFourFText", 416, 3),
            F::at<&JV_SE::lastThreeFText>("lastThreeFText", 419, 3),
            F::at<&JV_SE::firstHorseId>("firstHorseId", 422, 10),
            F::at<&JV_SE::firstHorseName>("firstHorseName", 432, 18),
            F::at<&JV_SE::timeDiffText>("timeDiffText", 560, 4),
            F::at<&JV_SE::recordUpdateCode>("recordUpdateCode", 564, 1),
            F::at<&JV_SE::miningText>("miningText", 565, 16),
            F::at<&JV_SE::runningStyle>("runningStyle", 581, 1),
        }));
}();

// ---- KRS: one past run (no kind prefix) -----------------------------------------------------

constexpr auto kKrsFields = [] {
    using F = FieldOf<JV_KRS>;
    // With no kind in front, the key starts at 1 and puts the horse before the race: 10 + 16 = 26
    // characters, then the data division at 27. The race key parts therefore start at 11. The
    // members code66, number68, number71, code187 and text188 carry their line position in their
    // names, so moving one of them calls for a new name as well. Unlike in the race table,
    // condition is a single value here.
    return JoinFields(
        to_array<FieldSpec>({
            F::at<&JV_KRS::key>("key", 1, 26).key(),
            F::at<&JV_KRS::horseId>("horseId", 1, 10).key(),
            F::at<&JV_KRS::raceKey>("raceKey", 11, 16).key(),
            F::at<&JV_KRS::dataDivision>("dataDivision", 27, 1).key(),
            F::at<&JV_KRS::createdDate>("createdDate", 28, 8).key(),
        }),
        RaceKeyParts<JV_KRS>(11),
        to_array<FieldSpec>({
            F::at<&JV_KRS::specialRaceNumber>("specialRaceNumber", 36, 4),
            F::at<&JV_KRS::shortName3>("shortName3", 40, 6),
            F::at<&JV_KRS::gradeCode>("gradeCode", 46, 1),
            F::at<&JV_KRS::raceTypeCode>("raceTypeCode", 47, 2),
            F::at<&JV_KRS::raceSymbolCode>("raceSymbolCode", 49, 3),
            F::at<&JV_KRS::weightRuleCode>("weightRuleCode", 52, 1),
            F::at<&JV_KRS::condition>("condition", 53, 3),
            F::at<&JV_KRS::distance>("distance", 56, 4),
            F::at<&JV_KRS::trackCode>("trackCode", 60, 2),
            F::at<&JV_KRS::courseDivision>("courseDivision", 62, 2),
            F::at<&JV_KRS::starterCount>("starterCount", 64, 2),
            F::at<&JV_KRS::code66>("code66", 66, 1),
            F::at<&JV_KRS::going>("going", 67, 1),
            F::at<&JV_KRS::number68>("number68", 68, 3),
            F::at<&JV_KRS::number71>("number71", 71, 3),
            F::at<&JV_KRS::bracket>("bracket", 74, 1),
            F::at<&JV_KRS::horseNumber>("horseNumber", 75, 2),
            F::at<&JV_KRS::affiliationCode>("affiliationCode", 77, 1),
            F::at<&JV_KRS::trainerCode>("trainerCode", 78, 5),
            F::at<&JV_KRS::ownerCode>("ownerCode", 83, 6),
            F::at<&JV_KRS::weightCarried>("weightCarried", 89, 3),
            F::at<&JV_KRS::blinkers>("blinkers", 92, 1),
            F::at<&JV_KRS::jockeyCode>("jockeyCode", 93, 5),
            F::at<&JV_KRS::jockeyShortName>("jockeyShortName", 98, 8),
            F::at<&JV_KRS::apprenticeCode>("apprenticeCode", 106, 1),
            F::at<&JV_KRS::bodyWeight>("bodyWeight", 107, 3),
            F::at<&JV_KRS::abnormalCode>("abnormalCode", 110, 1),
            F::at<&JV_KRS::arrivalOrder>("arrivalOrder", 111, 2),
            F::at<&JV_KRS::finalPlace>("finalPlace", 113, 2),
            F::at<&JV_KRS::timeText>("timeText", 115, 4),
            F::at<&JV_KRS::marginCode>("marginCode", 119, 3),
            F::at<&JV_KRS::cornerPosition>("cornerPosition", 122, 2).repeat(4, 2),
            F::at<&JV_KRS::winOddsText>("winOddsText", 130, 4),
            F::at<&JV_KRS::popularity>("popularity", 134, 2),
            F::at<&JV_KRS::prize>("prize", 136, 8),
            F::at<&JV_KRS::addedPrize>("addedPrize", 144, 8),
            F::at<&JV_KRS::lastThreeFText>("lastThreeFText", 152, 3),
            F::at<&JV_KRS::firstHorseId>("firstHorseId", 155, 10),
            F::at<&JV_KRS::firstHorseName>("firstHorseName", 165, 18),
            F::at<&JV_KRS::timeDiffText>("timeDiffText", 183, 4),
            F::at<&JV_KRS::code187>("code187", 187, 1),
            F::at<&JV_KRS::text188>("text188", 188, 15),
            F::at<&JV_KRS::runningStyle>("runningStyle", 203, 1),
        }));
}();

// ---- RC: course record ----------------------------------------------------------------------

template <std::uint32_t B> consteval std::array<FieldSpec, 9> RcHolderFields()
{
    using F = FieldOf<JV_RC>;
    // The member pointer goes into F::in as a template argument, so it has to be a constant
    // expression.
    constexpr auto h = &JV_RC::holders;
    // One holder takes 10 + 36 + 2 + 1 + 5 + 34 + 3 + 5 + 34 = 130 characters, which is the stride
    // each field repeats with. For B = 139 the sex code of the second holder is at 139 + 48 + 130
    // = 317. A change to one width moves the fields after it and the stride of all nine.
    return {{
        F::in<h, &RecordData::horseId>("holders.horseId", B, 10).repeat(3, 130),
        F::in<h, &RecordData::horseName>("holders.horseName", B + 10, 36).repeat(3, 130),
        F::in<h, &RecordData::horseMarkCode>("holders.horseMarkCode", B + 46, 2).repeat(3, 130),
        F::in<h, &RecordData::sexCode>("holders.sexCode", B + 48, 1).repeat(3, 130),
        F::in<h, &RecordData::trainerCode>("holders.trainerCode", B + 49, 5).repeat(3, 130),
        F::in<h, &RecordData::trainerName>("holders.trainerName", B + 54, 34).repeat(3, 130),
        F::in<h, &RecordData::weightCarried>("holders.weightCarried", B + 88, 3).repeat(3, 130),
        F::in<h, &RecordData::jockeyCode>("holders.jockeyCode", B + 91, 5).repeat(3, 130),
        F::in<h, &RecordData::jockeyName>("holders.jockeyName", B + 96, 34).repeat(3, 130),
    }};
}

// The record kind comes first in the key, so the race key starts at 4 and not at 3 as in the other
// race kinds. The key is 1 + 16 + 4 + 8 = 29 characters long, which puts the data division at 32.
// The special-race number, race type, distance and track code are read from the body at 58 and 123
// to 130, the very places kRcKey copies them from (29 + 29 = 58, 94 + 29 = 123).
constexpr auto kRcFields = [] {
    using F = FieldOf<JV_RC>;
    return JoinFields(
        to_array<FieldSpec>({
            F::at<&JV_RC::key>("key", 3, 29).key(),
            F::at<&JV_RC::recordKind>("recordKind", 3, 1).key(),
            F::at<&JV_RC::raceKey>("raceKey", 4, 16).key(),
            F::at<&JV_RC::dataDivision>("dataDivision", 32, 1).key(),
            F::at<&JV_RC::createdDate>("createdDate", 33, 8).key(),
        }),
        RaceKeyParts<JV_RC>(4),
        to_array<FieldSpec>({
            F::at<&JV_RC::specialRaceNumber>("specialRaceNumber", 58, 4),
            F::at<&JV_RC::raceName>("raceName", 62, 60),
            F::at<&JV_RC::gradeCode>("gradeCode", 122, 1),
            F::at<&JV_RC::raceTypeCode>("raceTypeCode", 123, 2),
            F::at<&JV_RC::distance>("distance", 125, 4),
            F::at<&JV_RC::trackCode>("trackCode", 129, 2),
            F::at<&JV_RC::recordDivision>("recordDivision", 131, 1),
            F::at<&JV_RC::recordTimeText>("recordTimeText", 132, 4),
            F::at<&JV_RC::weatherCode>("weatherCode", 136, 1),
            F::at<&JV_RC::turfGoing>("turfGoing", 137, 1),
            F::at<&JV_RC::dirtGoing>("dirtGoing", 138, 1),
        }),
        RcHolderFields<139>());
}();

// ---- HR: payouts ----------------------------------------------------------------------------

// One group of payout entries: `horses` combination numbers of `digits` characters each, then
// the amount (9) and the popularity (`popularityWidth`).
template <std::uint32_t First, std::uint32_t Count, std::uint32_t Stride, std::uint32_t Index,
          std::uint32_t Horses, std::uint32_t Digits, std::uint32_t PopularityWidth>
consteval std::array<FieldSpec, Horses + 2> PayoutGroup()
{
    using F = FieldOf<JV_HR>;
    constexpr auto p = &JV_HR::payout;
    constexpr auto c = &PayoutEntry::combination;
    // For the trio group this is 566 + 3 * 2 = 572. The popularity then starts at 581 and ends at
    // 583, just before the next entry at 566 + 18 = 584, so the stride passed in has to equal
    // Horses * Digits + 9 + PopularityWidth.
    constexpr std::uint32_t amountAt = First + Horses * Digits;
    // The combination numbers fill the first slots and the amount and popularity the last two, so
    // the array is exactly full for one, two or three horses.
    std::array<FieldSpec, Horses + 2> group{};
    group[0] = F::in<p, c, 0>("payout.combination[0]", First, Digits);
    // With one horse, slot 1 belongs to the amount, so there is no field for a second number. In
    // entries of such groups no field of the table writes combination[1] or combination[2].
    if constexpr (Horses > 1)
        group[1] = F::in<p, c, 1>("payout.combination[1]", First + Digits, Digits);
    // Needed by trio and trifecta only; with two horses slot 2 holds the amount.
    if constexpr (Horses > 2)
        group[2] = F::in<p, c, 2>("payout.combination[2]", First + 2 * Digits, Digits);
    group[Horses] = F::in<p, &PayoutEntry::amount>("payout.amount", amountAt, 9);
    group[Horses + 1] =
        F::in<p, &PayoutEntry::popularity>("payout.popularity", amountAt + 9, PopularityWidth);
    // All groups share the one payout array, so each group is moved to its own range of elements.
    // The place group has Index 3: its first entry goes to payout[3] and its fifth to payout[7],
    // right before the bracket quinella at 8.
    for (FieldSpec &f : group)
        f = f.repeat(Count, Stride).from(Index);
    return group;
}

constexpr auto kHrFields = [] {
    using F = FieldOf<JV_HR>;
    // The fixed fields end at 118 and the payout groups follow from 119, each starting where the
    // one before ends: 119 + 3 * 13 = 158, 158 + 5 * 13 = 223. The one gap is after wide, 422 to
    // 469. The Index values must run on in the same way, each being the sum of the counts before
    // it (0, 3, 8, 11, 14, 21, 27, 30), or two groups would write the same elements. The last
    // group ends at element 35, so payout needs room for 36 entries.
    return JoinFields(
        to_array<FieldSpec>({
            F::at<&JV_HR::key>("key", 3, 16).key(),
            F::at<&JV_HR::dataDivision>("dataDivision", 19, 1).key(),
            F::at<&JV_HR::createdDate>("createdDate", 20, 8).key(),
            F::at<&JV_HR::registeredCount>("registeredCount", 44, 2),
            F::at<&JV_HR::starterCount>("starterCount", 46, 2),
            F::at<&JV_HR::notEstablishedFlags>("notEstablishedFlags", 48, 9),
            F::at<&JV_HR::specialPayoutFlags>("specialPayoutFlags", 57, 9),
            F::at<&JV_HR::refundFlags>("refundFlags", 66, 9),
            F::at<&JV_HR::refundedHorses>("refundedHorses", 75, 28),
            F::at<&JV_HR::refundedBrackets>("refundedBrackets", 103, 8),
            F::at<&JV_HR::refundedSameBrackets>("refundedSameBrackets", 111, 8),
        }),
        RaceKeyParts<JV_HR>(3),
        PayoutGroup<119, 3, 13, 0, 1, 2, 2>(),  // win
        PayoutGroup<158, 5, 13, 3, 1, 2, 2>(),  // place
        PayoutGroup<223, 3, 13, 8, 2, 1, 2>(),  // bracket quinella
        PayoutGroup<262, 3, 16, 11, 2, 2, 3>(), // quinella
        PayoutGroup<310, 7, 16, 14, 2, 2, 3>(), // wide
        PayoutGroup<470, 6, 16, 21, 2, 2, 3>(), // exacta (the reserve group before it is not read)
        PayoutGroup<566, 3, 18, 27, 3, 2, 3>(), // trio
        PayoutGroup<620, 6, 19, 30, 3, 2, 4>()); // trifecta
}();

// ---- O1 to O6: odds -------------------------------------------------------------------------
// Each kind is two tables: the fields read one by one, and the entry arrays, which the classes
// read in one loop per array (thousands of entries a line). The kind's layout joins both.

template <class R> consteval std::array<FieldSpec, 13> OddsHeadFields()
{
    using F = FieldOf<R>;
    // The announcement time is a key field here, unlike in RealtimeRaceHead, so it is filled
    // without the full flag too. The two counts are not. The return type fixes the size at 6 + 7 =
    // 13, so a field added to this list needs a new size there, or the code does not compile.
    return JoinFields(
        to_array<FieldSpec>({
            F::template at<&R::key>("key", 3, 16).key(),
            F::template at<&R::dataDivision>("dataDivision", 19, 1).key(),
            F::template at<&R::createdDate>("createdDate", 20, 8).key(),
            F::template at<&R::announceTime>("announceTime", 44, 8).key(),
            F::template at<&R::registeredCount>("registeredCount", 52, 2),
            F::template at<&R::starterCount>("starterCount", 54, 2),
        }),
        RaceKeyParts<R>(3));
}

// The fields of each entry struct in the order it declares them, which is the order the entry
// loop reads them in.
constexpr std::array<std::string_view, 3> kOData1Members{"horseNumber", "oddsText", "popularity"};
// The place and wide structs have a lowest and a highest odds text where the others have one,
// hence their own lists.
constexpr std::array<std::string_view, 4> kOData1wMembers{"horseNumber", "minOddsText", "maxOddsText",
                                                          "popularity"};
constexpr std::array<std::string_view, 4> kOData2Members{"first", "second", "oddsText", "popularity"};
constexpr std::array<std::string_view, 5> kOData2wMembers{"first", "second", "minOddsText", "maxOddsText",
                                                          "popularity"};
// The three horses are one array member, so the index is part of the name and has to match what
// follows the dot in "trioOdds.horse[0]".
constexpr std::array<std::string_view, 5> kOData3Members{"horse[0]", "horse[1]", "horse[2]", "oddsText",
                                                         "popularity"};

// The entry run of the table's fields from `from` on, one per member. Refuses to compile when the
// fields are not the members in order, not back to back, or not equally spaced.
template <std::size_t N, std::size_t M>
consteval OddsEntryRun EntryRun(const std::array<FieldSpec, N> &fields, std::size_t from,
                                const std::array<std::string_view, M> &members)
{
    // The first member sets position, count and stride for the whole run; the other members are
    // measured against it.
    const FieldSpec &head = fields[from];
    // The widths start empty and are filled one by one, because the offset asked for in the loop
    // rests on the widths stored so far.
    OddsEntryRun run{head.pos, head.count, {}};
    for (std::size_t j = 0; j < M; ++j) {
        const FieldSpec &f = fields[from + j];
        const std::string_view name = f.name;
        const std::string_view member = members[j];
        // The name must be the member's name with a dot right before it, so "winOdds.oddsText"
        // passes for "oddsText", but a longer member name that only ends in the same letters does
        // not. The size is compared first so that the index of the dot cannot drop below zero. A
        // throw is not a constant expression, so reaching it in a consteval function stops the
        // build.
        if (!name.ends_with(member) || name.size() <= member.size() ||
            name[name.size() - member.size() - 1] != '.')
            throw "entry fields out of member order";
        // Each member must start where the widths before it end. For the place odds, the third
        // member is due at 284 + 2 + 4 = 290, which is where maxOddsText stands. A field that
        // starts at another element than 0 is refused as well, since the run is made of a
        // position, a count and widths and has no place for a first index.
        if (f.pos != head.pos + run.offset(j) || f.count != run.count || f.stride != head.stride ||
            f.first != 0)
            throw "entry fields not back to back";
        // Stored only after the check, as the offset of the next member includes this width.
        run.widths[j] = f.width;
    }
    // The widths together must fill the stride: 2 + 4 + 4 + 2 = 12 for the place odds. With a gap
    // after the last member, a reader that steps by the run's own stride would drift further off
    // with each entry.
    if (run.stride() != head.stride)
        throw "entries not back to back";
    return run;
}

// A time-series line shifts the fields from the data division on; none may straddle that point.
template <std::size_t N> consteval bool StayClearOfTheShift(const std::array<FieldSpec, N> &fields)
{
    // Every slot of a repeated field is tested, not just the first, because a later one could lie
    // across the point even if the first does not.
    for (const FieldSpec &f : fields) {
        for (std::uint32_t k = 0; k < f.count; ++k) {
            const std::uint32_t pos = f.pos + k * f.stride;
            // A field that ends right before the point is fine. With the data division at 19, the
            // key has 3 + 16 = 19, which is not greater, so it stays whole in front while the data
            // division moves.
            if (pos < kTimeSeriesShiftFrom && pos + f.width > kTimeSeriesShiftFrom)
                return false;
        }
    }
    return true;
}

// The fields read one by one of a kind that sells one ticket kind: the head, the sales flag and
// the votes sold, 11 digits at `votePos`.
template <class R> consteval auto OneKindScalars(std::uint32_t votePos)
{
    using F = FieldOf<R>;
    // votePos is the position right after the entry array, so it follows from the entries' start,
    // count and stride: 57 + 153 * 13 = 2046 for O2. When an entry table changes, the number given
    // here has to change with it.
    return JoinFields(OddsHeadFields<R>(), to_array<FieldSpec>({
                                               F::template at<&R::sold>("sold", 56, 1),
                                               F::template at<&R::voteTotal>("voteTotal", votePos, 11),
                                           }));
}

constexpr auto kO1Scalars = [] {
    using F = FieldOf<JV_O1>;
    // O1 sells three ticket kinds, so it has three sales flags and three vote totals and cannot
    // use OneKindScalars. The flags and the pay key take 56 to 59, which is why its entries start
    // at 60 and not at 57. The totals start at 944, right after the bracket odds.
    return JoinFields(OddsHeadFields<JV_O1>(),
                      to_array<FieldSpec>({
                          F::at<&JV_O1::winSold>("winSold", 56, 1),
                          F::at<&JV_O1::placeSold>("placeSold", 57, 1),
                          F::at<&JV_O1::bracketSold>("bracketSold", 58, 1),
                          F::at<&JV_O1::placePayKey>("placePayKey", 59, 1),
                          F::at<&JV_O1::voteTotal>("voteTotal", 944, 11).repeat(3, 11),
                      }));
}();

constexpr auto kO1Entries = [] {
    using F = FieldOf<JV_O1>;
    constexpr auto w = &JV_O1::winOdds;
    constexpr auto p = &JV_O1::placeOdds;
    constexpr auto b = &JV_O1::bracketOdds;
    // The three arrays follow each other without a gap: 60 + 28 * 8 = 284, 284 + 28 * 12 = 620,
    // and 620 + 36 * 9 = 944, where the vote totals begin. The order of the rows counts, because
    // the run checks address them by index: win from 0, place from 3, bracket from 7. A row put in
    // between moves those indexes.
    return to_array<FieldSpec>({
        F::in<w, &OData1::horseNumber>("winOdds.horseNumber", 60, 2).repeat(28, 8),
        F::in<w, &OData1::oddsText>("winOdds.oddsText", 62, 4).repeat(28, 8),
        F::in<w, &OData1::popularity>("winOdds.popularity", 66, 2).repeat(28, 8),
        F::in<p, &OData1w::horseNumber>("placeOdds.horseNumber", 284, 2).repeat(28, 12),
        F::in<p, &OData1w::minOddsText>("placeOdds.minOddsText", 286, 4).repeat(28, 12),
        F::in<p, &OData1w::maxOddsText>("placeOdds.maxOddsText", 290, 4).repeat(28, 12),
        F::in<p, &OData1w::popularity>("placeOdds.popularity", 294, 2).repeat(28, 12),
        F::in<b, &OData2::first>("bracketOdds.first", 620, 1).repeat(36, 9),
        F::in<b, &OData2::second>("bracketOdds.second", 621, 1).repeat(36, 9),
        F::in<b, &OData2::oddsText>("bracketOdds.oddsText", 622, 5).repeat(36, 9),
        F::in<b, &OData2::popularity>("bracketOdds.popularity", 627, 2).repeat(36, 9),
    });
}();

// The scalar table on its own serves O1ScalarLayout; this joined one also covers the entries and
// serves O1Layout.
constexpr auto kO1Fields = JoinFields(kO1Scalars, kO1Entries);

constexpr auto kO2Scalars = OneKindScalars<JV_O2>(2046);

constexpr auto kO2Entries = [] {
    using F = FieldOf<JV_O2>;
    constexpr auto e = &JV_O2::quinellaOdds;
    // Entry k starts at 57 + k * 13, so the last one, k = 152, starts at 2033 and ends at 2045,
    // right before the votes sold.
    return to_array<FieldSpec>({
        F::in<e, &OData2::first>("quinellaOdds.first", 57, 2).repeat(153, 13),
        F::in<e, &OData2::second>("quinellaOdds.second", 59, 2).repeat(153, 13),
        F::in<e, &OData2::oddsText>("quinellaOdds.oddsText", 61, 6).repeat(153, 13),
        F::in<e, &OData2::popularity>("quinellaOdds.popularity", 67, 3).repeat(153, 13),
    });
}();

constexpr auto kO2Fields = JoinFields(kO2Scalars, kO2Entries);

// 57 + 153 * 17 = 2658: as many entries as the quinella, each four characters longer.
constexpr auto kO3Scalars = OneKindScalars<JV_O3>(2658);

constexpr auto kO3Entries = [] {
    using F = FieldOf<JV_O3>;
    constexpr auto e = &JV_O3::wideOdds;
    // Two odds of 5 characters stand in place of one of 6, which makes the stride 2 + 2 + 5 + 5 +
    // 3 = 17.
    return to_array<FieldSpec>({
        F::in<e, &OData2w::first>("wideOdds.first", 57, 2).repeat(153, 17),
        F::in<e, &OData2w::second>("wideOdds.second", 59, 2).repeat(153, 17),
        F::in<e, &OData2w::minOddsText>("wideOdds.minOddsText", 61, 5).repeat(153, 17),
        F::in<e, &OData2w::maxOddsText>("wideOdds.maxOddsText", 66, 5).repeat(153, 17),
        F::in<e, &OData2w::popularity>("wideOdds.popularity", 71, 3).repeat(153, 17),
    });
}();

constexpr auto kO3Fields = JoinFields(kO3Scalars, kO3Entries);

// 57 + 306 * 13 = 4035.
constexpr auto kO4Scalars = OneKindScalars<JV_O4>(4035);

constexpr auto kO4Entries = [] {
    using F = FieldOf<JV_O4>;
    constexpr auto e = &JV_O4::exactaOdds;
    // The entry form is that of the quinella, but with twice as many entries, because an exacta
    // tells first from second: 1-2 and 2-1 are separate tickets.
    return to_array<FieldSpec>({
        F::in<e, &OData2::first>("exactaOdds.first", 57, 2).repeat(306, 13),
        F::in<e, &OData2::second>("exactaOdds.second", 59, 2).repeat(306, 13),
        F::in<e, &OData2::oddsText>("exactaOdds.oddsText", 61, 6).repeat(306, 13),
        F::in<e, &OData2::popularity>("exactaOdds.popularity", 67, 3).repeat(306, 13),
    });
}();

constexpr auto kO4Fields = JoinFields(kO4Scalars, kO4Entries);

// 57 + 816 * 15 = 12297.
constexpr auto kO5Scalars = OneKindScalars<JV_O5>(12297);

constexpr auto kO5Entries = [] {
    using F = FieldOf<JV_O5>;
    constexpr auto e = &JV_O5::trioOdds;
    constexpr auto h = &OData3::horse;
    // Each horse of the combination is a field of its own with a fixed index into OData3::horse,
    // while the repeat walks over the entries. For entry k the three numbers are at 57, 59 and 61,
    // each plus k * 15.
    return to_array<FieldSpec>({
        F::in<e, h, 0>("trioOdds.horse[0]", 57, 2).repeat(816, 15),
        F::in<e, h, 1>("trioOdds.horse[1]", 59, 2).repeat(816, 15),
        F::in<e, h, 2>("trioOdds.horse[2]", 61, 2).repeat(816, 15),
        F::in<e, &OData3::oddsText>("trioOdds.oddsText", 63, 6).repeat(816, 15),
        F::in<e, &OData3::popularity>("trioOdds.popularity", 69, 3).repeat(816, 15),
    });
}();

constexpr auto kO5Fields = JoinFields(kO5Scalars, kO5Entries);

// 57 + 4896 * 17 = 83289.
constexpr auto kO6Scalars = OneKindScalars<JV_O6>(83289);

constexpr auto kO6Entries = [] {
    using F = FieldOf<JV_O6>;
    constexpr auto e = &JV_O6::trifectaOdds;
    constexpr auto h = &OData3::horse;
    // Same struct as the trio, but the odds are 7 characters wide and the popularity 4, which
    // gives the stride of 17. The order of the three horses counts, hence six times the 816
    // entries of the trio.
    return to_array<FieldSpec>({
        F::in<e, h, 0>("trifectaOdds.horse[0]", 57, 2).repeat(4896, 17),
        F::in<e, h, 1>("trifectaOdds.horse[1]", 59, 2).repeat(4896, 17),
        F::in<e, h, 2>("trifectaOdds.horse[2]", 61, 2).repeat(4896, 17),
        F::in<e, &OData3::oddsText>("trifectaOdds.oddsText", 63, 7).repeat(4896, 17),
        F::in<e, &OData3::popularity>("trifectaOdds.popularity", 70, 4).repeat(4896, 17),
    });
}();

constexpr auto kO6Fields = JoinFields(kO6Scalars, kO6Entries);

// Only the scalar tables are tested. The entry arrays start at 57 or 60, well behind the data
// division, so they move as a whole.
static_assert(StayClearOfTheShift(kO1Scalars) && StayClearOfTheShift(kO2Scalars) &&
              StayClearOfTheShift(kO3Scalars) && StayClearOfTheShift(kO4Scalars) &&
              StayClearOfTheShift(kO5Scalars) && StayClearOfTheShift(kO6Scalars));

// The classes read their entries by these runs; the tables above must say the same.
static_assert(EntryRun(kO1Entries, 0, kOData1Members) == JV_O1::kWinEntries);
// The start index is the number of rows before the array: three win fields here, and 3 + 4 = 7 for
// the bracket odds below. If a class and its table disagree on a position, count or width, the
// build fails instead of the odds being read from the wrong place.
static_assert(EntryRun(kO1Entries, 3, kOData1wMembers) == JV_O1::kPlaceEntries);
static_assert(EntryRun(kO1Entries, 7, kOData2Members) == JV_O1::kBracketEntries);
static_assert(EntryRun(kO2Entries, 0, kOData2Members) == JV_O2::kEntries);
static_assert(EntryRun(kO3Entries, 0, kOData2wMembers) == JV_O3::kEntries);
static_assert(EntryRun(kO4Entries, 0, kOData2Members) == JV_O4::kEntries);
static_assert(EntryRun(kO5Entries, 0, kOData3Members) == JV_O5::kEntries);
static_assert(EntryRun(kO6Entries, 0, kOData3Members) == JV_O6::kEntries);

// ---- UM, SK, HN: horses ---------------------------------------------------------------------

constexpr auto kUmFields = [] {
    using F = FieldOf<JV_UM>;
    // The key shifts this record by 10. Numbers and names of the ancestors alternate, 10 + 36 = 46
    // characters for each of the 14, so both arrays have the same stride and start 10 apart; they
    // end at 215 + 14 * 46 = 859, where the affiliation begins. The finish counts end at 1278, and
    // raceCount is read from 1615.
    return to_array<FieldSpec>({
        F::at<&JV_UM::horseId>("horseId", 3, 10).key(),
        F::at<&JV_UM::dataDivision>("dataDivision", 13, 1).key(),
        F::at<&JV_UM::createdDate>("createdDate", 14, 8).key(),
        F::at<&JV_UM::deregistered>("deregistered", 32, 1),
        F::at<&JV_UM::registeredDate>("registeredDate", 33, 8),
        F::at<&JV_UM::deregisteredDate>("deregisteredDate", 41, 8),
        F::at<&JV_UM::birthDate>("birthDate", 49, 8),
        F::at<&JV_UM::horseName>("horseName", 57, 36),
        // The Latin name field is 60 characters; the screens use its first 36.
        F::at<&JV_UM::horseNameLatin>("horseNameLatin", 129, 36),
        F::at<&JV_UM::inTraining>("inTraining", 189, 1),
        F::at<&JV_UM::horseMarkCode>("horseMarkCode", 209, 2),
        F::at<&JV_UM::sexCode>("sexCode", 211, 1),
        F::at<&JV_UM::breedCode>("breedCode", 212, 1),
        F::at<&JV_UM::coatColourCode>("coatColourCode", 213, 2),
        F::at<&JV_UM::ancestorNumber>("ancestorNumber", 215, 10).repeat(14, 46),
        F::at<&JV_UM::ancestorName>("ancestorName", 225, 36).repeat(14, 46),
        F::at<&JV_UM::affiliationCode>("affiliationCode", 859, 1),
        F::at<&JV_UM::trainerCode>("trainerCode", 860, 5),
        F::at<&JV_UM::trainerShortName>("trainerShortName", 865, 8),
        F::at<&JV_UM::invitedFrom>("invitedFrom", 873, 20),
        F::at<&JV_UM::breederCode>("breederCode", 893, 8),
        F::at<&JV_UM::breederName>("breederName", 901, 72),
        F::at<&JV_UM::birthPlace>("birthPlace", 973, 20),
        F::at<&JV_UM::ownerCode>("ownerCode", 993, 6),
        F::at<&JV_UM::ownerName>("ownerName", 999, 64),
        F::at<&JV_UM::prize>("prize", 1063, 9).repeat(6, 9),
        // Nine groups of six 3-digit counts; the further groups of the record are not read.
        F::at<&JV_UM::finishCounts>("finishCounts", 1117, 3).repeat(54, 3),
        F::at<&JV_UM::raceCount>("raceCount", 1615, 3),
    });
}();

constexpr auto kSkFields = [] {
    using F = FieldOf<JV_SK>;
    // Ancestors are numbers alone here, side by side with a stride of 10, while the horse table
    // steps by 46 because a name follows each number.
    return to_array<FieldSpec>({
        F::at<&JV_SK::foalId>("foalId", 3, 10).key(),
        F::at<&JV_SK::dataDivision>("dataDivision", 13, 1).key(),
        F::at<&JV_SK::createdDate>("createdDate", 14, 8).key(),
        F::at<&JV_SK::birthDate>("birthDate", 32, 8),
        F::at<&JV_SK::sexCode>("sexCode", 40, 1),
        F::at<&JV_SK::breedCode>("breedCode", 41, 1),
        F::at<&JV_SK::coatColourCode>("coatColourCode", 42, 2),
        F::at<&JV_SK::importKind>("importKind", 44, 1),
        F::at<&JV_SK::importYear>("importYear", 45, 4),
        F::at<&JV_SK::breederCode>("breederCode", 49, 8),
        F::at<&JV_SK::birthPlace>("birthPlace", 57, 20),
        F::at<&JV_SK::ancestorNumber>("ancestorNumber", 77, 10).repeat(14, 10),
    });
}();

constexpr auto kHnFields = [] {
    using F = FieldOf<JV_HN>;
    // The key is the breeding number. The horse id stands in the body at 40 and is an ordinary
    // field, so it is not filled when only the key fields are asked for.
    return to_array<FieldSpec>({
        F::at<&JV_HN::breedingNumber>("breedingNumber", 3, 10).key(),
        F::at<&JV_HN::dataDivision>("dataDivision", 13, 1).key(),
        F::at<&JV_HN::createdDate>("createdDate", 14, 8).key(),
        F::at<&JV_HN::horseId>("horseId", 40, 10),
        F::at<&JV_HN::horseName>("horseName", 51, 36),
        F::at<&JV_HN::horseNameLatin>("horseNameLatin", 127, 80),
        F::at<&JV_HN::birthYear>("birthYear", 207, 4),
        F::at<&JV_HN::sexCode>("sexCode", 211, 1),
        F::at<&JV_HN::breedCode>("breedCode", 212, 1),
        F::at<&JV_HN::coatColourCode>("coatColourCode", 213, 2),
        F::at<&JV_HN::importKind>("importKind", 215, 1),
        F::at<&JV_HN::importYear>("importYear", 216, 4),
        F::at<&JV_HN::birthPlace>("birthPlace", 220, 20),
        F::at<&JV_HN::sireNumber>("sireNumber", 240, 10),
        F::at<&JV_HN::damNumber>("damNumber", 250, 10),
    });
}();

// ---- BN, BR: owners and breeders ------------------------------------------------------------

// The two results blocks (this year, cumulative) of 60 characters from `pos`. A prize total is
// 10 digits of 100 yen; its first 8 give 10,000 yen.
template <class R> consteval std::array<FieldSpec, 5> OwnerBreederBlocks(std::uint32_t pos)
{
    using F = FieldOf<R>;
    // A block is 4 + 10 + 10 + 6 * 6 = 60 characters. Cutting a prize total after 8 digits rounds
    // it down: "0000123456" is 12,345,600 yen and is read as 1234, or 12,340,000 yen. The finishes
    // repeat inside a block and the blocks repeat as well, but a field has just one stride, so
    // each block has its own row. The second row starts at pos + 60 + 24 and writes elements 6 to
    // 11.
    return {{
        F::template at<&R::statsYear>("statsYear", pos, 4).repeat(2, 60).key(),
        F::template at<&R::mainPrize>("mainPrize", pos + 4, 8).repeat(2, 60).key(),
        F::template at<&R::addedPrize>("addedPrize", pos + 14, 8).repeat(2, 60).key(),
        F::template at<&R::finishes>("finishes", pos + 24, 6).repeat(6, 6).key(),
        F::template at<&R::finishes>("finishes", pos + 84, 6).repeat(6, 6).from(6).key(),
    }};
}

// Owner and breeder lines are parsed whole whatever the full flag says: every field is a key
// field.
constexpr auto kBnFields = [] {
    using F = FieldOf<JV_BN>;
    // The key is 6 characters, so the data division is at 9. From the name with corporation at 24
    // on, the fields stand side by side up to the results blocks: 302 + 60 = 362. A field added
    // here has to be marked as key too, or it stays unfilled when a line is read without the full
    // flag.
    return JoinFields(to_array<FieldSpec>({
                          F::at<&JV_BN::ownerCode>("ownerCode", 3, 6).key(),
                          F::at<&JV_BN::dataDivision>("dataDivision", 9, 1).key(),
                          F::at<&JV_BN::createdDate>("createdDate", 10, 8).key(),
                          F::at<&JV_BN::nameWithCorporation>("nameWithCorporation", 24, 64).key(),
                          F::at<&JV_BN::name>("name", 88, 64).key(),
                          F::at<&JV_BN::nameKana>("nameKana", 152, 50).key(),
                          F::at<&JV_BN::nameLatin>("nameLatin", 202, 100).key(),
                          F::at<&JV_BN::silks>("silks", 302, 60).key(),
                      }),
                      OwnerBreederBlocks<JV_BN>(362));
}();

constexpr auto kBrFields = [] {
    using F = FieldOf<JV_BR>;
    // The key is 8 characters, so the positions are not those of the owner table although the
    // members are much alike. The Latin name takes 168 characters from 244, which puts the
    // prefecture at 412 and the results blocks at 432.
    return JoinFields(to_array<FieldSpec>({
                          F::at<&JV_BR::breederCode>("breederCode", 3, 8).key(),
                          F::at<&JV_BR::dataDivision>("dataDivision", 11, 1).key(),
                          F::at<&JV_BR::createdDate>("createdDate", 12, 8).key(),
                          F::at<&JV_BR::nameWithCorporation>("nameWithCorporation", 28, 72).key(),
                          F::at<&JV_BR::name>("name", 100, 72).key(),
                          F::at<&JV_BR::nameKana>("nameKana", 172, 72).key(),
                          // The first 72 of the 168 characters of the Latin name.
                          F::at<&JV_BR::nameLatin>("nameLatin", 244, 72).key(),
                          F::at<&JV_BR::prefecture>("prefecture", 412, 20).key(),
                      }),
                      OwnerBreederBlocks<JV_BR>(432));
}();

// ---- KS, CH: jockeys and trainers -----------------------------------------------------------

// The three results blocks (this year, last year, cumulative) of 1052 characters from `pos`.
template <class R> consteval std::array<FieldSpec, 17> JockeyTrainerBlocks(std::uint32_t pos)
{
    using F = FieldOf<R>;
    // The sum of a block's parts: 4 for the year, 4 * 10 for the prizes, 2 * 36 for the flat and
    // jump finishes, 10 * 72 for the courses and 6 * 36 for the distances.
    constexpr std::uint32_t block = 1052;
    // The course and distance arrays repeat within a block, so each block has its own row, and
    // from() puts the blocks one after another in the member. Course c of block b is element b *
    // 10 + c: for a jockey, course 3 of last year is element 13, read at 1021 + 1052 + 116 + 3 *
    // 72 = 2405 for turf, and the dirt finishes stand 36 further on. Distances use b * 6 + d. The
    // recent graded wins lie before the blocks, 3 * 163 = 489 characters back, so pos has to be
    // greater than 489.
    return {{
        F::template at<&R::statsYear>("statsYear", pos, 4).repeat(3, block),
        F::template at<&R::flatPrize>("flatPrize", pos + 4, 8).repeat(3, block),
        F::template at<&R::jumpPrize>("jumpPrize", pos + 14, 8).repeat(3, block),
        F::template at<&R::flatAddedPrize>("flatAddedPrize", pos + 24, 8).repeat(3, block),
        F::template at<&R::jumpAddedPrize>("jumpAddedPrize", pos + 34, 8).repeat(3, block),
        F::template at<&R::flatFinishes>("flatFinishes", pos + 44, 36).repeat(3, block),
        F::template at<&R::jumpFinishes>("jumpFinishes", pos + 80, 36).repeat(3, block),
        F::template at<&R::turfFinishesByCourse>("turfFinishesByCourse", pos + 116, 36)
            .repeat(10, 72),
        F::template at<&R::turfFinishesByCourse>("turfFinishesByCourse", pos + block + 116, 36)
            .repeat(10, 72)
            .from(10),
        F::template at<&R::turfFinishesByCourse>("turfFinishesByCourse", pos + 2 * block + 116, 36)
            .repeat(10, 72)
            .from(20),
        F::template at<&R::dirtFinishesByCourse>("dirtFinishesByCourse", pos + 152, 36)
            .repeat(10, 72),
        F::template at<&R::dirtFinishesByCourse>("dirtFinishesByCourse", pos + block + 152, 36)
            .repeat(10, 72)
            .from(10),
        F::template at<&R::dirtFinishesByCourse>("dirtFinishesByCourse", pos + 2 * block + 152, 36)
            .repeat(10, 72)
            .from(20),
        F::template at<&R::finishesByDistance>("finishesByDistance", pos + 836, 36).repeat(6, 36),
        F::template at<&R::finishesByDistance>("finishesByDistance", pos + block + 836, 36)
            .repeat(6, 36)
            .from(6),
        F::template at<&R::finishesByDistance>("finishesByDistance", pos + 2 * block + 836, 36)
            .repeat(6, 36)
            .from(12),
        F::template at<&R::recentGradedWins>("recentGradedWins", pos - 489, 163).repeat(3, 163),
    }};
}

constexpr auto kKsFields = [] {
    using F = FieldOf<JV_KS>;
    constexpr auto ride = &JV_KS::firstRide;
    constexpr auto win = &JV_KS::firstWin;
    // The first rides take 2 * 67 characters from 270 to 403 and the first wins 2 * 64 from 404 to
    // 531. The three recent graded wins follow from 532, which is 1021 - 489, so the position
    // handed to JockeyTrainerBlocks has to move along with everything before it. A ride is three
    // characters longer than a win: two for the finish and one for the abnormal code. In firstWin
    // no field writes those two members.
    return JoinFields(
        to_array<FieldSpec>({
            F::at<&JV_KS::jockeyCode>("jockeyCode", 3, 5).key(),
            F::at<&JV_KS::dataDivision>("dataDivision", 8, 1).key(),
            F::at<&JV_KS::createdDate>("createdDate", 9, 8).key(),
            F::at<&JV_KS::deregistered>("deregistered", 22, 1),
            F::at<&JV_KS::licenceDate>("licenceDate", 23, 8),
            F::at<&JV_KS::licenceEndDate>("licenceEndDate", 31, 8),
            F::at<&JV_KS::birthDate>("birthDate", 39, 8),
            F::at<&JV_KS::personName>("personName", 47, 34),
            F::at<&JV_KS::personNameKana>("personNameKana", 115, 30),
            F::at<&JV_KS::personShortName>("personShortName", 145, 8),
            F::at<&JV_KS::personNameLatin>("personNameLatin", 153, 80),
            F::at<&JV_KS::sexCode>("sexCode", 233, 1),
            F::at<&JV_KS::ridingQualification>("ridingQualification", 234, 1),
            F::at<&JV_KS::apprenticeCode>("apprenticeCode", 235, 1),
            F::at<&JV_KS::affiliationCode>("affiliationCode", 236, 1),
            F::at<&JV_KS::invitedFrom>("invitedFrom", 237, 20),
            F::at<&JV_KS::trainerCode>("trainerCode", 257, 5),
            F::at<&JV_KS::trainerShortName>("trainerShortName", 262, 8),
            F::in<ride, &JV_HatuData::raceKey>("firstRide.raceKey", 270, 16).repeat(2, 67),
            F::in<ride, &JV_HatuData::runners>("firstRide.runners", 286, 2).repeat(2, 67),
            F::in<ride, &JV_HatuData::horseId>("firstRide.horseId", 288, 10).repeat(2, 67),
            F::in<ride, &JV_HatuData::horseName>("firstRide.horseName", 298, 36).repeat(2, 67),
            F::in<ride, &JV_HatuData::finish>("firstRide.finish", 334, 2).repeat(2, 67),
            F::in<ride, &JV_HatuData::abnormalCode>("firstRide.abnormalCode", 336, 1).repeat(2, 67),
            // A first win has no finish and no abnormal code in the line.
            F::in<win, &JV_HatuData::raceKey>("firstWin.raceKey", 404, 16).repeat(2, 64),
            F::in<win, &JV_HatuData::runners>("firstWin.runners", 420, 2).repeat(2, 64),
            F::in<win, &JV_HatuData::horseId>("firstWin.horseId", 422, 10).repeat(2, 64),
            F::in<win, &JV_HatuData::horseName>("firstWin.horseName", 432, 36).repeat(2, 64),
        }),
        JockeyTrainerBlocks<JV_KS>(1021));
}();

constexpr auto kChFields = [] {
    using F = FieldOf<JV_CH>;
    // Nearly the members of the jockey table, but at other places: the kana name is at 81 here and
    // at 115 there, and there are no first rides or wins. The head ends at 220 and the recent
    // graded wins start at 221, which is 710 - 489.
    return JoinFields(to_array<FieldSpec>({
                          F::at<&JV_CH::trainerCode>("trainerCode", 3, 5).key(),
                          F::at<&JV_CH::dataDivision>("dataDivision", 8, 1).key(),
                          F::at<&JV_CH::createdDate>("createdDate", 9, 8).key(),
                          F::at<&JV_CH::deregistered>("deregistered", 22, 1),
                          F::at<&JV_CH::licenceDate>("licenceDate", 23, 8),
                          F::at<&JV_CH::licenceEndDate>("licenceEndDate", 31, 8),
                          F::at<&JV_CH::birthDate>("birthDate", 39, 8),
                          F::at<&JV_CH::personName>("personName", 47, 34),
                          F::at<&JV_CH::personNameKana>("personNameKana", 81, 30),
                          F::at<&JV_CH::personShortName>("personShortName", 111, 8),
                          F::at<&JV_CH::personNameLatin>("personNameLatin", 119, 80),
                          F::at<&JV_CH::sexCode>("sexCode", 199, 1),
                          F::at<&JV_CH::affiliationCode>("affiliationCode", 200, 1),
                          F::at<&JV_CH::invitedFrom>("invitedFrom", 201, 20),
                      }),
                      JockeyTrainerBlocks<JV_CH>(710));
}();

// ---- AV, JC, WH, TC, CC, WE: real-time changes ----------------------------------------------

template <class R> consteval std::array<FieldSpec, 11> RealtimeRaceHead()
{
    using F = FieldOf<R>;
    // The head covers the line up to 51, so the fields of each kind start at 52. The announcement
    // time is not part of the key here and is read only with the full flag. It suits only kinds
    // whose key is the bare race key; AV and JC have longer keys that push these fields back, so
    // they list their own.
    return JoinFields(to_array<FieldSpec>({
                          F::template at<&R::raceKey>("raceKey", 3, 16).key(),
                          F::template at<&R::dataDivision>("dataDivision", 19, 1).key(),
                          F::template at<&R::createdDate>("createdDate", 20, 8).key(),
                          F::template at<&R::announceTime>("announceTime", 44, 8),
                      }),
                      RaceKeyParts<R>(3));
}

constexpr auto kAvFields = [] {
    using F = FieldOf<JV_AV>;
    // The horse number in the key moves the rest two places further than in RealtimeRaceHead: the
    // data division is at 21 and the announcement time at 46. The record's own horse number, at 54
    // and 55, is passed over because the key holds it.
    return JoinFields(to_array<FieldSpec>({
                          F::at<&JV_AV::key>("key", 3, 18).key(),
                          F::at<&JV_AV::raceKey>("raceKey", 3, 16).key(),
                          F::at<&JV_AV::horseNumber>("horseNumber", 19, 2).key(),
                          F::at<&JV_AV::dataDivision>("dataDivision", 21, 1).key(),
                          F::at<&JV_AV::createdDate>("createdDate", 22, 8).key(),
                          F::at<&JV_AV::announceTime>("announceTime", 46, 8),
                          F::at<&JV_AV::horseName>("horseName", 56, 36),
                          F::at<&JV_AV::reasonCode>("reasonCode", 92, 3),
                      }),
                      RaceKeyParts<JV_AV>(3));
}();

constexpr auto kJcFields = [] {
    using F = FieldOf<JV_JC>;
    // The announcement time is read from the key, so it is filled without the full flag. The
    // record's own copy of the 26 key characters lies at 38 to 63 and is skipped, which is why the
    // horse name starts at 64. The second half of the table repeats weight, jockey and apprentice
    // code with the same widths for the state before the change.
    return JoinFields(to_array<FieldSpec>({
                          F::at<&JV_JC::key>("key", 3, 26).key(),
                          F::at<&JV_JC::raceKey>("raceKey", 3, 16).key(),
                          F::at<&JV_JC::announceTime>("announceTime", 19, 8).key(),
                          F::at<&JV_JC::horseNumber>("horseNumber", 27, 2).key(),
                          F::at<&JV_JC::dataDivision>("dataDivision", 29, 1).key(),
                          F::at<&JV_JC::createdDate>("createdDate", 30, 8).key(),
                          F::at<&JV_JC::horseName>("horseName", 64, 36),
                          F::at<&JV_JC::weightCarried>("weightCarried", 100, 3),
                          F::at<&JV_JC::jockeyCode>("jockeyCode", 103, 5),
                          F::at<&JV_JC::jockeyName>("jockeyName", 108, 34),
                          F::at<&JV_JC::apprenticeCode>("apprenticeCode", 142, 1),
                          F::at<&JV_JC::prevWeightCarried>("prevWeightCarried", 143, 3),
                          F::at<&JV_JC::prevJockeyCode>("prevJockeyCode", 146, 5),
                          F::at<&JV_JC::prevJockeyName>("prevJockeyName", 151, 34),
                          F::at<&JV_JC::prevApprenticeCode>("prevApprenticeCode", 185, 1),
                      }),
                      RaceKeyParts<JV_JC>(3));
}();

constexpr auto kWhFields = [] {
    using F = FieldOf<JV_WH>;
    constexpr auto e = &JV_WH::entries;
    // An entry is 2 + 36 + 3 + 4 = 45 characters, so the eighteenth starts at 52 + 17 * 45 = 817.
    // The table always covers 18 slots, whatever the number of runners; a slot past the end of the
    // line gets an empty text.
    return JoinFields(
        RealtimeRaceHead<JV_WH>(),
        to_array<FieldSpec>({
            F::in<e, &WHEntry::horseNumber>("entries.horseNumber", 52, 2).repeat(18, 45),
            F::in<e, &WHEntry::horseName>("entries.horseName", 54, 36).repeat(18, 45),
            F::in<e, &WHEntry::bodyWeight>("entries.bodyWeight", 90, 3).repeat(18, 45),
            // The change sign and the three digits after it.
            F::in<e, &WHEntry::weightChangeText>("entries.weightChangeText", 93, 4).repeat(18, 45),
        }));
}();

constexpr auto kTcFields = [] {
    using F = FieldOf<JV_TC>;
    // The new start time comes before the old one, 52 to 55 and 56 to 59. The widths are equal, so
    // swapped positions would still give plausible times.
    return JoinFields(RealtimeRaceHead<JV_TC>(),
                      to_array<FieldSpec>({
                          F::at<&JV_TC::startHour>("startHour", 52, 2),
                          F::at<&JV_TC::startMinute>("startMinute", 54, 2),
                          F::at<&JV_TC::prevStartHour>("prevStartHour", 56, 2),
                          F::at<&JV_TC::prevStartMinute>("prevStartMinute", 58, 2),
                      }));
}();

constexpr auto kCcFields = [] {
    using F = FieldOf<JV_CC>;
    // The new distance and track come first, then the old ones, with the reason last at 64.
    return JoinFields(RealtimeRaceHead<JV_CC>(),
                      to_array<FieldSpec>({
                          F::at<&JV_CC::distance>("distance", 52, 4),
                          F::at<&JV_CC::trackCode>("trackCode", 56, 2),
                          F::at<&JV_CC::prevDistance>("prevDistance", 58, 4),
                          F::at<&JV_CC::prevTrackCode>("prevTrackCode", 62, 2),
                          F::at<&JV_CC::reasonCode>("reasonCode", 64, 1),
                      }));
}();

constexpr auto kWeFields = [] {
    using F = FieldOf<JV_WE>;
    // The key is 23 characters and starts without a race number, so its parts are listed one by
    // one: 14 for date, course and meeting, 8 for the time, and 1 for the kind of change at 25.
    // The record repeats them at 35 to 57, and the new conditions follow from 58. Weather and
    // going are not key fields, so they are read only with the full flag.
    return to_array<FieldSpec>({
        F::at<&JV_WE::key>("key", 3, 23).key(),
        F::at<&JV_WE::year>("year", 3, 4).key(),
        F::at<&JV_WE::month>("month", 7, 2).key(),
        F::at<&JV_WE::day>("day", 9, 2).key(),
        F::at<&JV_WE::courseCode>("courseCode", 11, 2).key(),
        F::at<&JV_WE::meetingNumber>("meetingNumber", 13, 2).key(),
        F::at<&JV_WE::meetingDay>("meetingDay", 15, 2).key(),
        F::at<&JV_WE::announceTime>("announceTime", 17, 8).key(),
        F::at<&JV_WE::changeKind>("changeKind", 25, 1).key(),
        F::at<&JV_WE::dataDivision>("dataDivision", 26, 1).key(),
        F::at<&JV_WE::createdDate>("createdDate", 27, 8).key(),
        F::at<&JV_WE::weatherCode>("weatherCode", 58, 1),
        F::at<&JV_WE::turfGoing>("turfGoing", 59, 1),
        F::at<&JV_WE::dirtGoing>("dirtGoing", 60, 1),
        F::at<&JV_WE::prevWeatherCode>("prevWeatherCode", 61, 1),
        F::at<&JV_WE::prevTurfGoing>("prevTurfGoing", 62, 1),
        F::at<&JV_WE::prevDirtGoing>("prevDirtGoing", 63, 1),
    });
}();

// ---- YS, TK: schedule and special registrations ---------------------------------------------

constexpr auto kYsFields = [] {
    using F = FieldOf<JV_YS>;
    constexpr auto g = &JV_YS::gradedRaces;
    // The parts of the key are written out because there is no race number to cut. The date and
    // the year, month and day take the same characters, 3 to 10. A graded race is 118 characters,
    // the sum of its twelve widths, so the second starts at 159 and the third at 277. A change to
    // one width moves the members after it and the stride in all twelve rows.
    return to_array<FieldSpec>({
        F::at<&JV_YS::key>("key", 3, 14).key(),
        F::at<&JV_YS::date>("date", 3, 8).key(),
        F::at<&JV_YS::year>("year", 3, 4).key(),
        F::at<&JV_YS::month>("month", 7, 2).key(),
        F::at<&JV_YS::day>("day", 9, 2).key(),
        F::at<&JV_YS::courseCode>("courseCode", 11, 2).key(),
        F::at<&JV_YS::meetingNumber>("meetingNumber", 13, 2).key(),
        F::at<&JV_YS::meetingDay>("meetingDay", 15, 2).key(),
        F::at<&JV_YS::dataDivision>("dataDivision", 17, 1).key(),
        F::at<&JV_YS::createdDate>("createdDate", 18, 8).key(),
        F::at<&JV_YS::weekdayCode>("weekdayCode", 40, 1),
        F::in<g, &YSGradedRace::specialRaceNumber>("gradedRaces.specialRaceNumber", 41, 4).repeat(3, 118),
        F::in<g, &YSGradedRace::raceName>("gradedRaces.raceName", 45, 60).repeat(3, 118),
        F::in<g, &YSGradedRace::shortName10>("gradedRaces.shortName10", 105, 20).repeat(3, 118),
        F::in<g, &YSGradedRace::shortName6>("gradedRaces.shortName6", 125, 12).repeat(3, 118),
        F::in<g, &YSGradedRace::shortName3>("gradedRaces.shortName3", 137, 6).repeat(3, 118),
        F::in<g, &YSGradedRace::gradedRaceCount>("gradedRaces.gradedRaceCount", 143, 3).repeat(3, 118),
        F::in<g, &YSGradedRace::gradeCode>("gradedRaces.gradeCode", 146, 1).repeat(3, 118),
        F::in<g, &YSGradedRace::raceTypeCode>("gradedRaces.raceTypeCode", 147, 2).repeat(3, 118),
        F::in<g, &YSGradedRace::raceSymbolCode>("gradedRaces.raceSymbolCode", 149, 3).repeat(3, 118),
        F::in<g, &YSGradedRace::weightRuleCode>("gradedRaces.weightRuleCode", 152, 1).repeat(3, 118),
        F::in<g, &YSGradedRace::distance>("gradedRaces.distance", 153, 4).repeat(3, 118),
        F::in<g, &YSGradedRace::trackCode>("gradedRaces.trackCode", 157, 2).repeat(3, 118),
    });
}();

// A special registration has no previous grade: from the race type on, every field stands one
// place before the race record's field of the same name.
constexpr auto kTkFields = [] {
    using F = FieldOf<JV_TK>;
    constexpr auto n = &JV_TK::nominees;
    // The head is that of the race table. A nominee takes 3 + 10 + 36 + 2 + 1 + 1 + 5 + 8 + 3 + 1
    // = 70 characters, so the last of the 300 starts at 672 + 299 * 70 = 21602. nomineeCount is a
    // field like the others and does not limit the table, so all 300 slots are described whatever
    // its value; a reader has to use the count to tell which ones are filled.
    return JoinFields(
        to_array<FieldSpec>({
            F::at<&JV_TK::raceKey>("raceKey", 3, 16).key(),
            F::at<&JV_TK::raceDate>("raceDate", 3, 8).key(),
            F::at<&JV_TK::dataDivision>("dataDivision", 19, 1).key(),
            F::at<&JV_TK::createdDate>("createdDate", 20, 8).key(),
        }),
        RaceKeyParts<JV_TK>(3),
        to_array<FieldSpec>({
            F::at<&JV_TK::weekdayCode>("weekdayCode", 44, 1),
            F::at<&JV_TK::specialRaceNumber>("specialRaceNumber", 45, 4),
            F::at<&JV_TK::raceName>("raceName", 49, 60).repeat(3, 60),
            F::at<&JV_TK::raceNameLatin>("raceNameLatin", 229, 120).repeat(3, 120),
            F::at<&JV_TK::shortName10>("shortName10", 589, 20),
            F::at<&JV_TK::shortName6>("shortName6", 609, 12),
            F::at<&JV_TK::shortName3>("shortName3", 621, 6),
            F::at<&JV_TK::raceNameKind>("raceNameKind", 627, 1),
            F::at<&JV_TK::gradedRaceCount>("gradedRaceCount", 628, 3),
            F::at<&JV_TK::gradeCode>("gradeCode", 631, 1),
            F::at<&JV_TK::raceTypeCode>("raceTypeCode", 632, 2),
            F::at<&JV_TK::raceSymbolCode>("raceSymbolCode", 634, 3),
            F::at<&JV_TK::weightRuleCode>("weightRuleCode", 637, 1),
            F::at<&JV_TK::condition>("condition", 638, 3).repeat(5, 3),
            F::at<&JV_TK::distance>("distance", 653, 4),
            F::at<&JV_TK::trackCode>("trackCode", 657, 2),
            F::at<&JV_TK::courseDivision>("courseDivision", 659, 2),
            F::at<&JV_TK::handicapDate>("handicapDate", 661, 8),
            F::at<&JV_TK::nomineeCount>("nomineeCount", 669, 3),
            F::in<n, &TKNominee::sequence>("nominees.sequence", 672, 3).repeat(300, 70),
            F::in<n, &TKNominee::horseId>("nominees.horseId", 675, 10).repeat(300, 70),
            F::in<n, &TKNominee::horseName>("nominees.horseName", 685, 36).repeat(300, 70),
            F::in<n, &TKNominee::horseMarkCode>("nominees.horseMarkCode", 721, 2).repeat(300, 70),
            F::in<n, &TKNominee::sexCode>("nominees.sexCode", 723, 1).repeat(300, 70),
            F::in<n, &TKNominee::affiliationCode>("nominees.affiliationCode", 724, 1).repeat(300, 70),
            F::in<n, &TKNominee::trainerCode>("nominees.trainerCode", 725, 5).repeat(300, 70),
            F::in<n, &TKNominee::trainerShortName>("nominees.trainerShortName", 730, 8).repeat(300, 70),
            F::in<n, &TKNominee::weightCarried>("nominees.weightCarried", 738, 3).repeat(300, 70),
            F::in<n, &TKNominee::exchangeFlag>("nominees.exchangeFlag", 741, 1).repeat(300, 70),
        }));
}();

// ---- The layouts ----------------------------------------------------------------------------

constexpr RecordLayout kRa{"RA", 16, kRaceKeyOnly, kRaFields, &FieldsParser<kRaFields, RecordLengthOf("RA")>};
// The number is the key length, which has to equal the sum of the widths in the key parts, here 16
// + 10 + 2 = 28. LocalLineByLayout relies on it to tell whether a record has the right size. The
// last member is a parser made for this table and length, which ParseFields tries first.
constexpr RecordLayout kSe{"SE", 28, kSeKey, kSeFields, &FieldsParser<kSeFields, RecordLengthOf("SE")>};
// No key parts: these lines have no kind in front and are not built by LocalLineByLayout.
constexpr RecordLayout kKrs{"KRS", 26, {}, kKrsFields, &FieldsParser<kKrsFields, RecordLengthOf("KRS")>};
constexpr RecordLayout kRc{"RC", 29, kRcKey, kRcFields, &FieldsParser<kRcFields, RecordLengthOf("RC")>};
// HR and the odds layouts below name no parser of their own.
constexpr RecordLayout kHr{"HR", 16, kRaceKeyOnly, kHrFields};
constexpr RecordLayout kO1{"O1", 16, kRaceKeyOnly, kO1Fields};
constexpr RecordLayout kO2{"O2", 16, kRaceKeyOnly, kO2Fields};
constexpr RecordLayout kO3{"O3", 16, kRaceKeyOnly, kO3Fields};
constexpr RecordLayout kO4{"O4", 16, kRaceKeyOnly, kO4Fields};
constexpr RecordLayout kO5{"O5", 16, kRaceKeyOnly, kO5Fields};
constexpr RecordLayout kO6{"O6", 16, kRaceKeyOnly, kO6Fields};
// The same kind and key as the full layout, but without the entry arrays. These are for callers
// that read the entries in their own loop; with the full layout, every entry would be stored field
// by field.
constexpr RecordLayout kO1Scalar{"O1", 16, kRaceKeyOnly, kO1Scalars};
constexpr RecordLayout kO2Scalar{"O2", 16, kRaceKeyOnly, kO2Scalars};
constexpr RecordLayout kO3Scalar{"O3", 16, kRaceKeyOnly, kO3Scalars};
constexpr RecordLayout kO4Scalar{"O4", 16, kRaceKeyOnly, kO4Scalars};
constexpr RecordLayout kO5Scalar{"O5", 16, kRaceKeyOnly, kO5Scalars};
constexpr RecordLayout kO6Scalar{"O6", 16, kRaceKeyOnly, kO6Scalars};
constexpr RecordLayout kUm{"UM", 10, kTenCharacterKey, kUmFields, &FieldsParser<kUmFields, RecordLengthOf("UM")>};
constexpr RecordLayout kSk{"SK", 10, kTenCharacterKey, kSkFields, &FieldsParser<kSkFields, RecordLengthOf("SK")>};
constexpr RecordLayout kHn{"HN", 10, kTenCharacterKey, kHnFields, &FieldsParser<kHnFields, RecordLengthOf("HN")>};
constexpr RecordLayout kBn{"BN", 6, kBnKey, kBnFields, &FieldsParser<kBnFields, RecordLengthOf("BN")>};
constexpr RecordLayout kBr{"BR", 8, kBrKey, kBrFields, &FieldsParser<kBrFields, RecordLengthOf("BR")>};
constexpr RecordLayout kKs{"KS", 5, kFiveCharacterKey, kKsFields, &FieldsParser<kKsFields, RecordLengthOf("KS")>};
constexpr RecordLayout kCh{"CH", 5, kFiveCharacterKey, kChFields, &FieldsParser<kChFields, RecordLengthOf("CH")>};
constexpr RecordLayout kAv{"AV", 18, kAvKey, kAvFields, &FieldsParser<kAvFields, RecordLengthOf("AV")>};
constexpr RecordLayout kJc{"JC", 26, kJcKey, kJcFields, &FieldsParser<kJcFields, RecordLengthOf("JC")>};
constexpr RecordLayout kWh{"WH", 16, kRaceKeyOnly, kWhFields, &FieldsParser<kWhFields, RecordLengthOf("WH")>};
constexpr RecordLayout kTc{"TC", 16, kRaceKeyOnly, kTcFields, &FieldsParser<kTcFields, RecordLengthOf("TC")>};
constexpr RecordLayout kCc{"CC", 16, kRaceKeyOnly, kCcFields, &FieldsParser<kCcFields, RecordLengthOf("CC")>};
constexpr RecordLayout kWe{"WE", 23, kWeKey, kWeFields, &FieldsParser<kWeFields, RecordLengthOf("WE")>};
constexpr RecordLayout kYs{"YS", 14, kYsKey, kYsFields, &FieldsParser<kYsFields, RecordLengthOf("YS")>};
constexpr RecordLayout kTk{"TK", 16, kRaceKeyOnly, kTkFields, &FieldsParser<kTkFields, RecordLengthOf("TK")>};

// The list FindRecordLayout searches. The scalar odds layouts are left out because they carry the
// same kinds as the full ones, so "O1" leads to one layout only. A new layout has to be added
// here, or neither FindRecordLayout nor LocalLineByLayout knows its kind.
constexpr const RecordLayout *kAllLayouts[] = {
    &kRa, &kSe, &kKrs, &kRc, &kHr, &kO1, &kO2, &kO3, &kO4, &kO5, &kO6, &kUm, &kSk,
    &kHn, &kBn, &kBr, &kKs, &kCh, &kAv, &kJc, &kWh, &kTc, &kCc, &kWe, &kYs, &kTk,
};

} // namespace

// The layouts are constants with static storage, so the references from these functions stay valid
// for the whole run and can be used from the initialisation of other static objects.
const RecordLayout &RaLayout() { return kRa; }
const RecordLayout &SeLayout() { return kSe; }
const RecordLayout &KrsLayout() { return kKrs; }
const RecordLayout &RcLayout() { return kRc; }
const RecordLayout &HrLayout() { return kHr; }
const RecordLayout &O1Layout() { return kO1; }
const RecordLayout &O2Layout() { return kO2; }
const RecordLayout &O3Layout() { return kO3; }
const RecordLayout &O4Layout() { return kO4; }
const RecordLayout &O5Layout() { return kO5; }
const RecordLayout &O6Layout() { return kO6; }
// The scalar layouts can be had only through these functions; a search by kind gives the full
// layout.
const RecordLayout &O1ScalarLayout() { return kO1Scalar; }
const RecordLayout &O2ScalarLayout() { return kO2Scalar; }
const RecordLayout &O3ScalarLayout() { return kO3Scalar; }
const RecordLayout &O4ScalarLayout() { return kO4Scalar; }
const RecordLayout &O5ScalarLayout() { return kO5Scalar; }
const RecordLayout &O6ScalarLayout() { return kO6Scalar; }
const RecordLayout &UmLayout() { return kUm; }
const RecordLayout &SkLayout() { return kSk; }
const RecordLayout &HnLayout() { return kHn; }
const RecordLayout &BnLayout() { return kBn; }
const RecordLayout &BrLayout() { return kBr; }
const RecordLayout &KsLayout() { return kKs; }
const RecordLayout &ChLayout() { return kCh; }
const RecordLayout &AvLayout() { return kAv; }
const RecordLayout &JcLayout() { return kJc; }
const RecordLayout &WhLayout() { return kWh; }
const RecordLayout &TcLayout() { return kTc; }
const RecordLayout &CcLayout() { return kCc; }
const RecordLayout &WeLayout() { return kWe; }
const RecordLayout &YsLayout() { return kYs; }
const RecordLayout &TkLayout() { return kTk; }

// The kind must match exactly, in length and in case. Returns null for an unknown kind, so the
// caller has to check the result; the pointer is to a constant and must not be deleted.
const RecordLayout *FindRecordLayout(std::string_view kind)
{
    for (const RecordLayout *layout : kAllLayouts) {
        if (layout->kind == kind)
            return layout;
    }
    return nullptr;
}

// The record must be an object of the class the layout was made for: the pointer carries no type,
// and a layout of another kind would write through the wrong members. Without the full flag only
// key fields are stored and the other members keep what they held, so a reused record can still
// show values of an earlier line.
void ParseFields(void *record, std::string_view line, const RecordLayout &layout, bool full)
{
    // A parser that returns false leaves the line to the loop below, which goes through the whole
    // table again and copes with a line of any length. A layout without a parser goes there
    // directly.
    if (layout.parse && layout.parse(record, line, full))
        return;
    for (const FieldSpec &f : layout.fields) {
        if (!full && !f.isKey)
            continue;
        // A plain field has one slot; a repeated one has count slots, each a stride further on.
        for (std::size_t k = 0; k < f.count; ++k) {
            // FieldView's cut, written out: this loop runs for every field of every line.
            const std::size_t at = f.pos + k * f.stride - 1;
            // The trifecta amount has position 626, stride 19 and first element 30, so for k = 2
            // the cut starts at index 626 + 38 - 1 = 663 and goes to payout[32]. The test against
            // the line's size is needed because substr throws when the start is past the end; a
            // field cut off halfway just gets the characters that are there. A slot outside the
            // line is still stored, with an empty text, rather than skipped.
            f.store(record, at < line.size() ? line.substr(at, f.width) : std::string_view(), f.first + k);
        }
    }
}

// True unless the text is a whole number other than zero: leading blanks, at most one sign, then
// digits to the end with at least one that is not 0. So "  012" and "-5" give false, while "000",
// "+", "1A" and an empty text give true.
bool ReadsAsZero(std::string_view text)
{
    // Only spaces are skipped, and only in front; a space after the digits counts as a character
    // that is not a digit.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return true;
    // One sign at most: in "+-5" the second one ends the number and the text reads as zero.
    if (text[i] == '+' || text[i] == '-')
        ++i;
    // Remembered instead of returned at once, because a character further on can still make the
    // whole text read as zero.
    bool nonZero = false;
    for (; i < text.size(); ++i) {
        // Any other character makes the text zero, whatever digits came before it: "12*" gives
        // true although it starts with 12.
        if (text[i] < '0' || text[i] > '9')
            return true;
        nonZero = nonZero || text[i] != '0';
    }
    return !nonZero;
}

// For SE the line is "SE", then characters 12 to 27, 31 to 40 and 29 to 30 of the record, then the
// record from its third character on. The key thus stands twice in the line, at the front and at
// its old place in the body, and the field tables count on both being there.
std::string LocalLineByLayout(std::string_view kind, std::string_view record)
{
    const RecordLayout *layout = FindRecordLayout(kind);
    // An unknown kind, a kind without a prefix or a record of the wrong size gives an empty
    // string, which the caller has to test for. The size check also keeps the cuts below in range,
    // since substr would throw for a start past the end. The record's own first two characters are
    // not compared with the kind.
    if (!layout || !layout->hasKindPrefix() || record.size() != layout->length() - layout->keyLength)
        return {};
    std::string line;
    // The final length is known, so the appends below need no further allocation.
    line.reserve(layout->length());
    line = kind;
    // The parts are appended in table order, which makes the order of the key. Their positions
    // count from 1 in the record, hence the minus 1.
    for (const KeyPart &part : layout->keyParts)
        line += record.substr(part.jvPos - 1, part.width);
    // The record's first two characters are dropped because the kind already stands in front. The
    // line then has 2 + keyLength + record.size() - 2 characters, which is exactly the layout's
    // length.
    line += record.substr(2);
    return line;
}

} // namespace kv::records
