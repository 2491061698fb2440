/*
 * Formats the world's races, runners, horses and people as the JV-Data records of the feed, one
 * function for each kind or family of kinds. A builder creates a Rec for its two-letter kind, sets
 * fields by name with text, num or wide, fills positions without a name with at or zeros, and
 * returns the bytes from data. Field failures do not interrupt a record; they end up in the
 * caller's RecordErrors, which keeps the first. The builders keep no state of their own between
 * calls. RaceKeyOf and AnnounceTime are shared, so that records about the same race or
 * announcement carry the same key text.
 */
#include "samplefeed/feed/jvrecords.h"

#include <algorithm>
#include <cstdio>

#include "records/recordbuilder.h"
#include "records/recordfields.h"
#include "records/textutil.h"

namespace kv::samplefeed {

using records::IntToZeroPadded;

namespace {

// A record being built, with the few numbers the field tables read shorter than the record
// holds them (prize totals whose last digits no one reads): those are written in full at the
// field's own position.
class Rec {
public:
    // The builder is created from m_kind because kind has already been moved from at that point.
    // timeSeries is passed on to the builder and is set only for odds records.
    Rec(std::string kind, RecordErrors &errors, bool timeSeries = false)
        : m_kind(std::move(kind)), m_b(m_kind, timeSeries), m_errors(errors) {}

