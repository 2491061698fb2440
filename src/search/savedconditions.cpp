#include "search/savedconditions.h"

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/linefile.h"

namespace kv::search {

SavedConditions ReadSavedConditions(const std::filesystem::path &path)
{
    SavedConditions saved;
    auto lines = records::LoadLineFile(path);
    if (!lines || lines->empty())
        return saved;
    const std::string header = lines->front();
    lines->erase(lines->begin());
    saved.lines = std::move(*lines);
    if (header.size() >= 3) {
        // Counted from the end, whatever stands before: "210" gives mode 2, raceOnly on and
        // recordTime off. A line under three bytes leaves the defaults.
        const std::string_view digits = std::string_view(header).substr(header.size() - 3);
        const int mode = text::TextToIntDef(digits.substr(0, 1));
        // The mode picks an item of a three-item list: anything else would choose nothing.
        saved.options.aggregationMode = mode >= 0 && mode <= 2 ? mode : 0;
        saved.options.raceOnly = text::TextToIntDef(digits.substr(1, 1)) != 0;
        saved.options.recordTime = text::TextToIntDef(digits.substr(2, 1)) != 0;
    }
    return saved;
}

std::string OptionDigits(const SearchOptions &options)
{
    // The mode must be a single digit, because reading back takes exactly three bytes.
    return std::to_string(options.aggregationMode) + (options.raceOnly ? "1" : "0") + (options.recordTime ? "1" : "0");
}

std::string RequestHeader(std::string_view word, const SearchOptions &options)
{
    return std::string(word) + OptionDigits(options);
}

SaveResult SaveConditions(const std::filesystem::path &path, const SearchOptions &options,
                          const std::vector<std::string> &lines)
{
    std::vector<std::string> file;
    file.reserve(lines.size() + 1);
    file.push_back(text::sj("　　") + OptionDigits(options));
    file.insert(file.end(), lines.begin(), lines.end());
    return records::SaveLineFile(path, file);
}

} // namespace kv::search
