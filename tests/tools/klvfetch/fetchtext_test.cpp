/*
 * Checks the Japanese texts a window shows for the build's phase names, its progress counts and
 * its exit status.
 */
#include "klvfetch/lib/fetchtext.h"

#include <gtest/gtest.h>

#include "klvfetch/lib/klvfetchcommand.h"

namespace kv::klvfetch {
namespace {

TEST(FetchText, PhasesCountsAndHeadlines)
{
    // The data kind after "reading " goes into the caption, and a phase without a caption of its
    // own is shown as it came.
    const struct {
        const char *phase;
        const char *caption;
    } phases[] = {
        {"", "準備しています"},
        {"reading RACE", "JV-Dataを読み込んでいます（RACE）"},
        {"merging", "データベースに書き込んでいます"},
        {"runs", "過去走ファイルを作成しています"},
        {"indexes", "索引ファイルを作成しています"},
        {"time files", "タイムファイルを作成しています"},
        {"cancelling", "中止しています"},
        {"something new", "something new"},
    };
    for (const auto &p : phases)
        EXPECT_EQ(PhaseCaption(p.phase), p.caption) << p.phase;

    // The second number is the total. With a total of 0 only the count is shown, and with both 0
    // nothing is.
    EXPECT_EQ(ProgressCounts({"merging", 1234, 5678}), "1,234 / 5,678");
    EXPECT_EQ(ProgressCounts({"merging", 0, 7}), "0 / 7");
    EXPECT_EQ(ProgressCounts({"reading RACE", 1234567, 0}), "1,234,567 件");
    EXPECT_EQ(ProgressCounts({"reading RACE", 999, 0}), "999 件");
    EXPECT_EQ(ProgressCounts({"indexes", 0, 0}), "");

    // The status decides first: the cancel flag changes the text for status 1 but not for 0.
    EXPECT_EQ(FinishedHeadline(0, false), "データベースの更新が完了しました。");
    EXPECT_EQ(FinishedHeadline(kExitRefused, false), "データベースを更新しました。取り込めなかったレコードがあります（下の一覧）。");
    EXPECT_EQ(FinishedHeadline(1, false), "エラーのため、データベースを更新できませんでした。");
    EXPECT_EQ(FinishedHeadline(1, true), "中止しました。データベースは変更していません。");
    EXPECT_EQ(FinishedHeadline(0, true), "データベースの更新が完了しました。") << "a cancel that came too late";
}

} // namespace
} // namespace kv::klvfetch
