/*
 * Formats and parses the short texts of fixed-width records: blanks, padding, half-width
 * conversion, numbers, percentages, date keys and lists of files. Texts are handled as CP932
 * bytes, so widths count bytes and a full-width character takes two. The public functions are
 * mostly thin fronts over the helpers of the unnamed namespace: percentages and decimals end in
 * fixedDecimals, both file listings in matchingEntries, and both date numbers count from
 * dateTimeEpoch. Besides constant tables nothing is kept between calls, so the functions can be
 * called in whatever order. Bad input mostly yields an empty, blank, zero or limiting value rather
 * than an error.
 */
#include "records/textutil.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>
#include <system_error>

#include <sys/stat.h>

#include "platform/text/cp932.h"
#include "records/field.h"

namespace kv::records {
namespace {

constexpr unsigned char kFullWidthLead = 0x81;   // row of "　", punctuation and "’"
constexpr unsigned char kFullWidthSpaceTrail = 0x40;

// Tests both bytes at i. The bound is written i + 1 < size so that a lead byte standing last in
// the text is never read past.
bool isFullWidthSpaceAt(std::string_view s, std::size_t i)
{
    return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == kFullWidthLead
        && static_cast<unsigned char>(s[i + 1]) == kFullWidthSpaceTrail;
}

// Half-width forms of the full-width katakana U+30A1 (ァ) .. U+30F6 (ヶ), in that order. Empty:
// the character has no half-width form and stays as it is.
constexpr const char *kHalfWidthKatakana[] = {
    "\xA7", "\xB1", "\xA8", "\xB2", "\xA9", "\xB3", "\xAA", "\xB4", "\xAB", "\xB5",   // ァ..オ
    "\xB6", "\xB6\xDE", "\xB7", "\xB7\xDE", "\xB8", "\xB8\xDE", "\xB9", "\xB9\xDE",   // カ..ゲ
    "\xBA", "\xBA\xDE",                                                                 // コ ゴ
    "\xBB", "\xBB\xDE", "\xBC", "\xBC\xDE", "\xBD", "\xBD\xDE", "\xBE", "\xBE\xDE",   // サ..ゼ
    "\xBF", "\xBF\xDE",                                                                 // ソ ゾ
    "\xC0", "\xC0\xDE", "\xC1", "\xC1\xDE", "\xAF", "\xC2", "\xC2\xDE", "\xC3",       // タ..テ
    "\xC3\xDE", "\xC4", "\xC4\xDE",                                                     // デ ト ド
    "\xC5", "\xC6", "\xC7", "\xC8", "\xC9",                                             // ナ..ノ
    "\xCA", "\xCA\xDE", "\xCA\xDF", "\xCB", "\xCB\xDE", "\xCB\xDF", "\xCC", "\xCC\xDE", // ハ..ブ
    "\xCC\xDF", "\xCD", "\xCD\xDE", "\xCD\xDF", "\xCE", "\xCE\xDE", "\xCE\xDF",       // プ..ポ
    "\xCF", "\xD0", "\xD1", "\xD2", "\xD3",                                             // マ..モ
    "\xAC", "\xD4", "\xAD", "\xD5", "\xAE", "\xD6",                                     // ャ..ヨ
    "\xD7", "\xD8", "\xD9", "\xDA", "\xDB",                                             // ラ..ロ
    "", "\xDC", "", "", "\xA6", "\xDD", "\xB3\xDE", "", "",                             // ヮ..ヶ
};
static_assert(std::size(kHalfWidthKatakana) == 0x30F6 - 0x30A1 + 1);

// Half-width form of the full-width punctuation of row 0x81 (by trail byte), or 0 for none.
unsigned char halfWidthPunctuation(unsigned char trail)
{
    switch (trail) {
    case 0x40: return ' ';
    case 0x41: return 0xA4;   // 、
    case 0x42: return 0xA1;   // 。
    case 0x43: return ',';
    case 0x44: return '.';
    case 0x45: return 0xA5;   // ・
    case 0x46: return ':';
    case 0x47: return ';';
    case 0x48: return '?';
    case 0x49: return '!';
    case 0x4A: return 0xDE;   // ゛
    case 0x4B: return 0xDF;   // ゜
    case 0x4D: return '`';
    case 0x4F: return '^';
    case 0x51: return '_';
    case 0x5B: return 0xB0;   // ー
    case 0x5E: return '/';
    case 0x5F: return '\\';
    case 0x60: return '~';
    case 0x62: return '|';
    case 0x65: return '`';    // ‘
    case 0x66: return '\'';   // ’
    case 0x67: return '"';    // “
    case 0x68: return '"';    // ”
    case 0x69: return '(';
    case 0x6A: return ')';
    case 0x6D: return '[';
    case 0x6E: return ']';
    case 0x6F: return '{';
    case 0x70: return '}';
    case 0x75: return 0xA2;   // 「
    case 0x76: return 0xA3;   // 」
    case 0x7B: return '+';
    case 0x7C: return '-';
    case 0x81: return '=';
    case 0x83: return '<';
    case 0x84: return '>';
    case 0x8F: return 0x5C;   // ￥: the yen sign of CP932 is byte 0x5C
    case 0x90: return '$';
    case 0x93: return '%';
    case 0x94: return '#';
    case 0x95: return '&';
    case 0x96: return '*';
    case 0x97: return '@';
    // 0 is free to mean "none" because no case above yields a NUL byte.
    default: return 0;
    }
}

// Appends the half-width form of the double-byte character (lead, trail); false when it has none.
bool appendHalfWidth(std::string &out, unsigned char lead, unsigned char trail)
{
    if (lead == 0x81) {
        if (unsigned char c = halfWidthPunctuation(trail)) {
            out += static_cast<char>(c);
            return true;
        }
        return false;
    }
    // Row 0x82 holds digits and Latin letters in three separate ranges of trail bytes, each in
    // ASCII order, so an offset is enough: trail 0x61 is 0x60 + 1 and becomes 'B'. Trails outside
    // the ranges, hiragana among them, have no half-width form here.
    if (lead == 0x82) {
        if (trail >= 0x4F && trail <= 0x58) {
            out += static_cast<char>('0' + (trail - 0x4F));
            return true;
        }
        if (trail >= 0x60 && trail <= 0x79) {
            out += static_cast<char>('A' + (trail - 0x60));
            return true;
        }
        if (trail >= 0x81 && trail <= 0x9A) {
            out += static_cast<char>('a' + (trail - 0x81));
            return true;
        }
        return false;
    }
    if (lead == 0x83 && trail >= 0x40 && trail <= 0x96 && trail != 0x7F) {
        // Katakana follow Unicode order from 0x8340, skipping the unused trail byte 0x7F.
        const int index = trail - 0x40 - (trail > 0x7F ? 1 : 0);
        // For ガ (0x834B) the index is 0x4B - 0x40 = 11, which gives the two bytes of カ and the
        // voicing mark. The last trail, 0x96, gives 0x96 - 0x40 - 1 = 85, the last of the 86
        // entries, so the range test above and the table length must change together.
        const char *half = kHalfWidthKatakana[index];
        if (*half == '\0')
            return false;
        out += half;
        return true;
    }
    return false;
}

// Converts character by character and copies what has no half-width form. A double-byte character
// becomes one or two bytes, so the result is never longer than the text and the reserve is enough.
std::string toHalfWidth(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stepping over lead and trail together keeps a trail byte, which may look like an ASCII
        // letter, from being read as a character of its own. A lead byte at the very end has no
        // partner and is copied alone.
        if (text::IsLeadByte(lead) && i + 1 < text.size()) {
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            if (!appendHalfWidth(out, lead, trail))
                out.append(text.substr(i, 2));
            i += 2;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

// True for a full-width letter A-Z or a-z or the full-width ’ at the start. Full-width digits and
// kana do not count.
bool beginsWithFullWidthLatin(std::string_view text)
{
    if (text.size() < 2)
        return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto trail = static_cast<unsigned char>(text[1]);
    if (lead == 0x81)
        return trail == 0x66;   // ’
    return lead == 0x82 && ((trail >= 0x60 && trail <= 0x79) || (trail >= 0x81 && trail <= 0x9A));
}

// The class library's "0.0" and "0.00" formatting: the extended value is first written as 18
// significant decimal digits, and the digit after the last decimal kept then rounds half away
// from zero. Exact halves therefore go up (1 of 800 is 0.125 and shows as 0.13, 11.25 as 11.3),
// and so does a value whose 18 digits end in a half although the binary value lies a hair below
// or above it (10.35 shows as 10.4).
std::string fixedDecimals(long double x, int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    unsigned long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The bound keeps |x| * scale below 10^18, so units fits its type and 18 significant digits
    // reach down to the last decimal kept. Larger values and infinities show as fifteen nines with
    // nines for decimals; NaN does too, without a sign as it is not below zero.
    if (!std::isfinite(x) || std::fabs(x) * static_cast<long double>(scale) > 9.0e17L) {
        std::string nines(15, '9');
        if (decimals > 0)
            nines += "." + std::string(static_cast<std::size_t>(decimals), '9');
        return (x < 0 ? "-" : "") + nines;
    }
    constexpr int kDigits = 18;
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.*Le", kDigits - 1, std::fabs(x));
    // sci is "d.ddddddddddddddddde+XX": the digits, then the decimal exponent of the first one.
    std::string digits;
    digits += sci[0];
    digits.append(sci + 2, kDigits - 1);
    // Skips the first digit, the point, the other 17 digits and the 'e'; atoi then reads the sign
    // and the exponent. For 10.35 with one decimal the exponent is 1, keep is 3, units becomes
    // 103, and the next digit, 5, raises it to 104: "10.4".
    const int exponent = std::atoi(sci + 2 + (kDigits - 1) + 1);
    // Digits kept: the integer ones and the decimals; the next one decides the rounding.
    const int keep = exponent + 1 + decimals;
    unsigned long long units = 0;
    for (int i = 0; i < keep && i < kDigits; ++i)
        units = units * 10 + static_cast<unsigned>(digits[static_cast<std::size_t>(i)] - '0');
    for (int i = kDigits; i < keep; ++i)
        units *= 10;
    // keep can be 0 or negative for small values. With two decimals 0.006 has keep 0, and its
    // first digit alone rounds units up to 1 (0.01); 0.0006 has keep -1 and stays 0, since its
    // first digit lies beyond the rounding place.
    if (keep >= 0 && keep < kDigits && digits[static_cast<std::size_t>(keep)] >= '5')
        ++units;
    // The sign is decided after rounding, so a small negative value that rounds to zero shows
    // without a minus.
    std::string out = x < 0 && units != 0 ? "-" : "";
    out += std::to_string(units / scale);
    if (decimals > 0) {
        const std::string fraction = std::to_string(units % scale);
        // The remainder loses its leading zeros as a number: 105 units at two decimals leave 5,
        // which must read "05" to give 1.05.
        out += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return out;
}

// a as a percentage of b, right-aligned in width: 1 of 3 gives " 33.33" at width 6. A zero on
// either side gives a bare "0", which also keeps the division from meeting b = 0. From cap on, the
// text `capped` is returned as it is, so the caller must pass one that already fills the width.
std::string percent(std::int64_t a, std::int64_t b, long double cap, std::string_view capped, int width)
{
    if (a == 0 || b == 0)
        return PadText(true, width, "0");
    const long double x = static_cast<long double>(a) / b * 100.0L;
    if (x >= cap)
        return std::string(capped);
    return PadText(true, width, fixedDecimals(x, 2));
}

// Day zero of the date numbers used here, whose whole part counts days and whose fraction is the
// time of day: 1900-01-01 is 2.
std::chrono::sys_days dateTimeEpoch()
{
    using namespace std::chrono;
    return sys_days{year{1899} / December / 30};
}

// Folds a-z alone and independently of the locale; other bytes, those from 0x80 up included, pass
// unchanged.
unsigned char foldAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Wildcard match of a file name as the Windows file search does it: "*" any run, "?" any one
// character, letters without regard to case; "*.*" is everything.
bool maskMatches(std::string_view mask, std::string_view name)
{
    // Without this case "*.*" would demand a dot and miss names that have no extension.
    if (mask == "*.*" || mask == "*")
        return true;
    std::size_t m = 0, n = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // The star is tested before a literal match, so a '*' in the name cannot use it up as an
        // ordinary character. It first stands for an empty run; starM and starN remember where to
        // resume.
        if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size()
                   && (mask[m] == '?'
                       || foldAscii(static_cast<unsigned char>(mask[m]))
                           == foldAscii(static_cast<unsigned char>(name[n])))) {
            ++m;
            ++n;
        } else if (starM != std::string_view::npos) {
            // On a mismatch the latest star takes one more character and matching restarts behind
            // it. With "a*c" against "abcc" the first c matches too early, the star then grows to
            // "bc" and the last c fits. Going back to an earlier star is not needed, as the latest
            // one can absorb whatever that would.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up: what remains of the mask may only be stars, which match nothing.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// The order in which the Windows file system lists a folder: names compared with letters folded.
bool nameOrderLess(const std::string &a, const std::string &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return foldAscii(static_cast<unsigned char>(x)) < foldAscii(static_cast<unsigned char>(y));
    });
}

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// The entries of one folder whose names match the mask, files and folders alike, in name order. An
// empty folder path means the current one, as for a mask given without a folder. A folder that
// cannot be opened gives an empty list, and an error on the way ends the listing with what was
// read so far.
std::vector<FolderEntry> matchingEntries(const std::filesystem::path &folder, std::string_view mask)
{
    std::vector<FolderEntry> entries;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? std::filesystem::path(".") : folder, ec);
    if (ec)
        return entries;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (name == "." || name == ".." || !maskMatches(mask, name))
            continue;
        std::error_code typeError;
        // An entry whose type cannot be read counts as a file, since is_directory returns false on
        // an error.
        entries.push_back({std::move(name), it->is_directory(typeError)});
    }
    // directory_iterator promises no order, so callers get a repeatable one only through this
    // sort.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return nameOrderLess(a.name, b.name); });
    return entries;
}

} // namespace

// Works on byte pairs from the start of the text and drops a pair that is a full-width space or
// two blanks. Pairs are not realigned: in "a  b" they are "a " and " b", so nothing is removed.
// Full-width characters must therefore start at even offsets. An odd last byte is kept.
std::string RemoveSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::string_view pair = text.substr(i, 2);
        if (isFullWidthSpaceAt(text, i) || pair == "  ")
            continue;
        out.append(pair);
    }
    return out;
}

