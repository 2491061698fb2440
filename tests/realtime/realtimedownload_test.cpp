/*
 * Runs the real-time downloader against a scripted JV-Link and checks the files it merges, the
 * order of its calls and what the user is told. A test queues open results and reads by "spec
 * key", and run() then starts a new downloader on the shared link, notifier and view. The outcome
 * is read from the returned struct, the call log, the statuses, the messages and the files below
 * the temporary folder. The last test covers the error texts by themselves.
 */
#include "realtime/realtimedownload.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "realtime/jvlinkerrors.h"
#include "records/linefile.h"
#include "support/fixturetree.h"
#include "support/recordingnotifier.h"
#include "support/recordlines.h"
#include "support/tempfolder.h"
#include "scriptedjvlink.h"

namespace fs = std::filesystem;
using kv::realtime::DownloadOutcome;
using kv::realtime::DownloadRequest;
using kv::realtime::DownloadView;
using kv::realtime::JVLinkErrorText;
using kv::realtime::JVLinkOperation;
using kv::realtime::RealtimeDownloader;
using kv::testsupport::JvDataRecord;
using kv::testsupport::LocalLine;
using kv::testsupport::RecordingNotifier;
using kv::testsupport::ScriptedJVLink;
using kv::testsupport::TempFolder;
using kv::text::sj;

namespace {

constexpr const char *kDay = "20260103";
constexpr const char *kRace1 = "2026010306010101";
constexpr const char *kRace2 = "2026010306010102";

// The form JV-Link delivers; RaLine builds the stored form from the same fields, so a served
// record can be compared with a line in the file.
std::string Ra(const char *key, const char *division, long long created)
{
    return JvDataRecord("RA", {{"raceKey", key}, {"dataDivision", division}, {"createdDate", created}});
}

std::string RaLine(const char *key, const char *division, long long created)
{
    return LocalLine("RA", {{"raceKey", key}, {"dataDivision", division}, {"createdDate", created}});
}

// Records what the run shows; ticks the cancel box at the pump given.
struct RecordingView : DownloadView {
    void showStatus(std::string_view text) override { statuses.emplace_back(text); }
    bool hasCancelBox() const override { return true; }
    // Disabling the box also clears its tick, so a cancelled run leaves no tick behind for the
    // next one.
    void enableCancelBox(bool enabled) override
    {
        cancelEnabled = enabled;
        if (!enabled)
            ticked = false;
    }
    bool cancelTicked() override { return ticked; }
    void pumpEvents() override
    {
        // The count is raised before it is compared, so the first pump is 1 and the default of -1
        // never ticks the box.
        if (++pumps == cancelAtPump)
            ticked = true;
    }
    std::vector<std::string> statuses;
    bool cancelEnabled = false;
    bool ticked = false;
    int pumps = 0;
    int cancelAtPump = -1;
};

class Download : public ::testing::Test {
protected:
    DownloadOutcome run(DownloadRequest request)
    {
        // The last argument stands in for waiting: it counts the waits instead of sleeping, which
        // keeps the retry tests fast.
        RealtimeDownloader downloader({link, notifier, rt, RealtimeDownloader::SoftwareId("2.33a"),
                                       [this](int) { ++waits; }});
        // Set as a caller would before a run, so that a later EXPECT_FALSE(busy) shows that the
        // run itself cleared it.
        busy = true;
        return downloader.DownloadRealtimeData(request, view, {busy, downloadBusy});
    }
    // A request for one day without races: only the specs asked by date are opened.
    DownloadRequest day() const
    {
        DownloadRequest r;
        r.linkRecord = kDay;
        return r;
    }
    std::vector<std::string> lines(const fs::path &file) const
    {
        // A file that was never written gives no lines, the same as an empty one.
        return kv::records::LoadLineFile(file).value_or(std::vector<std::string>{});
    }
    std::vector<std::string> texts() const
    {
        return notifier.texts();
    }

