#include "records/sortedlines.h"

#include <algorithm>

#include "records/field.h"
#include "records/keycompare.h"

namespace kv::records {
namespace {

std::string_view column(std::string_view line, int pos, std::size_t width)
{
    return FieldView(line, pos < 1 ? 0 : static_cast<std::size_t>(pos), width);
}

int compareColumn(std::string_view a, std::string_view b, std::size_t pos, std::size_t width)
{
    return CompareKeyText(FieldView(a, pos, width), FieldView(b, pos, width));
}

// Compares the texts made of two pieces of each line.
int compareTwoPieces(std::string_view a, std::string_view b, std::size_t pos1, std::size_t len1, std::size_t pos2,
                     std::size_t len2)
{
    const std::string x = Field(a, pos1, len1) + Field(a, pos2, len2);
    const std::string y = Field(b, pos1, len1) + Field(b, pos2, len2);
    return CompareKeyText(x, y);
}

int digitValue(std::string_view c)
{
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
}

// The key's column of line i: of an indexed file's line only the bytes up to the column's end
// are read.
std::string_view keyColumnOf(const std::vector<std::string> &lines, std::size_t i, int pos, std::size_t width)
{
    return column(lines[i], pos, width);
}

std::string_view keyColumnOf(const IndexedLines &lines, std::size_t i, int pos, std::size_t width)
{
    return column(lines.head(i, (pos < 1 ? 0 : static_cast<std::size_t>(pos) - 1) + width), pos, width);
}

template <class Lines>
int findFirstByKey(const Lines &lines, std::string_view key, int pos)
{
    if (lines.empty())
        return -1;
    const std::size_t width = key.size();
    int lo = 0;
    int hi = static_cast<int>(lines.size()) - 1;
    int found = -1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareKeyText(key, keyColumnOf(lines, static_cast<std::size_t>(mid), pos, width));
        if (c == 0) {
            found = mid;
            break;
        }
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (found < 0 && keyColumnOf(lines, static_cast<std::size_t>(lo), pos, width) == key)
        found = lo;
    // The search lands anywhere in a run of equal keys: walk back to its first line.
    while (found > 0 && keyColumnOf(lines, static_cast<std::size_t>(found) - 1, pos, width) == key)
        --found;
    return found;
}

// Narrows [lo, hi) of FindRunByKeyFrom's halving to the first line not before the key (lo = hi
// there) for a file of fixed-length records, where line k starts at k times the first line's
// length: the halving probes those starts, each checked to follow a line break, and reads the
// key's bytes alone, instead of scanning both ways from a byte to the ends of its line. False,
// leaving lo and hi as they were, when a probe lands off a line start (a line of another length
// before it): the caller halves the bytes then.
bool HalveAligned(const IndexedLines &lines, std::string_view key, int pos, std::size_t &lo, std::size_t &hi)
{
    const std::string_view all = lines.bytes();
    const std::size_t size = all.size();
    const std::size_t stride = lines.lineFrom(0).next;
    const std::size_t keyEnd = (pos < 1 ? 0 : static_cast<std::size_t>(pos) - 1) + key.size();
    if (lo >= hi || stride <= keyEnd || stride >= size)
        return false;
    auto lineStart = [&](std::size_t s) {
        return s == 0 || all[s - 1] == '\n' || (all[s - 1] == '\r' && all[s] != '\n');
    };
    // The key's column of the line at s: its first bytes, cut at a break as the line would be.
    auto keyColumn = [&](std::size_t s) {
        std::string_view head = all.substr(s, keyEnd);
        for (std::size_t i = 0; i < head.size(); ++i)
            if (head[i] == '\n' || head[i] == '\r') {
                head = head.substr(0, i);
                break;
            }
        return column(head, pos, key.size());
    };
    // The aligned starts k * stride in [lo, hi): the first whose line is not before the key.
    std::size_t a = (lo + stride - 1) / stride;
    std::size_t b = (hi + stride - 1) / stride;
    std::size_t below = lo;   // a line start: the lines before it sort before the key
    bool belowProbed = false; // and so does its own
    while (a < b) {
        const std::size_t k = a + (b - a) / 2;
        const std::size_t s = k * stride;
        if (!lineStart(s))
            return false;
        if (CompareKeyText(keyColumn(s), key) < 0) {
            a = k + 1;
            below = s;
            belowProbed = true;
        } else {
            b = k;
        }
    }
    // The lines from `below` to the first aligned start not before the key (or hi): one line in a
    // file of fixed-length records.
    const std::size_t limit = std::min(hi, b * stride);
    std::size_t at = belowProbed ? lines.lineFrom(below).next : below;
    while (at < limit && CompareKeyText(keyColumn(at), key) < 0)
        at = lines.lineFrom(at).next;
    lo = hi = std::min(at, limit);
    return true;
}

} // namespace

int FindFirstByKey(const std::vector<std::string> &lines, std::string_view key, int pos)
{
    return findFirstByKey(lines, key, pos);
}

int FindFirstByKey(const IndexedLines &lines, std::string_view key, int pos)
{
    return findFirstByKey(lines, key, pos);
}

int FindFirstByKeyFrom(const IndexedLines &lines, std::string_view key, int pos, int hint)
{
    // As far as the next race day's races lie in a month's race file.
    constexpr int kWalk = 48;
    const int size = static_cast<int>(lines.size());
    const std::size_t width = key.size();
    if (hint >= 0 && hint < size && CompareKeyText(keyColumnOf(lines, static_cast<std::size_t>(hint), pos, width), key) < 0) {
        // Every line up to the hint sorts before the key: the first exact match after it is the
        // first of its run, and a file that ends before one holds none.
        int i = hint + 1;
        for (; i < size && i <= hint + kWalk; ++i) {
            const std::string_view c = keyColumnOf(lines, static_cast<std::size_t>(i), pos, width);
            if (CompareKeyText(c, key) < 0)
                continue;
            if (c == key)
                return i;
            break;
        }
        if (i == size)
            return -1;
    }
    return findFirstByKey(lines, key, pos);
}

std::vector<std::string_view> FindRunByKey(const IndexedLines &lines, std::string_view key, int pos)
{
    std::size_t from = std::string_view::npos;
    return FindRunByKeyFrom(lines, key, pos, from);
}

std::vector<std::string_view> FindRunByKeyFrom(const IndexedLines &lines, std::string_view key, int pos,
                                               std::size_t &from)
{
    // Lines walked from `from` before the lookup halves the bytes instead: a few races' runners.
    constexpr int kWalkLines = 96;
    std::vector<std::string_view> run;
    const std::size_t width = key.size();
    const std::size_t size = lines.bytes().size();
    // The first line not before the key: every line starting before lo sorts before it, the line
    // at hi does not.
    std::size_t lo = 0;
    std::size_t hi = size;
    if (from <= size) {
        // Every line before `from` sorts before the key; the first one after it that does not
        // ends the walk.
        lo = from;
        for (int walked = 0; lo < size; ++walked) {
            if (walked == kWalkLines) {
                hi = size;
                break;
            }
            const IndexedLines::Span span = lines.lineFrom(lo);
            if (CompareKeyText(column(lines.text(span), pos, width), key) >= 0) {
                hi = lo;
                break;
            }
            lo = span.next;
        }
        if (lo >= size)
            hi = lo;
    }
    if (!HalveAligned(lines, key, pos, lo, hi)) {
        while (lo < hi) {
            const IndexedLines::Span span = lines.lineAt(lo + (hi - lo) / 2);
            if (CompareKeyText(column(lines.text(span), pos, width), key) < 0)
                lo = span.next;
            else
                hi = span.start;
        }
    }
    while (lo < size) {
        const IndexedLines::Span span = lines.lineFrom(lo);
        const std::string_view line = lines.text(span);
        if (column(line, pos, width) != key)
            break;
        run.push_back(line);
        lo = span.next;
    }
    from = lo;
    return run;
}

int InsertSortedByKey(std::vector<std::string> &lines, std::string line, int keyLength, int pos)
{
    if (keyLength < 0 || pos < 1 || static_cast<long long>(line.size()) < static_cast<long long>(pos) + keyLength - 1)
        return -2;
    if (lines.empty()) {
        lines.push_back(std::move(line));
        return -1;
    }
    const auto width = static_cast<std::size_t>(keyLength);
    const std::string key(column(line, pos, width));
    const auto columnOf = [&](int i) { return column(lines[static_cast<std::size_t>(i)], pos, width); };

    int c = CompareKeyText(key, columnOf(0));
    if (c == 0)
        return 0;
    if (c < 0) {
        lines.insert(lines.begin(), std::move(line));
        return -1;
    }
    const int last = static_cast<int>(lines.size()) - 1;
    c = CompareKeyText(key, columnOf(last));
    if (c == 0)
        return last;
    if (c > 0) {
        lines.push_back(std::move(line));
        return -1;
    }
    int lo = 0;
    int hi = last;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        c = CompareKeyText(key, columnOf(mid));
        if (c == 0)
            return mid;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // The key the search ends on is the same key also when it differs only in letter case, as
    // it is wherever the search meets it.
    c = CompareKeyText(key, columnOf(lo));
    if (c == 0)
        return lo;
    const int at = c < 0 ? lo : lo + 1;
    lines.insert(lines.begin() + at, std::move(line));
    return -1;
}

bool CompareRaceKeys(int keyLength, std::string_view oldLine, std::string_view newLine)
{
    const auto division = static_cast<std::size_t>(keyLength + 3);
    const int dOld = FieldInt(oldLine, division + 1, 8);
    const int dNew = FieldInt(newLine, division + 1, 8);
    if (dOld != dNew)
        return dNew > dOld;
    if (oldLine == newLine)
        return false;
    const std::string_view cOld = FieldView(oldLine, division, 1);
    const std::string_view cNew = FieldView(newLine, division, 1);
    if (cOld == "0" && cNew != "0")
        return true;
    if (cOld != "0" && cNew == "0")
        return false;
    if (cOld == cNew)
        return true;
    if (cNew == "A" || cNew == "B")
        return true;
    return digitValue(cOld) < digitValue(cNew);
}

void StableSortLines(std::vector<std::string> &lines, LineComparer compare)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [compare](const std::string &a, const std::string &b) { return compare(a, b) < 0; });
}