std::string TrimRight(std::string_view text)
{
    std::size_t n = text.size();
    // Blanks and control characters go, line ends and NUL included. The cast matters where char is
    // signed: bytes from 0x80 up would be negative there and be cut as well. A CP932 trail byte is
    // at least 0x40, so no double-byte character is split.
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= ' ')
        --n;
    return std::string(text.substr(0, n));
}

std::string ShownName(std::string_view name)
{
    // Converting first turns full-width spaces at the end into blanks that TrimRight can see; on
    // its own it leaves them.
    return TrimRight(FullWidthSpacesToHalf(name));
}

// padLeft puts the blanks in front, which right-aligns the text. A text that fills the width or
// exceeds it goes to CutToWidth instead, and a width of 0 or less gives an empty text.
std::string PadText(bool padLeft, int width, std::string_view text)
{
    if (width <= 0)
        return {};
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w)
        return text::CutToWidth(text, w);
    std::string pad(w - text.size(), ' ');
    return padLeft ? pad + std::string(text) : std::string(text) + pad;
}

// PadText with full-width spaces: a gap of 5 bytes is filled with two of them and one blank.
std::string PadTextFullWidth(bool padLeft, int width, std::string_view text)
{
    if (width <= 0)
        return {};
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w)
        return text::CutToWidth(text, w);
    // An odd gap leaves one byte that no full-width space fits: a half-width blank takes it, on
    // the outer side, so the text itself is never cut.
    const std::size_t gap = w - text.size();
    std::string pad;
    if (padLeft && gap % 2 == 1)
        pad += ' ';
    for (std::size_t i = 0; i < gap / 2; ++i)
        pad += "\x81\x40";
    if (!padLeft && gap % 2 == 1)
        pad += ' ';
    return padLeft ? pad + std::string(text) : std::string(text) + pad;
}

