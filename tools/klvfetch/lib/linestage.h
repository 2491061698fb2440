#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv::klvfetch {

// Lines sorted into buckets by the file they are bound for, in the order they came. A feed of ten
// years does not fit in memory, so once the buckets hold more than the budget every bucket is
// appended to a spill file of its own under the spill folder and emptied; take() gives a bucket's
// lines back from its spill file and memory, still in arrival order.
class LineStage {
public:
    // The spill folder is made when first needed and removed with the stage.
    explicit LineStage(std::filesystem::path spillFolder, std::size_t memoryBudget = std::size_t(256) << 20);
    ~LineStage();
    LineStage(const LineStage &) = delete;
    LineStage &operator=(const LineStage &) = delete;

    // target is a path relative to the database root ("RA/RA200506a.dat").
    void add(const std::string &target, std::string_view line);

    // Every target that has lines, in name order.
    [[nodiscard]] std::vector<std::string> targets() const;
    [[nodiscard]] bool has(const std::string &target) const { return m_buckets.count(target) > 0; }

    // Moves the target's lines into `lines` (replacing what it held) and forgets the target. False
    // when its spill file could not be read back; error() then says why.
    [[nodiscard]] bool take(const std::string &target, std::vector<std::string> &lines);

    // Set once a spill failed; lines added after that are still kept in memory.
    [[nodiscard]] bool failed() const { return !m_error.empty(); }
    [[nodiscard]] const std::string &error() const { return m_error; }
    [[nodiscard]] int spillCount() const { return m_spills; }

private:
    struct Bucket {
        std::vector<std::string> lines;
        bool spilled = false;
    };

    void spillAll();
    [[nodiscard]] std::filesystem::path spillFile(const std::string &target) const;

    std::filesystem::path m_folder;
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::map<std::string, Bucket> m_buckets;
    std::string m_error;
    int m_spills = 0;
};

} // namespace kv::klvfetch
