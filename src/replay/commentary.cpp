/*
 * Chooses, fills in and gradually reveals the spoken lines of a race replay. Each update first
 * reveals more text, then picks a new template once the last line has reached its pause marker and
 * the pause has run out. Separate rules serve the field run, the straight and the finish; they
 * leave subject, place, spread and lane class in members, which fill then puts into the template's
 * slash marks. Runner flags, a short history and the place each runner held at the last recorded
 * line keep the talk from repeating itself. Random draws vary the wording, so the order of calls
 * affects the result.
 */
#include "replay/commentary.h"

#include <algorithm>
#include <cmath>

#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "replay/racemodel.h"

namespace kv::replay {

extern const unsigned char kMessageResource[];
extern const std::size_t kMessageResourceSize;

namespace {

using text::sj;

bool holds(std::string_view text, std::string_view what)
{
    return text.find(what) != std::string_view::npos;
}

// Replaces the first occurrence.
bool replaceFirst(std::string &text, std::string_view what, std::string_view with)
{
    const std::size_t at = text.find(what);
    if (at == std::string::npos)
        return false;
    text.replace(at, what.size(), with);
    return true;
}

// Every inserted text keeps the reveal's two-byte steps on character boundaries: a run of
// single-byte characters of odd length (" 60" in "第 60回", a half-width name) gets a blank after
// it, or the step after it would cut the next double-byte character in two.
std::string even(std::string_view s)
{
    std::string out;
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (text::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            if (run % 2 != 0)
                out += ' ';
            run = 0;
            out.append(s.substr(i, 2));
            i += 2;
        } else {
            out += s[i++];
            ++run;
        }
    }
    if (run % 2 != 0)
        out += ' ';
    return out;
}

} // namespace

// The template numbers in the rules below are line indexes into this list and are used without a
// bounds check. The highest is 107, so the resource needs at least 108 lines, and inserting or
// removing one shifts the meaning of the rules after it.
const std::vector<std::string> &CommentaryTemplates()
{
    static const std::vector<std::string> templates =
        SplitLines(std::string_view(reinterpret_cast<const char *>(kMessageResource), kMessageResourceSize));
    return templates;
}

void DarkenCommentaryBand(TABitmap &frame)
{
    frame.BlendRect(16, 298, 100, 0x000000, 98, 572);
}

Commentary::Commentary(RandomSource &random, std::function<int(std::string_view)> textWidth, bool numbersWithNames)
    : m_random(random), m_textWidth(std::move(textWidth)), m_numbersWithNames(numbersWithNames)
{
    // An empty function is replaced by a measure of 8 per byte, so reveal can call it without
    // testing.
    if (!m_textWidth)
        m_textWidth = [](std::string_view s) { return static_cast<int>(s.size()) * 8; };
}

bool Commentary::inHistory(int t) const
{
    return std::find(m_history.begin(), m_history.end(), t) != m_history.end();
}

// Works on a copy: trailing empty rows go first, so that they do not push text out of the four
// rows that are kept. Empty rows between texts stay.
std::vector<std::string> Commentary::visibleRows() const
{
    std::vector<std::string> rows = m_rows;
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    if (rows.size() > 4)
        rows.erase(rows.begin(), rows.end() - 4);
    return rows;
}

// Takes the first free slot, an empty string being what marks a slot as free. With all four in use
// the oldest line drops out, and the reveal counters move along with their texts; otherwise a line
// would jump to the progress of its neighbour.
void Commentary::appendLine(const std::string &text)
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (m_lines[i].empty()) {
            m_lines[i] = text;
            m_reveal[i] = 0;
            return;
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        m_lines[i] = m_lines[i + 1];
        m_reveal[i] = m_reveal[i + 1];
    }
    m_lines[3] = text;
    m_reveal[3] = 0;
}

// Unlike choose, this adds no "/w". The text has to carry its own marker, because reaching one is
// what releases m_linePending and lets the next line be chosen; short of that, only clearing the
// lines does.
void Commentary::say(const std::string &filled)
{
    appendLine(filled);
    m_linePending = true;
}

// Runs the lane rules for a given pair of runners. It overwrites the current and previous subject
// as well as the lane results, so a call in the middle of a race changes what the next choice
// starts from.
int Commentary::laneClassFor(RaceModel &model, int subject, int previousSubject, bool straight)
{
    m_subject = subject;
    m_previousSubject = previousSubject;
    computeLaneClass(model, straight);
    return laneClass;
}

// The order matters: reveal may use up the last step of a pause, and the choice after it can then
// follow in the same call. A finish stage of -1 ends the choosing for good, while reveal goes on.
void Commentary::update(RaceModel &model)
{
    if (!m_started) {
        m_started = true;
        m_subject = m_cameraSubject = model.runOrder()[0];
    }
    reveal(model);
    // The first step of the pause before the straight wipes the band. The test after it then also
    // drops any running wait and pending mark, which belonged to the wiped lines and would hold
    // back the next choice.
    if (model.straightPause() == 1) {
        m_lines = {};
        m_reveal = {};
    }
    if (m_lines[0].empty()) {
        m_waitFrames = 0;
        m_linePending = false;
    }
    if (m_waitFrames == 0 && !m_linePending && m_finishStage != -1)
        choose(model);
    // The line chosen in this step must not block later choices; while the pause lasts,
    // m_cornerLineGiven prevents a second one.
    if (model.straightPause() == 1)
        m_linePending = false;
}

// Starts the wait after a line. Shorter lines wait longer: under 16 bytes 12 steps, 16 to 31 bytes
// 11, from 32 bytes on 10. In the field run the next runner is already picked here, so the camera
// subject is known before the commentary turns to it.
void Commentary::startPause(RaceModel &model, int line)
{
    const int length = static_cast<int>(m_lines[static_cast<std::size_t>(line)].size());
    m_waitFrames = length > 47 ? 10 : 12 - length / 16;
    m_waitLine = line;
    m_linePending = false;
    m_cameraSteps = 10;
    if (model.raceState() == StateFieldRun)
        rollCall(model);
}