    TempFolder folder{"kv_rt"};
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of declaration.
    fs::path rt = folder / "RT";
    ScriptedJVLink link;
    RecordingNotifier notifier;
    RecordingView view;
    bool busy = false;
    bool downloadBusy = false;
    int waits = 0;
};

const std::string &Cancelled()
{
    static const std::string t = sj("ダウンロードを中止しました。");
    return t;
}

TEST_F(Download, MergesByKeyAndReplacesOnlyWithNewerLines)
{
    struct Case {
        const char *storedDivision;
        long long storedDate;
        const char *newDivision;
        long long newDate;
        bool replaced;
    };
    // The date decides first and the division only on a tie: "3" against "5" on the same date is
    // replaced, "5" against "3" is kept.
    const Case cases[] = {
        {"2", 20260101, "2", 20260102, true},    // a later creation date always wins
        {"5", 20260102, "2", 20260101, false},   // an earlier one never
        {"0", 20260102, "2", 20260102, true},    // a stored "0" gives way at the same date
        {"2", 20260102, "0", 20260102, false},   // and a "0" never replaces
        {"3", 20260102, "5", 20260102, true},    // a higher division wins
        {"5", 20260102, "3", 20260102, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.storedDivision) + " -> " + c.newDivision);
        fs::remove_all(rt);
        kv::testsupport::FixtureTree::WriteLines(rt / kDay / "RA.dat", {RaLine(kRace1, c.storedDivision, c.storedDate)});
        link.streams.clear();
        // Race 2 is served first but must end up behind race 1. Being new, it also brings the file
        // to two lines in the cases where race 1 is refused.
        link.serve("0B12", kDay, {Ra(kRace2, "2", 20260101), Ra(kRace1, c.newDivision, c.newDate)});
        DownloadOutcome out = run(day());
        std::vector<std::string> file = lines(rt / kDay / "RA.dat");
        ASSERT_EQ(file.size(), 2u);
        EXPECT_EQ(file[0], c.replaced ? RaLine(kRace1, c.newDivision, c.newDate) : RaLine(kRace1, c.storedDivision, c.storedDate));
        EXPECT_EQ(file[1], RaLine(kRace2, "2", 20260101));
        EXPECT_EQ(out.result, 1);
        EXPECT_TRUE(notifier.messages.empty());
    }
}

TEST_F(Download, LeavesAFileThatGainsNothingUntouched)
{
    kv::testsupport::FixtureTree::WriteLines(rt / kDay / "RA.dat", {RaLine(kRace1, "2", 20260102)});
    auto before = fs::last_write_time(rt / kDay / "RA.dat");
    // The same date and division are not newer, so neither copy replaces the stored line or adds a
    // second one.
    link.serve("0B12", kDay, {Ra(kRace1, "2", 20260102), Ra(kRace1, "2", 20260102)});
    DownloadOutcome out = run(day());
    EXPECT_EQ(out.filesWritten, 0);
    // Comparing the content would not be enough, since rewriting the same line would leave it
    // equal; the write time shows that the file was not written.
    EXPECT_EQ(fs::last_write_time(rt / kDay / "RA.dat"), before);
    // Data was delivered, so the run reports completion even though nothing was saved.
    EXPECT_EQ(view.statuses.back(), sj("ダウンロードが完了しました"));
}