// Zeros go in front (7 at width 3 is "007") or behind ("700"). A number longer than the width
// keeps its first characters, so 12345 at width 3 gives "123".
std::string IntToZeroPadded(bool zerosInFront, int width, long long value)
{
    if (width <= 0)
        return {};
    std::string s = std::to_string(value);
    const auto w = static_cast<std::size_t>(width);
    if (s.size() < w)
        s = zerosInFront ? std::string(w - s.size(), '0') + s : s + std::string(w - s.size(), '0');
    return s.substr(0, w);
}

// Right-aligns with blanks and never cuts: a number wider than width is appended whole. The buffer
// holds the longest long long, 20 characters with its sign, so to_chars cannot run out of room.
void AppendNumber(std::string &out, long long value, int width)
{
    char digits[24];
    char *const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length < width)
        out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(digits, static_cast<std::size_t>(end - digits));
}

std::string NumberText(long long value, int width)
{
    std::string out;
    AppendNumber(out, value, width);
    return out;
}

// Only the start of the text decides, but then the whole text is converted, katakana and
// punctuation included. Padding comes last so that width counts the bytes after conversion.
std::string LatinToHalfWidthPadded(std::string_view text, int width)
{
    if (beginsWithFullWidthLatin(text))
        return PadText(false, width, toHalfWidth(text));
    return PadText(false, width, text);
}