// Rebuilds all rows from the start of the stored lines on every call, showing six bytes more than
// the counter of the line in progress, that is three double-byte characters. Lines are worked
// through in order, and the loop stops at the first one that is still waiting or not yet fully
// shown, so one line grows at a time.
void Commentary::reveal(RaceModel &model)
{
    static const std::string stops[] = {sj("。"), sj("、"), sj("！")};
    m_rows.assign(1, "");
    bool counted = false;
    for (int i = 0; i < 4; ++i) {
        std::string &line = m_lines[static_cast<std::size_t>(i)];
        if (line.empty())
            break;
        int &shown = m_reveal[static_cast<std::size_t>(i)];
        int step = 6;
        std::size_t q = 0;
        while (q < static_cast<std::size_t>(shown) + 6 && q + 1 < line.size() + 1 && q < line.size()) {
            std::string_view unit = std::string_view(line).substr(q, 2);
            if (unit == "/w") {
                if (m_waitFrames == 0) {
                    // The marker is removed as it fires. The line is read again from its beginning
                    // at the next call, and a marker left in place would start the same pause over
                    // and over. After the erase q already points at the following text.
                    line.erase(q, 2);
                    startPause(model, i);
                    continue;
                }
                q += 2;   // a pause marker reached while another pause runs is not shown
                continue;
            }
            if (unit == "/n") {
                m_rows.emplace_back();
                step -= 2;
                q += 2;
                continue;
            }
            std::string &row = m_rows.back();
            row += unit;
            q += 2;
            // A full stop, comma or exclamation mark is taken along with the character before it,
            // even past the window, so it does not open a row of its own. A pause marker straight
            // after it fires at once.
            const std::string_view next = std::string_view(line).substr(q, 2);
            if (std::find(std::begin(stops), std::end(stops), next) != std::end(stops)) {
                row += next;
                q += 2;
                if (std::string_view(line).substr(q, 2) == "/w" && m_waitFrames == 0) {
                    line.erase(q, 2);
                    startPause(model, i);
                }
            }
            // Nothing but a pause marker may be left for the line to count as whole; a row break
            // here would then only add an empty row. With the default measure a row breaks at 50
            // bytes, as 50 * 8 = 400 exceeds 399.
            const bool whole = q >= line.size() || std::string_view(line).substr(q) == "/w";
            if (m_textWidth(row) > 399 && !row.empty() && !whole)
                m_rows.emplace_back();
        }
        // Counts the pause on the line that started it. While steps remain, the break keeps this
        // line's counter and the lines after it where they are.
        if (m_waitFrames > 0 && i == m_waitLine) {
            --m_waitFrames;
            counted = true;
            // One step before the pause ends the commentary moves to the runner the camera is on,
            // so choose finds the new subject when the count reaches 0.
            if (m_waitFrames == 1 && model.raceState() == StateFieldRun)
                m_subject = m_cameraSubject;
            if (m_waitFrames > 0)
                break;
        }
        if (shown < static_cast<int>(line.size())) {
            shown += step;
            break;
        }
        if (i < 3)
            m_rows.emplace_back();
    }
    // The loop may have stopped before the waiting line; the count still has to fall, or the pause
    // would not end.
    if (m_waitFrames > 0 && !counted)
        --m_waitFrames;
}

// Makes every runner available to the roll call again and also resets the limits that apply per
// round: the special line, the mention of the favourite and the lane block.
void Commentary::newRound(RaceModel &model)
{
    for (int k = 0; k < model.runnerCount(); ++k)
        model.race().runners[static_cast<std::size_t>(k)].Named = false;
    m_onceLineGiven = false;
    m_featureNamed = false;
    m_laneBlock = 0;
}

// Picks the runner for the next field-run line. The usual choice is the first one in running order
// that has started and is not yet named; when none is left, a new round begins with the leader.
void Commentary::rollCall(RaceModel &model)
{
    const int n = model.runnerCount();
    auto &runners = model.race().runners;
    if (m_subject >= 0)
        runners[static_cast<std::size_t>(m_subject)].Named = true;
    m_cameraSubject = -1;
    const int favourite = model.race().favourite;
    // Close to the straight the favourite jumps the queue if it has not been mentioned and the
    // talk has passed the front third. Places count from 0: with 12 runners subjectPlace must be
    // above 4, so the sixth or later.
    if (model.metresToStraight() < 50 && !m_featureNamed && favourite >= 0 && subjectPlace > n / 3
        && !runners[static_cast<std::size_t>(favourite)].NotRunning) {
        m_cameraSubject = favourite;
    } else if (!(model.metresToStraight() < 100 && subjectPlace > n / 2 && m_featureNamed)) {
        for (int i = 0; i < n; ++i) {
            const int k = model.runOrder()[static_cast<std::size_t>(i)];
            if (!runners[static_cast<std::size_t>(k)].NotRunning && !runners[static_cast<std::size_t>(k)].Named) {
                m_cameraSubject = k;
                break;
            }
        }
        if (m_cameraSubject == -1) {
            newRound(model);
            m_cameraSubject = model.runOrder()[0];
            subjectPlace = 0;
        }
    }
    // Gap grows towards the rear, so a larger one for the previous runner means the new one is in
    // front of it. chooseFieldRun compares this with the state after the pause to notice a pass
    // made in between.
    m_subjectWasAhead = m_previousSubject != -1 && m_cameraSubject != -1
        && runners[static_cast<std::size_t>(m_previousSubject)].Gap > runners[static_cast<std::size_t>(m_cameraSubject)].Gap;
}

// ---- The choice -------------------------------------------------------------------------------

namespace {

// What the rules read of the race at the moment of a choice.
struct View {
    RaceModel &m;
    int n;
    const std::array<int, kMaxRunners> &order;
    // Hands out a writable reference although the View is const, since the rules also set and
    // clear Named through it.
    TRunnerState &r(int k) const { return m.race().runners[static_cast<std::size_t>(k)]; }
    int leader() const { return order[0]; }
    // With one runner this is the leader again, so gaps and rates to the second come out as 0; the
    // rules test n where that would mislead.
    int second() const { return n > 1 ? order[1] : order[0]; }
    double gap(int k) const { return r(k).Gap; }
    // Distance behind the leader, 0 for the leader itself.
    double g(int k) const { return r(k).Gap - r(leader()).Gap; }
    double rate(int k) const { return r(k).GapRate; }
    double finishGap(int k) const { return r(k).FinishGap; }
    int arrival(int k) const { return text::FieldInt(r(k).Line, 55, 2); }
    int popularity(int k) const { return text::FieldInt(r(k).Line, 59, 2); }
    int place(int k) const
    {
        for (int i = 0; i < n; ++i)
            if (order[static_cast<std::size_t>(i)] == k)
                return i;
        return 0;
    }
};

bool hasLane(int t)
{
    return holds(CommentaryTemplates()[static_cast<std::size_t>(t)], "/p");
}

} // namespace