TEST_F(Download, RunsTheSpecsInOrderOverDatesAndRacesAndClosesEveryOpen)
{
    link.serve("0B12", "20260103", {Ra(kRace1, "2", 20260102)});
    DownloadRequest r;
    // Two dates of eight digits without a separator; each date spec is opened once for each of
    // them.
    r.linkRecord = "2026010320260104";
    r.linkList = {kRace1};
    (void)run(r);
    // A spec goes through all its dates or races before the next begins. Only the first open has a
    // stream; the others answer -1 and are closed all the same.
    const std::vector<std::string> expected = {
        "JVInit SA914762/SD847153/Kelvaro/Ver2.33a",
        "JVRTOpen 0B12 20260103", "JVClose", "JVRTOpen 0B12 20260104", "JVClose",
        "JVRTOpen 0B30 " + std::string(kRace1), "JVClose",
        "JVRTOpen 0B11 20260103", "JVClose", "JVRTOpen 0B11 20260104", "JVClose",
        "JVRTOpen 0B14 20260103", "JVClose", "JVRTOpen 0B14 20260104", "JVClose",
    };
    EXPECT_EQ(link.log, expected);

    link.log.clear();
    r.timeSeries = true;
    r.linkRecord = "";   // no date is asked for
    (void)run(r);
    // Without dates 0B12, 0B11 and 0B14 drop out, and the time series adds 0B41 and 0B42 after
    // 0B30.
    const std::vector<std::string> withSeries = {
        "JVInit SA914762/SD847153/Kelvaro/Ver2.33a",
        "JVRTOpen 0B30 " + std::string(kRace1), "JVClose",
        "JVRTOpen 0B41 " + std::string(kRace1), "JVClose",
        "JVRTOpen 0B42 " + std::string(kRace1), "JVClose",
    };
    EXPECT_EQ(link.log, withSeries);
    // Seven characters are less than one date and come back whole as a single entry.
    EXPECT_EQ(kv::realtime::LinkRecordDates("2026010"), std::vector<std::string>{"2026010"});
}

TEST_F(Download, NoDataAnywhereSaysSoWithoutAMessageBox)
{
    // No stream is scripted, so every open answers -1. That is no error: the result is still 1,
    // and only opened tells that nothing came.
    DownloadOutcome out = run(day());
    EXPECT_EQ(out.result, 1);
    EXPECT_FALSE(out.opened);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(view.statuses.back(), sj("ダウンロード可能な最新データはありません"));
    EXPECT_FALSE(busy);
    EXPECT_FALSE(downloadBusy);
    EXPECT_FALSE(view.cancelEnabled);
}

TEST_F(Download, MaintenanceEndsTheRunQuietly)
{
    link.serve("0B12", kDay, {Ra(kRace1, "2", 20260102)});
    // Unlike the code in the next test, this one stops the run without a message and without
    // marking it cancelled.
    link.streams["0B30 " + std::string(kRace1)].openResult = -504;
    DownloadRequest r = day();
    r.linkList = {kRace1, kRace2};
    DownloadOutcome out = run(r);
    EXPECT_FALSE(out.cancelled);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(view.statuses.back(), sj("ダウンロードが完了しました"));
    EXPECT_EQ(link.log.back(), "JVClose");
    // The last two calls are the open that failed and its close: neither kRace2 nor the specs
    // after 0B30 are tried.
    EXPECT_EQ(link.log[link.log.size() - 2], "JVRTOpen 0B30 " + std::string(kRace1));
}

TEST_F(Download, ErrorsAreReportedAndEndTheRunAsCancelled)
{
    // An open that fails.
    link.streams[std::string("0B12 ") + kDay].openResult = -411;
    DownloadOutcome out = run(day());
    EXPECT_TRUE(out.cancelled);
    // The error text comes first and the notice of the cancelled run second.
    EXPECT_EQ(texts(), (std::vector<std::string>{*JVLinkErrorText(JVLinkOperation::Open, -411), Cancelled()}));
    // The close follows even though the open failed.
    EXPECT_EQ(link.log.back(), "JVClose");

    // A damaged file: dropped so that it comes again, and what was read before it is kept.
    notifier.messages.clear();
    link.streams.clear();
    link.log.clear();
    link.serve("0B12", kDay, {Ra(kRace1, "2", 20260102)});
    // Queued behind the good record, so one record has been merged when the error arrives.
    link.streams[std::string("0B12 ") + kDay].reads.push_back({-402, "", false});
    out = run(day());
    EXPECT_EQ(texts(), (std::vector<std::string>{*JVLinkErrorText(JVLinkOperation::Read, -402), Cancelled()}));
    EXPECT_NE(std::find(link.log.begin(), link.log.end(), "JVFiledelete file.jvd"), link.log.end());
    EXPECT_EQ(lines(rt / kDay / "RA.dat"), std::vector<std::string>{RaLine(kRace1, "2", 20260102)});
    // Searched for in the whole list, because other statuses may follow it.
    EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(), sj("データダウンロードエラー:-402")), view.statuses.end());
    EXPECT_FALSE(busy);
}

