/*
 * Writes a small feed to disk, runs BuildDatabase over it and reads the result back for
 * comparison. SetUp stores two race files, a file of masters and one of breeding horses; build()
 * reaches them through a FolderJVLink whose settings it saves first, and fills the data folder.
 * tree() and lines() read that folder, so they belong after a build. The data folder lasts for the
 * whole test, so a second build() runs over what the first one left.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "klvfetch/lib/databaserecord.h"
#include "klvfetchfixture.h"
#include "platform/jvlink/folderjvlink.h"
#include "records/linefile.h"

// A feed of a few races, runners, horses, a jockey and two breeding horses, and the database
// built from it.
namespace kv::klvfetch::test {

using Tree = std::map<std::string, std::string>;

// Sixteen digits: the date, the racecourse, two more two-digit fields and the race number, here
// 20050612, 05, 03, 02 and 11.
inline constexpr char kRaceA[] = "2005061205030211";   // Tokyo, results in the second file
inline constexpr char kRaceB[] = "2005061209030211";   // Hanshin
inline constexpr char kRaceL[] = "2005061244030201";   // a local racecourse
inline constexpr char kRaceC[] = "2005061905030311";   // next week, runners known before the draw

inline std::string Line(const records::RecordBuilder &b)
{
    // jvData() is the feed's form of a record; the conversion gives the database's form, which can
    // be compared with what lines() returns.
    return ToDatabaseRecord(b.jvData()).line;
}

class BuildTest : public TempTree {
protected:
    void SetUp() override
    {
        // Must come first: it empties the test's folder and sets the feed path that writeFeedFile
        // uses.
        TempTree::SetUp();
        // The card of race A, followed by two bad records: one whose kind is XX and a race cut to
        // its first 900 bytes.
        writeFeedFile("RACE", "20050610180000RA.jvd",
                      {Race(kRaceA, "2", "20050610").jvData(),
                       Runner(kRaceA, "2002100011", 1, "2", "20050610").jvData(),
                       Runner(kRaceA, "2002100022", 2, "2", "20050610").jvData(),
                       "XX" + std::string(40, '9'), Race(kRaceA, "2", "20050610").jvData().substr(0, 900)});
        // These carry a later creation date than the card, 20050613 against 20050610, and division
        // 7 instead of 2, so race A and its first two runners arrive twice in different states.
        std::vector<std::string> results{Race(kRaceA, "7", "20050613").jvData(), Race(kRaceB, "7", "20050613").jvData(),
                                         Race(kRaceL, "7", "20050613").jvData()};
        const char *horses[] = {"2002100011", "2002100022", "2002100033", "2002100044", "2002100055"};
        // Numbers and places 1 to 3, with times 1340, 1342, 1342 and last 3 furlongs 340, 341,
        // 342. The third horse was not on the card, so its runner record comes only from this
        // file.
        for (int i = 0; i < 3; ++i)
            results.push_back(Runner(kRaceA, horses[i], i + 1, "7", "20050613", i + 1, i == 0 ? "1340" : "1342",
                                     340 + i).jvData());
        results.push_back(Runner(kRaceB, horses[3], 1, "7", "20050613", 1, "1345", 350).jvData());
        results.push_back(Runner(kRaceL, horses[4], 1, "7", "20050613", 1, "1400", 360).jvData());
        results.push_back(Race(kRaceC, "1", "20050613").jvData());
        // Horse number 0 stands for a runner without a draw. The horse is also the winner of race
        // A, so it has runners in two races.
        results.push_back(Runner(kRaceC, horses[0], 0, "1", "20050613").jvData());
        writeFeedFile("RACE", "20050613180000RA.jvd", results);

        // Each horse that runs gets a master, and the jockey's code 01001 is the one Runner
        // writes. The trainer 01002 named there gets no record in this feed.
        std::vector<std::string> masters;
        for (const char *h : horses)
            masters.push_back(Horse(h, "20050613", "ウマ").jvData());
        masters.push_back(testsupport::JvDataRecord(
            "KS", {{"jockeyCode", "01001"}, {"dataDivision", "1"}, {"createdDate", "20050101"},
                   {"personName", text::sj("騎手")}, {"personNameKana", text::sj("ｷｼｭ")}}));
        writeFeedFile("DIFF", "20050613190000UM.jvd", masters);
        // The numbers are the sire and dam that Horse puts into each racehorse, so the pedigrees
        // resolve; changing them in one place breaks the link.
        writeFeedFile("BLOD", "20050613190000HN.jvd",
                      {test::Breeder("1110000001", 1, "チチ", 1990).jvData(),
                       test::Breeder("1120000002", 2, "ハハ", 1995).jvData()});
    }

    FetchSummary build(std::size_t budget = std::size_t(256) << 20)
    {
        // A non-void function cannot use ASSERT, so a failed save is recorded as a test failure
        // and the build still runs.
        if (!jvlink::FolderJVLink::SaveSettings(product, {feed, "KlvFetch"}))
            ADD_FAILURE() << "no settings";
        jvlink::FolderJVLink link(product);
        BuildOptions options;
        options.dataFolder = data;
        options.memoryBudget = budget;
        return BuildDatabase(link, options);
    }

    Tree tree() const
    {
        Tree t;
        const fs::path db = base::DatabaseRoot(data);
        // Throws when the database folder does not exist, so a test calling this before a build
        // ends with an exception, not an empty tree.
        for (const auto &e : fs::recursive_directory_iterator(db))
            if (e.is_regular_file())
                t[fs::relative(e.path(), db).generic_string()] = readFile(e.path());
        return t;
    }

    std::vector<std::string> lines(const std::string &file) const
    {
        // When LoadLineFile gives no value the result is an empty list, so a test cannot tell that
        // from a file without lines.
        return records::LoadLineFile(base::DatabaseRoot(data) / file).value_or(std::vector<std::string>{});
    }
};

} // namespace kv::klvfetch::test
