/*
 * Turns a short spec into the record lines of one race, with defaults that make a race the check
 * accepts. AddCheckRace adds the race, then a runner and a horse for each line wanted, then the
 * payouts, tied together by the race key and the horse ids. The lines are added to the caller's
 * tree, and the tests call write() on it once their last race is in.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

// Races for the prediction check's tests: each a finished race with its runners, their horses and
// a payout record in which horses 1, 2 and 3 finished in that order.
namespace kv::lists::testing {

using kv::testsupport::FixtureTree;
using kv::text::sj;

// Tests fill this by position, so a field moved or inserted changes the meaning of their values
// without a compile error wherever the types still fit.
struct CheckRaceSpec {
    std::string key;            // 16 characters
    int runners = 10;
    int runnerLines = -1;       // SE lines written; -1: one per runner
    int track = 11;
    int distance = 1600;
    int type = 13;
    int condition = 999;
    const char *grade = " ";
    int weightRule = 3;
    int turfGoing = 1;
    int dirtGoing = 3;
    int quinella = 1230;        // the 1-2 quinella's payout; 0: not sold
    int trio = 4560;
};

// A horse id of its own for every runner of every race added.
inline std::string NewCheckHorseId(int number)
{
    // The count lasts for the whole test program and is raised at runner 1, so each race must ask
    // for its ids starting there. The first race gets 2019000101, 2019000102 and so on; the
    // remainders keep the id at ten digits.
    static int races = 0;
    if (number == 1)
        ++races;
    char id[32];
    std::snprintf(id, sizeof id, "2019%04d%02d", races % 10000, number % 100);
    return id;
}

inline void AddCheckRace(FixtureTree &tree, const CheckRaceSpec &s)
{
    auto ra = kv::testsupport::RaceBuilder(s.key, "7");
    ra.set("raceName", sj("検証特別")).set("trackCode", s.track).set("distance", s.distance)
        .set("registeredCount", s.runners).set("condition", s.condition, 4).set("gradeCode", s.grade)
        .set("raceTypeCode", s.type).set("weightRuleCode", s.weightRule).set("turfGoing", s.turfGoing)
        .set("dirtGoing", s.dirtGoing).set("raceSymbolCode", "000");
    // A failed ASSERT leaves this function but not the test that called it, which goes on with an
    // incomplete tree.
    ASSERT_TRUE(ra.ok()) << ra.error();
    tree.add(ra.localLine());
    // With runners at 10 and runnerLines at 9, the race still registers ten, and that makes one
    // line missing.
    const int lines = s.runnerLines < 0 ? s.runners : s.runnerLines;
    for (int n = 1; n <= lines; ++n) {
        const std::string id = NewCheckHorseId(n);
        auto se = kv::testsupport::RunnerBuilder(s.key, id, n, "7");
        // The horse number doubles as finishing place and popularity. Brackets stop at 8, so
        // runners 9 and up share the last one.
        se.set("horseName", sj("ケンショウ") + std::to_string(n)).set("finalPlace", n).set("arrivalOrder", n)
            .set("bracket", n <= 8 ? n : 8).set("winOddsText", "0050").set("popularity", n).set("abnormalCode", 0);
        ASSERT_TRUE(se.ok()) << se.error();
        tree.add(se.localLine());
        auto um = kv::testsupport::HorseBuilder(id);
        um.set("horseName", sj("ケンショウ") + std::to_string(n));
        tree.add(um.localLine());
    }
    auto hr = kv::testsupport::RaceKeyedBuilder("HR", s.key, "7");
    hr.set("registeredCount", s.runners);
    int e = 0;
    // The index is a place in one payout array shared by the kinds of bet. A horse given as 0 is
    // not set, which is how a win has one number and a quinella two.
    auto entry = [&](int index, int a, int b, int c, long long amount) {
        hr.set("payout.combination[0]", a, static_cast<std::size_t>(index));
        if (b)
            hr.set("payout.combination[1]", b, static_cast<std::size_t>(index));
        if (c)
            hr.set("payout.combination[2]", c, static_cast<std::size_t>(index));
        hr.set("payout.amount", amount, static_cast<std::size_t>(index));
        ++e;
    };
    // Places 1 and 2 of the win stay empty, and the payout test relies on that: they must not be
    // read as payouts of 0 yen.
    entry(0, 1, 0, 0, 250);                         // win
    entry(3, 1, 0, 0, 120);                         // place
    entry(4, 2, 0, 0, 180);
    entry(5, 3, 0, 0, 300);
    entry(8, 1, 2, 0, 900);                         // bracket quinella
    if (s.quinella != 0)
        entry(11, 1, 2, 0, s.quinella);             // quinella
    entry(14, 1, 2, 0, 400);                        // wide
    entry(15, 1, 3, 0, 700);
    entry(16, 2, 3, 0, 800);
    entry(21, 1, 2, 0, 2100);                       // exacta
    entry(27, 1, 2, 3, s.trio);                     // trio
    ASSERT_TRUE(hr.ok()) << hr.error();
    tree.add(hr.localLine());
}

} // namespace kv::lists::testing
