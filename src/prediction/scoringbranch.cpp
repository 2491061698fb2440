/*
 * Maps a race to its scoring rules in two steps: ChooseBranch turns class and race type into a
 * kind, and BranchFor gives the shared object for that kind.
 */
#include "prediction/scoringbranch.h"

#include "prediction/classonebranch.h"
#include "prediction/classthreebranch.h"
#include "prediction/classtwobranch.h"
#include "prediction/maidenbranch.h"
#include "prediction/openbranch.h"
#include "prediction/youngbranch.h"

namespace kv::prediction {

BranchKind ChooseBranch(int raceClass, int raceType)
{
    // Tested before the race type, so class 0 is Maiden at any age; class 2 gives Young for type
    // 12 and Class2 for type 13.
    if (raceClass == 0)
        return BranchKind::Maiden;
    // Two- and three-year-old races without a class level (condition 0) are scored by nobody.
    if (raceClass > 0 && (raceType == 11 || raceType == 12))
        return BranchKind::Young;
    if (raceType >= 13) {
        switch (raceClass) {
        case 1: return BranchKind::Class1;
        case 2: return BranchKind::Class2;
        case 3: return BranchKind::Class3;
        case 4: return BranchKind::Open;
        default: break;
        }
    }
    return BranchKind::None;
}

const ScoringBranch &BranchFor(BranchKind kind)
{
    // Each is built once and lives on, so the returned reference stays valid; sharing works
    // because Score is const and a branch keeps no state between runners.
    static const NoneBranch none;
    static const MaidenBranch maiden;
    static const YoungBranch young;
    static const ClassOneBranch classOne;
    static const ClassTwoBranch classTwo;
    static const ClassThreeBranch classThree;
    static const OpenBranch open;
    switch (kind) {
    case BranchKind::Maiden: return maiden;
    case BranchKind::Young: return young;
    case BranchKind::Class1: return classOne;
    case BranchKind::Class2: return classTwo;
    case BranchKind::Class3: return classThree;
    case BranchKind::Open: return open;
    default: return none;
    }
}

} // namespace kv::prediction