// Zero-based number of the entry equal to key in a line of entries as wide as the key, or -1. For
// "12" in "312412" the match at byte 1 straddles 31 and 24 and is passed over; the one at byte 4
// gives 4 / 2 = 2. The search resumes one byte on, since an aligned match may overlap a straddling
// one.
int IndexOfKey(std::string_view indexLine, std::string_view key)
{
    if (key.empty())
        return -1;
    // Only a match that starts an entry counts: one that straddles two entries is none.
    for (std::size_t at = indexLine.find(key); at != std::string_view::npos; at = indexLine.find(key, at + 1)) {
        if (at % key.size() == 0)
            return static_cast<int>(at / key.size());
    }
    return -1;
}

std::string ByteToText(std::uint8_t value)
{
    return std::to_string(value);
}

// Overwrites the character at a 1-based position with '1' or '0'. A position outside the text is
// ignored; the text never grows.
void SetFlagChar(std::string &text, int position, bool flag)
{
    if (position < 1 || static_cast<std::size_t>(position) > text.size())
        return;
    text[static_cast<std::size_t>(position) - 1] = flag ? '1' : '0';
}

int HorseAge(int a, int b)
{
    return a - b;
}

std::string FormatTimeCode(std::string_view code, bool withLead)
{
    if (code == "9999")
        return "   ";
    // The cap at 9 keeps this part to one digit, so the text has a constant width. "1052" gives
    // "5.2", or "15.2" with the lead character.
    const int seconds = std::min(FieldInt(code, 2, 2), 9);
    std::string out;
    if (withLead)
        out += Field(code, 1, 1);
    out += std::to_string(seconds);
    out += '.';
    out += Field(code, 4, 1);
    return out;
}

