// The field tables themselves and the builder that writes through them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_se.h"
#include "records/jvconvert.h"
#include "records/linefield.h"
#include "records/recordbuilder.h"
#include "records/recordfields.h"

using namespace kv::records;

namespace {

// Every kind named here must be known to FindRecordLayout, or the overlap test stops at its first
// assertion. A kind added to the tables gets no overlap check until it is listed here as well.
const char *const kKinds[] = {"RA", "SE", "KRS", "RC", "HR", "O1", "O2", "O3", "O4",
                              "O5", "O6", "UM", "SK", "HN", "BN", "BR", "KS", "CH",
                              "AV", "JC", "WH", "TC", "CC", "WE", "YS", "TK"};

} // namespace

TEST(RecordLayout, FieldsLieInsideTheLineAndDoNotOverlapOutsideTheKey)
{
    for (const char *kind : kKinds) {
        const RecordLayout *layout = FindRecordLayout(kind);
        ASSERT_NE(layout, nullptr) << kind;
        // Past the key every byte belongs to at most one field; inside it the key's parts are
        // held beside the whole key.
        const std::size_t keyEnd = layout->hasKindPrefix() ? 2 + layout->keyLength : layout->keyLength;
        // Maps a byte position to the field that claimed it first. It starts empty for each kind,
        // because positions of different layouts have nothing to do with each other.
        std::map<std::size_t, std::string> owner;
        for (const FieldSpec &f : layout->fields) {
            for (std::size_t i = f.first; i < f.first + f.count; ++i) {
                // Positions count from 1. The index starts at f.first rather than at a fixed base,
                // so a repeated field is walked with the table's own numbering.
                const std::size_t pos = f.position(i);
                ASSERT_GE(pos, 1u) << kind << " " << f.name;
                ASSERT_LE(pos + f.width - 1, layout->length()) << kind << " " << f.name << "[" << i << "]";
                // The start of the field decides. The SE key is 28 long behind two kind letters,
                // so keyEnd is 30 and a field starting at 30 or before has to be marked as key.
                if (pos <= keyEnd) {
                    EXPECT_TRUE(f.isKey) << kind << " " << f.name << " lies in the key";
                    continue;
                }
                for (std::size_t p = pos; p < pos + f.width; ++p) {
                    // emplace leaves an existing entry alone, so on a clash it->second still names
                    // the earlier field and the message shows both.
                    auto [it, fresh] = owner.emplace(p, std::string(f.name));
                    EXPECT_TRUE(fresh) << kind << " position " << p << ": " << f.name << " and " << it->second;
                }
            }
        }
    }
}

TEST(RecordLayout, JvDataRecordsHaveThePublishedLengths)
{
    const std::map<std::string, std::size_t> published = {
        {"RA", 1270}, {"SE", 553}, {"HR", 717}, {"O1", 960}, {"O2", 2040}, {"O3", 2652},
        {"O4", 4029}, {"O5", 12291}, {"O6", 83283}, {"WH", 845}, {"WE", 40}, {"AV", 76},
        {"JC", 159}, {"TC", 43}, {"CC", 48}};
    for (const auto &[kind, length] : published) {
        const RecordLayout *layout = FindRecordLayout(kind);
        // The declared key length has to equal the sum of its parts, for SE 16 + 10 + 2 = 28;
        // otherwise whatever follows the key in the local line would be shifted.
        std::size_t keyWidth = 0;
        for (const KeyPart &part : layout->keyParts)
            keyWidth += part.width;
        EXPECT_EQ(keyWidth, layout->keyLength) << kind;
        // A builder gives lines of full length before a field is set, so the sizes can be checked
        // on a blank record.
        RecordBuilder b(kind);
        EXPECT_EQ(b.jvData().size(), length) << kind;
        EXPECT_EQ(b.localLine().size(), layout->length()) << kind;
    }
    // A local line is the kind, the key and the JV-Data record without its own two kind letters.
    // With the 24-character time series key, O1 gives 2 + 24 + 958 = 984 and O2 gives 2 + 24 +
    // 2038 = 2064.
    EXPECT_EQ(RecordBuilder("O1", true).localLine().size(), 984u);
    EXPECT_EQ(RecordBuilder("O2", true).localLine().size(), 2064u);
    EXPECT_EQ(RecordBuilder("KRS").localLine().size(), 203u);
    // KRS exists as a local line only, so its JV-Data form is empty rather than an error.
    EXPECT_EQ(RecordBuilder("KRS").jvData(), "");
    // The lookup is case-sensitive, and an unknown kind yields null, which callers have to check
    // before using the layout.
    EXPECT_EQ(FindRecordLayout("ra"), nullptr);
    EXPECT_EQ(FindRecordLayout("WF"), nullptr);
}

