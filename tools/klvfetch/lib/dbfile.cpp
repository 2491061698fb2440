#include "klvfetch/lib/dbfile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "records/linefile.h"

namespace kv::klvfetch {

namespace fs = std::filesystem;


StoredFile LoadStoredFile(const fs::path &file)
{
    StoredFile stored;
    std::error_code ec;
    if (!fs::exists(file, ec))
        return stored;
    stored.exists = true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        stored.readable = false;
        return stored;
    }
    std::ostringstream text;
    text << in.rdbuf();
    stored.bytes = std::move(text).str();
    stored.lines = records::SplitLines(stored.bytes);
    return stored;
}

bool SameAsStored(const StoredFile &stored, const std::vector<std::string> &lines)
{
    if (!stored.exists || !stored.readable)
        return false;
    std::string_view bytes = stored.bytes;
    std::size_t pos = 0;
    for (const auto &line : lines) {
        if (pos + line.size() + 2 > bytes.size() || bytes.compare(pos, line.size(), line) != 0 || bytes.compare(pos + line.size(), 2, "\r\n") != 0)
            return false;
        pos += line.size() + 2;
    }
    return pos == bytes.size();
}

WriteOutcome WriteIfChanged(const fs::path &file, const StoredFile &stored, const std::vector<std::string> &lines)
{
    std::error_code ec;
    if (lines.empty()) {
        if (!stored.exists)
            return WriteOutcome::Unchanged;
        return fs::remove(file, ec) && !ec ? WriteOutcome::Removed : WriteOutcome::Failed;
    }
    if (SameAsStored(stored, lines))
        return WriteOutcome::Unchanged;
    fs::create_directories(file.parent_path(), ec);
    if (!records::SaveLineFile(file, lines).ok)
        return WriteOutcome::Failed;
    return WriteOutcome::Written;
}

} // namespace kv::klvfetch
