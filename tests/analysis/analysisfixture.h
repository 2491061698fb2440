#pragma once

#include <string>

#include "platform/text/cp932.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

// A small database for the trainer and jockey analyses, seen from 15 January 2024 over the last
// month (from 20231215 on):
// - jockey 00666 rides a winner in race 01 (paid 230 / 140), a race whose RA line is missing (02),
//   a race without payouts (03, 2nd), is scratched in 04, has a provisional line in 05, wins on
//   20231220 and rode on 20231210, before the period;
// - trainer 01001 has horse A, whose runs are 20240106 (won, for 01001), 20231220 (for 02002,
//   another stable) and 20231101; and horse B, only entered for race 05 (no result).
namespace kv::testsupport {

inline constexpr const char *kJockey = "00666";
inline constexpr const char *kTrainer = "01001";
inline constexpr const char *kHorseA = "2020100001";
inline constexpr const char *kHorseB = "2021100002";

inline std::string AnalysisRace(const char *key, int track = 10)
{
    return RaceBuilder(key, "7").set("trackCode", track).set("distance", 1600).set("condition", 5, 4)
        .set("shortName3", text::sj("ケルバ")).set("gradeCode", " ").localLine();
}

inline std::string AnalysisRunner(const char *key, const char *horse, int number, const char *division, int place,
                                  int abnormal = 0, const char *trainer = kTrainer)
{
    return RunnerBuilder(key, horse, number, division).set("jockeyCode", kJockey).set("trainerCode", trainer)
        .set("trainerShortName", text::sj("調教")).set("ownerCode", "000123").set("ownerName", text::sj("　ケルバ　ファーム"))
        .set("horseName", text::sj(horse == std::string(kHorseA) ? "アルファ" : "ベータ")).set("sexCode", 1)
        .set("finalPlace", place).set("abnormalCode", abnormal).set("popularity", place ? place : 0).localLine();
}

inline std::string AnalysisRun(const char *horse, const char *key, int place, const char *trainer, const char *jockey)
{
    return RunBuilder(horse, key, place).set("trainerCode", trainer).set("jockeyCode", jockey).set("trackCode", 10)
        .set("distance", 1600).set("condition", 5).set("popularity", 1).set("horseNumber", 3).set("ownerCode", "000123")
        .set("jockeyShortName", text::sj("騎手")).set("gradeCode", " ").localLine();
}

inline void WriteAnalysisWorld(FixtureTree &tree)
{
    tree.add(AnalysisRace("2024010606010101"))
        .add(AnalysisRace("2024010606010103"))
        .add(AnalysisRace("2024010606010104"))
        .add(AnalysisRace("2024010606010105"))
        .add(AnalysisRace("2023122006010101", 24))
        .add(AnalysisRace("2023121006010101"));
    tree.add(AnalysisRunner("2024010606010101", kHorseA, 3, "7", 1))
        .add(AnalysisRunner("2024010606010102", kHorseA, 3, "7", 1))
        .add(AnalysisRunner("2024010606010103", kHorseA, 3, "7", 2))
        .add(AnalysisRunner("2024010606010104", kHorseA, 3, "7", 0, 1))
        .add(AnalysisRunner("2024010606010105", kHorseB, 4, "1", 0))
        .add(AnalysisRunner("2023122006010101", kHorseA, 5, "7", 1, 0, "02002"))
        .add(AnalysisRunner("2023121006010101", kHorseA, 5, "7", 1));
    tree.add(RaceKeyedBuilder("HR", "2024010606010101", "2")
                 .set("payout.combination[0]", 3, 0).set("payout.amount", 230, 0)
                 .set("payout.combination[0]", 3, 3).set("payout.amount", 140, 3).localLine());
    tree.add(AnalysisRun(kHorseA, "2023110106010101", 2, kTrainer, "00001"))
        .add(AnalysisRun(kHorseA, "2023122006010101", 12, "02002", "00001"))
        .add(AnalysisRun(kHorseA, "2024010606010101", 1, kTrainer, kJockey));
    tree.add(HorseBuilder(kHorseA).set("horseName", text::sj("アルファ")).set("sexCode", 1).set("ownerCode", "000123")
                 .set("finishCounts", 2, 0).set("finishCounts", 1, 5).localLine());
    tree.add(HorseBuilder(kHorseB).set("horseName", text::sj("ベータ")).set("sexCode", 2).localLine());
    tree.add(records::RecordBuilder("BN").set("ownerCode", "000123").set("name", text::sj("ケルバ")).localLine());
    tree.write();
}

} // namespace kv::testsupport