// Sets laneClass to an index into the lane words of fill, 0 innermost to 5 widest, or -1 for no
// word. It reads m_subject and m_previousSubject, so both must be set first. The first part serves
// the field run, the rest the straight. thatForced tells fill to refer to the runner named before.
void Commentary::computeLaneClass(RaceModel &model, bool straight)
{
    View v{model, model.runnerCount(), model.runOrder()};
    const int s = m_subject;
    if (s < 0) {
        laneClass = -1;
        return;
    }
    const int lane = v.r(s).Lane;
    const int previousLane = m_previousSubject >= 0 ? v.r(m_previousSubject).Lane : lane;
    int inside = 0, outside = 0;
    const auto &draw = model.drawList();
    auto drawPos = [&draw, &v](int k) {
        for (int i = 0; i < v.n; ++i)
            if (draw[static_cast<std::size_t>(i)] == k)
                return i;
        return 0;
    };
    for (int k = 0; k < v.n; ++k) {
        if (k == s || v.r(k).NotRunning)
            continue;
        // Only runners from 1.6 in front of the subject to 1 behind it count as neighbours.
        const double d = v.gap(k) - v.gap(s);
        if (d < -1.6 || d > 1)
            continue;
        if (v.r(k).Lane < lane)
            ++inside;
        else if (v.r(k).Lane > lane)
            ++outside;
        else if (!straight)
            (drawPos(s) < drawPos(k) ? inside : outside) += 1;
    }
    m_nearCount = inside + outside;
    thatForced = false;
    auto byComparison = [&]() {
        if (lane < previousLane) {
            laneClass = 1;
        } else {
            laneClass = 4;
        }
    };
    if (!straight) {
        if (inside + outside > 0) {
            if (outside >= 3 && lane == 0)
                laneClass = 0;
            else if (inside >= 3 && outside == 0 && lane >= 5)
                laneClass = 5;
            else if (outside >= 1 && inside == 0)
                laneClass = 1;
            else if (inside >= 1 && outside == 0)
                laneClass = 4;
            else if (inside >= 1 && outside >= 1 && lane >= 2)
                laneClass = coin() ? 2 : 3;
            else
                laneClass = -2;
        } else {
            laneClass = -2;
        }
        // -2 is an interim value for "neighbours give no answer" and does not leave this function.
        // Lane 3 after a runner in lane 5 with nobody near becomes 1 with thatForced set, which
        // reads as inside of that one.
        if (laneClass == -2) {
            if (lane == previousLane) {
                laneClass = 1;
            } else {
                byComparison();
                thatForced = true;
            }
        }
        return;
    }
    // The tests run from the most specific to the most general, so their order decides. In lane 1
    // with two runners outside and none inside, the first two neighbour tests fail and the lane is
    // then compared with the previous runner's.
    if (lane >= 10 && outside == 0) {
        laneClass = 5;
    } else if (inside + outside > 0) {
        if (outside >= 3 && lane == 0)
            laneClass = 0;
        else if (inside >= 3 && outside == 0 && lane >= 11)
            laneClass = 5;
        else if (inside >= 2 && outside >= 2)
            laneClass = 3;
        else if ((outside > 0 && inside == 0) || lane < 3) {
            if (previousLane < lane) {
                laneClass = 4;
                thatForced = true;
            } else {
                laneClass = 1;
            }
        } else if (inside >= 1 && outside == 0 && lane >= 5)
            laneClass = 4;
        else if (inside >= 1 && outside >= 1 && lane >= 3)
            laneClass = 2;
        else if (lane == previousLane)
            laneClass = -1;
        else
            byComparison();
    } else if (lane == previousLane && s != m_previousSubject) {
        laneClass = -1;
    } else {
        byComparison();
    }
    // The neighbour count covers only runners close by. The word for widest is withdrawn if any
    // runner still in the race, however far away, is in a higher lane.
    if (laneClass == 5)
        for (int k = 0; k < v.n; ++k)
            if (!v.r(k).NotRunning && v.r(k).Lane > lane)
                laneClass = 4;
    // A runner at least 4.8 behind the leader gets a word from its lane alone: lane 7 gives 2,
    // lane 10 gives 4, lane 12 gives 5.
    if (laneClass == -1 && v.g(s) >= 4.8)
        laneClass = lane <= 2 ? 0 : lane <= 5 ? 1 : lane <= 8 ? 2 : lane <= 11 ? 4 : 5;
}

// Selects one template by the phase of the race, records it and queues the filled text. When the
// straight or finish rules have nothing to say they return -1, and nothing is queued or recorded.
void Commentary::choose(RaceModel &model)
{
    View v{model, model.runnerCount(), model.runOrder()};
    if (v.n == 0)
        return;
    secondHorse = -1;
    int t = -1;
    const int state = model.raceState();
    // No template so far means the opening line, which depends on the lead over the second: 0.5
    // gives template 1, 3 gives 0, and 8 or more gives 2. A lone runner counts as leading by 8.
    if (m_templateIndex == -1) {
        m_subject = v.leader();
        const double lead = v.n > 1 ? v.g(v.second()) : 8;
        t = lead <= 0.8 ? 1 : lead < 8 ? 0 : 2;
        m_lastLeader = v.leader();
        m_featureNamed = v.popularity(v.leader()) == 1;
        subjectPlace = 0;
    } else if (state > 1 && model.straightPause() != 0) {
        // The line for the pause before the straight is given once. It names no runner, hence the
        // subject of -1, and it starts a fresh round from the leader.
        if (m_cornerLineGiven)
            return;
        t = coin() ? 27 : 26;
        m_cornerLineGiven = true;
        newRound(model);
        m_cameraSubject = v.leader();
        m_subject = -1;
        laneClass = -1;
        subjectPlace = 0;
    } else if (state == StateFieldRun) {
        t = chooseFieldRun(model);
    } else if (state >= 2) {
        t = chooseStraight(model);
        if (t < 0)
            return;
    } else {
        return;
    }
    // Has to be worked out before m_templateIndex is overwritten, since -1 there is what
    // identifies the opening line.
    const bool recorded = m_templateIndex != -1 && t != 26 && t != 27;
    m_templateIndex = t;
    if (recorded) {
        // Keeps the three latest templates, newest first. The places are stored along with them,
        // so later rules can tell who has gained or lost since the last recorded line.
        m_history = {t, m_history[0], m_history[1]};
        for (int i = 0; i < v.n; ++i)
            m_commentPlace[static_cast<std::size_t>(v.order[static_cast<std::size_t>(i)])] = i;
    }
    m_chosen.push_back(t);
    std::string text = fill(model, t);
    m_spoken.push_back(text);
    // One entry is added per chosen line, an empty one when no name is spoken, so this list stays
    // in step with m_chosen and m_spoken.
    std::vector<int> named;
    if (holds(CommentaryTemplates()[static_cast<std::size_t>(t)], "/h")) {
        named.push_back(m_subject);
        if (secondHorse >= 0)
            named.push_back(secondHorse);
    }
    m_namedRunners.push_back(named);
    // The added marker starts the pause once the text is out, and that pause is what clears the
    // pending mark set below.
    appendLine(text + "/w");
    m_linePending = true;
    m_previousSubject = m_subject;
}

