#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "replay/qelrace.h"
#include "replay/qelsettings.h"
#include "replay/randomsource.h"
#include "replay/replayfile.h"

// Replay files written field by field at the positions Kelvaro2's writers use.
namespace kv::replay::test {

// A race line: race key from the date and racecourse, the title, distance, track code, runner
// count, going 1, weather 1, 25 laps, class digit 0 and the mode.
inline std::string RaceLine(const std::string &date, const std::string &course, int track, int runners,
                            char mode = '0', int distance = 1600)
{
    char head[64];
    std::snprintf(head, sizeof head, "%s%s010111", date.c_str(), course.c_str());
    std::string title = text::sj("第1回テスト特別");
    title.resize(40, ' ');
    char tail[32];
    std::snprintf(tail, sizeof tail, "4%4d%02d%02d11", distance, track, runners);
    std::string line = std::string(head) + title + tail + std::string(75, '0') + "0" + mode;
    return line;
}

struct Runner {
    int number = 1;
    int corner3 = 1;
    int corner4 = 1;
    int last3f = 345;
    const char *time = "1345";
    const char *margin = "   ";
    int arrival = 1;
    int place = 1;
    int popularity = 1;
    char abnormal = '0';
    char marker = '0';
};

// The 84-byte replay line of a runner.
inline std::string RunnerLine(const Runner &r)
{
    char b[128];
    std::string name = text::sj("テストホース") + std::to_string(r.number);
    name.resize(18, ' ');
    std::snprintf(b, sizeof b, "%02d%1d", r.number, (r.number + 1) / 2);
    std::string line = b + name + "1" + "560" + "0" + text::sj("騎手") + "    " + "0" + r.abnormal;
    std::snprintf(b, sizeof b, "%02d%02d%02d%02d%03d%s%s%02d%02d%02d%04d%02d%02d%02d%c,%s", r.corner3, r.corner3,
                  r.corner3, r.corner4, r.last3f, r.time, r.margin, r.arrival, r.place, r.popularity, 45, 4, 3, 0,
                  r.marker, "020000000000");
    return line + b;
}

// A 72-byte simulation line with the three ranges given as 12 digits.
inline std::string SimulationLine(int number, const char *ranges, int popularity, char scratched = '0')
{
    std::string line = RunnerLine(Runner{number}).substr(0, 35) + scratched + ranges;
    char b[64];
    std::snprintf(b, sizeof b, "%02d040300%s%04d", popularity, "020000000000", 45);
    return line + b;
}

inline std::vector<std::string> File(const std::string &raceLine, const std::vector<std::string> &runners)
{
    std::vector<std::string> lines{text::sj("ケルバ　　　　　　　Ver2.33a"), raceLine};
    lines.insert(lines.end(), runners.begin(), runners.end());
    return lines;
}

// Hands out the draws it was given, then zeros.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> draws = {}) : m_draws(std::move(draws)) {}
    int next() override
    {
        ++count;
        return m_at < m_draws.size() ? m_draws[m_at++] : 0;
    }
    int count = 0;

private:
    std::vector<int> m_draws;
    std::size_t m_at = 0;
};

// The race as the viewer loads it from the lines, its random draws scripted.
inline QelRace LoadRace(const std::vector<std::string> &lines, const QelSettings &settings = {},
                        std::vector<int> draws = {})
{
    ScriptedRandom random(std::move(draws));
    return LoadQelRace(CheckReplayLines(lines), settings, random);
}

} // namespace kv::replay::test
