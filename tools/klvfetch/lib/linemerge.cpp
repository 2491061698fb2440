/*
 * Merges new lines into a file's stored lines as a two-way merge over two key-sorted lists. Each
 * pass of the main loop takes the smallest key left, consumes that key's lines from both lists,
 * and yields at most one line, plus the key if its content changed.
 */
#include "klvfetch/lib/linemerge.h"

#include <algorithm>
#include <string_view>

#include "records/keycompare.h"
#include "records/sortedlines.h"

namespace kv::klvfetch {

namespace {

struct KeyedLine {
    // A view into the caller's string, so the list must not be altered while the key is in use.
    std::string_view key;
    std::size_t index;   // into its own list
};

std::vector<KeyedLine> SortedByKey(const std::vector<std::string> &lines, int keyPos, int keyLength)
{
    std::vector<KeyedLine> keyed;
    keyed.reserve(lines.size());
    const std::size_t from = static_cast<std::size_t>(keyPos - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        std::string_view key = line.size() > from ? line.substr(from, static_cast<std::size_t>(keyLength))
                                                  : std::string_view();
        keyed.push_back({key, i});
    }
    // The sort must be stable: lines of equal key keep their arrival order, on which "the later
    // one wins" rests.
    std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedLine &a, const KeyedLine &b) {
        return records::CompareKeyText(a.key, b.key) < 0;
    });
    return keyed;
}

} // namespace

MergeOutcome MergeLines(std::vector<std::string> existing, std::vector<std::string> incoming, int keyPos,
                        int keyLength, MergeRule rule)
{
    MergeOutcome out;
    const auto old = SortedByKey(existing, keyPos, keyLength);
    const auto add = SortedByKey(incoming, keyPos, keyLength);
    // The length of a line that ends with its key: for a key of 10 characters at position 12, 11 +
    // 10 = 21.
    const std::size_t removalLength = static_cast<std::size_t>(keyPos - 1 + keyLength);
    out.lines.reserve(old.size() + add.size());

    std::size_t i = 0, j = 0;
    while (i < old.size() || j < add.size()) {
        std::string_view key;
        // On a tie the stored key is taken, and the loops below consume both sides.
        if (j >= add.size() || (i < old.size() && records::CompareKeyText(old[i].key, add[j].key) <= 0))
            key = old[i].key;
        else
            key = add[j].key;

        // The stored line of the key first, then any further stored ones, then the new ones.
        std::string *current = nullptr;
        const std::string *stored = nullptr;
        bool storedTwice = false;
        std::string keyText(key);
        while (i < old.size() && records::CompareKeyText(old[i].key, key) == 0) {
            std::string &line = existing[old[i].index];
            if (!stored)
                stored = current = &line;
            else if (rule == MergeRule::Replace || records::CompareRaceKeys(keyLength, *current, line))
                current = &line, storedTwice = true;
            else
                storedTwice = true;
            ++i;
        }
        while (j < add.size() && records::CompareKeyText(add[j].key, key) == 0) {
            std::string &line = incoming[add[j].index];
            if (rule == MergeRule::Replace) {
                // A bare key clears the choice, but a later full line of the same key sets it
                // again.
                current = line.size() == removalLength ? nullptr : &line;
            } else if (!current || records::CompareRaceKeys(keyLength, *current, line)) {
                current = &line;
            }
            ++j;
        }
        // Compares text, so an identical incoming line counts as no change, and so does removing a
        // key that was not stored. Duplicate stored lines count as a change even if the first one
        // survives, because the file loses a line.
        const bool same = stored ? (current && *current == *stored && !storedTwice) : !current;
        if (!same)
            out.changedKeys.push_back(std::move(keyText));
        if (current)
            out.lines.push_back(std::move(*current));
    }
    return out;
}

} // namespace kv::klvfetch
