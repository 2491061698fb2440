// The Qel window driven as a user would: one copy at a time, the race played to its result table,
// and the close that asks, saves the options and removes the replay file.

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "../replayfixture.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "replay/ui/qelinstance.h"
#include "replay/ui/qelwindow.h"
#include "support/qtapplication.h"
#include "support/recordingnotifier.h"
#include "support/tempfolder.h"

namespace kv::replay {
namespace {

namespace fs = std::filesystem;
using testsupport::RecordingNotifier;

// Both objects name the same lock in the same folder, so two copies of the program are played out
// inside one process. Building a SingleInstance takes nothing: the second exists before the first
// claims, and the first claim still succeeds.
TEST(QelInstance, ASecondCopyIsRefusedAndTheFirstKeepsRunning)
{
    testsupport::TempFolder folder("qel_instance");
    // The lock's folder is made private by the first claim.
    const std::filesystem::path run = folder.path() / "run";
    RecordingNotifier notifier;
    SingleInstance first(kQelInstanceName, run);
    SingleInstance second(kQelInstanceName, run);
    EXPECT_TRUE(ClaimQelInstance(first, notifier));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_FALSE(ClaimQelInstance(second, notifier));
    // A fatal check, because the lines below index the first message.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].title, "Qel");
    EXPECT_EQ(notifier.messages[0].text,
              text::sj("すでに起動しています。\n別のレースを再生する場合は、終了後、起動して下さい。"));
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Exclamation);
    // The first still holds the lock.
    SingleInstance third(kQelInstanceName, run);
    // The third asks for the lock directly, without a message. Its refusal shows that the failed
    // claim of the second did not release what the first holds.
    EXPECT_EQ(third.acquire(), SingleInstance::Result::AlreadyRunning);
}

// Each test gets its own folder tree, with the work folder inside the settings folder. A test
// writes its replay file before it builds the window, because the constructor already reads the
// file: a refused one is reported before start() is called.
class QelWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built.
        testsupport::TestApplication();
        folders.settingsFolder = root.path() / "KelvaroEX";
        folders.workFolder = folders.settingsFolder / "Tmp";
        folders.imageFolder = KV_QEL_IMAGES;
        fs::create_directories(folders.workFolder);
    }
    // The fatal check inside ends this helper alone; the calling test goes on after a failed
    // write.
    void writeReplay(const std::vector<std::string> &lines)
    {
        ASSERT_TRUE(SaveLineFile(replayFile(), lines).ok);
    }
    // Three runners in a valid file. Index 1 of the result is the race line, which the test of the
    // refused file shortens by one byte.
    std::vector<std::string> replayLines()
    {
        using namespace test;
        return File(RaceLine("20240505", "05", 11, 3),
                    {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1}), RunnerLine({2, 2, 2, 340, "1346", "5  ", 2, 2}),
                     RunnerLine({3, 5, 9, 335, "1348", "2  ", 3, 3})});
    }
    fs::path replayFile() const { return folders.workFolder / "qel.dat"; }
    fs::path settingsFile() const { return folders.settingsFolder / "qel_cfg.dat"; }
    // The window keeps working with the fixture's notifier through a pointer, so it must not
    // outlive the fixture. The tests hold it as a local variable, which is gone before the
    // fixture's members are.
    QelWindowSetup setup()
    {
        QelWindowSetup s;
        s.folders = folders;
        s.notifier = &notifier;
        // The fixed seed makes every run of the same file play alike.
        s.makeRandom = [] { return std::make_unique<LcgRandom>(5); };
        return s;
    }

    // Declared first and so destroyed last, after the members that hold paths into it.
    testsupport::TempFolder root{"qel_window"};
    QelFolders folders;
    RecordingNotifier notifier;
};

TEST_F(QelWindowTest, PlaysAReplayToTheResultTableAndRestarts)
{
    writeReplay(replayLines());
    QelWindow w(setup());
    ASSERT_TRUE(w.start()) << (notifier.messages.empty() ? "" : text::Cp932ToUtf8(notifier.messages[0].text));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("[ Ｑｅｌ ]：")));
    ASSERT_EQ(w.model()->raceState(), StateCard);
    // The card is drawn before any click, so there is a picture while the race still waits.
    EXPECT_TRUE(w.runFrame());
    EXPECT_FALSE(w.picture().isNull());
    w.clickPicture();
    EXPECT_EQ(w.model()->raceState(), StateFieldRun);
    int frames = 0;
    bool sawCommentary = false;
    // The loop ends when runFrame() has nothing more to do. The limit turns a race that never
    // finishes into a failed state check below instead of a hanging test.
    while (w.runFrame() && frames < 3000) {
        ++frames;
        // Remembered once seen, so the check does not depend on rows still being shown when the
        // race is over.
        sawCommentary = sawCommentary || !w.commentary()->visibleRows().empty();
    }
    EXPECT_EQ(w.model()->raceState(), StateEnded);
    EXPECT_TRUE(sawCommentary);
    EXPECT_EQ(w.menu().mask, "1101");
    // The result table lies over the darkened picture: white text somewhere in it.
    bool white = false;
    // Both loop conditions look at the flag, so the scan of 70 rows by 380 columns stops at the
    // first white pixel.
    for (int y = 100; y < 170 && !white; ++y)
        for (int x = 20; x < 400 && !white; ++x)
            white = w.picture().pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(white);

    // "再生" after the end plays the same file again from the card.
    w.command(QelCommand::Play);
    // The model is fetched again after the command rather than kept from before it, and a null one
    // would end the test here.
    ASSERT_NE(w.model(), nullptr);
    EXPECT_EQ(w.model()->raceState(), StateCard);
    EXPECT_TRUE(fs::exists(replayFile()));
}

