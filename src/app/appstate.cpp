/*
 * Drops waiting hand-overs by resetting shared flags, so Take on a pending one returns false until
 * it is set again.
 */
#include "app/appstate.h"

namespace kv::app {

void AppState::ClearFlags()
{
    Busy = false;
    WindowOpening = false;
    PendingUma = PendingSanku = NewRaceLoaded = PendingSeiseki = PendingUmanushi = false;
    PendingHanshoku = PendingKCData = PendingCData = PendingKData = PendingKettou = false;
    CourseKeyGiven = PendingHList = PendingRList = PendingYosou = PendingKonshuu = false;
    PendingSenshuu = false;
    BakenChanged = false;
    FavouritesChanged = false;
    PendingKCList = false;
    MemoChanged = false;
    // Of the hand-over strings only this key is emptied; LinkRecord and LinkList keep their
    // contents.
    BakenRaceKey.clear();
    HelpTopicIndex = 0;
}

} // namespace kv::app