    // i picks the occurrence of a repeated field, counting from 0. A failure is not reported here;
    // the builder remembers it until data asks.
    Rec &text(std::string_view field, std::string_view value, std::size_t i = 0)
    {
        m_b.set(field, value, i);
        return *this;
    }
    Rec &num(std::string_view field, long long value, std::size_t i = 0)
    {
        m_b.set(field, value, i);
        return *this;
    }
    // A number of `digits` digits that starts where the field does.
    Rec &wide(std::string_view field, long long value, int digits, std::size_t i = 0)
    {
        // Looks for the entry that has this name and also holds occurrence i. The number goes in
        // with its full count of digits, past the width the field table gives: 5000 with 8 digits
        // is written as 00005000 from the field's start. Negative values become 0. The kind must
        // have a layout.
        const records::RecordLayout *layout = records::FindRecordLayout(m_kind);
        for (const records::FieldSpec &f : layout->fields)
            if (f.name == field && f.holds(i)) {
                m_b.setAt(f.position(i), IntToZeroPadded(true, digits, std::max(0LL, value)));
                return *this;
            }
        // An unknown name is noted and the record goes on without the number.
        m_errors.note(m_kind, "no field " + std::string(field));
        return *this;
    }
    // The data service's initial value of number fields no field table names: zeros over
    // `width` bytes from JV-Data position `jvPos`.
    Rec &zeros(int jvPos, int width) { return at(jvPos, std::string(static_cast<std::size_t>(width), '0')); }
    // Bytes at a JV-Data position that no field names.
    Rec &at(int jvPos, std::string_view bytes)
    {
        // JV-Data positions do not count the key the builder keeps in front, so the layout's key
        // length is added to reach the builder's own position.
        const records::RecordLayout *layout = records::FindRecordLayout(m_kind);
        m_b.setAt(static_cast<std::size_t>(jvPos) + layout->keyLength, bytes);
        return *this;
    }
    // Call it last. It passes the builder's error on to RecordErrors and still returns the text,
    // so a faulty field leads to a reported error and not to a missing record.
    std::string data()
    {
        if (!m_b.ok())
            m_errors.note(m_kind, m_b.error());
        return m_b.jvData();
    }

private:
    // Must stay declared before m_b, which is constructed from it: members are initialised in the
    // order of declaration, not in that of the initialiser list.
    std::string m_kind;
    records::RecordBuilder m_b;
    // Belongs to the caller and must outlive this object, since data writes to it.
    RecordErrors &m_errors;
};

// Local to this file, although feedwriter.h declares a function of the same name in the enclosing
// namespace. Including that header here would make the unqualified calls ambiguous.
std::string Date8(int day) { return IntToZeroPadded(true, 8, DateNumber(day)); }

// m sss: minutes, then seconds and tenths.
std::string TimeCode(int tenths)
{
    // The result has four characters. 945 tenths is 1 minute and 345 tenths, written 1345, which
    // reads 1:34.5. Zero or less means no time and gives 0000, and minutes stop at 9 to keep the
    // width.
    if (tenths <= 0)
        return "0000";
    return std::to_string(std::min(tenths / 600, 9)) + IntToZeroPadded(true, 3, tenths % 600);
}

// A sign and three digits, so four characters: 6 gives +006, -12 gives -012 and 0 gives +000. The
// clamp keeps a larger difference from widening the text.
std::string Signed3(int value)
{
    value = std::clamp(value, -999, 999);
    return (value < 0 ? "-" : "+") + IntToZeroPadded(true, 3, value < 0 ? -value : value);
}

// The condition code of each age group: two-, three-, four-, five-year-olds and up, youngest.
std::array<int, 5> Conditions(const Race &race)
{
    // Only the ages the race type admits get the code, and the last slot, for the youngest, is
    // filled every time. With code c, type 11 gives c,0,0,0,c and type 14 gives 0,0,c,c,c.
    int c = race.condition;
    switch (race.raceType) {
    case 11: return {c, 0, 0, 0, c};
    case 12: return {0, c, 0, 0, c};
    case 14: case 19: return {0, 0, c, c, c};
    default: return {0, c, c, c, c};
    }
}

// The service fills a full-width text it has nothing for with full-width blanks: an ordinary
// race's short names read "　　　" and so on, which the screens test for.
std::string FullWidthBlanks(std::size_t characters)
{
    // The bytes 81 40 are the full-width space in Shift_JIS, so the text is twice as many bytes
    // long as it has characters: 10 characters take 20 bytes.
    std::string s;
    for (std::size_t i = 0; i < characters; ++i)
        s += "\x81\x40";
    return s;
}

const Person &JockeyOf(const World &w, const Runner &r) { return w.jockeys[static_cast<std::size_t>(r.jockey)]; }
const Person &TrainerOf(const World &w, int t) { return w.trainers[static_cast<std::size_t>(t)]; }

// Six digits per count, run together without separators: 3 and 12 become 000003000012. The cap at
// 999999 keeps a large count from shifting the ones after it.
std::string FinishText(const Finishes &f)
{
    std::string s;
    for (int n : f.n)
        s += IntToZeroPadded(true, 6, std::min(n, 999999));
    return s;
}

// The breeding numbers of the three generations above a horse, in the records' order.
std::array<int, 14> Ancestors(const World &w, int sire, int dam)
{
    // Slots 0 and 1 are the parents, and the parents of slot i go to 2+2i and 3+2i: slot 0 fills 2
    // and 3, slot 2 fills 6 and 7, slot 5 fills 12 and 13. Going upwards, a slot is filled before
    // it is used as i. An unknown parent stays -1, and so do its own parents.
    std::array<int, 14> a;
    a.fill(-1);
    a[0] = sire;
    a[1] = dam;
    for (int i = 0; i < 6; ++i) {
        int parent = a[static_cast<std::size_t>(i)];
        if (parent < 0)
            continue;
        const BreedingHorse &b = w.breeding[static_cast<std::size_t>(parent)];
        a[static_cast<std::size_t>(2 + 2 * i)] = b.sire;
        a[static_cast<std::size_t>(3 + 2 * i)] = b.dam;
    }
    return a;
}

} // namespace

// Keeps the first message only, prefixed with the record kind. Later failures are dropped.
void RecordErrors::note(const std::string &kind, const std::string &message)
{
    if (first.empty())
        first = kind + ": " + message;
}

// Sixteen characters: the date, then course, meeting, day and race number in two digits each.
// Course 5, meeting 2, day 12, race 11 ends in 05021211.
std::string RaceKeyOf(const Race &race)
{
    return Date8(race.day) + IntToZeroPadded(true, 2, race.course) + IntToZeroPadded(true, 2, race.meeting) +
           IntToZeroPadded(true, 2, race.dayNo) + IntToZeroPadded(true, 2, race.raceNo);
}

// Eight digits without the year: the date number modulo 10000 leaves month and day. A date ending
// in 0526 with 9:05 gives 05260905.
std::string AnnounceTime(int day, int hour, int minute)
{
    int n = DateNumber(day);
    return IntToZeroPadded(true, 4, n % 10000) + IntToZeroPadded(true, 2, hour) + IntToZeroPadded(true, 2, minute);
}

// Writes the same race either as a card or with its results. Which of the two depends on division
// alone, so the caller must not pass a results division for a race that has not been run.
std::string RaRecord(const Race &race, char division, int created, RecordErrors &e)
{
    Rec r("RA", e);
    // Prize slots 1-7 and their values before a change, added prizes 1-5 and theirs; the
    // record-update division.
    r.zeros(714, 160).zeros(1270, 1);
    // An ordinary race has an empty name but full-width blanks for its three short names. The name
    // kind tests for a graded race first, so a race that is both graded and special gets 1 and not
    // 2.
    r.text("raceKey", RaceKeyOf(race))
        .text("dataDivision", std::string(1, division))
        .num("createdDate", DateNumber(created))
        .num("weekdayCode", race.weekdayCode)
        .num("specialRaceNumber", race.special ? race.specialNumber : 0)
        .text("raceName", race.special ? race.title.name : "", 0)
        .text("shortName10", race.special ? race.title.short10 : FullWidthBlanks(10))
        .text("shortName6", race.special ? race.title.short6 : FullWidthBlanks(6))
        .text("shortName3", race.special ? race.title.short3 : FullWidthBlanks(3))
        .num("raceNameKind", race.gradedIndex >= 0 ? 1 : race.special ? 2 : 0)
        .num("gradedRaceCount", race.gradedIndex >= 0 ? race.edition : 0)
        .text("gradeCode", std::string(1, race.grade))
        .num("raceTypeCode", race.raceType)
        .text("raceSymbolCode", race.symbol)
        .num("weightRuleCode", race.weightRule)
        .num("distance", race.distance)
        .num("prevDistance", 0)
        .num("trackCode", race.track)
        .num("prevTrackCode", 0)
        .text("courseDivision", race.courseDivision)
        .num("startHour", race.postHour)
        .num("startMinute", race.postMinute)
        .num("prevStartHour", 0)
        .num("prevStartMinute", 0)
        .num("registeredCount", race.registered)
        .num("weatherCode", race.weather)
        .num("turfGoing", race.turfGoing)
        .num("dirtGoing", race.jump ? 0 : race.dirtGoing);
    auto conditions = Conditions(race);
    for (std::size_t i = 0; i < 5; ++i)
        r.num("condition", conditions[i], i);
    // These amounts, eight digits each, go over the zeros laid down at the top. That fill has to
    // stay ahead of the two loops, or it would wipe the prizes out.
    for (std::size_t i = 0; i < 5; ++i)
        r.wide("prize", race.prize[i], 8, i);
    // Three added prizes are known; the remaining slots keep their zeros.
    for (std::size_t i = 0; i < 3; ++i)
        r.wide("addedPrize", race.added[i], 8, i);
    // Divisions 5, 6 and 7 carry results. For a card the number of registered horses stands in for
    // the starters, and there are no finishers.
    bool results = division == '7' || division == '6' || division == '5';
    r.num("starterCount", results ? race.starters : race.registered)
        .num("finisherCount", results ? race.finishers : 0);
    // The record has 25 lap slots, and those the race does not use hold 000. A race with 8 laps
    // fills 8 and leaves 17 at zero.
    for (std::size_t i = 0; i < 25; ++i)
        r.text("lapTime", results && i < race.laps.size() ? IntToZeroPadded(true, 3, race.laps[i]) : "000", i);
    r.text("jumpMileTime", results && race.jump ? TimeCode(race.jumpMile) : "0000");
    // The slots expect this order: first three, first four, last three and last four furlongs.
    // Times are limited to 999, the most three digits hold.
    const int furlongs[4] = {race.front3, race.front4, race.last3, race.last4};
    for (std::size_t i = 0; i < 4; ++i)
        r.text("furlongTime", IntToZeroPadded(true, 3, results ? std::min(furlongs[i], 999) : 0), i);
    for (std::size_t i = 0; i < 4; ++i) {
        // A corner number of 0 marks an unused slot. It is written with zeros and an empty passing
        // text, as on a card.
        bool listed = results && race.cornerNo[i] > 0;
        r.num("cornerNumber", listed ? race.cornerNo[i] : 0, i)
            .num("cornerLaps", listed ? 1 : 0, i)
            .text("cornerPassing", listed ? race.cornerText[i] : "", i);
    }
    return r.data();
}

// run has to be the element inside w.runners, not a copy, because the search for the rival horse
// further down recognises the runner by its address.
std::string SeRecord(const World &w, const Race &race, const Runner &run, char division, int created,
                     RecordErrors &e)
{
    const Horse &h = w.horses[static_cast<std::size_t>(run.horse)];
    const Person &trainer = TrainerOf(w, run.trainer);
    const Person &jockey = JockeyOf(w, run);
    const Connection &owner = w.owners[static_cast<std::size_t>(run.owner)];
    Rec r("SE", e);
    // The age, and the registration numbers of the three horses a runner is measured against.
    r.at(83, IntToZeroPadded(true, 2, std::clamp(run.age, 0, 99))).zeros(394, 10).zeros(440, 10).zeros(486, 10);
    r.text("raceKey", RaceKeyOf(race))
        .text("horseId", h.id)
        .num("horseNumber", run.number)
        .text("dataDivision", std::string(1, division))
        .num("createdDate", DateNumber(created))
        .num("bracket", run.bracket)
        .text("horseName", h.name.name)
        .num("horseMarkCode", h.markCode)
        .num("sexCode", run.sexCode)
        .num("breedCode", 1)
        .num("coatColourCode", h.coat)
        .num("affiliationCode", trainer.affiliation)
        .text("trainerCode", trainer.code)
        .text("trainerShortName", trainer.shortName)
        .text("ownerCode", owner.code)
        .text("ownerName", owner.name.name)
        .text("silksText", owner.silks)
        .text("weightCarried", IntToZeroPadded(true, 3, run.weight))
        .text("prevWeightCarried", "000")
        .text("blinkers", run.blinkers ? "1" : "0")
        .text("jockeyCode", jockey.code)
        .text("prevJockeyCode", "00000")
        .text("jockeyShortName", jockey.shortName)
        .num("apprenticeCode", run.apprentice)
        .num("prevApprenticeCode", 0);
    // Only division 7 counts as results here, a narrower test than in RaRecord.
    bool results = division == '7';
    // A card sets every result field to its initial value, since these are not uniformly zero: the
    // weight change is four blanks and the time difference is 9999. It then returns, so nothing
    // below runs for a card.
    if (!results) {
        r.num("bodyWeight", 0).text("weightChangeText", "    ").num("abnormalCode", 0)
            .num("arrivalOrder", 0).num("finalPlace", 0).text("deadHeat", "0").num("deadHeatCount", 0)
            .text("timeText", "0000").text("winOddsText", "0000").num("popularity", 0).num("prize", 0)
            .num("addedPrize", 0).text("lastFourFText", "000").text("lastThreeFText", "000")
            .text("timeDiffText", "9999").num("recordUpdateCode", 0).num("runningStyle", 0);
        for (std::size_t i = 0; i < 4; ++i)
            r.num("cornerPosition", 0, i);
        // No data-mining forecast yet: the division, the forecast time, its two errors and the
        // rank hold the zeros the layout starts its number fields with.
        r.text("miningText", std::string(16, '0'));
        return r.data();
    }
    // Codes 0 and 4 are the ones treated as having run the course. They keep the running style and
    // corner positions; the others get zeros.
    bool ran = run.abnormal == 0 || run.abnormal == 4;
    // Three separate tests decide what is blanked. Code 1 alone loses body weight and weight
    // change, codes 1 and 2 lose odds and popularity, and a runner without a final place loses
    // time, margin and closing times. The dead-heat count is the number of others sharing the
    // place: a tie of two gives 1.
    r.num("bodyWeight", run.abnormal == 1 ? 0 : run.bodyWeight)
        .text("weightChangeText", run.abnormal == 1 || run.firstRun ? "    " : Signed3(run.weightChange))
        .num("abnormalCode", run.abnormal)
        .num("arrivalOrder", run.finalPlace)
        .num("finalPlace", run.finalPlace)
        .text("deadHeat", run.tieCount > 1 ? "1" : "0")
        .num("deadHeatCount", run.tieCount > 1 ? run.tieCount - 1 : 0)
        .text("timeText", run.finalPlace ? TimeCode(run.time) : "0000")
        .text("marginCode", run.finalPlace ? run.margin : "   ", 0)
        // A horse withdrawn keeps the initial value here; the stars are the odds records' own.
        .text("winOddsText", run.abnormal == 1 || run.abnormal == 2 ? "0000" : IntToZeroPadded(true, 4, run.winOdds))
        .num("popularity", run.abnormal == 1 || run.abnormal == 2 ? 0 : run.popularity)
        .wide("prize", run.prize, 8)
        .wide("addedPrize", run.addedPrize, 8)
        .text("lastFourFText", run.finalPlace ? IntToZeroPadded(true, 3, std::clamp(run.lastFour, 0, 999)) : "000")
        .text("lastThreeFText", run.finalPlace ? IntToZeroPadded(true, 3, std::clamp(run.lastThree, 0, 999)) : "000")
        // The winner's lead over the second is written with a minus, also when it is none.
        .text("timeDiffText", !run.finalPlace       ? std::string("9999")
                              : run.finalPlace == 1 ? "-" + IntToZeroPadded(true, 3, std::min(999, std::abs(run.timeDiff)))
                                                    : Signed3(run.timeDiff))
        .num("recordUpdateCode", 0)
        .num("runningStyle", ran ? run.style : 0);
    for (std::size_t i = 0; i < 4; ++i)
        r.num("cornerPosition", ran ? run.corner[i] : 0, i);
    // The horse it is measured against: the winner, or for the winner the second.
    const Runner *other = nullptr;
    // Takes the first match in runner order. For a winner that is a horse placed first or second,
    // so in a dead heat for first each winner can be given the other; for everyone else it is a
    // winner.
    for (int i = 0; i < race.runnerCount; ++i) {
        const Runner &x = w.runners[static_cast<std::size_t>(race.firstRunner + i)];
        if (&x == &run || x.finalPlace == 0)
            continue;
        if (run.finalPlace == 1 ? (x.finalPlace <= 2) : x.finalPlace == 1) {
            other = &x;
            break;
        }
    }
    // A runner without a final place is measured against nobody, and both fields stay as the
    // builder left them.
    if (other && run.finalPlace) {
        const Horse &oh = w.horses[static_cast<std::size_t>(other->horse)];
        r.text("firstHorseId", oh.id).text("firstHorseName", oh.name.name.substr(0, 18));
    }
    // The data-mining forecast as it stands at the results (division "3"): a time with its error
    // band and a rank.
    int forecast = std::max(1, run.time + static_cast<int>(run.expected * -3));
    // The forecast is in tenths of a second, and multiplying by ten turns the rest after the
    // minutes into hundredths: 945 gives 1 and 3450. With division, the two errors and a two-digit
    // rank the text has 16 characters, the same length as the zeros on a card.
    int minutes = forecast / 600, hundredths = (forecast % 600) * 10;
    r.text("miningText", "3" + std::to_string(std::min(minutes, 9)) + IntToZeroPadded(true, 4, hundredths) +
                             "0040" + "0035" + IntToZeroPadded(true, 2, std::clamp(run.popularity, 0, 99)));
    return r.data();
}

// Works the payoffs out from the finishing order and the book's votes. It first lists the winning
// combinations of each bet type, then has pay price them and put write them. book must be built
// for the same race with its withdrawn horses out.
std::string HrRecord(const World &w, const Race &race, const OddsBook &book, int created, RecordErrors &e)
{
    Rec r("HR", e);
    r.text("key", RaceKeyOf(race)).text("dataDivision", "2").num("createdDate", DateNumber(created))
        .num("registeredCount", race.registered).num("starterCount", race.starters);
    std::string notEstablished(9, '0'), special(9, '0'), refund(9, '0'), horses(28, '0'), brackets(8, '0'),
        sameBrackets(8, '0');
    // Each finisher takes the slots of its place: two horses sharing second take slots 2 and 3.
    struct Slot {
        // from and to are both inclusive. A horse alone in third has 3 and 3, and three horses
        // sharing first each have 1 to 3.
        int horse, from, to, bracket;
    };
    std::vector<Slot> placed;
    // Indexed by bracket number 1 to 8; element 0 is unused.
    std::vector<int> bracketRunners(9, 0), bracketStarters(9, 0);
    for (int i = 0; i < race.runnerCount; ++i) {
        const Runner &x = w.runners[static_cast<std::size_t>(race.firstRunner + i)];
        ++bracketRunners[static_cast<std::size_t>(x.bracket)];
        // Withdrawn horses are flagged by horse number, counted from 1. They count as runners of
        // their bracket but not as starters, and the refund flags below rest on that difference.
        if (x.abnormal == 1 || x.abnormal == 2) {
            horses[static_cast<std::size_t>(x.number - 1)] = '1';
            continue;
        }
        ++bracketStarters[static_cast<std::size_t>(x.bracket)];
        // A starter that did not finish counts for its bracket but takes no slot, so it appears in
        // no payoff.
        if (x.finalPlace > 0)
            placed.push_back({x.number, x.finalPlace, x.finalPlace + x.tieCount - 1, x.bracket});
    }
    if (horses.find('1') != std::string::npos) {
        refund = "111110111";
        // A bracket is refunded when none of its horses started, and a same-bracket bet when there
        // were two or more and fewer than two started. One of two withdrawn sets only the second
        // flag, both withdrawn sets both, and a lone horse withdrawn sets only the first.
        for (int b = 1; b <= 8; ++b) {
            if (bracketRunners[static_cast<std::size_t>(b)] > 0 && bracketStarters[static_cast<std::size_t>(b)] == 0)
                brackets[static_cast<std::size_t>(b - 1)] = '1';
            if (bracketRunners[static_cast<std::size_t>(b)] >= 2 && bracketStarters[static_cast<std::size_t>(b)] < 2)
                sameBrackets[static_cast<std::size_t>(b - 1)] = '1';
        }
    }
    if (!book.bracketSold())
        notEstablished[2] = '0';
    r.text("notEstablishedFlags", notEstablished).text("specialPayoutFlags", special).text("refundFlags", refund)
        .text("refundedHorses", horses).text("refundedBrackets", brackets).text("refundedSameBrackets", sameBrackets);

    auto covers = [](const Slot &s, int slot) { return s.from <= slot && slot <= s.to; };
    // Writes the combinations to the payout slots from first on, and drops those beyond count.
    // combos, yen and pops run in parallel. parts is how many numbers of a combination the bet
    // uses; the rest of the triple is padding. Amounts are limited to nine digits.
    auto put = [&](std::size_t first, std::size_t count, const std::vector<std::array<int, 3>> &combos,
                   const std::vector<long long> &yen, const std::vector<int> &pops, int parts) {
        for (std::size_t k = 0; k < count && k < combos.size(); ++k) {
            for (int j = 0; j < parts; ++j)
                r.num(j == 0 ? "payout.combination[0]" : j == 1 ? "payout.combination[1]" : "payout.combination[2]",
                      combos[k][static_cast<std::size_t>(j)], first + k);
            r.num("payout.amount", std::min<long long>(yen[k], 999999999), first + k)
                .num("payout.popularity", pops[k], first + k);
        }
    };
    using K = OddsBook::Kind;
    // Returns the payoffs in the order of combos and refills pops to match. Since pops is one
    // shared vector, put must be called for a bet before pay is called for the next.
    auto pay = [&](K kind, const std::vector<std::array<int, 3>> &combos, std::vector<int> &pops) {
        std::vector<long long> votes;
        pops.clear();
        for (const auto &c : combos) {
            long long v = book.votes(kind, c[0], c[1], c[2]);
            votes.push_back(v);
            int pop = 0;
            switch (kind) {
            case K::Win: pop = book.winPopularity(c[0]); break;
            case K::Place: pop = book.placePopularity(c[0]); break;
            case K::Bracket: pop = book.bracketPopularity(c[0], c[1]); break;
            case K::Quinella: case K::Exacta: pop = book.pairPopularity(kind, c[0], c[1]); break;
            case K::Wide: pop = book.widePopularity(c[0], c[1]); break;
            case K::Trio: pop = book.trioPopularity(c[0], c[1], c[2]); break;
            default: pop = book.trifectaPopularity(c[0], c[1], c[2]); break;
            }
            pops.push_back(pop);
        }
        return OddsBook::Shares(book.pool(kind), OddsBook::RateMille(kind), votes);
    };
    std::vector<int> pops;

    // Win: the horses in the first slot; one winner is paid its own odds.
    std::vector<std::array<int, 3>> win, place, bracket, quinella, wide, exacta, trio, trifecta;
    // A dead heat for first gives more than one winner here, and their payoffs then stay as Shares
    // divided the pool.
    for (const Slot &s : placed)
        if (covers(s, 1))
            win.push_back({s.horse, 0, 0});
    std::vector<long long> yen = pay(K::Win, win, pops);
    // Odds are held in tenths and the payoff is for a stake of 100, hence the factor 10: odds of
    // 35, which is 3.5 times, pay 350. This keeps the payoff in step with the odds record.
    if (win.size() == 1)
        yen[0] = static_cast<long long>(book.winOdds(win[0][0])) * 10;
    put(0, 3, win, yen, pops, 1);
    // Three places are paid from 8 starters, two from 5 to 7, and none below 5, where no slot
    // passes the test.
    int places = race.starters >= 8 ? 3 : race.starters >= 5 ? 2 : 0;
    // Tests only where the horse's slots begin, so everyone tied for the last paid place is
    // included. With 8 starters and two sharing third, four horses are paid.
    for (const Slot &s : placed)
        if (s.from <= places)
            place.push_back({s.horse, 0, 0});
    yen = pay(K::Place, place, pops);
    put(3, 5, place, yen, pops, 1);
    // Pairs and triples that can stand in distinct slots of the first two or three.
    for (const Slot &a : placed)
        for (const Slot &b : placed) {
            // a and b run over ordered pairs, so each two horses are seen both ways round; the
            // unordered bets keep only the round where a has the lower number.
            if (a.horse == b.horse)
                continue;
            // Order counts: a dead heat for first yields both a-b and b-a, as either horse can
            // take slot 1 or 2.
            if (covers(a, 1) && covers(b, 2))
                exacta.push_back({a.horse, b.horse, 0});
            if (a.horse < b.horse && ((covers(a, 1) && covers(b, 2)) || (covers(a, 2) && covers(b, 1))))
                quinella.push_back({a.horse, b.horse, 0});
            if (a.horse < b.horse) {
                // A wide pair wins if the two horses can take different slots among the first
                // three. Two horses sharing third cover 3 and 4, so they do not pair with each
                // other, but both pair with the first and the second.
                bool ok = false;
                for (int x = 1; x <= 3 && !ok; ++x)
                    for (int y = 1; y <= 3 && !ok; ++y)
                        ok = x != y && covers(a, x) && covers(b, y);
                if (ok)
                    wide.push_back({a.horse, b.horse, 0});
            }
            for (const Slot &c : placed) {
                if (c.horse == a.horse || c.horse == b.horse)
                    continue;
                // The three slots are distinct by construction, so ties come out as several
                // ordered triples.
                if (covers(a, 1) && covers(b, 2) && covers(c, 3))
                    trifecta.push_back({a.horse, b.horse, c.horse});
            }
        }
    // Trio combinations are the trifecta ones with the order removed. A dead heat for first
    // between 4 and 7 with 2 third gives 4-7-2 and 7-4-2, and both reduce to the single trio
    // 2-4-7.
    for (const auto &t : trifecta) {
        std::array<int, 3> s = t;
        std::sort(s.begin(), s.end());
        if (std::find(trio.begin(), trio.end(), s) == trio.end())
            trio.push_back(s);
    }
    // Puts the combinations in ascending order; with a tie they would otherwise follow the order
    // in which the triples were found.
    std::sort(trio.begin(), trio.end());
    // Bracket pairs follow from the winning quinella pairs. Horses in brackets 5 and 2 give 2-5,
    // lower number first. In a tie two quinella pairs can fall on the same brackets, and that pair
    // must be paid only once.
    if (book.bracketSold()) {
        for (const auto &q : quinella) {
            int x = 0, y = 0;
            for (const Slot &s : placed) {
                if (s.horse == q[0])
                    x = s.bracket;
                if (s.horse == q[1])
                    y = s.bracket;
            }
            std::array<int, 3> pair{std::min(x, y), std::max(x, y), 0};
            if (std::find(bracket.begin(), bracket.end(), pair) == bracket.end())
                bracket.push_back(pair);
        }
    }
    // The slots of the bet types follow on without gaps: win 0-2, place 3-7, bracket 8-10,
    // quinella 11-13, wide 14-20, exacta 21-26, trio 27-29 and trifecta 30-35. Changing one count
    // would mean moving all that follow. When no bracket bets were sold the list is empty and its
    // slots stay untouched.
    yen = pay(K::Bracket, bracket, pops);
    put(8, 3, bracket, yen, pops, 2);
    yen = pay(K::Quinella, quinella, pops);
    put(11, 3, quinella, yen, pops, 2);
    yen = pay(K::Wide, wide, pops);
    put(14, 7, wide, yen, pops, 2);
    yen = pay(K::Exacta, exacta, pops);
    put(21, 6, exacta, yen, pops, 2);
    yen = pay(K::Trio, trio, pops);
    put(27, 3, trio, yen, pops, 3);
    yen = pay(K::Trifecta, trifecta, pops);
    put(30, 6, trifecta, yen, pops, 3);
    return r.data();
}

// Writes one odds record of kind O1 to O6 from the book. Each kind has a fixed grid sized for the
// largest field, and a combination's slot depends on its numbers alone, so smaller fields leave
// gaps instead of moving up. Anything other than O1 to O5 is handled as the trifecta at the end.
std::string OddsRecord(const std::string &kind, const World &w, const Race &race, const OddsBook &book,
                       char division, const std::string &announce, int created, bool timeSeries,
                       const std::vector<bool> &beforeSales, RecordErrors &e)
{
    Rec r(kind, e, timeSeries);
    r.text("key", RaceKeyOf(race)).text("dataDivision", std::string(1, division))
        .num("createdDate", DateNumber(created)).text("announceTime", announce)
        .num("registeredCount", race.registered).num("starterCount", book.starters());
    const int n = book.runners();
    // A horse withdrawn before sales shows dashes, one withdrawn after them stars.
    auto gone = [&](int h) { return h >= 1 && h <= n && book.out(h); };
    // beforeSales may be empty or shorter than the field; a horse it does not cover gets the star.
    auto mark = [&](int h) { return beforeSales.size() >= static_cast<std::size_t>(h) && beforeSales[static_cast<std::size_t>(h - 1)] ? '-' : '*'; };
    // Checks in this order: a horse beyond the field gives an empty text, then a withdrawn one
    // fills the width with its mark, such as ---- for width 4, and only then are the odds printed
    // with leading zeros. If several horses of a combination are out, the first one decides the
    // mark.
    auto oddsText = [&](std::initializer_list<int> horses, int odds, std::size_t width) -> std::string {
        for (int h : horses)
            if (h > n)
                return "";
        for (int h : horses)
            if (gone(h))
                return std::string(width, mark(h));
        return IntToZeroPadded(true, static_cast<int>(width), odds);
    };
    auto vote = [](long long v) { return IntToZeroPadded(true, 11, v); };
    using K = OddsBook::Kind;
    // Place bets need at least 5 starters, and the pay key is 3 from 8 starters on and otherwise
    // 2, the same limits HrRecord uses for its place payoffs.
    if (kind == "O1") {
        r.num("winSold", 7).num("placeSold", book.starters() >= 5 ? 7 : 0).num("bracketSold", book.bracketSold() ? 7 : 0)
            .num("placePayKey", book.starters() >= 8 ? 3 : 2);
        // The grid has 28 rows; those above the number of runners keep the builder's initial
        // value.
        for (int h = 1; h <= 28; ++h) {
            std::size_t i = static_cast<std::size_t>(h - 1);
            if (h > n)
                continue;
            int low = 0, high = 0;
            book.placeOdds(h, low, high);
            r.num("winOdds.horseNumber", h, i).text("winOdds.oddsText", oddsText({h}, book.winOdds(h), 4), i)
                .num("winOdds.popularity", book.winPopularity(h), i)
                .num("placeOdds.horseNumber", h, i)
                .text("placeOdds.minOddsText", oddsText({h}, low, 4), i)
                .text("placeOdds.maxOddsText", oddsText({h}, high, 4), i)
                .num("placeOdds.popularity", book.placePopularity(h), i);
        }
        std::size_t k = 0;
        // Counts every runner, withdrawn ones included, so a bracket pair keeps its row after a
        // withdrawal.
        std::vector<int> inBracket(9, 0);
        for (int i = 0; i < race.runnerCount; ++i)
            ++inBracket[static_cast<std::size_t>(w.runners[static_cast<std::size_t>(race.firstRunner + i)].bracket)];
        // Thirty-six pairs with a not above b: 1-1 is slot 0, 1-8 slot 7 and 2-2 slot 8. k moves
        // on in the loop header, so a skipped pair still uses up its slot.
        for (int a = 1; a <= 8; ++a)
            for (int b = a; b <= 8; ++b, ++k) {
                // A bracket can be paired with itself only if it has two horses or more.
                bool exists = inBracket[static_cast<std::size_t>(a)] > 0 && inBracket[static_cast<std::size_t>(b)] > 0 &&
                              (a != b || inBracket[static_cast<std::size_t>(a)] >= 2);
                if (!exists || !book.bracketSold())
                    continue;
                r.num("bracketOdds.first", a, k).num("bracketOdds.second", b, k)
                    .text("bracketOdds.oddsText", IntToZeroPadded(true, 5, book.bracketOdds(a, b)), k)
                    .num("bracketOdds.popularity", book.bracketPopularity(a, b), k);
            }
        r.text("voteTotal", vote(book.pool(K::Win)), 0).text("voteTotal", vote(book.pool(K::Place)), 1)
            .text("voteTotal", vote(book.pool(K::Bracket)), 2);
        return r.data();
    }
    if (kind == "O2" || kind == "O3") {
        bool quin = kind == "O2";
        r.num("sold", 7);
        std::size_t k = 0;
        // O2 and O3 share a grid of 153 pairs: 1-2 is slot 0, 1-18 slot 16 and 2-3 slot 17.
        // Checking b against the field is enough, since a is always lower.
        for (int a = 1; a <= 18; ++a)
            for (int b = a + 1; b <= 18; ++b, ++k) {
                if (b > n)
                    continue;
                if (quin) {
                    r.num("quinellaOdds.first", a, k).num("quinellaOdds.second", b, k)
                        .text("quinellaOdds.oddsText", oddsText({a, b}, book.pairOdds(K::Quinella, a, b), 6), k)
                        .num("quinellaOdds.popularity", book.pairPopularity(K::Quinella, a, b), k);
                } else {
                    // Wide odds are a range, because the payoff depends on which other pairs win
                    // as well. They are printed five digits wide, against six for the quinella.
                    int low = 0, high = 0;
                    book.wideOdds(a, b, low, high);
                    r.num("wideOdds.first", a, k).num("wideOdds.second", b, k)
                        .text("wideOdds.minOddsText", oddsText({a, b}, low, 5), k)
                        .text("wideOdds.maxOddsText", oddsText({a, b}, high, 5), k)
                        .num("wideOdds.popularity", book.widePopularity(a, b), k);
                }
            }
        r.text("voteTotal", vote(book.pool(quin ? K::Quinella : K::Wide)));
        return r.data();
    }
    if (kind == "O4") {
        r.num("sold", 7);
        std::size_t k = 0;
        // Ordered pairs without doubles, 18 times 17 or 306 slots: 1-2 is slot 0, 2-1 slot 17 and
        // 2-3 slot 18.
        for (int a = 1; a <= 18; ++a)
            for (int b = 1; b <= 18; ++b) {
                if (a == b)
                    continue;
                if (a <= n && b <= n)
                    r.num("exactaOdds.first", a, k).num("exactaOdds.second", b, k)
                        .text("exactaOdds.oddsText", oddsText({a, b}, book.pairOdds(K::Exacta, a, b), 6), k)
                        .num("exactaOdds.popularity", book.pairPopularity(K::Exacta, a, b), k);
                // Stands outside the field test so that pairs with a missing horse keep their
                // slot, and after the check for equal numbers because those have none.
                ++k;
            }
        r.text("voteTotal", vote(book.pool(K::Exacta)));
        return r.data();
    }
    if (kind == "O5") {
        r.num("sold", 7);
        std::size_t k = 0;
        // 816 ascending triples: 1-2-3 is slot 0, 1-2-18 slot 15 and 1-3-4 slot 16. As c is the
        // highest number, it alone needs the check against the field.
        for (int a = 1; a <= 18; ++a)
            for (int b = a + 1; b <= 18; ++b)
                for (int c = b + 1; c <= 18; ++c, ++k) {
                    if (c > n)
                        continue;
                    r.num("trioOdds.horse[0]", a, k).num("trioOdds.horse[1]", b, k).num("trioOdds.horse[2]", c, k)
                        .text("trioOdds.oddsText", oddsText({a, b, c}, book.trioOdds(a, b, c), 6), k)
                        .num("trioOdds.popularity", book.trioPopularity(a, b, c), k);
                }
        r.text("voteTotal", vote(book.pool(K::Trio)));
        return r.data();
    }
    // Trifecta: 18 times 17 times 16, so 4896 ordered triples. 1-2-3 is slot 0 and 1-3-2 slot 16.
    // The odds take seven digits here, one more than for the trio.
    r.num("sold", 7);
    std::size_t k = 0;
    for (int a = 1; a <= 18; ++a)
        for (int b = 1; b <= 18; ++b) {
            if (b == a)
                continue;
            for (int c = 1; c <= 18; ++c) {
                if (c == a || c == b)
                    continue;
                if (a <= n && b <= n && c <= n)
                    r.num("trifectaOdds.horse[0]", a, k).num("trifectaOdds.horse[1]", b, k)
                        .num("trifectaOdds.horse[2]", c, k)
                        .text("trifectaOdds.oddsText", oddsText({a, b, c}, book.trifectaOdds(a, b, c), 7), k)
                        .num("trifectaOdds.popularity", book.trifectaPopularity(a, b, c), k);
                // Advances for every triple of three different numbers, whether it was written or
                // not.
                ++k;
            }
        }
    r.text("voteTotal", vote(book.pool(K::Trifecta)));
    return r.data();
}

std::string UmRecord(const World &w, const Horse &h, const HorseTally &t, int created, RecordErrors &e)
{
    const Person &trainer = TrainerOf(w, h.trainer);
    const Connection &owner = w.owners[static_cast<std::size_t>(h.owner)];
    const Connection &breeder = w.breeders[static_cast<std::size_t>(h.breeder)];
    // Judged as of the record's date: a horse whose retirement lies after created is still written
    // as in training, without a deregistration date.
    bool retired = h.status == 2 && h.retiredDay <= created;
    // 2 is female, 3 gelded and 1 male. A gelding counts as such only from geldedDay on, and a
    // geldedDay of 0 means never.
    int sex = h.sex == 2 ? 2 : (h.geldedDay && h.geldedDay <= created ? 3 : 1);
    // The ancestor blocks lie 46 bytes apart, from 205 to 803. Their numbers are zeroed first, so
    // an unknown ancestor keeps ten zeros while a known one is written over them below.
    Rec r("UM", e);
    // Ancestors' numbers, and the counts by going, distance and running style, which this world
    // does not keep.
    for (int i = 0; i < 14; ++i)
        r.zeros(205 + 46 * i, 10);
    r.zeros(1269, 336);
    r.text("horseId", h.id).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .text("deregistered", retired ? "1" : "0")
        .num("registeredDate", DateNumber(h.registeredDay))
        .num("deregisteredDate", retired ? DateNumber(h.retiredDay) : 0)
        .text("birthDate", Date8(h.birthDay))
        .text("horseName", h.name.name)
        .text("horseNameLatin", h.name.latin)
        .text("inTraining", retired ? "0" : "1")
        .num("horseMarkCode", h.markCode).num("sexCode", sex).num("breedCode", 1).num("coatColourCode", h.coat)
        .num("affiliationCode", trainer.affiliation).text("trainerCode", trainer.code)
        .text("trainerShortName", trainer.shortName)
        .text("breederCode", breeder.code).text("breederName", breeder.name.withCorporation)
        .text("birthPlace", h.birthPlace)
        .text("ownerCode", owner.code).text("ownerName", owner.name.name)
        .num("raceCount", std::min(t.runs, 999));
    auto ancestors = Ancestors(w, h.sire, h.dam);
    for (std::size_t i = 0; i < 14; ++i) {
        if (ancestors[i] < 0)
            continue;
        const BreedingHorse &b = w.breeding[static_cast<std::size_t>(ancestors[i])];
        r.text("ancestorNumber", b.number, i).text("ancestorName", b.name.name, i);
    }
    // Amounts stop at nine digits so that a large total cannot run into the next field.
    for (std::size_t i = 0; i < 6; ++i)
        r.num("prize", std::min<long long>(t.prize[i], 999999999), i);
    // The nine groups of six counts lie in one run of slots: group 2, count 3 is slot 15. Counts
    // stop at 999.
    for (std::size_t g = 0; g < 9; ++g)
        for (std::size_t k = 0; k < 6; ++k)
            r.num("finishCounts", std::min(t.groups[g].n[k], 999), g * 6 + k);
    return r.data();
}

std::string SkRecord(const World &w, const Horse &h, int created, RecordErrors &e)
{
    const Connection &breeder = w.breeders[static_cast<std::size_t>(h.breeder)];
    // sexCode is the sex at birth, without the gelding test of UmRecord. Mark code 6 makes the
    // horse an import, dated to the year after its birth.
    Rec r("SK", e);
    r.text("foalId", h.id).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .text("birthDate", Date8(h.birthDay)).num("sexCode", h.sex).num("breedCode", 1)
        .num("coatColourCode", h.coat).num("importKind", h.markCode == 6 ? 1 : 0)
        .num("importYear", h.markCode == 6 ? DateNumber(h.birthDay) / 10000 + 1 : 0)
        .text("breederCode", breeder.code).text("birthPlace", h.birthPlace);
    // Only known ancestors are written; the others keep the builder's initial value.
    auto ancestors = Ancestors(w, h.sire, h.dam);
    for (std::size_t i = 0; i < 14; ++i)
        if (ancestors[i] >= 0)
            r.text("ancestorNumber", w.breeding[static_cast<std::size_t>(ancestors[i])].number, i);
    return r.data();
}

std::string HnRecord(const World &w, const BreedingHorse &b, int created, RecordErrors &e)
{
    // The zeros stand for something absent: a horse without a registration number, or a parent
    // whose index is negative because it is not among the breeding horses.
    Rec r("HN", e);
    r.text("breedingNumber", b.number).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .text("horseId", b.horseId.empty() ? std::string(10, '0') : b.horseId)
        .text("horseName", b.name.name).text("horseNameLatin", b.name.latin)
        .num("birthYear", b.birthYear).num("sexCode", b.sex).num("breedCode", 1).num("coatColourCode", b.coat)
        .num("importKind", b.imported ? 1 : 0).num("importYear", b.importYear).text("birthPlace", b.birthPlace)
        .text("sireNumber", b.sire >= 0 ? w.breeding[static_cast<std::size_t>(b.sire)].number : std::string(10, '0'))
        .text("damNumber", b.dam >= 0 ? w.breeding[static_cast<std::size_t>(b.dam)].number : std::string(10, '0'));
    return r.data();
}

namespace {

// Owner and breeder records differ only in the name of the code field and in one extra text, silks
// or prefecture. owner has to fit kind, true for BN and false for BR, or fields would be set that
// the kind does not have.
std::string OwnerLike(const char *kind, const Connection &c, const OwnerTally &t, int thisYear, int created,
                      bool owner, RecordErrors &e)
{
    Rec r(kind, e);
    r.text(owner ? "ownerCode" : "breederCode", c.code).text("dataDivision", "1")
        .num("createdDate", DateNumber(created))
        .text("nameWithCorporation", c.name.withCorporation).text("name", c.name.name)
        .text("nameKana", c.name.kana).text("nameLatin", c.name.latin);
    if (owner)
        r.text("silks", c.silks);
    else
        r.text("prefecture", c.prefecture);
    // Block 0 this year, block 1 every year together.
    auto year = t.prizeByYear.find(thisYear);
    // Either lookup may find nothing, when there were no prizes or no finishes this year; the
    // block is then written with zeros.
    auto finishes = t.finishesByYear.find(thisYear);
    // Year 0 marks the block of totals.
    r.num("statsYear", thisYear, 0).num("statsYear", 0, 1);
    r.wide("mainPrize", year != t.prizeByYear.end() ? year->second.first : 0, 10, 0)
        .wide("addedPrize", year != t.prizeByYear.end() ? year->second.second : 0, 10, 0)
        .wide("mainPrize", t.mainTotal, 10, 1).wide("addedPrize", t.addedTotal, 10, 1);
    // Block 0 has slots 0 to 5 and block 1 has slots 6 to 11.
    for (std::size_t k = 0; k < 6; ++k) {
        r.num("finishes", finishes != t.finishesByYear.end() ? finishes->second.n[k] : 0, k);
        r.num("finishes", std::min(t.total.n[k], 999999), 6 + k);
    }
    return r.data();
}

} // namespace

std::string BnRecord(const Connection &o, const OwnerTally &t, int thisYear, int created,
                     RecordErrors &e)
{
    return OwnerLike("BN", o, t, thisYear, created, true, e);
}

std::string BrRecord(const Connection &b, const OwnerTally &t, int thisYear, int created,
                     RecordErrors &e)
{
    return OwnerLike("BR", b, t, thisYear, created, false, e);
}

// Serves jockeys (KS) and trainers; any kind other than KS is treated as a trainer. A jockey must
// be passed as the element inside w.jockeys, because its index is worked out from its address.
std::string PersonRecord(const std::string &kind, const World &w, const Person &p, const PersonTally &t,
                         int thisYear, int created, RecordErrors &e)
{
    bool jockey = kind == "KS";
    // An endDay of 0 means none is set. One that lies after created is not given away: the record
    // shows the person as active with an end date of zeros.
    bool retired = p.endDay && p.endDay <= created;
    Rec r(kind, e);
    r.text(jockey ? "jockeyCode" : "trainerCode", p.code).text("dataDivision", "1")
        .num("createdDate", DateNumber(created)).text("deregistered", retired ? "1" : "0")
        .text("licenceDate", Date8(p.licenceDay)).text("licenceEndDate", retired ? Date8(p.endDay) : "00000000")
        .text("birthDate", Date8(p.birthDay)).text("personName", p.name.full).text("personNameKana", p.name.kana)
        .text("personShortName", p.shortName).text("personNameLatin", p.name.latin)
        .num("sexCode", p.name.female ? 2 : 1).num("affiliationCode", p.affiliation);
    if (jockey) {
        const Person &stable = TrainerOf(w, p.trainer);
        // The apprentice code depends on wins so far, flat and jump taken together.
        int wins = t.total.flat.n[0] + t.total.jump.n[0];
        r.num("ridingQualification", World::RidesJumps(static_cast<std::size_t>(&p - w.jockeys.data())) ? 1 : 2)
            .num("apprenticeCode", World::ApprenticeCode(p, wins, created))
            .text("trainerCode", stable.code).text("trainerShortName", stable.shortName);
        for (int kindOf = 0; kindOf < 2; ++kindOf) {
            std::size_t tIndex = static_cast<std::size_t>(kindOf);
            // Fills one block of a first ride or first win; the prefix and a field name make the
            // full name, as in firstRide.horseId. Only a ride also carries finish and abnormal
            // code.
            auto hatu = [&](const char *prefix, int runnerIndex, bool ride) {
                const Runner &run = w.runners[static_cast<std::size_t>(runnerIndex)];
                const Race *race = nullptr;
                // The race of a runner: the races are in date order and hold runners in order.
                auto it = std::upper_bound(w.races.begin(), w.races.end(), runnerIndex,
                                           [](int x, const Race &rr) { return x < rr.firstRunner; });
                // upper_bound gives the first race that starts after this runner, so the one
                // before it holds the runner. With races starting at 0, 16 and 30, runner 20 finds
                // 30 and steps back to 16.
                race = &*(it - 1);
                const Horse &h = w.horses[static_cast<std::size_t>(run.horse)];
                std::string base = prefix;
                r.text(base + ".raceKey", RaceKeyOf(*race), tIndex).num(base + ".runners", race->registered, tIndex)
                    .text(base + ".horseId", h.id, tIndex).text(base + ".horseName", h.name.name, tIndex);
                if (ride)
                    r.num(base + ".finish", run.finalPlace, tIndex).num(base + ".abnormalCode", run.abnormal, tIndex);
            };
            // A negative index means it has not happened yet, and the block stays as the builder
            // left it.
            if (p.firstRide[kindOf] >= 0)
                hatu("firstRide", p.firstRide[kindOf], true);
            if (p.firstWin[kindOf] >= 0)
                hatu("firstWin", p.firstWin[kindOf], false);
        }
    }
    // Blocks: this year, last year, every year together.
    const PersonYear empty;
    // A year without rides points to the empty block. find is used because the tally is const and
    // a missing year must not be added.
    const PersonYear *blocks[3] = {&empty, &empty, &t.total};
    if (auto it = t.years.find(thisYear); it != t.years.end())
        blocks[0] = &it->second;
    if (auto it = t.years.find(thisYear - 1); it != t.years.end())
        blocks[1] = &it->second;
    const int years[3] = {thisYear, thisYear - 1, 0};
    // The tables by course and by distance are flattened by block: block 1, course 4 is slot 14,
    // and block 1, distance 2 is slot 8.
    for (std::size_t b = 0; b < 3; ++b) {
        const PersonYear &y = *blocks[b];
        r.num("statsYear", years[b], b).wide("flatPrize", y.flatPrize, 10, b).wide("jumpPrize", y.jumpPrize, 10, b)
            .wide("flatAddedPrize", y.flatAdded, 10, b).wide("jumpAddedPrize", y.jumpAdded, 10, b)
            .text("flatFinishes", FinishText(y.flat), b).text("jumpFinishes", FinishText(y.jump), b);
        for (std::size_t c = 0; c < 10; ++c)
            r.text("turfFinishesByCourse", FinishText(y.turfByCourse[c]), b * 10 + c)
                .text("dirtFinishesByCourse", FinishText(y.dirtByCourse[c]), b * 10 + c);
        for (std::size_t d = 0; d < 6; ++d)
            r.text("finishesByDistance", FinishText(y.byDistance[d]), b * 6 + d);
    }
    // The latest graded wins, newest first, each as the block the record keeps whole.
    for (std::size_t k = 0; k < 3 && k < t.gradedWins.size(); ++k) {
        // Wins are stored oldest first, so this counts back from the end: with five wins, slots 0,
        // 1 and 2 take entries 4, 3 and 2.
        int runnerIndex = t.gradedWins[t.gradedWins.size() - 1 - k];
        auto it = std::upper_bound(w.races.begin(), w.races.end(), runnerIndex,
                                   [](int x, const Race &rr) { return x < rr.firstRunner; });
        const Race &race = *(it - 1);
        const Horse &h = w.horses[static_cast<std::size_t>(w.runners[static_cast<std::size_t>(runnerIndex)].horse)];
        // Written as one text, so the order and padding of the parts are what puts them in the
        // right place: 16 for the key, then 60, 20, 12, 6, 1 and 2, the horse's number and 36 for
        // its name. With a ten-character number that makes 163 bytes.
        std::string block = RaceKeyOf(race) + records::PadText(false, 60, race.title.name) +
                            records::PadText(false, 20, race.title.short10) +
                            records::PadText(false, 12, race.title.short6) +
                            records::PadText(false, 6, race.title.short3) + std::string(1, race.grade) +
                            IntToZeroPadded(true, 2, race.starters) + h.id + records::PadText(false, 36, h.name.name);
        r.text("recentGradedWins", block, k);
    }
    return r.data();
}

// A course record comes either from a race in the world or, when rc.race is negative, from a
// breeding horse that holds it from earlier. Both ways fill the same variables, and the record is
// then written once.
std::string RcRecord(const World &w, const CourseRecord &rc, int created, RecordErrors &e)
{
    Rec r("RC", e);
    std::string raceKey;
    std::string name;
    char grade = ' ';
    // These defaults serve the second case, where there is no race to read grade, going, weather
    // or weight from.
    int special = 0, raceType = 13, weather = 1, turf = 1, dirt = 1;
    std::string horseId, horseName, trainerCode, trainerName, jockeyCode, jockeyName, weight = "570";
    int mark = 0, sex = 1;
    if (rc.race >= 0) {
        const Race &race = w.races[static_cast<std::size_t>(rc.race)];
        const Runner &run = w.runners[static_cast<std::size_t>(rc.runner)];
        const Horse &h = w.horses[static_cast<std::size_t>(run.horse)];
        raceKey = RaceKeyOf(race);
        name = race.special ? race.title.name : "";
        grade = race.grade;
        special = race.special ? race.specialNumber : 0;
        raceType = race.raceType;
        weather = race.weather;
        turf = race.turfGoing;
        dirt = race.dirtGoing;
        horseId = h.id;
        horseName = h.name.name;
        mark = h.markCode;
        sex = run.sexCode;
        trainerCode = TrainerOf(w, run.trainer).code;
        trainerName = TrainerOf(w, run.trainer).name.full;
        jockeyCode = JockeyOf(w, run).code;
        jockeyName = JockeyOf(w, run).name.full;
        weight = IntToZeroPadded(true, 3, run.weight);
    } else {
        const BreedingHorse &b = w.breeding[static_cast<std::size_t>(rc.breedingHolder)];
        // Follows the pattern of RaceKeyOf: after date and course come meeting 03, day 04 and race
        // 11.
        raceKey = Date8(rc.day) + IntToZeroPadded(true, 2, rc.course) + "030411";
        horseId = b.horseId;
        horseName = b.name.name;
        // Trainer and jockey are chosen from the course number, which needs no random draw and
        // gives the same names on every run. With 100 trainers, course 5 takes number 35.
        const Person &t = w.trainers[static_cast<std::size_t>(rc.course * 7 % static_cast<int>(w.trainers.size()))];
        const Person &j = w.jockeys[static_cast<std::size_t>(rc.course * 5 % static_cast<int>(w.jockeys.size()))];
        trainerCode = t.code;
        trainerName = t.name.full;
        jockeyCode = j.code;
        jockeyName = j.name.full;
    }
    r.num("recordKind", 1).text("raceKey", raceKey).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .num("specialRaceNumber", special).text("raceName", name).text("gradeCode", std::string(1, grade))
        .num("raceTypeCode", raceType).num("distance", rc.distance).num("trackCode", rc.track)
        .num("recordDivision", 2).text("recordTimeText", TimeCode(rc.time)).num("weatherCode", weather)
        .num("turfGoing", turf).num("dirtGoing", dirt)
        .text("holders.horseId", horseId, 0).text("holders.horseName", horseName, 0)
        .num("holders.horseMarkCode", mark, 0).num("holders.sexCode", sex, 0)
        .text("holders.trainerCode", trainerCode, 0).text("holders.trainerName", trainerName, 0)
        .text("holders.weightCarried", weight, 0).text("holders.jockeyCode", jockeyCode, 0)
        .text("holders.jockeyName", jockeyName, 0);
    return r.data();
}

std::string YsRecord(const World &w, const MeetingDay &md, char division, int created, RecordErrors &e)
{
    Rec r("YS", e);
    // The race key without its race number, 14 characters, as the record covers a whole meeting
    // day.
    std::string key = Date8(md.day) + IntToZeroPadded(true, 2, md.course) + IntToZeroPadded(true, 2, md.meeting) +
                      IntToZeroPadded(true, 2, md.dayNo);
    r.text("key", key).text("dataDivision", std::string(1, division)).num("createdDate", DateNumber(created))
        .num("weekdayCode", md.weekdayCode);
    std::size_t k = 0;
    int year = DateNumber(md.day) / 10000;
    // The record has room for three graded races. k counts the matches, not the races looked at,
    // so the entries fill from the front without gaps.
    for (const GradedRace &g : w.graded) {
        if (k >= 3)
            break;
        if (!GradedOn(g, md))
            continue;
        // Distance and track come from the course's real layout, which is the nearest one if the
        // graded race's own distance is not run there.
        const Layout &l = LayoutFor(g.course, g.surface, g.distance);
        // The running is counted from 1 in the first year, so ten years later it is the 11th; the
        // floor of 1 covers years before the first.
        r.num("gradedRaces.specialRaceNumber", g.specialNumber, k).text("gradedRaces.raceName", g.title.name, k)
            .text("gradedRaces.shortName10", g.title.short10, k).text("gradedRaces.shortName6", g.title.short6, k)
            .text("gradedRaces.shortName3", g.title.short3, k)
            .num("gradedRaces.gradedRaceCount", std::max(1, year - g.firstYear + 1), k)
            .text("gradedRaces.gradeCode", std::string(1, g.grade), k).num("gradedRaces.raceTypeCode", g.raceType, k)
            .text("gradedRaces.raceSymbolCode", g.symbol, k).num("gradedRaces.weightRuleCode", g.weightRule, k)
            .num("gradedRaces.distance", l.distance, k).num("gradedRaces.trackCode", l.track, k);
        ++k;
    }
    return r.data();
}

std::string TkRecord(const World &w, const Registration &reg, int created, RecordErrors &e)
{
    const Race &race = reg.race;
    Rec r("TK", e);
    // The handicap date is six days before the race and is set only for weight rule 1; other races
    // have zeros.
    r.text("raceKey", RaceKeyOf(race)).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .num("weekdayCode", race.weekdayCode).num("specialRaceNumber", race.specialNumber)
        .text("raceName", race.title.name, 0).text("shortName10", race.title.short10)
        .text("shortName6", race.title.short6).text("shortName3", race.title.short3)
        .num("raceNameKind", 1).num("gradedRaceCount", race.edition).text("gradeCode", std::string(1, race.grade))
        .num("raceTypeCode", race.raceType).text("raceSymbolCode", race.symbol).num("weightRuleCode", race.weightRule)
        .num("distance", race.distance).num("trackCode", race.track).text("courseDivision", race.courseDivision)
        .text("handicapDate", race.weightRule == 1 ? Date8(race.day - 6) : "00000000")
        .num("nomineeCount", static_cast<long long>(reg.nominees.size()));
    auto conditions = Conditions(race);
    for (std::size_t i = 0; i < 5; ++i)
        r.num("condition", conditions[i], i);
    for (std::size_t k = 0; k < reg.nominees.size(); ++k) {
        const Horse &h = w.horses[static_cast<std::size_t>(reg.nominees[k])];
        const Person &t = TrainerOf(w, h.trainer);
        // The weight: the runner's own where the card is out, else the race's rule for its age.
        int weight = 0;
        // The nominee is looked up among the race's runners. If it is not there, or the race has
        // none yet, weight stays 0 and the rule below applies.
        for (int i = 0; i < race.runnerCount; ++i) {
            const Runner &x = w.runners[static_cast<std::size_t>(race.firstRunner + i)];
            if (x.horse == reg.nominees[k])
                weight = x.weight;
        }
        if (weight == 0) {
            // Age is counted by calendar year, without regard to the birthday.
            int age = DateNumber(race.day) / 10000 - h.birthYear;
            // The tests go from special to general, and a jump race gets 600 at any age. Otherwise
            // race type 11 gives 550, type 12 gives 570, and in the rest three-year-olds get 560
            // and others 580. Fillies and mares get 20 less, so a three-year-old filly in an open
            // race has 540.
            weight = (race.jump ? 600 : race.raceType == 11 ? 550 : race.raceType == 12 ? 570 : age == 3 ? 560 : 580) -
                     (h.sex == 2 ? 20 : 0);
        }
        r.num("nominees.sequence", static_cast<long long>(k + 1), k).text("nominees.horseId", h.id, k)
            .text("nominees.horseName", h.name.name, k).num("nominees.horseMarkCode", h.markCode, k)
            .num("nominees.sexCode", h.sex == 2 ? 2 : (h.geldedDay && h.geldedDay <= race.day ? 3 : 1), k)
            .num("nominees.affiliationCode", t.affiliation, k).text("nominees.trainerCode", t.code, k)
            .text("nominees.trainerShortName", t.shortName, k)
            .text("nominees.weightCarried", IntToZeroPadded(true, 3, weight), k).num("nominees.exchangeFlag", 0, k);
    }
    return r.data();
}

// bodyWeights runs parallel to the race's runners and must have an entry for each one written. The
// record has room for 18.
std::string WhRecord(const World &w, const Race &race, const std::vector<int> &bodyWeights,
                     const std::string &announce, int created, RecordErrors &e)
{
    Rec r("WH", e);
    r.text("raceKey", RaceKeyOf(race)).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .text("announceTime", announce);
    for (int i = 0; i < race.runnerCount && i < 18; ++i) {
        const Runner &x = w.runners[static_cast<std::size_t>(race.firstRunner + i)];
        const Horse &h = w.horses[static_cast<std::size_t>(x.horse)];
        std::size_t k = static_cast<std::size_t>(i);
        int weight = bodyWeights[k];
        r.num("entries.horseNumber", x.number, k).text("entries.horseName", h.name.name, k);
        if (weight == 0) {
            r.text("entries.weightChangeText", "    ", k);   // scratched: no weight
            continue;
        }
        // The change is measured from the horse's last weight: 482 after 476 gives +006. A horse
        // without one gets four blanks, since +000 would claim an unchanged weight.
        r.num("entries.bodyWeight", weight, k)
            .text("entries.weightChangeText", h.lastWeight ? Signed3(weight - h.lastWeight) : "    ", k);
    }
    return r.data();
}

std::string WeRecord(const MeetingDay &md, const std::string &announce, int changeKind, const int now[3],
                     const int before[3], int created, RecordErrors &e)
{
    Rec r("WE", e);
    // Announcement time and kind are part of the key, which keeps the morning and midday bulletins
    // of one meeting apart.
    std::string key = Date8(md.day) + IntToZeroPadded(true, 2, md.course) + IntToZeroPadded(true, 2, md.meeting) +
                      IntToZeroPadded(true, 2, md.dayNo) + announce + std::to_string(changeKind);
    r.text("key", key).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .num("weatherCode", now[0]).num("turfGoing", now[1]).num("dirtGoing", now[2])
        .num("prevWeatherCode", before[0]).num("prevTurfGoing", before[1]).num("prevDirtGoing", before[2]);
    return r.data();
}

std::string AvRecord(const World &w, const Race &race, const Runner &run, char division,
                     const std::string &announce, int created, RecordErrors &e)
{
    // The reason is the fixed code 001. division comes from the plan, so it can differ from one
    // scratching to the next.
    Rec r("AV", e);
    r.text("raceKey", RaceKeyOf(race)).num("horseNumber", run.number).text("dataDivision", std::string(1, division))
        .num("createdDate", DateNumber(created)).text("announceTime", announce)
        .text("horseName", w.horses[static_cast<std::size_t>(run.horse)].name.name).text("reasonCode", "001");
    return r.data();
}

std::string JcRecord(const World &w, const Race &race, const Runner &run, int newJockey, int newWeight,
                     const std::string &announce, int created, RecordErrors &e)
{
    // The runner still names its original jockey, because a planned change is announced without
    // being applied to the world. That is where the previous name, weight and apprentice code come
    // from.
    const Person &before = JockeyOf(w, run);
    const Person &after = w.jockeys[static_cast<std::size_t>(newJockey)];
    Rec r("JC", e);
    // The new apprentice code is 0, so newWeight must already be free of the old rider's
    // allowance, as PlanChanges makes it.
    r.text("raceKey", RaceKeyOf(race)).text("announceTime", announce).num("horseNumber", run.number)
        .text("dataDivision", "1").num("createdDate", DateNumber(created))
        .text("horseName", w.horses[static_cast<std::size_t>(run.horse)].name.name)
        .text("weightCarried", IntToZeroPadded(true, 3, newWeight)).text("jockeyCode", after.code)
        .text("jockeyName", after.name.full).num("apprenticeCode", 0)
        .text("prevWeightCarried", IntToZeroPadded(true, 3, run.weight)).text("prevJockeyCode", before.code)
        .text("prevJockeyName", before.name.full).num("prevApprenticeCode", run.apprentice);
    return r.data();
}

std::string TcRecord(const Race &race, int hour, int minute, const std::string &announce, int created,
                     RecordErrors &e)
{
    // hour and minute are the new start. The old one is read from the race, which keeps its carded
    // time.
    Rec r("TC", e);
    r.text("raceKey", RaceKeyOf(race)).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .text("announceTime", announce).num("startHour", hour).num("startMinute", minute)
        .num("prevStartHour", race.postHour).num("prevStartMinute", race.postMinute);
    return r.data();
}

std::string CcRecord(const Race &race, int distance, int track, const std::string &announce, int created,
                     RecordErrors &e)
{
    // distance and track are the new course. The race still holds the old one, which goes into the
    // fields for the previous values.
    Rec r("CC", e);
    r.text("raceKey", RaceKeyOf(race)).text("dataDivision", "1").num("createdDate", DateNumber(created))
        .text("announceTime", announce).num("distance", distance).num("trackCode", track)
        .num("prevDistance", race.distance).num("prevTrackCode", race.track).num("reasonCode", 1);
    return r.data();
}

} // namespace kv::samplefeed
