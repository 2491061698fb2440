#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/abitmap.h"
#include "replay/randomsource.h"

// The race call: lines chosen from the 108 templates of the "Message" resource, filled with the
// runners' names, places, lengths and lanes, revealed two bytes at a time at the bottom of the
// picture with a short pause after each line. It knows the result and uses it to choose whom to
// talk about in the straight. One call a frame while the race runs.
namespace kv::replay {

class RaceModel;

// The templates, in their order (CP932, 108 lines).
[[nodiscard]] const std::vector<std::string> &CommentaryTemplates();

// The darkened band behind the commentary.
void DarkenCommentaryBand(TABitmap &frame);

class Commentary {
public:
    // `textWidth` measures a row in pixels as the picture's font draws it.
    Commentary(RandomSource &random, std::function<int(std::string_view)> textWidth, bool numbersWithNames);

    // One frame: reveal, pauses, the camera subject of the field run and, when the last line is
    // done, the next line.
    void update(RaceModel &model);

    // ---- What the picture and the camera read ----
    // The rows to draw this frame, oldest first (at most four), each at x 32, y 302 + 22 x row.
    [[nodiscard]] std::vector<std::string> visibleRows() const;
    [[nodiscard]] const std::array<std::string, 4> &lines() const { return m_lines; }
    [[nodiscard]] const std::array<int, 4> &revealBytes() const { return m_reveal; }
    [[nodiscard]] int waitFrames() const { return m_waitFrames; }
    [[nodiscard]] bool linePending() const { return m_linePending; }
    [[nodiscard]] int finishStage() const { return m_finishStage; }
    [[nodiscard]] int commentSubject() const { return m_subject; }
    [[nodiscard]] int cameraSubject() const { return m_cameraSubject; }
    [[nodiscard]] int cameraSteps() const { return m_cameraSteps; }
    void setCameraSteps(int steps) { m_cameraSteps = steps; }
    [[nodiscard]] bool subjectWasAhead() const { return m_subjectWasAhead; }
    [[nodiscard]] int templateIndex() const { return m_templateIndex; }
    [[nodiscard]] const std::array<int, 3> &templateHistory() const { return m_history; }
    // Every template chosen so far, in order (for the tests and the over-a-year check).
    [[nodiscard]] const std::vector<int> &chosen() const { return m_chosen; }
    // The filled lines in the order they were appended.
    [[nodiscard]] const std::vector<std::string> &spoken() const { return m_spoken; }
    // The runners each line named ("/h"), in order.
    [[nodiscard]] const std::vector<std::vector<int>> &namedRunners() const { return m_namedRunners; }

    // The first phase of a click on the picture: the reveal of the fifth line and the wait flag.
    void clearFifthLineWait() { m_linePending = false; }

    // Appends a filled line (its "/w" included) as a chosen line is appended: it is revealed from
    // the next frame on and no other line is chosen before its pause.
    void say(const std::string &filled);
    // The lane class of `subject` against the runners alongside it, after `previousSubject`
    // (exposed for the tests); sets laneClass and thatForced.
    int laneClassFor(RaceModel &model, int subject, int previousSubject, bool straight);

    // Filling (exposed for the tests): the text of one template with its placeholders filled.
    [[nodiscard]] std::string fill(const RaceModel &model, int templateIndex);

    // Fields the choice works on (exposed for the tests to set up a situation).
    int subjectPlace = 0;
    int secondHorse = -1;
    float spread = 0;
    int laneClass = -1;
    bool thatForced = false;     // "その" goes before the lane word
    int abreast = 1;

private:
    void reveal(RaceModel &model);
    void startPause(RaceModel &model, int line);
    void rollCall(RaceModel &model);
    void choose(RaceModel &model);
    int chooseFieldRun(RaceModel &model);
    int chooseStraight(RaceModel &model);
    int chooseFinish(RaceModel &model);
    int generalStraight(RaceModel &model);
    void computeLaneClass(RaceModel &model, bool straight);
    void newRound(RaceModel &model);
    void appendLine(const std::string &text);
    int draw(int k, int b) { return m_random.next() % k + b; }
    bool coin() { return (m_random.next() & 1) != 0; }
    bool inHistory(int t) const;

    RandomSource &m_random;
    std::function<int(std::string_view)> m_textWidth;
    bool m_numbersWithNames = false;

    std::array<std::string, 4> m_lines{};
    std::array<int, 4> m_reveal{};
    std::vector<std::string> m_rows;
    int m_waitFrames = 0;
    int m_waitLine = 0;
    bool m_linePending = false;
    int m_cameraSteps = 10;

    int m_templateIndex = -1;
    std::array<int, 3> m_history{0, 0, 0};
    int m_subject = -1;            // -1 until the first frame names the leader
    int m_previousSubject = -1;
    int m_cameraSubject = -1;
    bool m_subjectWasAhead = false;
    bool m_featureNamed = false;
    bool m_onceLineGiven = false;
    int m_laneBlock = 0;
    int m_lastLeader = -1;
    int m_nearCount = 0;
    int m_previousLaneClass = -1;
    int m_lastLaneClass = -1;
    int m_connective = 0;
    int m_placePhrasePlace = -1;
    int m_finishStage = 0;
    bool m_winnerLineDue = true;
    bool m_cornerLineGiven = false;
    bool m_started = false;
    bool m_restarted = false;
    std::array<int, 18> m_commentPlace{};
    std::array<bool, 18> m_farBackNamed{};
    std::array<bool, 18> m_namedInStraight{};

    std::vector<int> m_chosen;
    std::vector<std::string> m_spoken;
    std::vector<std::vector<int>> m_namedRunners;
};

} // namespace kv::replay
