#include "klvfetch/lib/dbfile.h"

#include <system_error>

#include "platform/system/filebytes.h"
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
    std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes) {
        stored.readable = false;
        return stored;
    }
    stored.bytes = std::move(*bytes);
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
