#pragma once

#include <string>
#include <vector>

#include "samplefeed/feed/oddsbook.h"
#include "samplefeed/feed/tallies.h"
#include "samplefeed/feed/world.h"

// The world's records as JV-Data, built by field name through the record layer's field tables.
// Each function returns the record without its CR LF; a field that does not take its value is a
// fault of this program and is reported through `error` (the first one is kept).
namespace kv::samplefeed {

struct RecordErrors {
    std::string first;
    void note(const std::string &kind, const std::string &message);
};

std::string RaceKeyOf(const Race &race);
// mmddhhmm of a day and a time.
std::string AnnounceTime(int day, int hour, int minute);

// Race and runner at the card stage (division "2") or with results ("7").
std::string RaRecord(const Race &race, char division, int created, RecordErrors &e);
std::string SeRecord(const World &w, const Race &race, const Runner &r, char division, int created,
                     RecordErrors &e);
std::string HrRecord(const World &w, const Race &race, const OddsBook &book, int created, RecordErrors &e);
// One odds record of kind "O1" .. "O6".
std::string OddsRecord(const std::string &kind, const World &w, const Race &race, const OddsBook &book,
                       char division, const std::string &announce, int created, bool timeSeries,
                       const std::vector<bool> &beforeSales, RecordErrors &e);

std::string UmRecord(const World &w, const Horse &h, const HorseTally &t, int created, RecordErrors &e);
std::string SkRecord(const World &w, const Horse &h, int created, RecordErrors &e);
std::string HnRecord(const World &w, const BreedingHorse &b, int created, RecordErrors &e);
std::string BnRecord(const Connection &o, const OwnerTally &t, int thisYear, int created,
                     RecordErrors &e);
std::string BrRecord(const Connection &b, const OwnerTally &t, int thisYear, int created,
                     RecordErrors &e);
// Jockey (kind "KS") or trainer ("CH").
std::string PersonRecord(const std::string &kind, const World &w, const Person &p, const PersonTally &t,
                         int thisYear, int created, RecordErrors &e);
std::string RcRecord(const World &w, const CourseRecord &rc, int created, RecordErrors &e);
std::string YsRecord(const World &w, const MeetingDay &md, char division, int created, RecordErrors &e);
std::string TkRecord(const World &w, const Registration &reg, int created, RecordErrors &e);

// Real-time change records.
std::string WhRecord(const World &w, const Race &race, const std::vector<int> &bodyWeights,
                     const std::string &announce, int created, RecordErrors &e);
std::string WeRecord(const MeetingDay &md, const std::string &announce, int changeKind, const int now[3],
                     const int before[3], int created, RecordErrors &e);
std::string AvRecord(const World &w, const Race &race, const Runner &r, char division, const std::string &announce,
                     int created, RecordErrors &e);
std::string JcRecord(const World &w, const Race &race, const Runner &r, int newJockey, int newWeight,
                     const std::string &announce, int created, RecordErrors &e);
std::string TcRecord(const Race &race, int hour, int minute, const std::string &announce, int created,
                     RecordErrors &e);
std::string CcRecord(const Race &race, int distance, int track, const std::string &announce, int created,
                     RecordErrors &e);

} // namespace kv::samplefeed
