// What the data service sends and the sample world never makes (samplefeed --quirks): the feed
// imported fresh and as an update of the plain feed gives the same database, which KlvFetch --check
// finds clean, and the affected races and horses open as a user opens them.

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "app/kelvaro2program.h"
#include "app/mainwindow.h"
#include "calendar/dayraces.h"
#include "horses/ui/horsewindow.h"
#include "klvfetch/lib/klvfetchcommand.h"
#include "lists/ui/raceresultlistwindow.h"
#include "platform/gui/stringgrid.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/filebytes.h"
#include "platform/text/cp932.h"
#include "records/folders.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "samplefeed/feed/samplefeed.h"
#include "shell/appstate.h"
#include "support/qtapplication.h"
#include "support/sessionworld.h"

namespace {

namespace fs = std::filesystem;
using kv::text::sj;

// The quirk lines of the feed's statistics: "quirk: <what>: <keys and notes>".
std::map<std::string, std::string> QuirkLines(const std::string &report)
{
    std::map<std::string, std::string> out;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("quirk: "))
            continue;
        const std::size_t colon = line.find(": ", 7);
        if (colon != std::string::npos)
            out[line.substr(7, colon - 7)] = line.substr(colon + 2);
    }
    return out;
}

std::string WriteFeed(const fs::path &feed, bool quirks, std::string *report = nullptr)
{
    kv::samplefeed::FeedOptions options;
    options.out = feed;
    options.to = 20240630;
    options.years = 1;
    options.quirks = quirks;
    return kv::samplefeed::WriteSampleFeed(options, report);
}

int KlvFetch(const std::vector<std::string> &args, std::string *output = nullptr)
{
    std::ostringstream out, err;
    const int status = kv::klvfetch::RunKlvFetch(args, out, err);
    if (output)
        *output = out.str() + err.str();
    return status;
}

int Import(const fs::path &folder)
{
    return KlvFetch({"--feed", (folder / "feed").string(), "--data", (folder / "data").string(), "--product",
                     (folder / "product").string()});
}

// Every file of the database by its path under the root.
std::map<std::string, std::string> DatabaseFiles(const fs::path &root)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = kv::ReadFileBytes(entry.path()).value_or("");
    return files;
}

class QuirksFeed : public ::testing::Test, protected kv::testsupport::SessionWorld {
protected:
    QuirksFeed() : SessionWorld("kv_quirksfeed_") { kv::testsupport::TestApplication(); }

    kv::app::ProgramEnvironment environment()
    {
        fs::path product = base;
        return {services(), base, root / "bin", root / "run",
                [product] { return std::make_unique<kv::jvlink::FolderJVLink>(product); }};
    }
};

QWidget *OnlyScreen(kv::app::MainWindow &w)
{
    QApplication::processEvents();
    const QList<QMdiSubWindow *> open = w.mdiArea()->subWindowList();
    return open.size() == 1 ? open[0]->widget() : nullptr;
}

