/*
 * Reads the places of the runners at each corner out of the passing-order texts.
 * CornerPlacesFromPassingOrders first rewrites a slot with SpacedNumbers so that a horse number
 * can be searched for as text, then PlaceAt counts the horses in front of the match. PlaceAt
 * relies on that spacing and cannot be given the raw text.
 */
#include "race/qelcorners.h"

#include <string>

#include "records/textutil.h"

namespace kv::race {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every horse number stands between blanks, so " 1 " never matches inside " 11 ".
std::string SpacedNumbers(std::string_view passing)
{
    std::string text = records::TrimRight(passing);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!IsDigit(c)) {
            out += c;
        } else if (i + 1 < text.size() && IsDigit(text[i + 1])) {
            out += ' ';
            out += c;
            out += text[i + 1];
            out += ' ';
            ++i;
        } else {
            out += ' ';
            out += c;
            out += ' ';
        }
    }
    return out;
}

// The place of the horse whose spaced number starts at index p; 0 when it cannot be told.
int PlaceAt(const std::string &s, std::size_t p)
{
    if (p > 1 && s[p - 1] == '*')
        return 1;
    int place = 1;
    bool outside = true;
    int group = 0;
    for (std::size_t q = 0; q < p; ++q) {
        char c = s[q];
        if (c == '(') {
            outside = false;
            group = 0;
        } else if (c == ')') {
            outside = true;
            // Members of a group count for those behind only once the group closes. From
            // "(*3,5)-1=2" come place 1 for horse 3, 2 for horse 5, 3 for horse 1 and 4 for horse
            // 2.
            place += group;
        } else if (s.compare(q, 3, "   ") == 0) {
            // A blank between two numbers becomes three in the spaced text, since each number
            // brings its own; beyond such a gap no place is told.
            return 0;
        } else if (IsDigit(c)) {
            if (outside)
                ++place;
            else
                ++group;
            if (q + 1 < s.size() && IsDigit(s[q + 1]))
                ++q;
        }
    }
    // The leader of the field may be marked in a group further on.
    if (place == 1 && s.find('*') != std::string::npos)
        place = 2;
    return place;
}

} // namespace

std::vector<std::array<int, 4>> CornerPlacesFromPassingOrders(std::span<const PassingOrder> slots, int runnerCount)
{
    std::vector<std::array<int, 4>> places(runnerCount > 0 ? runnerCount : 0, std::array<int, 4>{});
    for (const PassingOrder &slot : slots) {
        if (records::TrimRight(slot.text).empty())
            continue;
        if (slot.corner < 1 || slot.corner > 4)
            continue;
        std::string s = SpacedNumbers(slot.text);
        for (std::size_t j = 0; j < places.size(); ++j) {
            std::size_t p = s.find(" " + std::to_string(j + 1) + " ");
            if (p == std::string::npos)
                continue;
            int place = PlaceAt(s, p);
            // A 0 must not overwrite a place that an earlier slot of the same corner gave.
            if (place != 0)
                places[j][slot.corner - 1] = place;
        }
    }
    return places;
}

} // namespace kv::race