// Picks the template for the current subject in the field run. The leader is handled at once; the
// others go through up to ten draws, in which overtaking, the favourite, the last runner and the
// gap rate come before wording by distance.
int Commentary::chooseFieldRun(RaceModel &model)
{
    View v{model, model.runnerCount(), model.runOrder()};
    if (m_subject < 0 || v.r(m_subject).NotRunning)
        m_subject = v.leader();
    const int s = m_subject;
    const int n = v.n;
    subjectPlace = v.place(s);
    const int p = subjectPlace;
    if (v.popularity(s) == 1)
        m_featureNamed = true;
    if (p == 0) {
        const double lead = n > 1 ? v.g(v.second()) : 8;
        // 5 is for a leader other than the last one stated, 29 for the same one. With no leader on
        // record the opening templates are used again.
        int t = 5;
        if (m_lastLeader == v.leader())
            t = 29;
        else if (m_lastLeader == -1)
            t = lead <= 0.8 ? 1 : lead < 8 ? 0 : 2;
        m_lastLeader = v.leader();
        return t;
    }
    const int prev = m_previousSubject >= 0 ? m_previousSubject : v.leader();
    // Negative when the subject is behind the runner named before it. A distance of 4 gives d = -4
    // and a spread of 4.8.
    const double d = v.gap(prev) - v.gap(s);
    spread = static_cast<float>(-d + 0.8);
    computeLaneClass(model, false);
    int t = -1;
    // Each try starts again from -1. If the tenth is still unwanted it is used all the same, so a
    // line comes out even when the rules leave a single candidate.
    for (int drawNumber = 1; drawNumber <= 10; ++drawNumber) {
        t = -1;
        const double rate = v.rate(s);
        // The subject was not ahead when it was picked but is now, so it passed the previous
        // runner during the pause.
        if (v.gap(prev) > v.gap(s) && !m_subjectWasAhead) {
            t = s == v.leader() ? 5 : d >= 0.5 ? 4 : 3;
        } else if (v.popularity(s) == 1) {
            // Thirds use whole-number division: with 16 runners the middle band is places 5 to 10,
            // counted from 0. If no case fits, t stays -1 and the favourite gets a line by
            // distance like the others.
            const double gs = v.gap(s);
            if ((gs >= 8 && p >= 10) || (gs >= 16 && p > n / 2))
                t = 22;
            else if (n / 3 <= p && p <= 2 * (n / 3) && rate < 0)
                t = 23;
            else if (!(p < n / 3 && gs < 10) && rate - v.rate(prev) <= -0.01)
                t = 25;
            else if (p >= n / 2)
                t = 21;
        } else if (p == n - 1) {
            t = 20;
            // For the last runner the spread is its distance from the leader, not from the runner
            // named before.
            spread = static_cast<float>(v.g(s));
        } else if (p >= n / 3 && rate <= -0.01) {
            t = coin() ? 25 : draw(5, 6);
        } else if (p > 0 && rate >= 0.05) {
            t = 28;
        }
        if (t == -1) {
            if (d <= -32)
                t = 105;
            else if (d <= -16)
                t = 104;
            else if (d <= -6.4)
                t = coin() ? 15 : 16;
            else if (d <= -2.4)
                t = drawNumber % 2 == 1 ? draw(3, 13) : draw(5, 6);
            else if (m_random.next() % 3 != 0)
                t = d > -0.4 ? draw(7, 6) : d > -0.8 ? draw(6, 6) : draw(5, 6);
            else if (!coin() && !m_onceLineGiven) {
                if (p > 2 * (n / 3) && n > 5)
                    t = 19;
                else if (m_nearCount >= 2 && p >= 4 && p <= 8)
                    t = 18;
                else if (p <= 2)
                    t = 17;
                else
                    t = draw(5, 6);
                m_onceLineGiven = true;
            } else {
                t = draw(5, 6);
            }
        }
        // Rejects template 7 for the front third, lane templates without a lane word or too soon
        // after another, and whatever is among the last three lines.
        const bool redraw = (t == 7 && p < n / 3) || (hasLane(t) && (laneClass == -1 || m_laneBlock != 0)) || inHistory(t);
        if (!redraw)
            break;
    }
    // A lane line sets the block to 1; the next line without a lane raises it to 2 and so clears
    // it. At least one other line thus separates two lane lines, unless the tries ran out.
    if (hasLane(t))
        m_laneBlock = 1;
    else if (m_laneBlock != 0 && ++m_laneBlock > 1)
        m_laneBlock = 0;
    return t;
}

