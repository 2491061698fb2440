// Every record class: a line of its exact length parses, one byte short or long gives Valid
// false and nothing else, and without the full flag only the key part is filled.
#include <functional>
#include <string>

#include <gtest/gtest.h>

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
#include "records/recordbuilder.h"

using namespace kv::records;

namespace {

// What a test can see of a parsed record: its flags, one key text and one field that only the
// full parse fills.
struct Probe {
    bool valid = false;
    bool full = false;
    std::string key;
    std::string fullField;
};

// Works for any record class with Valid and Full. The texts are taken by value because the records
// in Cases() are local to the lambdas, and the probe must outlive them.
template <class R> Probe ProbeOf(const R &r, std::string key, std::string fullField)
{
    return {r.Valid, r.Full, std::move(key), std::move(fullField)};
}

// One row of the table: how to build a line of this kind and how to read it back. The two field
// names are the builder's and need not match the members that the lambda reads.
struct Case {
    const char *kind;
    // Chooses the layout in the builder. The lambda has to pass the same value to the record,
    // since the parse function is not given it.
    bool timeSeries;
    const char *keyField;
    std::string keyValue;
    const char *fullField;
    // Must differ from unfilled; otherwise a field that was read and one that was left alone would
    // look the same.
    std::string fullValue;
    std::function<Probe(std::string_view line, bool full)> parse;
    bool parsesWhole = false; // owner and breeder lines ignore the full flag
    // What the probe shows when the full field was not read: empty for a text, \"0\" for a number
    // turned into text.
    std::string unfilled = "";
};

const std::string kRaceKey = "2005061205030211";

// Returns a new table on each call; the loops below keep it alive while they run over it.
std::vector<Case> Cases()
{
    // Odds records take the time series flag between line and full flag. A time series key is cut
    // to the 16 bytes of the race key, as it is longer than that, and names are cut to the length
    // of the value set, as they are padded with blanks. On a refused line these cuts work on an
    // empty text, where substr(0, n) returns an empty one and does not throw.
    return {
        {"RA", false, "raceKey", kRaceKey, "shortName3", "ABCDEF",
         [](auto line, bool full) { JV_RA r(line, full); return ProbeOf(r, r.raceKey, r.shortName3); }},
        {"SE", false, "key", kRaceKey + "2001104567" + "07", "horseName", "HORSE",
         [](auto line, bool full) { JV_SE r(line, full); return ProbeOf(r, r.key, r.horseName.substr(0, 5)); }},
        {"KRS", false, "key", "2001104567" + kRaceKey, "jockeyCode", "01126",
         [](auto line, bool full) { JV_KRS r(line, full); return ProbeOf(r, r.key, r.jockeyCode); }},
        {"RC", false, "key", "1" + kRaceKey + "000011200024", "gradeCode", "A",
         [](auto line, bool full) { JV_RC r(line, full); return ProbeOf(r, r.key, r.gradeCode); }},
        {"HR", false, "key", kRaceKey, "refundFlags", "000000000",
         [](auto line, bool full) { JV_HR r(line, full); return ProbeOf(r, r.key, r.refundFlags); }},
        {"O1", false, "key", kRaceKey, "voteTotal", "00000012345",
         [](auto line, bool full) { JV_O1 r(line, false, full); return ProbeOf(r, r.key, r.voteTotal[0]); }},
        {"O1", true, "key", kRaceKey, "voteTotal", "00000012345",
         [](auto line, bool full) { JV_O1 r(line, true, full); return ProbeOf(r, r.key.substr(0, 16), r.voteTotal[0]); }},
        {"O2", false, "key", kRaceKey, "voteTotal", "00000012345",
         [](auto line, bool full) { JV_O2 r(line, false, full); return ProbeOf(r, r.key, r.voteTotal); }},
        {"O2", true, "key", kRaceKey, "voteTotal", "00000012345",
         [](auto line, bool full) { JV_O2 r(line, true, full); return ProbeOf(r, r.key.substr(0, 16), r.voteTotal); }},
        {"O3", false, "key", kRaceKey, "voteTotal", "00000012345",
         [](auto line, bool full) { JV_O3 r(line, false, full); return ProbeOf(r, r.key, r.voteTotal); }},
        {"O4", false, "key", kRaceKey, "voteTotal", "00000012345",
         [](auto line, bool full) { JV_O4 r(line, false, full); return ProbeOf(r, r.key, r.voteTotal); }},
        {"O5", false, "key", kRaceKey, "voteTotal", "00000012345",
         [](auto line, bool full) { JV_O5 r(line, false, full); return ProbeOf(r, r.key, r.voteTotal); }},
        {"O6", false, "key", kRaceKey, "voteTotal", "00000012345",
         [](auto line, bool full) { JV_O6 r(line, false, full); return ProbeOf(r, r.key, r.voteTotal); }},
        {"UM", false, "horseId", "2001104567", "birthDate", "20010412",
         [](auto line, bool full) { JV_UM r(line, full); return ProbeOf(r, r.horseId, r.birthDate); }},
        {"SK", false, "foalId", "2015100001", "birthDate", "20150301",
         [](auto line, bool full) { JV_SK r(line, full); return ProbeOf(r, r.foalId, r.birthDate); }},
        {"HN", false, "breedingNumber", "1120000123", "sireNumber", "1110000456",
         [](auto line, bool full) { JV_HN r(line, full); return ProbeOf(r, r.breedingNumber, r.sireNumber); }},
        {"BN", false, "ownerCode", "123456", "silks", "SILKS",
         [](auto line, bool full) { JV_BN r(line, full); return ProbeOf(r, r.ownerCode, r.silks.substr(0, 5)); },
         true},
        {"BR", false, "breederCode", "12345678", "prefecture", "PREF",
         [](auto line, bool full) { JV_BR r(line, full); return ProbeOf(r, r.breederCode, r.prefecture.substr(0, 4)); },
         true},
        {"KS", false, "jockeyCode", "01126", "licenceDate", "19870301",
         [](auto line, bool full) { JV_KS r(line, full); return ProbeOf(r, r.jockeyCode, r.licenceDate); }},
        {"CH", false, "trainerCode", "01001", "licenceDate", "19920301",
         [](auto line, bool full) { JV_CH r(line, full); return ProbeOf(r, r.trainerCode, r.licenceDate); }},
        {"AV", false, "key", kRaceKey + "07", "reasonCode", "001",
         [](auto line, bool full) { JV_AV r(line, full); return ProbeOf(r, r.key, r.reasonCode); }},
        {"JC", false, "key", kRaceKey + "06121030" + "07", "jockeyCode", "01126",
         [](auto line, bool full) { JV_JC r(line, full); return ProbeOf(r, r.key, r.jockeyCode); }},
        {"WH", false, "raceKey", kRaceKey, "announceTime", "06121030",
         [](auto line, bool full) { JV_WH r(line, full); return ProbeOf(r, r.raceKey, r.announceTime); }},
        {"TC", false, "raceKey", kRaceKey, "announceTime", "06121030",
         [](auto line, bool full) { JV_TC r(line, full); return ProbeOf(r, r.raceKey, r.announceTime); }},
        {"CC", false, "raceKey", kRaceKey, "announceTime", "06121030",
         [](auto line, bool full) { JV_CC r(line, full); return ProbeOf(r, r.raceKey, r.announceTime); }},
        {"WE", false, "key", "20050612050302061210302", "weatherCode", "3",
         [](auto line, bool full) {
             JV_WE r(line, full);
             // The weather code is a number, so it is turned into text for the probe. Unread it
             // shows as \"0\", which the row gives as its unfilled value.
             return ProbeOf(r, r.key, std::to_string(r.weatherCode));
         },
         false, "0"},
        {"YS", false, "key", "20050612050302", "weekdayCode", "2",
         [](auto line, bool full) {
             JV_YS r(line, full);
             // A number as well, with the same \"0\" when unread.
             return ProbeOf(r, r.key, std::to_string(r.weekdayCode));
         },
         false, "0"},
        {"TK", false, "raceKey", kRaceKey, "handicapDate", "20050606",
         [](auto line, bool full) { JV_TK r(line, full); return ProbeOf(r, r.raceKey, r.handicapDate); }},
    };
}

// Two kinds are in the table twice, so the kind alone would not tell which row failed.
std::string Label(const Case &c) { return std::string(c.kind) + (c.timeSeries ? " (time series)" : ""); }

} // namespace

