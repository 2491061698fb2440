/*
 * Collects record lines in memory by target file and writes them out in one go under a temporary
 * root. The add methods work out a line's path and key column and append it to m_pending. Nothing
 * reaches the disk until write() sorts each file's lines by that column, passes them to WriteLines
 * and clears the map. WriteLines creates the directories below the root as it needs them.
 */
#include "support/fixturetree.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "records/keycompare.h"
#include "records/recordfiles.h"

namespace kv::testsupport {

namespace {

std::filesystem::path MakeTempRoot()
{
    // The process id keeps parallel programs apart, the counter the trees of one program.
    // create_directories returns false for a folder that already exists, and the loop then tries
    // the next number.
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto path = base / ("kv-fixture-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directories(path))
            return path;
    }
}

// Width of the key column of a kind's lines; what the file name is made of.
std::size_t KeyWidth(std::string_view kind)
{
    // A positive length from KeyLength wins over the table. A kind found in neither gives 0, so
    // write() has only empty key texts to compare.
    int realtime = records::KeyLength(kind, false);
    if (realtime > 0)
        return static_cast<std::size_t>(realtime);
    static const std::pair<std::string_view, std::size_t> kWidths[] = {
        {"UM", 10}, {"SK", 10}, {"HN", 10}, {"BN", 6}, {"BR", 8}, {"KS", 5}, {"CH", 5},
        {"YS", 14}, {"TK", 16}, {"RC", 29}, {"WF", 8},
    };
    for (const auto &[k, w] : kWidths)
        if (k == kind)
            return w;
    return 0;
}

bool IsKrsLine(std::string_view line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }

} // namespace

FixtureTree::FixtureTree() : m_root(MakeTempRoot())
{
    m_folders.programFolder = m_root / "program";
    m_folders.dataFolder = m_root / "data";
    m_folders.realtimeFolder = m_folders.dataFolder / "RT";
    m_folders.userFolder = m_root / "user";
    m_folders.memoFolder = m_root / "user" / "Memo";
    m_folders.baseFolder = m_root / "base";
    m_folders.tempFolder = m_root / "tmp";
    m_folders.exTempFolder = m_root / "extmp";
    m_folders.textFolder = m_root / "text";
}

FixtureTree::~FixtureTree()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

FixtureTree &FixtureTree::add(std::string line)
{
    // These lines carry no kind letters, so a leading digit tells them apart. Their key is the
    // first 26 characters, where other files keep the default start at column 3.
    if (IsKrsLine(line)) {
        auto path = records::DataFilePath(m_folders.dataFolder, "KRS", line);
        auto &file = m_pending[path];
        file.keyPos = 1;
        file.keyWidth = 26;
        file.lines.push_back(std::move(line));
        return *this;
    }
    std::string kind = line.substr(0, 2);
    // The key starts behind the two kind letters. A line shorter than two characters throws
    // std::out_of_range here.
    auto path = records::DataFilePath(m_folders.dataFolder, kind, std::string_view(line).substr(2));
    if (path.empty())
        throw std::invalid_argument("no database file for kind " + kind);
    auto &file = m_pending[path];
    file.keyWidth = KeyWidth(kind);
    file.lines.push_back(std::move(line));
    return *this;
}

FixtureTree &FixtureTree::addHN(char sireOrDam, std::string line)
{
    // With '1' and a line "HN1234567890...", the key is "11234567890". The extra character only
    // selects the file; sorting uses the ten characters in the line itself.
    std::string key = std::string(1, sireOrDam) + line.substr(2, 10);
    auto &file = m_pending[records::DataFilePath(m_folders.dataFolder, "HN", key)];
    file.keyWidth = 10;
    file.lines.push_back(std::move(line));
    return *this;
}

FixtureTree &FixtureTree::addRealtime(std::string line)
{
    std::string kind = line.substr(0, 2);
    auto path = records::RealtimeFilePath(m_folders.realtimeFolder, kind, false,
                                          std::string_view(line).substr(2));
    if (path.empty())
        throw std::invalid_argument("no real-time file for kind " + kind);
    auto &file = m_pending[path];
    file.keyWidth = KeyWidth(kind);
    file.lines.push_back(std::move(line));
    return *this;
}

FixtureTree &FixtureTree::addTo(const std::filesystem::path &relative, std::string line)
{
    auto &file = m_pending[m_folders.dataFolder / relative];
    // The first line added to a file settles the width; later lines of another kind do not change
    // it.
    if (file.keyWidth == 0)
        file.keyWidth = KeyWidth(std::string_view(line).substr(0, 2));
    file.lines.push_back(std::move(line));
    return *this;
}

void FixtureTree::write()
{
    for (auto &[path, file] : m_pending) {
        const std::size_t pos = file.keyPos;
        const std::size_t width = file.keyWidth;
        // Lines with equal keys keep the order in which they were added.
        std::stable_sort(file.lines.begin(), file.lines.end(),
                         [pos, width](const std::string &a, const std::string &b) {
                             // keyPos counts from 1: position 3 and width 10 compare the
                             // characters at offsets 2 to 11. A line shorter than keyPos - 1
                             // characters makes substr throw.
                             return records::CompareKeyText(std::string_view(a).substr(pos - 1, width),
                                                            std::string_view(b).substr(pos - 1, width))
                                    < 0;
                         });
        WriteLines(path, file.lines);
    }
    m_pending.clear();
}

void FixtureTree::WriteLines(const std::filesystem::path &path, const std::vector<std::string> &lines)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string &line : lines) {
        out << line;
        out << "\r\n";
    }
    // Closing flushes the buffer, so the check below also catches an error that shows up only
    // then.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    // The record cache reads a file again on every lookup while it may still be changing; a
    // fixture is finished when it is written.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now()
                                               - std::chrono::minutes(10));
}

} // namespace kv::testsupport