// Picks subject and template for the straight in stages: find a runner from the front, decide
// whether to start over at the leader, let the favourite or a placed runner cut in, work out
// spread and place, then choose the wording. Later stages rely on members set by earlier ones, so
// they cannot be reordered freely.
int Commentary::chooseStraight(RaceModel &model)
{
    View v{model, model.runnerCount(), model.runOrder()};
    const int n = v.n;
    const double togo = model.metresToFinish();
    const int leader = v.leader(), second = v.second();
    const int favourite = model.race().favourite;

    // Whom to talk about: from the front, passing over the runners that do not matter now.
    m_previousSubject = m_subject;
    int found = -1, foundPlace = 0;
    for (int j = 0; j < n; ++j) {
        const int x = v.order[static_cast<std::size_t>(j)];
        TRunnerState &rx = v.r(x);
        if (rx.NotRunning)
            continue;
        const int a = v.arrival(x);
        const double gj = v.g(x), fg = rx.FinishGap, behindSecond = rx.Gap - v.gap(second);
        // These runners are not passed over by the tests below: the first three inside the last
        // 100, and from 300 out also those with an arrival number up to 5.
        const bool take = (togo < 100 && j <= 2) || (togo >= 300 && (a <= 5 || j <= 2));
        if (!take) {
            const bool pass = (v.rate(x) > 0 && a >= 5 && togo < 200 && gj >= 3)
                || (j >= 3 && a > 3 && gj >= 5 && fg >= 4.8) || (togo < 200 && a > 3 && fg >= 4.8 && v.popularity(x) >= 10)
                || (gj >= 8 && j > 5) || (togo < 100 && a > 5 && j > 2 && gj > 3.2)
                || (togo < 200 && a >= 8 && j >= 2 && gj >= 3.2)
                || (togo < 50 && ((j > 1 && a > 2 && behindSecond > 4) || (j >= 3 && a >= 4 && behindSecond > 3.2)));
            if (pass) {
                // Marked as named without being spoken of, so the search does not offer the runner
                // again until a restart clears the marks.
                rx.Named = true;
                continue;
            }
        }
        if (rx.Named || m_farBackNamed[static_cast<std::size_t>(x)])
            continue;
        // Kept apart from Named because a restart does not clear it: a runner far behind at the
        // finish is picked by this search once at most.
        if (j >= 2 && a > 5 && fg >= 16)
            m_farBackNamed[static_cast<std::size_t>(x)] = true;
        found = x;
        foundPlace = j;
        rx.Named = true;
        break;
    }
    m_subject = found;
    subjectPlace = foundPlace;

    // Back to the front.
    const int newest = m_history[0];
    // The talk returns to the front when nobody is left to name, after template 76, when the
    // newest recorded line is from below 30, or when the coming winner has taken the lead inside
    // 200.
    bool restart = newest == 76 || m_subject == -1 || newest < 30
        || (leader != m_lastLeader && togo < 200 && v.arrival(leader) == 1);
    if (!restart && m_previousSubject != leader && togo < 300) {
        const int p = subjectPlace, a = v.arrival(m_subject);
        const double g = v.g(m_subject), fg = v.finishGap(m_subject);
        restart = (leader != m_lastLeader && togo < 200) || newest < 30
            || (p > 2 && (a > 3 || p > 4)
                && ((g >= 6 && p > 3 && a > 5) || (g >= 8 && v.rate(m_subject) < 0) || (g >= 6 && fg >= 6)
                    || (togo < 100 && g >= 3 && fg >= 3)));
    }
    m_restarted = restart;
    if (restart) {
        for (int k = 0; k < n; ++k)
            v.r(k).Named = false;
        m_laneBlock = 0;
        const double dr = v.rate(leader) - v.rate(second), dg = v.gap(second) - v.gap(leader);
        // A second that is closing fast enough is spoken of in the leader's stead. A rate
        // difference of 0.05 at a distance of 0.8 qualifies by the middle test. subjectPlace is 0
        // either way, so this runner gets the leader's wording.
        const bool tiring = n > 1 && ((dr >= 0.06 && dg < 1.6) || (dr >= 0.04 && dg < 0.9) || (dr >= 0.03 && dg < 0.6));
        m_subject = tiring ? second : leader;
        v.r(m_subject).Named = true;
        subjectPlace = 0;
        laneClass = -1;
    }

    // The runner given up has not been spoken of, so its mark is taken back and it can still be
    // picked later.
    auto moveNamed = [&](int to) {
        if (m_subject >= 0)
            v.r(m_subject).Named = false;
        m_subject = to;
        v.r(to).Named = true;
        subjectPlace = v.place(to);
    };
    int t = -1;
    bool favouriteLine = false;
    // The last chance to mention the favourite. Its place, speed and final gap select the line; if
    // t remains -1 the favourite stays the subject and generalStraight finds the words.
    if (togo <= 100 && !m_featureNamed && favourite >= 0 && !v.r(favourite).NotRunning
        && !(m_restarted && v.arrival(leader) == 1)) {
        moveNamed(favourite);
        const int a = v.arrival(favourite), p = subjectPlace;
        const double g = v.g(favourite), rate = v.rate(favourite), fg = v.finishGap(favourite);
        if (g > 8 && rate > 0 && a > 7)
            t = 56;
        else if (g > 8 && rate > 0 && a > 4)
            t = 57;
        else if ((g > 8 && rate < 0 && a > 4 && rate < v.rate(leader)) || (g >= 3.6 && fg >= 2.4 && a > 3))
            t = 60;
        else if (g <= 3.6 || rate >= 0 || rate >= v.rate(leader))
            t = g > 8 && a > 7 ? 56 : g > 8 ? 61 : -1;
        else if (a == 1)
            t = coin() ? 44 : 43;
        else
            t = fg >= 3.2 && p > 3 ? 60 : fg >= 3.2 ? 58 : 59;
        favouriteLine = t != -1;
    } else if (togo < 100) {
        // Brings in a runner with an arrival number up to 3 that has not yet been a subject in the
        // straight, so that those about to be placed are heard of before the finish.
        for (int i = 0; i < n; ++i) {
            const int k = v.order[static_cast<std::size_t>(i)];
            if (!v.r(k).NotRunning && v.arrival(k) <= 3 && v.finishGap(k) <= 4.8
                && !m_namedInStraight[static_cast<std::size_t>(k)]) {
                moveNamed(k);
                break;
            }
        }
    }

    const int s = m_subject;
    m_namedInStraight[static_cast<std::size_t>(s)] = true;
    m_previousLaneClass = laneClass;
    computeLaneClass(model, true);
    if (s == favourite)
        m_featureNamed = true;

    // Distance to the runner named before, and the place stated for the subject.
    const int prev = m_previousSubject >= 0 ? m_previousSubject : leader;
    // For the leader this is the lead over the second, otherwise the distance to the runner named
    // before. generalStraight replaces the spread again for place 0.
    const double d = subjectPlace > 0 ? v.gap(s) - v.gap(prev) : (n > 1 ? v.g(second) : 0);
    spread = static_cast<float>(d + 1.6);
    // Moves the stated place forward past runners the subject is about to catch, as the words are
    // heard a little later than they are chosen. It stops at the first one not being caught: 0.05
    // faster and 0.8 behind counts as caught.
    for (int q = subjectPlace - 1; q >= 0; --q) {
        const int ahead = v.order[static_cast<std::size_t>(q)];
        const double dr = v.rate(ahead) - v.rate(s), dg = v.gap(s) - v.gap(ahead);
        if (!((dr >= 0.04 && dg < 0.9) || (dr >= 0.03 && dg < 0.6)))
            break;
        subjectPlace = q;
    }
    // The subject meets its own test with differences of 0, so 2 means itself and one other
    // runner.
    abreast = 0;
    for (int k = 0; k < n; ++k) {
        if (v.r(k).NotRunning)
            continue;
        const double dg = v.gap(k) - v.gap(s), dr = v.rate(s) - v.rate(k);
        if (dg >= -0.8 && dg <= 0.4 && dr >= -0.04 && dr <= 0.04)
            ++abreast;
    }

    // Inside the last 30 the finish sequence takes over, after the subject search above has
    // already run.
    if (m_finishStage >= 0 && togo < 30)
        return chooseFinish(model);
    if (!favouriteLine)
        t = generalStraight(model);

    const int p = subjectPlace;
    const int a = v.arrival(s);
    // Two place phrases in a row for the same place would sound alike, so the second is exchanged.
    // Any other template resets the remembered place to -1.
    if ((t == 41 || t == 42) && p == m_placePhrasePlace)
        t = coin() ? 102 : 99;
    m_placePhrasePlace = (t == 41 || t == 42) ? p : -1;
    // Counts the subject as leader already, so a following line about it is not worded as a change
    // of lead.
    if (t == 44)
        m_lastLeader = s;
    if ((spread < 3.2 || laneClass == -1) && hasLane(t))
        ++m_laneBlock;
    // Here the lane word is made relative to the runner named before: lower lane 1, higher lane 4,
    // same lane 2. Only a class of 0 or 5 that differs from the last one escapes this and keeps
    // its word.
    if (m_laneBlock > 1 || thatForced || laneClass == -1) {
        if (thatForced || laneClass == -1 || laneClass == m_previousLaneClass || (laneClass >= 1 && laneClass <= 4)) {
            thatForced = true;
            m_laneBlock = 0;
            const int lane = v.r(s).Lane, previousLane = v.r(prev).Lane;
            laneClass = lane < previousLane ? 1 : lane > previousLane ? 4 : 2;
        } else {
            m_laneBlock = 0;
        }
    }
    if (p == 0)
        m_lastLeader = leader;
    // Spreads above 16 are not spoken as a number; a template without that need takes over.
    if (holds(CommentaryTemplates()[static_cast<std::size_t>(t)], "/s") && spread > 16) {
        if (p > 0 || a != 1)
            t = 66;
        else if (model.metresToStraight() >= 100 && model.metresToStraight() < 200 && n > 1 && v.finishGap(second) >= 8 && coin())
            t = 70;
        else if (v.rate(leader) >= v.rate(second))
            t = coin() ? 107 : 106;
        else
            t = coin() ? 66 : 65;
    }
    return t;
}