TEST(RecordBuilder, TheKeyIsCutFromTheJvDataRecord)
{
    RecordBuilder b("SE");
    // The key parts are set once by name but appear twice in the local line: in the key at the
    // front and at their own places in the record behind it.
    b.set("raceKey", "2005061205030211").set("horseId", "2001104567").set("horseNumber", 7);
    b.set("dataDivision", "7").set("createdDate", 20050613).set("bracket", 4);
    ASSERT_TRUE(b.ok()) << b.error();

    const std::string jv = b.jvData();
    EXPECT_EQ(jv.substr(0, 11), "SE720050613");
    EXPECT_EQ(jv.substr(11, 16), "2005061205030211"); // JV-Data 12-27
    EXPECT_EQ(jv.substr(27, 1), "4");                 // bracket at JV-Data 28
    EXPECT_EQ(jv.substr(28, 2), "07");                // horse number at 29-30
    EXPECT_EQ(jv.substr(30, 10), "2001104567");       // horse id at 31-40

    const std::string line = b.localLine();
    EXPECT_EQ(line.substr(0, 30), "SE" "2005061205030211" "2001104567" "07");
    // Behind the two letters and the 28-character key the record goes on from its third byte. A
    // zero-based JV-Data offset therefore moves by 28: the bracket at 27 lies at 55 in the local
    // line.
    EXPECT_EQ(line.substr(2 + 28), jv.substr(2));
    const JV_SE se(line, true);
    EXPECT_EQ(se.key, "2005061205030211200110456707");
    EXPECT_EQ(se.bracket, 4);
    EXPECT_EQ(se.createdDate, 20050613u);
}

TEST(RecordBuilder, TimeSeriesOddsLinesCarryTheAnnounceTimeInTheKey)
{
    RecordBuilder b("O1", true);
    b.set("key", "2005061205030211").set("announceTime", "06121030");
    const std::string line = b.localLine();
    EXPECT_EQ(line.substr(2, 24), "200506120503021106121030");
    // JV-Data position 28 is offset 27; the 24-character key in front moves it to 51. One set call
    // has filled both this place and the key.
    EXPECT_EQ(line.substr(51, 8), "06121030"); // JV-Data 28-35, behind the record's own race key
    EXPECT_EQ(b.jvData().size(), 960u);
}

TEST(RecordBuilder, ValuesAreFittedToTheirFields)
{
    RecordBuilder b("SE");
    const std::string name = kv::text::sj("アイウエオカキクケコサシスセソタチツ") + "X"; // 37 bytes
    // The name field is 36 bytes wide, so the 18 kana fit exactly and the trailing X is dropped.
    // Text that is too long is cut without an error, unlike a number that is too wide.
    b.set("horseName", name).set("weightCarried", 575).set("winOddsText", "----");
    b.set("marginCode", "A", 2).set("cornerPosition", 12, 3);
    ASSERT_TRUE(b.ok()) << b.error();
    const std::string line = b.localLine();
    EXPECT_EQ(line.substr(68, 36), name.substr(0, 36));
    EXPECT_EQ(line.substr(316, 3), "575");
    EXPECT_EQ(line.substr(387, 4), "----");
    // Text shorter than its field is padded with spaces on the right, whereas numbers get leading
    // zeros, as in horse number 07.
    EXPECT_EQ(line.substr(376, 3), "A  ");
    EXPECT_EQ(line.substr(385, 2), "12");

    // A cut through a double-byte character falls before it.
    RecordBuilder c("SE");
    // One byte and nine kana make 19 bytes for a field of 18. Cutting at 18 would leave half of
    // the last kana, so 17 bytes are kept and a space fills the rest.
    c.set("firstHorseName", "X" + kv::text::sj("アイウエオカキクケ"));
    EXPECT_EQ(c.localLine().substr(431, 18), "X" + kv::text::sj("アイウエオカキク") + " ");
}

TEST(RecordBuilder, MisusesAreReportedAndNotWritten)
{
    struct Case {
        const char *what;
        std::function<void(RecordBuilder &)> use;
    };
    // Each case makes one mistake on a fresh SE builder. The bracket has one digit, so 10 does not
    // fit; -10 needs three characters where the horse number has two. The line is 2 + 28 + 551 =
    // 581 bytes long, so two bytes at 581 run past its end.
    const Case cases[] = {
        {"unknown field", [](RecordBuilder &b) { b.set("noSuchField", "1"); }},
        {"index outside", [](RecordBuilder &b) { b.set("marginCode", "A", 3); }},
        {"number too wide", [](RecordBuilder &b) { b.set("bracket", 10); }},
        {"negative too wide", [](RecordBuilder &b) { b.set("horseNumber", -10); }},
        {"position outside", [](RecordBuilder &b) { b.setAt(581, "AB"); }},
    };
    // Comparing with an untouched line shows that a refused call wrote nothing at all, not even
    // the part that would have fitted.
    const std::string blank = RecordBuilder("SE").localLine();
    for (const Case &c : cases) {
        RecordBuilder b("SE");
        c.use(b);
        EXPECT_FALSE(b.ok()) << c.what;
        EXPECT_FALSE(b.error().empty()) << c.what;
        EXPECT_EQ(b.localLine(), blank) << c.what;
    }
    // An unknown kind does not throw: the builder accepts calls, reports not ok and gives empty
    // lines.
    RecordBuilder unknown("XX");
    unknown.set("raceKey", "2005061205030211");
    EXPECT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.localLine(), "");
    EXPECT_EQ(unknown.jvData(), "");

    RecordBuilder negative("CC");
    // A negative number is allowed as long as it fits. The sign takes the first of the four places
    // and zeros fill the gap, giving -012.
    negative.set("distance", -12);
    EXPECT_TRUE(negative.ok());
    EXPECT_EQ(negative.localLine().substr(51, 4), "-012");
}

