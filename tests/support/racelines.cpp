/*
 * Each function starts a RecordBuilder of one kind, fills in the key and a few fixed fields, and
 * returns the builder by value so that the caller can go on setting fields.
 */
#include "support/racelines.h"

#include <string>

namespace kv::testsupport {

namespace {
// A fixed yyyymmdd date, so the lines do not depend on the day the tests run.
constexpr long long kCreated = 20000101;
}

records::RecordBuilder RaceBuilder(std::string_view raceKey, std::string_view division)
{
    records::RecordBuilder b("RA");
    b.set("raceKey", raceKey).set("dataDivision", division).set("createdDate", kCreated);
    return b;
}

records::RecordBuilder RunnerBuilder(std::string_view raceKey, std::string_view horseId, int horseNumber,
                                     std::string_view division)
{
    records::RecordBuilder b("SE");
    b.set("raceKey", raceKey).set("horseId", horseId).set("horseNumber", horseNumber);
    b.set("dataDivision", division).set("createdDate", kCreated);
    return b;
}

records::RecordBuilder HorseBuilder(std::string_view horseId)
{
    records::RecordBuilder b("UM");
    b.set("horseId", horseId).set("dataDivision", "1").set("createdDate", kCreated);
    return b;
}

records::RecordBuilder RunBuilder(std::string_view horseId, std::string_view raceKey, int place)
{
    records::RecordBuilder b("KRS");
    b.set("horseId", horseId).set("raceKey", raceKey).set("dataDivision", "7");
    // The one place goes into both finalPlace and arrivalOrder, so a test that needs them to
    // differ has to set one itself.
    b.set("createdDate", kCreated).set("finalPlace", place).set("arrivalOrder", place);
    b.set("abnormalCode", 0);
    return b;
}

records::RecordBuilder CourseRecordBuilder(std::string_view setInRace, int time)
{
    records::RecordBuilder b("RC");
    b.set("recordKind", 2).set("raceKey", setInRace).set("dataDivision", "1");
    b.set("raceTypeCode", 13).set("distance", 1600).set("trackCode", 11);
    // The time is passed as text without padding: 1345 becomes "1345".
    b.set("recordDivision", 2).set("recordTimeText", std::to_string(time));
    return b;
}

records::RecordBuilder RaceKeyedBuilder(std::string_view kind, std::string_view raceKey,
                                        std::string_view division)
{
    records::RecordBuilder b(kind);
    // The key field goes by two names: "HR" and kinds starting with "O", such as "O1", call it
    // "key", while others such as "WH" call it "raceKey".
    b.set(kind == "HR" || kind.substr(0, 1) == "O" ? "key" : "raceKey", raceKey);
    b.set("dataDivision", division).set("createdDate", kCreated);
    return b;
}

} // namespace kv::testsupport
