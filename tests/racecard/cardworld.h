#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "race/currentrace.h"
#include "racecard/cardactivation.h"
#include "racecard/cardservices.h"
#include "racecard/cardstate.h"
#include "records/jv_krs.h"
#include "records/jv_o1.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordbuilder.h"
#include "support/racelines.h"

namespace kv::racecard::test {

// Services answering from tables: a time index per key (else `defaultIndex`), a pace record per
// race key, the time-series lines, and the engine as a function.
class FakeServices : public CardServices {
public:
    float FlatTimeIndex(std::string_view key) override { return lookup(key); }
    float JumpTimeIndex(std::string_view key) override
    {
        ++jumpCalls;
        return lookup(key);
    }
    std::string ReadRacePace(std::string_view raceKey) override
    {
        auto it = pace.find(std::string(raceKey));
        return it == pace.end() ? std::string() : it->second;
    }
    records::StringList ReadTimeSeriesOdds(std::string_view) override { return timeSeries; }
    bool PredictRace(const PredictionInput &input, kv::prediction::TYosouArray &records,
                     std::array<std::int32_t, kBetBlockSize> &bets) override
    {
        ++predictCalls;
        lastRunnerCount = input.runnerCount;
        return predict ? predict(input, records, bets) : false;
    }

    float lookup(std::string_view key)
    {
        keys.emplace_back(key);
        auto it = index.find(std::string(key));
        return it == index.end() ? defaultIndex : it->second;
    }

    std::map<std::string, float> index;
    float defaultIndex = -1.0f;
    std::map<std::string, std::string> pace;
    records::StringList timeSeries;
    PredictFunction predict;
    std::vector<std::string> keys;
    int jumpCalls = 0;
    int predictCalls = 0;
    int lastRunnerCount = 0;
};

inline constexpr const char *kRaceKey = "2015061305030411";   // racecourse 05, race 11

// The key of a past run at racecourse 05 on a date (yyyymmdd), race 11 of that day.
inline std::string RunKey(const char *date)
{
    return std::string(date) + "05030411";
}

// A race cache built in memory, the card and its settings.
struct CardWorld {
    race::CurrentRace cache;
    records::JV_KRS empty;
    FakeServices services;
    CardState card;
    CardSettings settings;
    bool newRaceLoaded = false;
    std::string bakenRaceKey;

    CardWorld()
    {
        empty.year = 0;
        empty.timeIndex = -1;
        empty.paceClass = -1;
        cache.emptyRun = &empty;
    }

    // A race of `runners` slots (registered count) with the given extra fields.
    records::RecordBuilder &race(int runners, const char *division = "2")
    {
        raceLine = std::make_unique<records::RecordBuilder>(testsupport::RaceBuilder(kRaceKey, division));
        raceLine->set("registeredCount", runners).set("trackCode", 11).set("distance", 1600);
        raceLine->set("raceTypeCode", 13).set("condition", 16, 4).set("weightRuleCode", 4);
        raceLine->set("startHour", 15).set("startMinute", 40);
        return *raceLine;
    }

    // Runner slot i (horse number i + 1, bracket 1 unless set).
    records::RecordBuilder &runner(int i)
    {
        auto &b = runnerLines[i];
        if (!b) {
            b = std::make_unique<records::RecordBuilder>(
                testsupport::RunnerBuilder(kRaceKey, HorseId(i), i + 1, "2"));
            b->set("bracket", 1);
        }
        return *b;
    }

    // Past run j of runner i (newest first), in a race on `raceKey`.
    records::RecordBuilder &run(int i, int j, const std::string &raceKey = "2015051005020311", int place = 1)
    {
        auto &list = runLines[i];
        while (static_cast<int>(list.size()) <= j)
            list.push_back(std::make_unique<records::RecordBuilder>(
                testsupport::RunBuilder(HorseId(i), raceKey, place)));
        return *list[static_cast<std::size_t>(j)];
    }

    void odds(const std::vector<std::pair<std::string, int>> &entries, const char *division = "4")
    {
        auto b = testsupport::RaceKeyedBuilder("O1", kRaceKey, division);
        for (std::size_t e = 0; e < entries.size(); ++e) {
            b.set("winOdds.horseNumber", static_cast<long long>(e + 1), e);
            b.set("winOdds.oddsText", entries[e].first, e);
            b.set("winOdds.popularity", entries[e].second, e);
        }
        oddsLine = b.localLine();
    }

    static std::string HorseId(int i) { return "20121" + std::to_string(10000 + i).substr(0, 5); }

    // Loads the cache from the builders and runs the activation for a new race.
    bool activate()
    {
        race::FreeCurrentRace(cache);
        cache.race = std::make_unique<records::JV_RA>(raceLine->localLine(), true);
        for (auto &[i, b] : runnerLines) {
            cache.runners[static_cast<std::size_t>(i)] = std::make_unique<records::JV_SE>(b->localLine(), true);
            cache.horses[static_cast<std::size_t>(i)] = std::make_unique<records::JV_UM>(
                testsupport::HorseBuilder(HorseId(i)).localLine(), true);
            records::HistoryList list;
            for (auto &r : runLines[i])
                list.push_back(std::make_unique<records::JV_KRS>(r->localLine(), true));
            cache.histories[static_cast<std::size_t>(i)] = std::move(list);
        }
        if (!oddsLine.empty())
            cache.odds1 = std::make_unique<records::JV_O1>(oddsLine, false, true);
        newRaceLoaded = true;
        return ActivateCard(card, cache, settings, services, newRaceLoaded, bakenRaceKey);
    }

    std::unique_ptr<records::RecordBuilder> raceLine;
    std::map<int, std::unique_ptr<records::RecordBuilder>> runnerLines;
    std::map<int, std::vector<std::unique_ptr<records::RecordBuilder>>> runLines;
    std::string oddsLine;
};

} // namespace kv::racecard::test
