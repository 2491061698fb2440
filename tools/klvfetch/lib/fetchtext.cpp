/*
 * Chooses the Japanese texts of the downloader's window from the phase name, the progress counts
 * and the exit status. The phase names are matched as exact strings, so a phase renamed where it
 * is reported would appear here untranslated.
 */
#include "klvfetch/lib/fetchtext.h"

#include "klvfetch/lib/klvfetchcommand.h"

namespace kv::klvfetch {

namespace {

// Thousands separated by commas.
std::string Grouped(long long n)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

} // namespace

std::string PhaseCaption(std::string_view phase)
{
    constexpr std::string_view reading = "reading ";
    if (phase.empty())
        return "準備しています";
    if (phase.substr(0, reading.size()) == reading)
        return "JV-Dataを読み込んでいます（" + std::string(phase.substr(reading.size())) + "）";
    if (phase == "merging")
        return "データベースに書き込んでいます";
    if (phase == "runs")
        return "過去走ファイルを作成しています";
    if (phase == "indexes")
        return "索引ファイルを作成しています";
    if (phase == "time files")
        return "タイムファイルを作成しています";
    if (phase == "cancelling")
        return "中止しています";
    return std::string(phase);
}

std::string ProgressCounts(const BuildProgress &progress)
{
    if (progress.total > 0)
        return Grouped(progress.done) + " / " + Grouped(progress.total);
    if (progress.done > 0)
        return Grouped(progress.done) + " 件";
    return {};
}

std::string FinishedHeadline(int status, bool cancelled)
{
    // A cancel flag alone does not decide the headline. With status 0 or kExitRefused the database
    // was updated, so a cancel that came too late must not claim that nothing changed.
    if (cancelled && status != 0 && status != kExitRefused)
        return "中止しました。データベースは変更していません。";
    if (status == 0)
        return "データベースの更新が完了しました。";
    if (status == kExitRefused)
        return "データベースを更新しました。取り込めなかったレコードがあります（下の一覧）。";
    return "エラーのため、データベースを更新できませんでした。";
}

} // namespace kv::klvfetch
