/*
 * Stands in for the disk with two separate maps, one of text lines and one of raw bytes, so a file
 * saved as lines is not found by readBytes. The methods normalise the path before using it, so
 * "a/../b" and "b" name the same entry.
 */
#pragma once

#include <map>
#include <set>

#include "shell/userfiles.h"

namespace kv::testsupport {

// User files kept in memory; a path in `failSaves` refuses to be written, giving `failReason`.
class MemoryUserFiles : public kv::shell::UserFiles {
public:
    std::optional<std::vector<std::string>> readLines(const std::filesystem::path &file) override
    {
        auto it = lines.find(file.lexically_normal());
        if (it == lines.end())
            return std::nullopt;
        return it->second;
    }
    std::optional<std::string> readBytes(const std::filesystem::path &file) override
    {
        auto it = bytes.find(file.lexically_normal());
        if (it == bytes.end())
            return std::nullopt;
        return it->second;
    }
    kv::SaveResult saveLines(const std::filesystem::path &file, const std::vector<std::string> &l) override
    {
        // A refused save returns before the map is touched, so earlier content stays.
        if (failSaves.count(file.lexically_normal()))
            return {false, failReason};
        lines[file.lexically_normal()] = l;
        return {true, {}};
    }
    kv::SaveResult saveBytes(const std::filesystem::path &file, const std::string &b) override
    {
        if (failSaves.count(file.lexically_normal()))
            return {false, failReason};
        bytes[file.lexically_normal()] = b;
        return {true, {}};
    }

    // A test that fills these containers directly must use lexically normal paths, or the methods
    // will not find the entries.
    std::map<std::filesystem::path, std::vector<std::string>> lines;
    std::map<std::filesystem::path, std::string> bytes;
    std::set<std::filesystem::path> failSaves;
    std::string failReason = "No space left on device";
};

} // namespace kv::testsupport