// Chooses the wording for the subject in up to ten tries; the last is kept even if it was used
// recently. Behind the leader it weighs the distance and r, the rate at which the subject gains on
// the leader; for the leader it looks at the lead over the second. It may change the subject, set
// secondHorse and force the lane reference.
int Commentary::generalStraight(RaceModel &model)
{
    View v{model, model.runnerCount(), model.runOrder()};
    const int n = v.n;
    const double togo = model.metresToFinish();
    const int leader = v.leader(), second = v.second();
    int t = -1;
    for (int drawNumber = 0; drawNumber < 10; ++drawNumber) {
        const int s = m_subject, p = subjectPlace, a = v.arrival(s);
        const double g = v.g(s), rs = v.rate(s), r = v.rate(leader) - rs, fg = v.finishGap(s);
        t = -1;
        if (p > 0) {
            const int ahead = v.order[static_cast<std::size_t>(p - 1)];
            // Returns at once, past the history test, because m_onceLineGiven already prevents a
            // repeat.
            if (rs >= 0.02 && togo >= 100 && g > 3 && !m_onceLineGiven && a > n / 2 && rs > v.rate(leader)) {
                m_onceLineGiven = true;
                return 36;
            }
            // Compares places with those at the last recorded line: here the subject has dropped
            // back, in the next case the runner just ahead has come from behind this place.
            if (m_commentPlace[static_cast<std::size_t>(s)] < p && rs > 0 && coin() && p < 4) {
                t = 64;
            } else if (p < m_commentPlace[static_cast<std::size_t>(ahead)] && coin() && p < 4) {
                t = ahead == m_previousSubject ? 99 : (coin() ? 63 : 62);
            } else if (a == 1) {
                if (g <= 2.8 && r >= 0.02 && p >= 2 && p <= 4)
                    t = 55;
                else
                    t = (g > 1.6 || r < 0.02) ? draw(4, 51) : draw(4, 44);
            } else if (p > 2) {
                if (r >= 0.1)
                    t = draw(3, 48);
                else if (r >= 0.05)
                    t = coin() ? 50 : 49;
                else if (r >= 0.02)
                    t = coin() ? draw(4, 51) : (coin() ? 40 : 39);
                else
                    t = (spread > 2.4f || r < -0.03 || r > 0.03) ? (coin() ? 40 : 39) : draw(4, 37);
            } else {
                if (p == 1 && togo < 100 && g <= 1.6 && r > 0 && r <= 0.02) {
                    t = coin() ? 81 : (coin() ? 52 : 50);
                    thatForced = true;
                } else if (togo >= 200 && rs > -0.1 && a > 7 && fg >= 16) {
                    t = 36;
                    m_farBackNamed[static_cast<std::size_t>(s)] = true;
                    m_onceLineGiven = true;
                } else if (spread >= 8 && r < 0) {
                    t = coin() ? (coin() ? 42 : 41) : 74;
                } else if (g <= 4.8 && r >= 0.05) {
                    t = coin() ? 45 : 43;
                } else if (g >= 3.2 && r <= 0.02) {
                    t = coin() ? 42 : 41;
                } else if (spread <= 2.4f && r >= 0.02) {
                    t = m_random.next() % 3 == 0 ? 46 : (coin() ? 50 : 49);
                } else if (spread > 2.4f || r < -0.03 || r > 0.03) {
                    if (r >= 0.05)
                        t = a > 5 ? (coin() ? 42 : 41) : g <= r * 10 + 1.6 ? draw(4, 43) : (coin() ? 42 : 41);
                    else
                        t = coin() ? 42 : 41;
                } else {
                    t = coin() ? 38 : 37;
                }
                // Near the finish, a runner whose place has changed since the last line and that
                // is well clear of the runner named before gets its own templates.
                if (togo < 100 && m_commentPlace[static_cast<std::size_t>(s)] != p && g <= 8 && spread >= 6.4f && fg >= 4.8
                    && a != 1)
                    t = (p > 1 && r >= -0.03 && r <= 0.03) ? 77 : rs > -0.05 ? (coin() ? 80 : 79) : 78;
            }
            if (togo < 100 && a == 1 && rs <= -0.1)
                t = draw(4, 45);
            else if (togo < 100 && rs <= -0.1 && a <= 3 && !inHistory(75))
                t = 75;
        } else {
            // Replaces the spread from chooseStraight by the plain lead, without the 1.6 added
            // there.
            spread = static_cast<float>(n > 1 ? v.g(second) : 0);
            const double sd = v.rate(second) - v.rate(leader);
            const double fgSecond = n > 1 ? v.finishGap(second) : 99;
            const int newest = m_history[0];
            // Templates 30 to 35 are the leader lines. If the newest line was one of them, a
            // different group is used.
            if (newest < 30 || newest > 35) {
                if (m_lastLeader == s) {
                    if (spread >= 3.2f) {
                        if (spread >= 4.8f && a == 1 && spread <= fgSecond && v.rate(leader) < v.rate(second))
                            t = coin() ? 66 : 65;
                        else if (spread >= 4.8f && a == 1 && spread <= fgSecond)
                            t = 66;
                        else
                            t = 31;
                    } else if (spread >= 2 || sd >= 0.02) {
                        t = coin() ? 33 : 32;
                    } else {
                        t = 30;
                    }
                } else {
                    t = coin() ? 35 : 34;
                }
            } else {
                t = (spread > 0.8f || std::fabs(sd) > 0.02) ? (coin() ? 40 : 39) : draw(4, 37);
            }
            // Inside the last 200 the lead overrides the choice above; a lead from 0.4 up to 3.2,
            // or a close one with nobody abreast, leaves it as it was.
            if (togo <= 200) {
                if (spread >= 8 && a == 1)
                    t = (togo >= 100 && fgSecond >= 1.6) ? 70
                                                         : v.rate(leader) >= v.rate(second) ? (coin() ? 67 : 66) : draw(3, 65);
                else if (spread >= 3.2f)
                    t = coin() ? 69 : 68;
                else if (spread < 0.4f && abreast == 2)
                    t = draw(3, 71);
                else if (spread < 0.4f && abreast > 2)
                    t = coin() ? 72 : 71;
                if (t == 73 && n > 1) {
                    secondHorse = s == leader ? second : leader;
                    v.r(secondHorse).Named = true;
                }
            }
        }
        // Two runners level at the front that will also fill the first two places are named
        // together, the coming winner first.
        if (p <= 1 && n > 1 && abreast == 2 && spread <= 0.4f && !inHistory(76) && v.arrival(leader) <= 2
            && v.arrival(second) < 3) {
            t = 76;
            m_subject = v.arrival(leader) == 1 ? leader : second;
            secondHorse = m_subject == leader ? second : leader;
        }
        if (!inHistory(t))
            break;
    }
    return t;
}

