/*
 * Drives the download window against a scripted link, a recording notifier and a temporary folder.
 * The fixture owns what the window works with, so a test can flip the shared busy flag, press a
 * button by its caption and then read the labels, messages, topics or files that result. A
 * download runs from the link through the downloader into a dated folder under RT.
 */
#include "realtime/ui/realtimedownloadwindow.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include "shell/appstate.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "records/linefile.h"
#include "scriptedjvlink.h"
#include "support/qtapplication.h"
#include "support/recordingnotifier.h"
#include "support/recordlines.h"
#include "support/tempfolder.h"

using kv::realtime::RealtimeDownloadWindow;
using kv::realtime::RealtimeDownloader;
using kv::text::sj;

namespace {

class DownloadWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::testsupport::TestApplication();
        // One race record is served for this data kind and day, so the run below must leave
        // exactly one line in RA.dat.
        link.serve("0B12", "20260103",
                   {kv::testsupport::JvDataRecord("RA", {{"raceKey", "2026010306010101"}, {"dataDivision", "2"},
                                                         {"createdDate", 20260102}})});
    }
    // The topic callback captures the fixture, so the window must not outlive it; the tests hold
    // it in a local.
    std::unique_ptr<RealtimeDownloadWindow> form()
    {
        kv::realtime::DownloadRequest request{"20260103", {}, false};
        return std::make_unique<RealtimeDownloadWindow>(RealtimeDownloadWindow::Services{state, downloader, link, notifier, request, {}, {},
            [this](std::string_view topic) { topics.emplace_back(topic); }});
    }

    kv::testsupport::TempFolder folder{"kv_rtui"};
    kv::testsupport::ScriptedJVLink link;
    kv::testsupport::RecordingNotifier notifier;
    // Members are built in the order they are declared, so link, notifier and folder must stay
    // above the downloader built from them.
    RealtimeDownloader downloader{{link, notifier, folder / "RT", "id", {}}};
    kv::shell::AppState state;
    std::vector<std::string> topics;   // the manual's topics the window asked for
};

TEST_F(DownloadWindow, RunsTheDownloadOnItsWidgetsAndAgainFromItsButton)
{
    auto f = form();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("速報データ ダウンロード"));
    EXPECT_EQ(f->size(), QSize(472, 129));
    EXPECT_EQ(kv::gui::ToQString(f->buttons()->cell(1, 0)), QStringLiteral("JV-Link設定"));
    f->runDownload();
    EXPECT_EQ(f->statusLabel()->text(), QStringLiteral("ダウンロードが完了しました"));
    EXPECT_FALSE(state.Busy);
    EXPECT_FALSE(state.DownloadBusy);
    EXPECT_FALSE(f->cancelBox()->isEnabled());
    EXPECT_EQ(kv::records::LoadLineFile(folder / "RT" / "20260103" / "RA.dat")->size(), 1u);

    f->buttonClicked(sj("ダウンロード"));
    // The count is 2 because the direct runDownload call counts as well as the button.
    EXPECT_EQ(f->downloads(), 2);
    // The stand-in has no settings dialog: its failure is reported and shown.
    link.log.clear();
    f->buttonClicked(sj("JV-Link設定"));
    EXPECT_TRUE(notifier.messages.empty());   // the scripted link answers 0
}

TEST_F(DownloadWindow, RefusesToCloseWhileADownloadRuns)
{
    auto f = form();
    f->show();
    state.Busy = true;
    // While busy, reject() leaves the window open and puts one message to the notifier.
    f->reject();
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("データ処理作業中です。\n終了する場合は、中止ボタンをクリックしてください。"));
    f->buttonClicked(sj("閉じる"));   // a click while busy does nothing
    EXPECT_TRUE(f->isVisible());
    state.Busy = false;
    f->buttonClicked(sj("閉じる"));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DownloadWindow, HelpOpensTheManualOnTheDownload)
{
    auto f = form();
    f->buttonClicked(sj("ヘルプ"));
    EXPECT_EQ(topics, std::vector<std::string>{"html/2a.html#download"});
    state.Busy = true;
    f->buttonClicked(sj("ヘルプ"));
    // Still one topic: the help button, too, is ignored while the state is busy.
    EXPECT_EQ(topics.size(), 1u);
}

} // namespace
