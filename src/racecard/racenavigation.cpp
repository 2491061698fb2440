/*
 * Works out the key of a neighbouring race from the sorted race lines of a month. NavigateTarget
 * finds the day's first line, lets OtherMeeting replace the meeting code or NeighbourRaceNumber
 * replace the race number, and puts the 16-character key together again. Both helpers scan forward
 * from a first match and stop where the date or the meeting changes, so they depend on the lines
 * being in key order.
 */
#include "racecard/racenavigation.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/indexedlines.h"
#include "records/jv_ra.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

// Local lines hold the kind in characters 1-2 and the race key from character 3.
constexpr int kKeyPos = 3;

std::string_view MeetingCode(std::string_view raceKey)
{
    // Characters 9-14 of the key, the part that a move to the left or right exchanges.
    return raceKey.size() >= 14 ? raceKey.substr(8, 6) : std::string_view();
}

// The meeting code to go to, left or right; "" when there is none.
std::string OtherMeeting(const records::IndexedLines &lines, int first, std::string_view raceKey, bool right)
{
    const std::string_view date = raceKey.substr(0, 8);
    const std::string_view own = MeetingCode(raceKey);
    std::array<std::string, 3> slots;
    for (std::size_t i = static_cast<std::size_t>(first); i < lines.size(); ++i) {
        const records::JV_RA race(lines[i], false);
        if (!race.Valid)
            continue;
        if (std::string_view(race.raceKey).substr(0, 8) != date)
            break;
        const std::string code(MeetingCode(race.raceKey));
        // The slots collect the day's first three different codes in file order; the scan ends
        // once the third is found.
        if (slots[0].empty()) {
            slots[0] = code;
        } else if (slots[1].empty()) {
            if (code != slots[0])
                slots[1] = code;
        } else if (code != slots[0] && code != slots[1]) {
            slots[2] = code;
            break;
        }
    }
    int ownSlot = -1;
    for (int s = 0; s < 3; ++s) {
        if (!slots[static_cast<std::size_t>(s)].empty() && slots[static_cast<std::size_t>(s)] == own)
            ownSlot = s;
    }
    if (ownSlot < 0)
        return {};
    // A step right is +1 and a step left is +2, which is -1 modulo 3. Empty slots are passed over:
    // with two meetings, right from slot 1 tries slot 2 and lands on slot 0.
    for (int s = (ownSlot + (right ? 1 : 2)) % 3; s != ownSlot; s = (s + (right ? 1 : 2)) % 3) {
        if (!slots[static_cast<std::size_t>(s)].empty())
            return slots[static_cast<std::size_t>(s)];
    }
    return {};
}

// The race number before or after the card's in its meeting, wrapping round; 1 when the meeting
// or the card's race is not in the file.
int NeighbourRaceNumber(const records::IndexedLines &lines, std::string_view raceKey, bool down)
{
    const std::string_view dayAndCourse = raceKey.substr(0, 10);
    const int first = records::FindFirstByKey(lines, dayAndCourse, kKeyPos);
    if (first < 0)
        return 1;
    std::vector<int> numbers;
    int own = -1;
    for (std::size_t i = static_cast<std::size_t>(first); i < lines.size(); ++i) {
        const records::JV_RA race(lines[i], false);
        if (!race.Valid)
            continue;
        if (std::string_view(race.raceKey).substr(0, 10) != dayAndCourse)
            break;
        if (race.raceKey == raceKey)
            own = static_cast<int>(numbers.size());
        numbers.push_back(race.raceNumber);
    }
    if (own < 0)
        return 1;
    const int count = static_cast<int>(numbers.size());
    // Steps by position in the list, so gaps in the race numbers are skipped. Adding count before
    // subtracting 1 avoids a negative remainder: up from position 0 of 12 gives 11, the meeting's
    // last race.
    const int target = down ? (own + 1) % count : (own + count - 1) % count;
    return numbers[static_cast<std::size_t>(target)];
}

} // namespace

std::string NavigateTarget(const records::IndexedLines &lines, std::string_view raceKey, int direction)
{
    if (raceKey.size() < 16)
        return {};
    const int first = records::FindFirstByKey(lines, raceKey.substr(0, 8), kKeyPos);
    if (first < 0)
        return {};
    std::string meeting(MeetingCode(raceKey));
    int raceNumber = static_cast<int>(records::TextToIntDef(raceKey.substr(14, 2), 0));
    if (direction == NavLeft || direction == NavRight) {
        meeting = OtherMeeting(lines, first, raceKey, direction == NavRight);
        if (meeting.empty())
            return {};
    } else if (direction == NavUp || direction == NavDown) {
        raceNumber = NeighbourRaceNumber(lines, raceKey, direction == NavDown);
    }
    char number[8];
    // The remainder keeps numbers of 100 and more at two digits, so the key stays 16 characters
    // long.
    std::snprintf(number, sizeof number, "%.2d", raceNumber % 100);
    std::string key = std::string(raceKey.substr(0, 8)) + meeting + number;
    // In a meeting with a single race, up and down wrap onto the card's own race; the equal key
    // becomes "", meaning no move.
    return key == raceKey ? std::string() : key;
}

bool RaceHasResult(const records::JV_RA &race)
{
    return records::TextToIntDef(race.dataDivision, 0) >= 3;
}

std::string NoResultMessage()
{
    return text::sj("成績データが見つかりません。\nレースが確定している場合は、データをダウンロードしてください。");
}

} // namespace kv::racecard
