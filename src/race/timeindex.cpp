/*
 * Rates one run as a time index, around 100 for a run that matches the standard time in neutral
 * conditions. The run is packed into a fixed 28-character key, which the flat and jump ratings
 * unpack into numbers. Each then compares the time per 100 m with the course's standard, corrects
 * it by the day's variant and takes off points for a beaten run. The variant comes from a lookup
 * the caller passes in, so the rating itself reads no file; the two functions at the end pick that
 * number out of a line of variant blocks.
 */
#include "race/timeindex.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "platform/text/cp932.h"
#include "race/standardtime.h"
#include "race/timefileblocks.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::race {

namespace {


struct KeyParts {
    int year;
    int distance;
    int trackCode;
    int going;
    int time;        // tenths of a second
    int timeBehind;  // tenths of a second
    int arrivalOrder;
    int finalPlace;
};

// Positions count from 1 and must match the layout TimeIndexKey writes.
KeyParts ReadKey(std::string_view key)
{
    KeyParts k{};
    k.year = KeyNumber(key, 1, 4);
    k.distance = KeyNumber(key, 11, 4);
    k.trackCode = KeyNumber(key, 15, 2);
    k.going = KeyNumber(key, 17, 1);
    // One digit of minutes, then three of tenths: "1345" is 600 + 345 = 945, or 1:34.5.
    k.time = KeyNumber(key, 18, 1) * 600 + KeyNumber(key, 19, 3);
    // All three digits: a run 10.5 s behind is 105, not 5.
    k.timeBehind = KeyNumber(key, 22, 3);
    k.arrivalOrder = KeyNumber(key, 25, 2);
    k.finalPlace = KeyNumber(key, 27, 2);
    return k;
}

enum class Bands { Firm, Heavy, None };

// The day's variant after its floor and the going factor of the first band it falls in.
double AdjustVariant(int raw, int floorAt, Bands bands)
{
    // 0 means no variant was found. It becomes 1000, above the floors and bands in use, so it
    // passes through unchanged.
    double v = raw == 0 ? 1000 : raw;
    if (v < floorAt)
        v = floorAt;
    // The bands test the floored value, so with a floor of 800 the first one is never reached: a
    // raw 750 becomes 800, then 800 * 1.08 = 864.
    if (bands == Bands::Firm) {
        if (v < 800) v *= 1.12;
        else if (v < 850) v *= 1.08;
        else if (v < 900) v *= 1.04;
        else if (v < 950) v *= 1.02;
    } else if (bands == Bands::Heavy) {
        if (v < 800) v *= 1.04;
        else if (v < 850) v *= 1.03;
        else if (v < 900) v *= 1.02;
        else if (v < 950) v *= 1.01;
    }
    return v;
}

double RawIndex(double perHundred, double variant, float standard)
{
    // 860 is the neutral variant. At 1000 the correction is -1.4, so a run exactly at standard
    // rates 100 - 1.4 * 10 = 86.
    double correction = (860.0 - variant) * 0.01;
    return 100.0 - (perHundred - correction - standard) * 10.0;
}

// The text at the start of `field`, whose other bytes are blanks already; a longer text is cut
// where no double-byte character is split.
inline void PutText(std::span<char> field, std::string_view text)
{
    if (text.size() > field.size()) {
        const std::string fitted = text::FitToWidth(text, field.size());
        std::copy(fitted.begin(), fitted.end(), field.begin());
        return;
    }
    std::copy(text.begin(), text.end(), field.begin());
}

// The number in `field`: zeros in front of a shorter one, the first digits of a longer one.
inline void PutZeroPadded(std::span<char> field, int value)
{
    // The usual number fits: its digits from the right, zeros before them.
    if (value >= 0) {
        int rest = value;
        for (std::size_t i = field.size(); i-- > 0; rest /= 10)
            field[i] = static_cast<char>('0' + rest % 10);
        // Digits left over mean the number is too long, and the code below overwrites the field:
        // 12345 in four places gives "1234".
        if (rest == 0)
            return;
    }
    std::array<char, 16> digits{};
    const char *end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto length = static_cast<std::size_t>(end - digits.data());
    const std::size_t zeros = length < field.size() ? field.size() - length : 0;
    std::fill_n(field.begin(), zeros, '0');
    std::copy_n(digits.data(), field.size() - zeros, field.begin() + static_cast<std::ptrdiff_t>(zeros));
}

} // namespace

