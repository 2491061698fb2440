#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"
#include "records/jv_ch.h"
#include "records/jv_ks.h"

// The upper half of the jockey or trainer profile: the texts and colours of its panels, the
// choice of the first-ride and first-win entries, and the search requests of its bar. Texts are
// Shift-JIS; dates are yyyymmdd keys.
namespace kv::horses {

struct PersonProfile {
    std::string caption;       // "騎手：" or "調教師：" + the name as stored
    std::string name;          // GP_Name: the hint from after its first ":", at most 36 bytes
    std::string nameHint;      // code + ":" + name + " (" + kana or English name + ")"
    std::string affiliation;   // GP_Shozoku
    look::Rgb affiliationPanel;
    look::Rgb affiliationFont;
    bool trainerLink = false;  // a jockey with a stable: the affiliation panel opens the trainer
    std::string birth;         // GP_Nenrei
    std::string update;        // GP_Update
    std::string firstRide;     // GP_Hatukijou, jockeys only; empty without an entry
    std::string firstWin;      // GP_Hatushouri
    std::string barEnabled;    // "成績分析" "競走馬検索" "レース検索" "閉じる"
};

[[nodiscard]] PersonProfile JockeyProfile(const records::JV_KS &jockey, std::string_view today);
[[nodiscard]] PersonProfile TrainerProfile(const records::JV_CH &trainer, std::string_view today);

// Whole years from the yyyymmdd birth date to today: one less before the birthday.
[[nodiscard]] int AgeOn(std::string_view birthDate, std::string_view today);

// The flat (0) or jump (1) entry that comes first: the one with a year when only one has one,
// else the earlier date, the jump entry on the same date; nullptr when neither has a year.
[[nodiscard]] const records::JV_HatuData *FirstEntry(const std::array<records::JV_HatuData, 2> &entries);

// The requests of "競走馬検索" (trainers) and "レース検索": the header line and the condition
// lines. `yearItem` is the period box's item (1 last year, 2 both years, else this year).
[[nodiscard]] std::vector<std::string> HorseSearchLines(std::string_view trainerCode);
[[nodiscard]] std::vector<std::string> RaceSearchLines(bool jockey, std::string_view code, int yearItem, int year);

} // namespace kv::horses
