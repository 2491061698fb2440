/*
 * Turns a text of numbered jockey code lists into a lookup from jockey code to tier, kept
 * separately for main courses and for the others. Parsing collects the lists of each set and hands
 * them to setLists, which builds the sorted table that Tier searches. Bad lines are reported and
 * skipped, so the rest of the text still takes effect.
 */
#include "prediction/jockeytiers.h"

#include <algorithm>

#include "platform/system/filebytes.h"
#include "prediction/raceconditions.h"
#include "platform/system/userfolders.h"

namespace kv::prediction {

namespace {

bool IsJockeyCode(std::string_view code)
{
    return code.size() == 5 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is dropped too, so lines ending in CR LF parse like those ending in LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

void JockeyTiers::setLists(int set, std::vector<std::vector<std::string>> lists)
{
    // at() throws for a set out of range, before anything is changed.
    m_lists.at(set) = std::move(lists);
    auto &firstTier = m_firstTier.at(set);
    firstTier.clear();
    const auto &kept = m_lists.at(set);
    // Lists from kTierLists on stay in m_lists but give no tier.
    for (std::size_t i = 0; i < std::min<std::size_t>(kept.size(), kTierLists); ++i) {
        for (const std::string &code : kept[i])
            firstTier.emplace_back(code, static_cast<int>(i));
    }
    // Stable, so that of equal codes the one of the lowest list comes first.
    std::stable_sort(firstTier.begin(), firstTier.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Keeps the first of equal neighbours, which needs the sort above: a code in lists 1 and 3
    // ends up with tier 1.
    firstTier.erase(std::unique(firstTier.begin(), firstTier.end(),
                                [](const auto &a, const auto &b) { return a.first == b.first; }),
                    firstTier.end());
}

int JockeyTiers::SetOfCourse(std::string_view courseCode)
{
    return IsMainCourse(courseCode) ? 0 : 1;
}

int JockeyTiers::Tier(std::string_view courseCode, std::string_view jockeyCode) const
{
    const auto &firstTier = m_firstTier[SetOfCourse(courseCode)];
    // The binary search relies on the order by code left by setLists.
    const auto it = std::lower_bound(firstTier.begin(), firstTier.end(), jockeyCode,
                                     [](const auto &entry, std::string_view code) { return entry.first < code; });
    // The search may stop at the next larger code, so equality must be checked before its tier is
    // used.
    return it != firstTier.end() && it->first == jockeyCode ? it->second : kNoTier;
}

JockeyTiersFile ParseJockeyTiers(std::string_view text)
{
    JockeyTiersFile out;
    out.found = true;
    std::array<std::vector<std::vector<std::string>>, JockeyTiers::kSets> sets;
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline is still read; the text then becomes empty and ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#')
            continue;
        auto refuse = [&](std::string_view why) {
            out.problems.push_back("line " + std::to_string(lineNo) + ": " + std::string(why));
        };
        const std::size_t eq = line.find('=');
        const std::string_view name = Trimmed(line.substr(0, eq));
        if (eq == std::string_view::npos || name.size() < 3 || name[1] != '.' || (name[0] != '0' && name[0] != '1')) {
            refuse("not \"<set>.<list>=codes\"");
            continue;
        }
        int list = 0;
        bool listOk = name.size() > 2;
        for (char c : name.substr(2)) {
            listOk = listOk && c >= '0' && c <= '9';
            list = list * 10 + (c - '0');
        }
        if (!listOk || list > 99) {
            refuse("bad list number");
            continue;
        }
        std::vector<std::string> codes;
        std::string_view rest = Trimmed(line.substr(eq + 1));
        bool codesOk = true;
        while (!rest.empty()) {
            const std::size_t star = rest.find('*');
            const std::string_view code = rest.substr(0, star);
            // The star ends a code rather than separating two: "01234*05678*" gives two codes,
            // while "01234*05678" has the whole line refused.
            if (star == std::string_view::npos || !IsJockeyCode(code)) {
                codesOk = false;
                break;
            }
            codes.emplace_back(code);
            rest.remove_prefix(star + 1);
        }
        if (!codesOk) {
            refuse("codes must be five digits, each followed by \"*\"");
            continue;
        }
        auto &lists = sets[name[0] - '0'];
        // Skipped numbers become empty lists, so a text with only list 3 gives four lists and its
        // codes still get tier 3.
        if (lists.size() <= static_cast<std::size_t>(list))
            lists.resize(list + 1);
        // A repeated list number replaces the earlier list instead of adding to it.
        lists[list] = std::move(codes);
    }
    for (int s = 0; s < JockeyTiers::kSets; ++s)
        out.tiers.setLists(s, std::move(sets[s]));
    return out;
}

JockeyTiersFile LoadJockeyTiers(const std::filesystem::path &path)
{
    std::error_code ec;
    // A missing file is no problem to report, unlike one that exists but cannot be read.
    if (!std::filesystem::exists(path, ec))
        return {};
    const auto bytes = kv::ReadFileBytes(path);
    if (!bytes) {
        JockeyTiersFile out;
        out.problems.push_back("cannot read " + path.string());
        return out;
    }
    return ParseJockeyTiers(*bytes);
}

const JockeyTiersFile &ShippedJockeyTiers()
{
    // Loaded on the first call and kept, so later changes to the file show only after a restart.
    static const JockeyTiersFile shipped = LoadJockeyTiers(kv::RunningProgramFolder() / kJockeyTiersFileName);
    return shipped;
}

} // namespace kv::prediction