TEST_F(QelWindowTest, ADeadHeatReplayPlaysToItsEndAndClosesThroughTheCloseButton)
{
    // Dead heats for 1st and for 3rd: the second of each pair has the margin "D".
    using namespace test;
    // The places run 1, 1, 3, 3, 5: after a pair sharing a place, the next number is skipped.
    writeReplay(File(RaceLine("20240505", "05", 11, 5),
                     {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1}), RunnerLine({2, 2, 2, 340, "1345", "D  ", 1, 1, 2}),
                      RunnerLine({3, 3, 3, 338, "1347", "1  ", 3, 3, 3}),
                      RunnerLine({4, 4, 4, 336, "1347", "D  ", 3, 3, 4}),
                      RunnerLine({5, 5, 5, 335, "1350", "2  ", 5, 5, 5})}));
    QelWindow w(setup());
    ASSERT_TRUE(w.start());
    // Shown first, so that the hidden window at the end proves that the click closed it.
    w.show();
    w.clickPicture();
    int frames = 0;
    while (w.runFrame() && frames < 3000)
        ++frames;
    EXPECT_EQ(w.model()->raceState(), StateEnded);
    EXPECT_EQ(w.menu().mask, "1101");
    // The mouse over "終了", pressed and released there, as a user closes it.
    QWidget *buttons = w.childAt(33, 21);
    ASSERT_NE(buttons, nullptr);
    // Mouse events carry positions in the receiving widget's own coordinates, so the window's
    // point is converted for the child that lies under it.
    const QPointF at = buttons->mapFrom(&w, QPoint(33, 21));
    // The answer is queued before the events are sent, because the question is asked while the
    // release is still being handled.
    notifier.answers = {true};
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // Qt reports the buttons still held after the event: the left one on a press, none on its
        // release, and none on the plain move.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, buttons->mapToGlobal(at), button, held, Qt::NoModifier);
        // sendEvent() returns only after the widget has handled the event, so the closing is
        // finished when the checks begin.
        QApplication::sendEvent(buttons, &event);
    }
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, text::sj("終了します。"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(fs::exists(replayFile()));
}

// A held window answers runFrame() with false. Stop works as a switch, so the second command lets
// the frames run again, while the option panel holds them from its opening to its closing.
TEST_F(QelWindowTest, TheStopButtonAndThePanelHoldTheFrames)
{
    writeReplay(replayLines());
    QelWindow w(setup());
    ASSERT_TRUE(w.start());
    w.clickPicture();
    EXPECT_TRUE(w.runFrame());
    w.command(QelCommand::Stop);
    EXPECT_FALSE(w.runFrame());
    w.command(QelCommand::Stop);
    EXPECT_TRUE(w.runFrame());
    w.command(QelCommand::Settings);
    EXPECT_TRUE(w.halted());
    EXPECT_FALSE(w.runFrame());
    w.closeOptionPanel();
    EXPECT_FALSE(w.halted());
    EXPECT_TRUE(w.runFrame());
}

TEST_F(QelWindowTest, CloseAsksThenSavesTheOptionsAndRemovesTheReplayFile)
{
    writeReplay(replayLines());
    QelWindow w(setup());
    ASSERT_TRUE(w.start());
    w.show();
    // The wait is taken when the panel is closed by its icon, not when it is only typed.
    w.command(QelCommand::Settings);
    w.waitBox()->setValue(250);
    w.closeOptionPanel();
    // Typed after the panel was closed, so it must not reach the saved file: the last line there
    // is 250, not 999.
    w.waitBox()->setValue(999);

    // The answers are used in order: the first close is refused, the second agreed to.
    notifier.answers = {false, true};
    // A refused close leaves everything as it was: the window is not halted, the replay file stays
    // and no options are written.
    EXPECT_FALSE(w.close());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].title, text::sj("確認"));
    EXPECT_EQ(notifier.messages[0].text, text::sj("終了します。"));
    EXPECT_TRUE(notifier.messages[0].question);
    EXPECT_FALSE(w.halted());
    EXPECT_TRUE(fs::exists(replayFile()));
    EXPECT_FALSE(fs::exists(settingsFile()));

    EXPECT_TRUE(w.close());
    EXPECT_FALSE(fs::exists(replayFile()));
    const auto lines = LoadLineFile(settingsFile());
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (std::vector<std::string>{"1100", "6", "250"}));
}

TEST_F(QelWindowTest, ARefusedFileIsSaidAndClosesWithoutAsking)
{
    auto lines = replayLines();
    lines[1].pop_back();   // a race line of 143 bytes
    writeReplay(lines);
    QelWindow w(setup());
    // The message is there straight after construction, without start().
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].title, text::sj("エラー"));
    EXPECT_EQ(notifier.messages[0].text, text::sj("qel.dat の内容に、誤りがあります。"));
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Information);
    w.show();
    // No answer is queued, and none is needed. The close still removes the refused file and writes
    // the options.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(notifier.messages.size(), 1u);   // no question
    EXPECT_FALSE(fs::exists(replayFile()));
    EXPECT_TRUE(fs::exists(settingsFile()));
}

TEST_F(QelWindowTest, AMissingPictureIsNamedAndNothingIsDrawn)
{
    // The folder must be changed before setup() passes it to the window.
    folders.imageFolder = root.path() / "NoImg";
    QelWindow w(setup());
    EXPECT_FALSE(w.start());
    // No replay file was written either, yet the one message is about the picture: a missing
    // replay file is no error.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("01.bmp"), std::string::npos);
    EXPECT_FALSE(w.runFrame());
}

} // namespace
} // namespace kv::replay