void CloseAll(kv::app::MainWindow &w)
{
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        sub->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(QuirksFeed, ImportsFreshAndAsUpdateAndOpensTheAffectedRacesAndHorses)
{
    // Fresh: the quirks feed at once. Update: the plain feed, then the same feed with its quirks.
    std::string report;
    ASSERT_EQ(WriteFeed(root / "fresh" / "feed", true, &report), "");
    ASSERT_EQ(Import(root / "fresh"), 0);
    ASSERT_EQ(WriteFeed(root / "update" / "feed", false), "");
    ASSERT_EQ(Import(root / "update"), 0);
    ASSERT_EQ(WriteFeed(root / "update" / "feed", true), "");
    ASSERT_EQ(Import(root / "update"), 0);
    const fs::path fresh = root / "fresh" / "data" / "Kelvaro2EX_Data";
    const auto freshFiles = DatabaseFiles(fresh);
    const auto updatedFiles = DatabaseFiles(root / "update" / "data" / "Kelvaro2EX_Data");
    EXPECT_EQ(freshFiles.size(), updatedFiles.size());
    for (const auto &[path, bytes] : freshFiles) {
        const auto other = updatedFiles.find(path);
        EXPECT_TRUE(other != updatedFiles.end() && other->second == bytes) << path;
    }
    std::string checked;
    EXPECT_EQ(KlvFetch({"--check", (root / "fresh" / "data").string()}, &checked), 0) << checked;

    const auto quirks = QuirkLines(report);
    auto keyOf = [&](const std::string &what) {
        const auto it = quirks.find(what);
        return it == quirks.end() ? std::string() : it->second.substr(0, 16);
    };
    const std::string oi = keyOf("local race (Oi)"), france = keyOf("overseas race (France)"),
                      uae = keyOf("overseas race (UAE)"), monbetsu = keyOf("local race (Monbetsu)"),
                      deletedRace = keyOf("race deleted"), deadHeat = keyOf("dead heats for 1st and 3rd");
    const std::string deletedHorse = keyOf("horse deleted").substr(0, 10);
    const std::string veteran = keyOf("horse of 155 runs").substr(0, 10);
    ASSERT_EQ(oi.size(), 16u) << report;
    ASSERT_EQ(france.size(), 16u);
    ASSERT_EQ(deletedRace.size(), 16u);
    ASSERT_EQ(deletedHorse.size(), 10u);
    ASSERT_EQ(veteran.size(), 10u);
    ASSERT_EQ(deadHeat.size(), 16u);

    // The records as the quirks left them.
    {
        kv::records::Folders folders;
        folders.dataFolder = fresh;
        kv::records::RecordCache cache;
        kv::records::RecordReaders db(folders, cache);
        EXPECT_EQ(kv::records::JV_RA(db.ReadRecordLine("RA", keyOf("race cancelled with its refund")), false).dataDivision,
                  "9");
        EXPECT_EQ(kv::records::JV_RA(db.ReadRecordLine("RA", deletedRace), false).dataDivision, "0");
        int firsts = 0, thirds = 0;
        for (const auto &se : db.ReadRaceHorses(deadHeat, false, false)) {
            firsts += se->finalPlace == 1;
            thirds += se->finalPlace == 3;
        }
        EXPECT_EQ(firsts, 2);
        EXPECT_EQ(thirds, 2);
        const kv::records::JV_UM nec(db.ReadRecordLine("UM", keyOf("name with IBM and NEC characters").substr(0, 10)), true);
        EXPECT_NE(nec.horseName.find("\xED\x40"), std::string::npos);
        const kv::records::JV_UM latin(db.ReadRecordLine("UM", keyOf("36-byte full-width Latin name").substr(0, 10)), true);
        EXPECT_EQ(latin.horseName, sj("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲ"));
    }

    fs::copy(fresh, root / "db" / "Kelvaro2EX_Data", fs::copy_options::recursive);
    knowDatabase();
    clock.set({2024, 7, 1, 10, 0, 0});
    kv::app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    kv::app::MainWindow &w = *program.window();
    w.session().Settings().AutoRealtime = false;
    const kv::records::RecordReaders &readers = w.readers();

    // The calendar's 地方海外 view of the local race's day links the race to its result.
    kv::records::RecordCache cache;
    kv::calendar::DaySelection day;
    day.year = oi.substr(0, 4);
    day.dateCell = sj(" 6月") + oi.substr(6, 2) + sj("日") + " 3";
    day.view = kv::calendar::CalendarView::LocalOverseas;
    const kv::calendar::DayRaces races = kv::calendar::BuildDayRaces(readers.folders(), cache, day);
    std::string link;
    for (const auto &row : races.cells)
        for (const auto &cell : row)
            if (cell.text.size() >= 44 && cell.text.substr(28, 16) == oi)
                link = cell.linkKind;
    ASSERT_EQ(link, "RA");

    // The result window of races outside JRA and of the dead heats; a deleted race says so.
    for (const std::string &key : {oi, france, deadHeat}) {
        SCOPED_TRACE(key);
        w.OpenLink("RA", key);
        QWidget *screen = OnlyScreen(w);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QStringLiteral("SeisekiForm"));
        CloseAll(w);
    }
    // A link to what the service deleted opens nothing and says there is no data.
    auto saysNoData = [&](const char *kind, const std::string &key, const char *message) {
        SCOPED_TRACE(key);
        notifier.messages.clear();
        w.OpenLink(kind, key);
        EXPECT_EQ(OnlyScreen(w), nullptr);
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text, sj(message));
    };
    saysNoData("RA", deletedRace, "レースデータが見つかりません。");

    // The race result list lists the races outside JRA with the runners delivered.
    w.session().State().AggregationMode = 0;
    w.session().State().handOver = kv::shell::handover::Key{std::string(), {sj("新規成績"), oi, monbetsu, france, uae}};
    w.OpenLink("RL", "");
    auto *list = dynamic_cast<kv::lists::RaceResultListWindow *>(OnlyScreen(w));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->grid()->rowCount(), 5);
    CloseAll(w);

    // The horse records: a deleted horse has none; a runner of the deleted race keeps its other
    // runs and not that one; the veteran shows its 155 runs.
    saysNoData("UM", deletedHorse, "競走馬データが見つかりません。");
    const kv::records::RaceHorseList runners = readers.ReadRaceHorses(deletedRace, false, false);
    ASSERT_FALSE(runners.empty());
    w.OpenLink("UM", runners[0]->horseId);
    auto *horse = dynamic_cast<kv::horses::HorseWindow *>(OnlyScreen(w));
    ASSERT_NE(horse, nullptr);
    EXPECT_FALSE(horse->runHistory().empty());
    for (const auto &run : horse->runHistory())
        EXPECT_NE(run->raceKey, deletedRace);
    CloseAll(w);
    w.OpenLink("UM", veteran);
    horse = dynamic_cast<kv::horses::HorseWindow *>(OnlyScreen(w));
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->runHistory().size(), 155u);
    CloseAll(w);
}

} // namespace