TEST(RecordBuilder, JvDataRecordsConvertToTheSameLocalLine)
{
    // Every key field set to distinct text, so that a key cut from the wrong place shows.
    struct Case {
        // The whole key can be set in one go as "key", or by parts such as "raceKey". O1 stands
        // here twice with equal fields, so the two rows differ only in the key that the time
        // series flag asks for.
        const char *kind;
        bool timeSeries;
        std::vector<std::pair<const char *, std::string>> fields;
    } cases[] = {
        {"RA", false, {{"raceKey", "2005061205030211"}, {"dataDivision", "2"}}},
        {"SE", false, {{"key", "2005061205030211" "2002104567" "07"}, {"dataDivision", "5"}}},
        {"HR", false, {{"key", "2005061205030211"}}},
        {"O1", false, {{"key", "2005061205030211"}, {"announceTime", "06121030"}}},
        {"O1", true, {{"key", "2005061205030211"}, {"announceTime", "06121030"}}},
        {"O2", true, {{"key", "2005061205030211"}, {"announceTime", "06121030"}}},
        {"O3", false, {{"key", "2005061205030211"}}},
        {"O4", false, {{"key", "2005061205030211"}}},
        {"O5", false, {{"key", "2005061205030211"}}},
        {"O6", false, {{"key", "2005061205030211"}}},
        {"WH", false, {{"raceKey", "2005061205030211"}}},
        {"WE", false, {{"key", "20050612050302" "06121030" "2"}}},
        {"AV", false, {{"key", "2005061205030211" "07"}}},
        {"JC", false, {{"key", "2005061205030211" "06121030" "07"}}},
        {"TC", false, {{"raceKey", "2005061205030211"}}},
        {"CC", false, {{"raceKey", "2005061205030211"}}},
    };
    for (const Case &c : cases) {
        RecordBuilder b(c.kind, c.timeSeries);
        b.set("createdDate", 20050612);
        for (const auto &[field, value] : c.fields)
            b.set(field, value);
        ASSERT_TRUE(b.ok()) << c.kind << ": " << b.error();
        // The converter sees just the JV-Data text and has to cut the key out of it again. The
        // builder's own local line is the expected result, so both sides must agree on where the
        // key parts lie.
        EXPECT_EQ(JVDataToLocalLine(c.kind, b.jvData(), c.timeSeries), b.localLine())
            << c.kind << (c.timeSeries ? " time series" : "");
    }
}

TEST(LayoutField, ReadsAFieldWhereTheTableWritesIt)
{
    RecordBuilder se("SE");
    se.set("jockeyCode", "01234").set("horseNumber", 7);
    RecordBuilder um("UM");
    um.set("ancestorNumber", "1234567890", 4).set("inTraining", "1");
    ASSERT_TRUE(se.ok() && um.ok());
    const std::string runner = se.localLine(), horse = um.localLine();
    EXPECT_EQ(kv::records::LayoutField(kv::records::SeLayout(), "jockeyCode").view(runner), "01234");
    EXPECT_EQ(kv::records::LayoutField(kv::records::SeLayout(), "horseNumber").number(runner), 7);
    EXPECT_EQ(kv::records::LayoutField(kv::records::UmLayout(), "ancestorNumber", 4).view(horse), "1234567890");
    // An element that was not set reads as its ten spaces: view returns the full width and does
    // not trim.
    EXPECT_EQ(kv::records::LayoutField(kv::records::UmLayout(), "ancestorNumber", 5).view(horse), std::string(10, ' '));
    EXPECT_TRUE(kv::records::LayoutField(kv::records::UmLayout(), "inTraining").flag(horse));
    // A short line reads empty fields.
    EXPECT_EQ(kv::records::LayoutField(kv::records::SeLayout(), "jockeyCode").view("SE"), "");
    // The name is checked when the LayoutField is constructed, before a line is read. An unknown
    // name ends the process with a message containing it; gtest runs this statement in a child
    // process.
    EXPECT_DEATH((void)kv::records::LayoutField(kv::records::SeLayout(), "noSuchField"), "noSuchField");
}
