/*
 * Loads a database file whole, compares it byte for byte with the lines it should hold, and
 * replaces or removes it only when the two differ. WriteIfChanged decides from the StoredFile it
 * is given, not from a fresh look at the content on disk, so that snapshot has to come from the
 * same path and be current. RemoveLeftTemporaries stands apart and recognises leftovers by the
 * shape of their names alone.
 */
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
        // An unreadable file still exists, so it is not taken for a missing one, and SameAsStored
        // reports it as different.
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
        // The size test has to come first: compare throws when its start lies past the end. A line
        // "AB" at position 0 needs four bytes.
        if (pos + line.size() + 2 > bytes.size() || bytes.compare(pos, line.size(), line) != 0 || bytes.compare(pos + line.size(), 2, "\r\n") != 0)
            return false;
        pos += line.size() + 2;
    }
    // Bytes left over after the last line also make the file different.
    return pos == bytes.size();
}

WriteOutcome WriteIfChanged(const fs::path &file, const StoredFile &stored, const std::vector<std::string> &lines,
                            std::string *error)
{
    std::error_code ec;
    auto failed = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return WriteOutcome::Failed;
    };
    if (lines.empty()) {
        if (!stored.exists)
            return WriteOutcome::Unchanged;
        if (!fs::remove(file, ec) || ec)
            return failed("cannot remove the file: " + (ec ? ec.message() : std::string("it is gone")));
        return WriteOutcome::Removed;
    }
    if (SameAsStored(stored, lines))
        return WriteOutcome::Unchanged;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        return failed("cannot make the folder: " + ec.message());
    if (auto saved = records::SaveLineFile(file, lines); !saved.ok)
        return failed(saved.error);
    return WriteOutcome::Written;
}

namespace {

// ".HR202507.dat.Ab3xYz": a dot, the file's own name, a dot and six characters.
bool IsLeftTemporary(const std::string &name)
{
    if (name.size() < 10 || name[0] != '.')
        return false;
    const std::size_t dot = name.rfind('.');
    // In the example the last dot is at 13 of 20 characters, which leaves 7 for the dot and its
    // suffix, and the dot at 9 shows that the replaced name had an extension.
    return dot > 1 && name.size() - dot == 7 && name.find('.', 1) < dot;
}

} // namespace

int RemoveLeftTemporaries(const fs::path &folder, std::string_view onlyFor)
{
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ignored) || !IsLeftTemporary(name))
            continue;
        // The eight extra characters are the two dots and the six-character suffix, so a longer
        // name that merely begins with onlyFor does not match.
        if (!onlyFor.empty() && (name.size() != onlyFor.size() + 8 || name.compare(1, onlyFor.size(), onlyFor) != 0))
            continue;
        if (fs::remove(it->path(), ignored))
            ++removed;
    }
    return removed;
}

} // namespace kv::klvfetch
