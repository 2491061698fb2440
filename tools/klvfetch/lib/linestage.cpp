/*
 * Sorts lines into per-target buckets held in memory and moves them to disk when their estimated
 * size passes a budget. add() charges a running byte total and may trigger spillAll(), which
 * appends the buckets to their spill files and resets the total. take() joins a bucket's file and
 * memory parts again and forgets the target. A failure is kept in m_error and stops further
 * spilling.
 */
#include "klvfetch/lib/linestage.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace kv::klvfetch {

namespace fs = std::filesystem;

namespace {

// What a line costs in memory beside its bytes.
constexpr std::size_t kLineOverhead = 40;

} // namespace

LineStage::LineStage(fs::path spillFolder, std::size_t memoryBudget)
    : m_folder(std::move(spillFolder)), m_budget(memoryBudget)
{
}

LineStage::~LineStage()
{
    // m_spills is raised before the first write, so what a failed spill left behind is removed
    // too. remove_all takes everything under m_folder, so the stage needs a folder of its own.
    if (m_spills > 0) {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
}

void LineStage::add(const std::string &target, std::string_view line)
{
    m_buckets[target].lines.emplace_back(line);
    m_bytes += line.size() + kLineOverhead;
    if (m_bytes > m_budget && m_error.empty())
        spillAll();
}

std::vector<std::string> LineStage::targets() const
{
    std::vector<std::string> names;
    names.reserve(m_buckets.size());
    for (const auto &[name, bucket] : m_buckets)
        names.push_back(name);
    return names;
}

fs::path LineStage::spillFile(const std::string &target) const
{
    return m_folder / (target + ".stage");
}

void LineStage::spillAll()
{
    ++m_spills;
    for (auto &[target, bucket] : m_buckets) {
        if (bucket.lines.empty())
            continue;
        const fs::path file = spillFile(target);
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::app);
        for (const auto &line : bucket.lines)
            out << line << '\n';
        // Flushing first lets the check below see buffered write errors; a folder or file that
        // could not be made shows up here as well.
        out.flush();
        if (!out) {
            m_error = "cannot write the spill file " + file.string();
            return;
        }
        bucket.spilled = true;
        bucket.lines = {};
    }
    m_bytes = 0;
}

bool LineStage::take(const std::string &target, std::vector<std::string> &lines)
{
    lines.clear();
    auto it = m_buckets.find(target);
    if (it == m_buckets.end())
        return true;
    Bucket bucket = std::move(it->second);
    m_buckets.erase(it);
    for (const auto &line : bucket.lines)
        m_bytes -= std::min(m_bytes, line.size() + kLineOverhead);
    // The file part is older than the memory part, so it goes first to keep arrival order.
    if (bucket.spilled) {
        const fs::path file = spillFile(target);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            m_error = "cannot read the spill file " + file.string();
            return false;
        }
        for (std::string line; std::getline(in, line);)
            lines.push_back(std::move(line));
        in.close();
        std::error_code ec;
        // Spills append, so a file left here would bring its old lines back if the target were
        // added and spilled again.
        fs::remove(file, ec);
    }
    lines.insert(lines.end(), std::make_move_iterator(bucket.lines.begin()),
                 std::make_move_iterator(bucket.lines.end()));
    return true;
}

} // namespace kv::klvfetch