int CompareLineText(std::string_view a, std::string_view b) { return CompareKeyText(a, b); }

int CompareSEHorseNumber(std::string_view a, std::string_view b) { return compareColumn(a, b, 29, 2); }
int CompareSEHorseName(std::string_view a, std::string_view b) { return compareColumn(a, b, 69, 18); }
int CompareSEHorseId(std::string_view a, std::string_view b) { return compareColumn(a, b, 19, 10); }
int CompareSEJockeyCode(std::string_view a, std::string_view b) { return compareColumn(a, b, 325, 5); }
int CompareSETrainerCode(std::string_view a, std::string_view b) { return compareColumn(a, b, 114, 5); }
int CompareKRSRaceKey(std::string_view a, std::string_view b) { return compareColumn(a, b, 11, 16); }

int CompareHorseIdKRSFile(std::string_view a, std::string_view b)
{
    return compareTwoPieces(a, b, 1, 4, 8, 1);
}

int CompareHNKeyFile(std::string_view a, std::string_view b)
{
    return compareTwoPieces(a, b, 1, 1, 11, 1);
}

int CompareKSKanaName(std::string_view a, std::string_view b) { return compareColumn(a, b, 115, 30); }
int CompareCHKanaName(std::string_view a, std::string_view b) { return compareColumn(a, b, 81, 30); }
int CompareBRKanaName(std::string_view a, std::string_view b) { return compareColumn(a, b, 172, 30); }
int CompareBRLatinName(std::string_view a, std::string_view b) { return compareColumn(a, b, 244, 30); }
int CompareBNKanaName(std::string_view a, std::string_view b) { return compareColumn(a, b, 152, 30); }
int CompareBNLatinName(std::string_view a, std::string_view b) { return compareColumn(a, b, 202, 30); }
int CompareSKSire(std::string_view a, std::string_view b) { return compareColumn(a, b, 77, 10); }
int CompareSKDam(std::string_view a, std::string_view b) { return compareColumn(a, b, 87, 10); }
int CompareSKBreeder(std::string_view a, std::string_view b) { return compareColumn(a, b, 49, 8); }
int CompareUMIndexName(std::string_view a, std::string_view b) { return compareColumn(a, b, 11, 18); }
int CompareUMIndexSire(std::string_view a, std::string_view b) { return compareColumn(a, b, 29, 10); }
int CompareUMIndexDam(std::string_view a, std::string_view b) { return compareColumn(a, b, 39, 10); }
int CompareUMIndexBreeder(std::string_view a, std::string_view b) { return compareColumn(a, b, 84, 8); }
int CompareUMIndexOwner(std::string_view a, std::string_view b) { return compareColumn(a, b, 92, 6); }
int CompareHNIndexName(std::string_view a, std::string_view b) { return compareColumn(a, b, 15, 36); }
int CompareRAIndexSpecialNumber(std::string_view a, std::string_view b) { return compareColumn(a, b, 17, 4); }
int CompareRAIndexShortName(std::string_view a, std::string_view b) { return compareColumn(a, b, 21, 6); }

} // namespace kv::records