TimeIndexKey::TimeIndexKey(std::string_view raceKey, int distance, int trackCode, int going,
                           std::string_view timeText, std::string_view timeBehind, int arrivalOrder,
                           int finalPlace)
{
    // PutText does not pad, so the blanks must be in place before the fields are written.
    m_text.fill(' ');
    const std::span<char> key(m_text);
    PutText(key.subspan(0, 10), records::FieldView(raceKey, 1, 10));
    PutZeroPadded(key.subspan(10, 4), distance);
    PutZeroPadded(key.subspan(14, 2), trackCode);
    PutZeroPadded(key.subspan(16, 1), going);
    PutText(key.subspan(17, 4), timeText);
    PutText(key.subspan(21, 3), timeBehind);
    PutZeroPadded(key.subspan(24, 2), arrivalOrder);
    PutZeroPadded(key.subspan(26, 2), finalPlace);
}

std::string MakeTimeIndexKey(std::string_view raceKey, int distance, int trackCode, int going,
                             std::string_view timeText, std::string_view timeBehind, int arrivalOrder,
                             int finalPlace)
{
    return std::string(
        TimeIndexKey(raceKey, distance, trackCode, going, timeText, timeBehind, arrivalOrder, finalPlace).view());
}

float FlatTimeIndexWith(std::string_view key, const TrackVariantLookup &variantOf)
{
    KeyParts k = ReadKey(key);
    if (k.time == 0 || k.trackCode >= 50)
        return -1.0f;
    float standard = StandardTimePer100m(k.year, k.distance, k.trackCode, records::FieldView(key, 9, 2));
    if (standard == 0.0f || k.distance / 100 == 0)
        return -1.0f;
    // The division drops odd metres: 1150 m counts as 11 hundreds.
    double perHundred = static_cast<double>(k.time) / (k.distance / 100);

    bool dirt = k.trackCode > 22;
    // The key begins with the race key's first ten characters, so it can stand in for the race key
    // here.
    int variant = variantOf(BlockHead(dirt ? 'D' : 'T', key).view());
    bool heavyTurf = !dirt && k.going == 4;
    int floorAt = (dirt || k.going == 1 || k.going == 2) ? 800 : 600;
    Bands bands = (dirt || k.going < 4) ? Bands::Firm : heavyTurf ? Bands::Heavy : Bands::None;
    double v = AdjustVariant(variant, floorAt, bands);
    double index = RawIndex(perHundred, v, standard);

    if (heavyTurf)
        index -= 10;
    if (k.finalPlace != 1) {
        if (k.timeBehind >= 15)
            index -= 10;
        else if (k.timeBehind >= 10)
            index -= 5;
    }
    // This comes on top of the deduction above and also applies to a final place of 1. A run 12th
    // and 1.8 s behind loses 10 + 12 = 22.
    if (k.arrivalOrder >= 10 && k.timeBehind >= 10)
        index -= k.arrivalOrder;
    // Stopping at 0 keeps -1 free to mean that the run cannot be rated.
    return index < 0 ? 0.0f : static_cast<float>(index);
}

float JumpTimeIndexWith(std::string_view key, const TrackVariantLookup &variantOf)
{
    KeyParts k = ReadKey(key);
    if (k.time == 0 || k.trackCode <= 50)
        return -1.0f;
    float standard = StandardTimePer100m(k.year, k.distance, k.trackCode, records::FieldView(key, 9, 2));
    if (standard == 0.0f || k.distance / 10 == 0)
        return -1.0f;
    // Counted in tens of metres, finer than on the flat: 3170 m in 3:30.0 is 2100 / 317 * 10,
    // about 66.2.
    double perHundred = static_cast<double>(k.time) / (k.distance / 10) * 10.0;

    // Track code 52 is rated with the dirt variant, floor and bands; other jump codes use the turf
    // variant with the milder bands.
    bool turfToDirt = k.trackCode == 52;
    int variant = variantOf(BlockHead(turfToDirt ? 'D' : 'T', key).view());
    double v = AdjustVariant(variant, turfToDirt ? 800 : 600, turfToDirt ? Bands::Firm : Bands::Heavy);
    double index = RawIndex(perHundred, v, standard);

    if (k.finalPlace != 1) {
        if (k.timeBehind >= 30) index -= 4;
        else if (k.timeBehind >= 20) index -= 3;
        else if (k.timeBehind >= 15) index -= 2;
        else if (k.timeBehind >= 10) index -= 1;
    }
    return index < 0 ? 0.0f : static_cast<float>(index);
}

namespace {

int VariantAt(std::string_view line, std::size_t found)
{
    // Skips the 7-byte head; the + 1 turns the offset into a position counted from 1.
    return found == std::string_view::npos ? 0 : KeyNumber(line, found + 1 + 7, 4);
}

} // namespace

int TrackVariantFromLine(std::string_view line, std::string_view search)
{
    // An empty search would match at offset 0 and return the first block's number.
    return search.empty() ? 0 : VariantAt(line, line.find(search));
}

int TrackVariantFromBlocks(const TimeFileBlocks &blocks, std::string_view search)
{
    return search.empty() ? 0 : VariantAt(blocks.line(), blocks.find(search));
}

} // namespace kv::race