// Runs the finish as a small state machine on m_finishStage, one line per call, using final order
// and final gaps instead of the running order. Gaps of 0, 1.0 and 1.3 go through stages 0, 1, 3
// and 99: winner, second, third, closing line. Stage -1 ends the commentary.
int Commentary::chooseFinish(RaceModel &model)
{
    const QelRace &race = model.race();
    const int n = model.runnerCount();
    // The finisher at place i (0 the winner), or -1 when the field has none that ran.
    auto finisher = [&](int i) {
        if (i >= n)
            return -1;
        const int k = race.finalOrder[static_cast<std::size_t>(i)];
        return race.runners[static_cast<std::size_t>(k)].NotRunning ? -1 : k;
    };
    auto fg = [&](int k) { return race.runners[static_cast<std::size_t>(k)].FinishGap; };
    const int winner = finisher(0), second = finisher(1), third = finisher(2);
    if (winner < 0) {
        m_finishStage = -1;
        return -1;
    }
    // Counts the finishers within 0.6 of the winner, including the winner. One is a clear win, two
    // or more a close finish whose winner is named in a later line.
    int c = 0;
    for (int i = 0; i < n; ++i) {
        const int k = finisher(i);
        if (k < 0 || fg(k) >= 0.6)
            break;
        ++c;
    }
    auto winnerLine = [&]() {
        m_subject = winner;
        m_finishStage = -1;
        static const std::string grade = "(G";
        return holds(text::Field(race.raceLine, 17, 40), grade) ? 91 : 90;
    };
    // Stage 99 is the closing line on the winner. Close finishes clear m_winnerLineDue, so for
    // them the sequence ends there instead.
    auto next = [&](int stage) { m_finishStage = (stage == 99 && !m_winnerLineDue) ? -1 : stage; };
    // A place the field does not have, or a runner that did not run: straight to the winner line.
    auto missing = [&]() {
        if (!m_winnerLineDue) {
            m_finishStage = -1;
            return -1;
        }
        return winnerLine();
    };
    int t = -1;
    switch (m_finishStage) {
    case 0:
        m_subject = winner;
        if (c <= 1) {
            const double gapSecond = second >= 0 ? fg(second) : 0;
            // A stored place of 0 means the winner was in front at the last recorded line; any
            // other place leads to the templates for a late change.
            if (m_commentPlace[static_cast<std::size_t>(winner)] == 0 && second >= 0 && gapSecond >= 1.6) {
                if (coin()) {
                    t = 84;
                    spread = static_cast<float>(gapSecond);
                } else {
                    t = coin() ? 83 : 82;
                }
            } else if (m_commentPlace[static_cast<std::size_t>(winner)] != 0) {
                t = gapSecond >= 1.6 ? 103 : gapSecond > 0.8 ? (coin() ? 101 : 100) : 100;
            } else {
                t = coin() ? 83 : 82;
            }
            next(1);
        } else if (c == 2) {
            t = 85;
            secondHorse = second;
            m_winnerLineDue = false;
            next(4);
        } else {
            t = coin() ? 87 : 86;
            abreast = c;
            m_winnerLineDue = false;
            next(5);
        }
        return t;
    case 1:
        if (second < 0 || third < 0)
            return missing();
        m_subject = second;
        // The gap from second to third decides the path: 0.6 or more names the third later
        // together with the fourth, above 0.2 names it alone, and less names second and third in
        // one line.
        if (fg(third) - fg(second) >= 0.6) {
            next(2);
            return 92;
        }
        if (fg(third) - fg(second) > 0.2) {
            next(3);
            return 93;
        }
        secondHorse = third;
        next(99);
        return 98;
    case 2:
        if (third < 0 || finisher(3) < 0)
            return missing();
        m_subject = third;
        secondHorse = finisher(3);
        next(99);
        return coin() ? 96 : 95;
    case 3:
        if (third < 0)
            return missing();
        m_subject = third;
        next(99);
        return 94;
    case 4:
    case 5: {
        const bool pair = m_finishStage == 4;
        m_subject = winner;
        // From 0.2 on the winner is named alone and the second follows in a later stage; below
        // that both are named here, so the next stage goes straight to the third.
        if (fg(second) >= 0.2) {
            next(pair ? 1 : 8);
            return 97;
        }
        secondHorse = second;
        next(pair ? 2 : 6);
        return pair ? 88 : 89;
    }
    case 6:
        if (third < 0)
            return missing();
        m_subject = third;
        next(7);
        return 94;
    case 7:
        if (finisher(3) < 0 || finisher(4) < 0)
            return missing();
        m_subject = finisher(3);
        secondHorse = finisher(4);
        next(99);
        return coin() ? 96 : 95;
    case 8:
        if (third < 0)
            return missing();
        m_subject = second;
        secondHorse = third;
        next(-1);
        return 98;
    case 99:
        return winnerLine();
    default:
        m_finishStage = -1;
        return -1;
    }
}

