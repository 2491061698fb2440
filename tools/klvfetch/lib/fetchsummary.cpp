/*
 * Turns the counters of a run into lines of text: what was read, what was refused, what was
 * written, and last the reason when the run stopped. Refusals and write failures are held as
 * tallies, which print nothing while their count is zero.
 */
#include "klvfetch/lib/fetchsummary.h"

namespace kv::klvfetch {


void AppendTallyText(std::vector<std::string> &lines, const std::string &label, const Tally &tally)
{
    if (tally.count == 0)
        return;
    lines.push_back(label + ": " + std::to_string(tally.count));
    for (const auto &example : tally.examples)
        lines.push_back("    " + example);
}

void Tally::add(std::string example)
{
    ++count;
    // The count goes on after the examples are full: seven cases give a count of 7 and five
    // examples.
    if (examples.size() < kExamples)
        examples.push_back(std::move(example));
}

std::vector<std::string> SummaryText(const FetchSummary &s)
{
    std::vector<std::string> lines;
    lines.push_back("read " + std::to_string(s.recordsRead) + " records");
    for (const auto &[kind, count] : s.acceptedByKind)
        lines.push_back("  " + kind + " " + std::to_string(count));
    AppendTallyText(lines, "  refused, unknown kind", s.unknownKind);
    AppendTallyText(lines, "  refused, wrong length", s.wrongLength);
    AppendTallyText(lines, "  refused, real-time only", s.notStored);
    AppendTallyText(lines, "  refused, damaged text", s.badText);
    if (s.damagedFiles > 0)
        lines.push_back("  damaged files dropped: " + std::to_string(s.damagedFiles));

    std::map<std::string, int> byFolder;
    // Files are counted by the part before the first slash, so "RA/RA202501a.dat" adds one to
    // "RA". A name without a slash counts under its whole text.
    for (const auto &file : s.written)
        ++byFolder[file.substr(0, file.find('/'))];
    lines.push_back("wrote " + std::to_string(s.written.size()) + " files, " + std::to_string(s.unchangedFiles) +
                    " unchanged");
    for (const auto &[folder, count] : byFolder)
        lines.push_back("  " + folder + " " + std::to_string(count));
    if (s.leftoversRemoved > 0)
        lines.push_back("removed " + std::to_string(s.leftoversRemoved) + " temporary files of an earlier run");
    AppendTallyText(lines, "files that could not be written", s.writeFailures);
    if (!s.ok)
        lines.push_back("stopped: " + s.error);
    return lines;
}

} // namespace kv::klvfetch
