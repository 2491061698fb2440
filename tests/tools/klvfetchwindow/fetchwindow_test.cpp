/*
 * Drives the download window as a run would, through showProgress and showFinished, and reads the
 * outcome from its child widgets by object name. The phase text decides whether cancelling is
 * possible, the counts fill their own label, and the exit code with its messages sets the final
 * text. The fixture makes the Qt application before it makes the window.
 */
#include "klvfetch/ui/fetchwindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "klvfetch/lib/klvfetchcommand.h"
#include "support/qtapplication.h"

namespace kv::klvfetch {
namespace {

// A base class, because bases are constructed before members: FetchWindow is a member of the
// fixture, and a widget needs the application to exist already.
struct WithApplication {
    WithApplication() { testsupport::TestApplication(); }
};

struct FetchWindowTest : ::testing::Test, WithApplication {
    // findChild gives null for an unknown name and the result is used at once, so renaming a label
    // in the window crashes the test instead of failing it.
    QString label(const char *name) { return window.findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    QPushButton *button(const char *name) { return window.findChild<QPushButton *>(QString::fromLatin1(name)); }

    FetchWindow window;
};

TEST_F(FetchWindowTest, FollowsTheRunAndCancelsOnlyWhileTheFeedIsRead)
{
    window.show();
    // A total of 0 shows the bare count with its unit; with a total, as in the next test, the
    // label reads 3 / 10.
    window.showProgress({"reading RACE", 1500, 0});
    EXPECT_EQ(label("L_Phase"), QStringLiteral("JV-Dataを読み込んでいます（RACE）"));
    EXPECT_EQ(label("L_Counts"), QStringLiteral("1,500 件"));
    EXPECT_TRUE(button("B_Cancel")->isEnabled());
    EXPECT_FALSE(button("B_Close")->isEnabled());

    // Closing the window while it works asks for the cancel and keeps it open.
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.cancelRequested());
    EXPECT_FALSE(button("B_Cancel")->isEnabled());
    EXPECT_EQ(label("L_Phase"), QStringLiteral("中止しています"));
}

TEST_F(FetchWindowTest, WritingCannotBeCancelledAndTheEndShowsTheSummary)
{
    window.show();
    window.showProgress({"merging", 3, 10});
    EXPECT_FALSE(button("B_Cancel")->isEnabled()) << "writing goes to its end";
    EXPECT_EQ(label("L_Counts"), QStringLiteral("3 / 10"));
    auto *summary = window.findChild<QPlainTextEdit *>(QStringLiteral("M_Summary"));
    // isVisibleTo asks whether the box would show along with its window, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(summary->isVisibleTo(&window));

    window.showFinished(kExitRefused, {"read 23 records", "  refused, wrong length: 1"},
                        {"KlvFetch: 1 record was refused (listed above); the rest is in the database"});
    EXPECT_EQ(label("L_Phase"),
              QStringLiteral("データベースを更新しました。取り込めなかったレコードがあります（下の一覧）。"));
    EXPECT_TRUE(summary->isVisibleTo(&window));
    // Messages come first, then a blank line, then the summary, although showFinished takes them
    // the other way round.
    EXPECT_EQ(summary->toPlainText(),
              QStringLiteral("KlvFetch: 1 record was refused (listed above); the rest is in the database\n\n"
                             "read 23 records\n  refused, wrong length: 1\n"));
    EXPECT_TRUE(button("B_Close")->isEnabled());
    // After the end the button really closes the window, unlike a close during the run, which only
    // asks for the cancel.
    button("B_Close")->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FetchWindowTest, AMissingFeedIsAnError)
{
    window.show();
    // With an empty summary the box holds the message alone, without the separating blank line.
    window.showFinished(1, {}, {"KlvFetch: the feed folder /x/Feed does not exist; nothing was written"});
    EXPECT_EQ(label("L_Phase"), QStringLiteral("エラーのため、データベースを更新できませんでした。"));
    EXPECT_EQ(window.findChild<QPlainTextEdit *>(QStringLiteral("M_Summary"))->toPlainText(),
              QStringLiteral("KlvFetch: the feed folder /x/Feed does not exist; nothing was written\n"));
}

} // namespace
} // namespace kv::klvfetch