// Replaces the marks of a template with the values the rules left in the members. It also advances
// the connective and stores the lane class, so filling the same template twice can give different
// texts.
std::string Commentary::fill(const RaceModel &model, int templateIndex)
{
    const QelRace &race = model.race();
    const int n = model.runnerCount();
    std::string t = CommentaryTemplates()[static_cast<std::size_t>(templateIndex)];
    // Names go in by order of appearance. Without a subject the loop ends at once, since the
    // second runner would otherwise land in the subject's mark.
    for (int who : {m_subject, secondHorse}) {
        if (who < 0 || who >= n)
            break;
        std::string name = text::TrimmedAscii(text::FullWidthSpacesToHalf(text::Field(race.runners[static_cast<std::size_t>(who)].Line, 4, 18)));
        if (m_numbersWithNames)
            name = text::DigitToFullWidth(who + 1) + sj("番") + name;
        if (!replaceFirst(t, "/h", even(name)))
            break;
    }
    // Template 19 counts from the rear: with 12 runners, index 10 gives 2, where other templates
    // give 11.
    const int k = templateIndex == 19 ? n - subjectPlace : subjectPlace + 1;
    auto placeWord = [](int place) { return place == 1 ? sj("先頭") : even(text::DigitToFullWidth(place) + sj("番手")); };
    const std::size_t firstJ = t.find("/j");
    if (firstJ != std::string::npos) {
        const bool two = t.find("/j", firstJ + 2) != std::string::npos;
        // A pair of place marks describes the two places after the subject in the field run: k = 4
        // gives 5 and 6. For k = 1 it is the lead and place 2.
        if (two && k != 1) {
            const bool fieldRun = model.raceState() == StateFieldRun;
            replaceFirst(t, "/j", fieldRun ? placeWord(k + 1) : sj("３番手"));
            replaceFirst(t, "/j", fieldRun ? placeWord(k + 2) : sj("２番手"));
        } else {
            replaceFirst(t, "/j", placeWord(k));
            replaceFirst(t, "/j", placeWord(k + 1));
        }
    }
    // 1.6 of spread is one length, rounded to the nearest: 6.4 gives 7.2 * 0.625 = 4.5, cut to 4.
    // Just above 0.8 the result is already 1, so 0 is not spoken.
    if (holds(t, "/s")) {
        // A hundred lengths and more make an odd number of bytes: padded like the race name.
        const std::string lengths =
            spread > 0.8f ? even(text::DigitToFullWidth(static_cast<int>((spread + 0.8f) * 0.625f))) : sj("半");
        replaceFirst(t, "/s", lengths);
    }
    static const std::string further = sj("さらに");
    // Connectives 0 and 3 begin with the same word as this template; stepping past them keeps the
    // next line from repeating it.
    if (holds(t, further) && (m_connective == 0 || m_connective == 3))
        ++m_connective;
    if (holds(t, "/p")) {
        static const std::string connectives[] = {sj("さらに、"), sj("そして、"), sj("あとは、"), sj("さらには、"), sj("続いて、")};
        static const std::string laneWords[] = {sj("最内"), sj("内"), sj("中"), sj("間"), sj("外"), sj("大外")};
        if (thatForced) {
            // The mark is put back after the added word, so the replacement further down still
            // finds it.
            replaceFirst(t, "/p", sj("その") + "/p");
        } else if (laneClass == m_lastLaneClass && !holds(t, further) && t.compare(0, 2, "/p") == 0) {
            t = connectives[m_connective] + t;
            m_connective = (m_connective + 1) % 5;
        }
        replaceFirst(t, "/p", laneClass >= 0 && laneClass <= 5 ? laneWords[laneClass] : std::string());
        m_lastLaneClass = laneClass;
    }
    replaceFirst(t, "/l", even(text::DigitToFullWidth(abreast)));
    if (holds(t, "/r")) {
        std::string title = text::TrimmedAscii(text::FullWidthSpacesToHalf(text::Field(race.raceLine, 17, 40)));
        // The grade mark "(G1)" and the like, exactly.
        const std::size_t g = title.find("(G");
        if (g != std::string::npos) {
            std::size_t end = g + 2;
            while (end < title.size() && title[end] >= '0' && title[end] <= '9')
                ++end;
            // Without the closing bracket directly after the digits the title is left as it is.
            // The trim below removes a blank that the cut may leave at the end.
            if (end < title.size() && title[end] == ')')
                title.erase(g, end + 1 - g);
        }
        replaceFirst(t, "/r", even(text::TrimmedAscii(title)));
    }
    return t;
}

} // namespace kv::replay