// Minutes, seconds and tenths, 600 tenths to the minute: 943 leaves 343 after one minute and gives
// "1.34.3". The remainder is padded to three digits, so that 605 gives "1.00.5".
std::string FormatTenths(int tenths, bool zeroAsNines)
{
    if (tenths <= 0)
        return zeroAsNines ? "9.99.9" : " ";
    char rest[8];
    std::snprintf(rest, sizeof rest, "%03d", tenths % 600);
    std::string out = std::to_string(tenths / 600);
    out += '.';
    out.append(rest, 2);
    out += '.';
    out += rest[2];
    return out;
}

// The cap text fills the six characters of the field. PercentTextWide does the same with eight and
// a cap of 100000 percent.
std::string PercentText(int a, int b)
{
    return percent(a, b, 1000.0L, "999.99", 6);
}

std::string PercentText64(std::int64_t a, std::int64_t b)
{
    return percent(a, b, 1000.0L, "999.99", 6);
}

std::string PercentTextWide(int a, int b)
{
    return percent(a, b, 100000.0L, "99999.99", 8);
}

std::string TwoDecimalsText(long double x)
{
    return fixedDecimals(x, 2);
}

// decimals outside 0 to 6 is brought into that range by fixedDecimals.
std::string DecimalText(long double x, int decimals)
{
    return fixedDecimals(x, decimals);
}

// The order of the tests decides. gradedAsFive comes before all else and is the only way F, G and
// H count: code 10 with "F" is 5 with it and 2 without. Codes 701-703 give 0 even with a grade A
// to D. Code 0 without such a grade must be caught before the test below 8, which would make it 1.
// A grade code that is not exactly one character counts as none.
int RaceClassLevel(int conditionCode, std::string_view gradeCode, bool gradedAsFive)
{
    const char g = gradeCode.size() == 1 ? gradeCode[0] : '\0';
    const bool flatGraded = g == 'A' || g == 'B' || g == 'C' || g == 'D';
    const bool anyGraded = flatGraded || g == 'F' || g == 'G' || g == 'H';
    if (gradedAsFive && anyGraded)
        return 5;
    if (conditionCode >= 701 && conditionCode <= 703)
        return 0;
    if (conditionCode == 0 && !flatGraded)
        return -1;
    if (conditionCode == 999 || flatGraded)
        return 4;
    if (conditionCode < 8)
        return 1;
    if (conditionCode < 14)
        return 2;
    if (conditionCode < 99)
        return 3;
    return -1;
}