TEST(RecordValidity, ExactLengthParsesKeyAlwaysAndTheRestWithFull)
{
    for (const Case &c : Cases()) {
        // Only the two fields of the row are set. The line still gets the full length of its kind,
        // which is what makes it valid.
        RecordBuilder b(c.kind, c.timeSeries);
        b.set(c.keyField, c.keyValue).set(c.fullField, c.fullValue);
        // Stops the test at the first row that cannot be built, because the checks after it would
        // only report follow-on failures. The EXPECTs below let the other rows run.
        ASSERT_TRUE(b.ok()) << Label(c) << ": " << b.error();
        const std::string line = b.localLine();

        const Probe full = c.parse(line, true);
        EXPECT_TRUE(full.valid) << Label(c);
        EXPECT_TRUE(full.full) << Label(c);
        EXPECT_EQ(full.key, c.keyValue) << Label(c);
        EXPECT_EQ(full.fullField, c.fullValue) << Label(c);

        // The same line again without the full flag: it is still valid and has its key, so the
        // flag decides how much is read and not whether the line is accepted.
        const Probe keyOnly = c.parse(line, false);
        EXPECT_TRUE(keyOnly.valid) << Label(c);
        // Holds for owner and breeder lines too. They fill everything, yet Full stays false, so it
        // is no sign there that the other fields are missing.
        EXPECT_FALSE(keyOnly.full) << Label(c);
        EXPECT_EQ(keyOnly.key, c.keyValue) << Label(c);
        // For a parsesWhole row the value is expected even now; for the rest it is the unfilled
        // one.
        EXPECT_EQ(keyOnly.fullField, c.parsesWhole ? c.fullValue : c.unfilled) << Label(c);
    }
}