TEST_F(Download, AFailedInitialisationClearsBusy)
{
    link.initResult = -101;
    DownloadOutcome out = run(day());
    // The other runs that check result expect 1; 0 marks a run that never got past JVInit.
    EXPECT_EQ(out.result, 0);
    EXPECT_FALSE(busy);
    EXPECT_EQ(texts(), std::vector<std::string>{*JVLinkErrorText(JVLinkOperation::Init, -101)});
    // Only JVInit was called: nothing was opened, so nothing is closed.
    EXPECT_EQ(link.log.size(), 1u);
}

TEST_F(Download, AFileStillBeingFetchedIsReadAgainThenReportedIncomplete)
{
    auto &stream = link.streams[std::string("0B12 ") + kDay];
    // The two -3 answers make the run wait and read again; the third read delivers the record,
    // which gives waits == 2.
    stream.reads = {{-3, "", false}, {-3, "", false}, {1, Ra(kRace1, "2", 20260102), false}};
    DownloadOutcome out = run(day());
    EXPECT_FALSE(out.incomplete);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(lines(rt / kDay / "RA.dat").size(), 1u);

    link.streams.clear();
    fs::remove_all(rt);
    // Clearing the streams destroyed the one that `stream` refers to, so a new reference is taken
    // here.
    auto &forever = link.streams[std::string("0B12 ") + kDay];
    forever.reads.push_back({1, Ra(kRace1, "2", 20260102), false});
    // There must be more of these than the downloader is willing to retry. Once the queue is empty
    // JVRead answers 0, which is the normal end of data, and the run would no longer count as
    // incomplete.
    for (int i = 0; i < 200; ++i)
        forever.reads.push_back({-3, "", false});
    out = run(day());
    EXPECT_TRUE(out.incomplete);
    EXPECT_FALSE(out.cancelled);
    EXPECT_EQ(lines(rt / kDay / "RA.dat").size(), 1u);   // what came before is saved
    // One message only: giving up on the file does not add the notice of a cancelled run.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(view.statuses.back(), sj("ダウンロードが完了しました"));
}

TEST_F(Download, AnExceptionClosesTheStreamKeepsWhatWasMergedAndCancels)
{
    link.serve("0B12", kDay, {Ra(kRace1, "2", 20260102)});
    // The third value makes JVRead throw, here after one record has been delivered.
    link.streams[std::string("0B12 ") + kDay].reads.push_back({0, "", true});
    DownloadOutcome out = run(day());
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(link.log.back(), "JVClose");
    // The message names the file that was being merged, then the notice of the cancelled run
    // follows.
    EXPECT_EQ(texts(), (std::vector<std::string>{sj("OPENFILENAME:") + (rt / kDay / "RA.dat").string(), Cancelled()}));
    EXPECT_EQ(lines(rt / kDay / "RA.dat").size(), 1u);
    EXPECT_FALSE(busy);
    EXPECT_FALSE(downloadBusy);
}

TEST_F(Download, TheCancelBoxEndsTheRun)
{
    link.serve("0B12", kDay, {Ra(kRace1, "2", 20260102), Ra(kRace2, "2", 20260102)});
    view.cancelAtPump = 3;   // before the open, before the first read, then before the second
    DownloadOutcome out = run(day());
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(texts(), std::vector<std::string>{Cancelled()});
    EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(), sj("データダウンロードを中止しました。")),
              view.statuses.end());
    // The tick is seen before the second read, so the first record is saved and the second is
    // never fetched.
    EXPECT_EQ(lines(rt / kDay / "RA.dat").size(), 1u);
    EXPECT_FALSE(view.cancelEnabled);
}

