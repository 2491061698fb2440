#include "platform/jvlink/feedcontrol.h"

#include <charconv>

#include "platform/system/filebytes.h"

namespace kv::jvlink {

namespace {

std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<int> ToInt(std::string_view s)
{
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

bool KeyMatches(const std::string &rule, std::string_view key)
{
    return rule == "*" || rule == key;
}

} // namespace

FeedControl FeedControl::Parse(std::string_view text)
{
    FeedControl control;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        auto words = SplitWords(line);
        if (words.empty() || words[0].starts_with('#'))
            continue;
        std::string_view call = words[0];
        if (call == "version" && words.size() >= 2) {
            std::size_t at = line.find(words[1]);
            control.version = std::string(line.substr(at));
        } else if (words.size() == 2 && (call == "JVInit" || call == "JVSetUIProperties" ||
                                         call == "JVClose")) {
            auto code = ToInt(words[1]);
            if (!code)
                continue;
            if (call == "JVInit")
                control.initResult = code;
            else if (call == "JVSetUIProperties")
                control.uiResult = code;
            else
                control.closeResult = code;
        } else if (words.size() == 4 && (call == "JVOpen" || call == "JVRTOpen")) {
            if (auto code = ToInt(words[3]))
                control.opens.push_back({call == "JVRTOpen", std::string(words[1]),
                                         std::string(words[2]), *code});
        } else if (words.size() == 5 && call == "JVRead") {
            auto n = ToInt(words[3]);
            auto code = ToInt(words[4]);
            if (n && code)
                control.reads.push_back({std::string(words[1]), std::string(words[2]), *n, *code});
        }
    }
    return control;
}

FeedControl FeedControl::Load(const std::filesystem::path &file)
{
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        return {};
    return Parse(*bytes);
}

std::optional<int> FeedControl::openResult(bool realtime, std::string_view spec,
                                           std::string_view key) const
{
    for (const auto &rule : opens)
        if (rule.realtime == realtime && rule.spec == spec && KeyMatches(rule.key, key))
            return rule.result;
    return std::nullopt;
}

std::optional<int> FeedControl::readResult(std::string_view spec, std::string_view key,
                                           int n) const
{
    for (const auto &rule : reads)
        if (rule.spec == spec && rule.n == n && KeyMatches(rule.key, key))
            return rule.result;
    return std::nullopt;
}

} // namespace kv::jvlink
