#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "records/folders.h"

namespace kv::testsupport {

// A database tree in a temporary folder, built from local lines. Each line goes to the file that
// the readers would look in (DataFilePath or RealtimeFilePath of its kind and key); write() sorts
// every file by its key column and writes it as Shift-JIS (the lines are CP932 bytes already) with
// CR LF. The folder is removed with the object.
class FixtureTree {
public:
    FixtureTree();
    ~FixtureTree();
    FixtureTree(const FixtureTree &) = delete;
    FixtureTree &operator=(const FixtureTree &) = delete;

    [[nodiscard]] const records::Folders &folders() const { return m_folders; }
    [[nodiscard]] const std::filesystem::path &root() const { return m_root; }

    // A database line; its file follows from its kind and key (a KRS line, which starts with the
    // horse id, from the horse id). HN lines need addHN, which knows sire from dam.
    FixtureTree &add(std::string line);
    // A breeding-horse line into the sire ("1") or dam ("2") file.
    FixtureTree &addHN(char sireOrDam, std::string line);
    // A real-time line; its file follows from its kind and key.
    FixtureTree &addRealtime(std::string line);
    // A line for a file named by path under the database root (such as "SE/SEnn.dat").
    FixtureTree &addTo(const std::filesystem::path &relative, std::string line);

    // Writes every file that has lines, sorted, and forgets them. Files written earlier stay;
    // writing to the same file again replaces it.
    void write();

    // Writes lines as they are (no sorting) to a file under the tree, CR LF after each.
    static void WriteLines(const std::filesystem::path &path, const std::vector<std::string> &lines);

private:
    std::filesystem::path m_root;
    records::Folders m_folders;
    // Lines by file, with the 1-based position of the key column.
    struct PendingFile {
        std::size_t keyPos = 3;
        std::size_t keyWidth = 0;
        std::vector<std::string> lines;
    };
    std::map<std::filesystem::path, PendingFile> m_pending;
};

} // namespace kv::testsupport