int RoundHalfEven(float x)
{
    if (x == 0.0f || std::isnan(x))
        return 0;
    // A float has 24 significant bits and 10000 takes 14, so x * 10000 is exact in a double:
    // the same digits the extended-precision form gives, without its slow arithmetic.
    const double ex = x;
    // Limiting the value here keeps the conversions below in range and also takes care of
    // infinities.
    if (ex >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (ex <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    const auto whole = static_cast<long long>(std::trunc(ex));
    // The fraction is cut to four decimals before it is compared with a half, so for positive x
    // 2.50001 still counts as an exact half and gives 2. Exact halves go to the even neighbour:
    // 2.5 gives 2, 3.5 gives 4.
    const auto frac = static_cast<long long>(std::trunc(ex * 10000.0)) % 10000;
    long long r = whole;
    if (frac > 5000)
        r = whole + 1;
    else if (frac == 5000 && (whole + 1) % 2 == 0)
        r = whole + 1;
    return static_cast<int>(r);
}

// Month and day are padded with blanks, not zeros: "20240105" gives "2024/ 1/ 5".
std::string FormatDateKey(std::string_view dateKey)
{
    std::string out;
    out.reserve(10);
    AppendNumber(out, FieldInt(dateKey, 1, 4), 4);
    out += '/';
    AppendNumber(out, FieldInt(dateKey, 5, 2), 2);
    out += '/';
    AppendNumber(out, FieldInt(dateKey, 7, 2), 2);
    return out;
}

// The three numbers are stored even when they form no date, so a caller can still show them; valid
// tells whether dateTime may be used.
DateKeyDate DateKeyToDateTime(std::string_view dateKey)
{
    using namespace std::chrono;
    const int y = FieldNumber(FieldView(dateKey, 1, 4));
    const int m = FieldNumber(FieldView(dateKey, 5, 2));
    const int d = FieldNumber(FieldView(dateKey, 7, 2));
    DateKeyDate result;
    result.year = static_cast<std::int16_t>(y);
    result.month = static_cast<std::uint8_t>(m);
    result.day = static_cast<std::uint8_t>(d);
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
        return result;
    // The range test above must come first, as chrono's month and day hold only small unsigned
    // values. ok() then rejects days the month does not have, such as 30 February. 20000101 gives
    // day number 36526.
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return result;
    result.dateTime = static_cast<double>((sys_days{ymd} - dateTimeEpoch()).count());
    result.valid = true;
    return result;
}

int DaysBetween(double a, double b)
{
    // Whole days from b to a, with the part of a day dropped towards zero: a difference of 1.9 is
    // 1. NaN, the one value unequal to itself, gives 0, and the clamp is needed because converting
    // a double outside the range of int is undefined.
    const double diff = std::trunc(a - b);
    if (!(diff == diff))
        return 0;
    return static_cast<int>(std::clamp(diff, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// The last part of the path is the mask, the rest the folder. Names come back without their
// folder, and matching subfolders are among them.
std::vector<std::string> ListFileNames(const std::filesystem::path &mask)
{
    std::vector<std::string> names;
    for (FolderEntry &e : matchingEntries(mask.parent_path(), mask.filename().string()))
        names.push_back(std::move(e.name));
    return names;
}

// Appends to list without clearing it. The mask applies to folder names too, so recursion enters
// only folders that match it. A folder's files come where its name falls in the order of its
// siblings.
void ListFilesRecursive(std::vector<std::filesystem::path> &list, const std::filesystem::path &folder,
                        std::string_view mask, bool recurse)
{
    for (const FolderEntry &e : matchingEntries(folder, mask)) {
        if (!e.isFolder)
            list.push_back(folder / e.name);
        else if (recurse)
            ListFilesRecursive(list, folder / e.name, mask, recurse);
    }
}

// Time of last change in local time, on the same scale as DateKeyToDateTime, so that DaysBetween
// can take either; 18:00 adds 0.75. 0.0 stands for a file that cannot be examined.
double FileDate(const std::filesystem::path &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0.0;
    std::tm local {};
    const std::time_t t = st.st_mtime;
    if (localtime_r(&t, &local) == nullptr)
        return 0.0;
    using namespace std::chrono;
    // tm counts years from 1900 and months from 0, hence the two corrections.
    const year_month_day ymd{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                             day{static_cast<unsigned>(local.tm_mday)}};
    const double days = static_cast<double>((sys_days{ymd} - dateTimeEpoch()).count());
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return days + seconds / 86400.0;
}

} // namespace kv::records