TEST_F(Download, ATimeSeriesFileHoldsOnlyThisRunsLines)
{
    auto o1 = [](const char *announce, long long created) {
        // The lines differ only in the announce time, so a merge by race key alone could not hold
        // both.
        return kv::testsupport::Build("O1", {{"key", kRace1}, {"dataDivision", "1"}, {"createdDate", created},
                                             {"announceTime", announce}}, true);
    };
    // The two literals join to "O1202601030601.dat": the record type and the first 12 digits of
    // the race key.
    fs::path file = rt / "Jikei" / kDay / "O120260103" "0601.dat";
    kv::testsupport::FixtureTree::WriteLines(file, {o1("01030900", 20260103).localLine()});
    link.serve("0B41", kRace1, {o1("01031000", 20260103).jvData(), o1("01031030", 20260103).jvData()});
    DownloadRequest r;
    r.linkList = {kRace1};
    r.timeSeries = true;
    (void)run(r);
    // The stored 09:00 line is gone although it was not served again: the file is replaced, not
    // merged, and keeps both lines of this run.
    EXPECT_EQ(lines(file), (std::vector<std::string>{o1("01031000", 20260103).localLine(),
                                                      o1("01031030", 20260103).localLine()}));
}

// Every message of the result codes, as the user reads it.
TEST(JVLinkErrors, MessagesOfTheResultCodes)
{
    struct Case {
        JVLinkOperation operation;
        int code;
        const char *text;   // nullptr: no message
    };
    // Codes -1 and -2 on an open give no message. A code without an explanation of its own, such
    // as -999 on a read, still gives the two general lines.
    const Case cases[] = {
        {JVLinkOperation::Init, -100, "エラーコード：-100\nJVInitエラーが発生しました。"},
        {JVLinkOperation::Init, -102, "エラーコード：-102\nJVInitエラーが発生しました。\n初期化に失敗しました。"},
        {JVLinkOperation::Open, -1, nullptr},
        {JVLinkOperation::Open, -2, nullptr},
        {JVLinkOperation::Open, -421,
         "エラーコード：-421\nJVOpenエラーが発生しました。\nサーバーにアクセスすることができません。\n何度もこのエラーが表示される場合は、少し時間を置いてからダウンロードを行ってください。"},
        {JVLinkOperation::Read, -403,
         "エラーコード：-403\nJVRead/JVGetsエラーが発生しました。\nダウンロードしたファイルに異常があります。\n異常ファイルを削除しましたので、ダウンロードをやり直してください。"},
        {JVLinkOperation::Read, -999, "エラーコード：-999\nJVRead/JVGetsエラーが発生しました。"},
        {JVLinkOperation::Close, -201, "エラーコード：-201\nJVCloseエラーが発生しました。"},
        {JVLinkOperation::SetUIProperties, -100,
         "エラーコード：-100\nJVSetUIPropertiesエラーが発生しました。\nパラメータが不正、またはレジストリへの保存に失敗しました。"},
        {JVLinkOperation::Status, -203, "エラーコード：-203\nJVStatusエラーが発生しました。\nJVOpenが行われていません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        std::optional<std::string> text = JVLinkErrorText(c.operation, c.code);
        if (c.text == nullptr)
            EXPECT_FALSE(text.has_value());
        else
            EXPECT_EQ(text, sj(c.text));
    }
    RecordingNotifier n;
    kv::realtime::ReportJVLinkError(n, JVLinkOperation::Open, -1);
    kv::realtime::ReportJVLinkError(n, JVLinkOperation::Open, -111);
    // Two reports, one message: -1 has no text and is dropped, so message 0 belongs to -111.
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0].title, sj("ケルバ"));
    EXPECT_EQ(n.messages[0].icon, kv::MessageIcon::Information);
}

} // namespace