TEST(RecordValidity, OneByteShortOrLongOrEmptyFillsNothing)
{
    for (const Case &c : Cases()) {
        RecordBuilder b(c.kind, c.timeSeries);
        b.set(c.keyField, c.keyValue).set(c.fullField, c.fullValue);
        const std::string line = b.localLine();
        // Three wrong lengths: one less, one more by a blank, and zero. The last is spelled
        // std::string() because the list needs one type for all its elements.
        for (const std::string &bad : {line.substr(0, line.size() - 1), line + " ", std::string()}) {
            // Both flags are tried, since a refused line must leave the key empty in the short
            // parse as well.
            for (bool fullFlag : {true, false}) {
                const Probe p = c.parse(bad, fullFlag);
                EXPECT_FALSE(p.valid) << Label(c) << " length " << bad.size();
                // Full repeats what the caller asked for even when the line was refused, so it has
                // to be read together with Valid.
                EXPECT_EQ(p.full, fullFlag) << Label(c);
                EXPECT_EQ(p.key, "") << Label(c) << " length " << bad.size();
                // No exception for parsesWhole here: owner and breeder records stay empty as well
                // when the length is wrong.
                EXPECT_EQ(p.fullField, c.unfilled) << Label(c) << " length " << bad.size();
            }
        }
    }
}

TEST(RecordValidity, PlainOddsLinesAreRefusedAsTimeSeriesAndTheOtherWayRound)
{
    // Both lines carry the kind O2 and the same race key; only the layout differs. The caller must
    // therefore know which one it has and say so in the second argument.
    const std::string plain = RecordBuilder("O2").set("key", kRaceKey).localLine();
    const std::string timeSeries = RecordBuilder("O2", true).set("key", kRaceKey).localLine();
    EXPECT_FALSE(JV_O2(plain, true, true).Valid);
    EXPECT_FALSE(JV_O2(timeSeries, false, true).Valid);
    // The same two lines with the matching flag. They show that the refusals above come from the
    // flag and not from lines that would not parse at all.
    EXPECT_TRUE(JV_O2(plain, false, true).Valid);
    EXPECT_TRUE(JV_O2(timeSeries, true, true).Valid);
}
