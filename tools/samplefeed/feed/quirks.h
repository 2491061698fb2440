#pragma once

#include <string>
#include <vector>

#include "samplefeed/feed/samplefeed.h"
#include "samplefeed/feed/world.h"

// What the data service sends and the simulated world never makes: races outside JRA with only
// their JRA runners, deletions, a cancelled race, re-sent races, a horse of 155 runs, dead heats for
// first and third, jump races on the cross courses, a race of 1986, and names with the IBM and NEC
// extension characters, in full-width Latin and of the full 36 bytes. Every record keeps the
// official layout. They go into files stamped after the plain feed's newest, so a database brought
// up to date from the plain feed reads them as one more download.
namespace kv::samplefeed {

// Writes the quirk files into the feed folder (after WriteFeed); returns an error text or empty.
// `added` gets one line per kind of quirk for the statistics.
std::string WriteQuirks(const World &world, const FeedOptions &options, std::vector<std::string> &added);

} // namespace kv::samplefeed
