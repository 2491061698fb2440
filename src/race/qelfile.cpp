/*
 * Builds the lines of the qel.dat file, saves them and starts Qel. A replay line carries real
 * results, a simulation line the ranges and blanks from which Qel draws the race; both kinds share
 * RaceLineHead, QelRunnerHead and FinishRaceLine. Fields are told apart by their position, so a
 * changed width or order shifts everything behind it. A caller builds the lines, then
 * SaveQelFileAndStart writes them and launches the program; failures reach the user through
 * ShowQelMessage.
 */
#include "race/qelfile.h"

#include <system_error>
#include <utility>

#include "base/messages.h"
#include "records/silks.h"
#include "platform/system/notifier.h"
#include "platform/system/processlauncher.h"
#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/linefile.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::race {

namespace {

using records::PadText;

using text::ContainsText;

std::string Digits(int width, long long value)
{
    return records::IntToZeroPadded(true, width, value);
}

// Lays out 57 characters: 16 for the key, 40 for the title, 1 for the weight rule. The title must
// be in place here because QelClassDigit later searches the line for race names.
std::string RaceLineHead(const records::JV_RA &race)
{
    std::string line = PadText(false, 16, race.raceKey);
    line += PadText(false, 40, records::RaceTitleText(race, true, true, false));
    line += Digits(1, race.weightRuleCode);
    return line;
}

// Closes a race line with the class digit and the mode, 0 for a replay and 1 for a simulation. The
// digit is worked out from the text before it, so this step must come last.
std::string FinishRaceLine(std::string line, const records::JV_RA &race, char mode)
{
    line += QelClassDigit(line, race.gradeCode);
    line += mode;
    return line;
}

} // namespace

std::string QelCreatorLine(std::string_view versionText)
{
    static const std::string head = text::sj("ケルバ　　　　　　　Ver");
    return head + std::string(versionText);
}

char QelClassDigit(std::string_view raceLineSoFar, std::string_view gradeCode)
{
    static const std::string derby = text::sj("東京優駿");
    static const std::string classics[] = {text::sj("桜花賞"), text::sj("優駿牝馬"), text::sj("皐月賞"),
                                           text::sj("菊花賞")};
    // Tested before the grade, so this race gets 0 whatever its grade code.
    if (ContainsText(raceLineSoFar, derby))
        return '0';
    char grade = gradeCode.empty() ? ' ' : gradeCode[0];
    switch (grade) {
    case 'A':
        // The other four names count only under grade A: one of them gives 5, any other grade A
        // race 2.
        for (const std::string &name : classics) {
            if (ContainsText(raceLineSoFar, name))
                return '5';
        }
        return '2';
    case 'B':
        return '3';
    case 'C':
        return '4';
    case 'E':
        return '1';
    default:
        return '0';
    }
}


std::string QelReplayRaceLine(const records::JV_RA &race)
{
    std::string line = RaceLineHead(race);
    line += PadText(true, 4, std::to_string(race.distance));
    line += Digits(2, race.trackCode);
    line += Digits(2, race.runnerCount);
    // One digit serves both surfaces: track code 22 still takes the turf going, 23 the dirt going.
    line += Digits(1, race.trackCode <= 22 ? race.turfGoing : race.dirtGoing);
    line += Digits(1, race.weatherCode);
    for (const std::string &lap : race.lapTime)
        line += PadText(false, 3, lap);
    return FinishRaceLine(std::move(line), race, '0');
}

std::string QelSimulationRaceLine(const records::JV_RA &race, int runnerSlots)
{
    std::string line = RaceLineHead(race);
    line += Digits(4, race.distance);
    line += Digits(2, race.trackCode);
    line += Digits(2, runnerSlots);
    // No going, weather or laps: Qel draws the race.
    line += "11";
    // The 75 blanks stand where 25 laps of three characters would, so that the class digit and
    // mode keep their column.
    line += std::string(75, ' ');
    return FinishRaceLine(std::move(line), race, '1');
}

// Both runner lines start with these 35 characters (2, 1, 18, 1, 3, 1, 8 and 1), so a change here
// moves the later fields of both kinds.
std::string QelRunnerHead(const records::JV_SE &runner)
{
    std::string line = Digits(2, runner.horseNumber);
    line += Digits(1, runner.bracket);
    line += PadText(false, 18, runner.horseName);
    line += Digits(1, runner.sexCode);
    line += PadText(false, 3, runner.weightCarried);
    line += runner.blinkers ? '1' : '0';
    line += PadText(false, 8, runner.jockeyShortName);
    line += Digits(1, runner.apprenticeCode);
    return line;
}

// Gives no line at all when a needed last 3F is missing; the caller has to handle the empty
// result, as the part-built line is thrown away.
std::optional<std::string> QelReplayRunnerLine(const records::JV_SE &runner, int raceYear)
{
    std::string line = QelRunnerHead(runner);
    line += Digits(1, runner.abnormalCode);
    for (auto place : runner.cornerPosition)
        line += Digits(2, place);
    // A runner that ran (no abnormal result, disqualified or demoted) must have its last 3F:
    // Qel times the finish from it. Scratched, fallen and the like may lack it.
    if (runner.lastThreeF == 0 && (runner.abnormalCode == 0 || runner.abnormalCode == 5 || runner.abnormalCode == 7))
        return std::nullopt;
    line += Digits(3, runner.lastThreeF);
    line += PadText(false, 4, runner.timeText);
    line += PadText(false, 3, runner.marginCode[0]);
    line += Digits(2, runner.arrivalOrder);
    line += Digits(2, runner.finalPlace);
    line += Digits(2, runner.popularity);
    line += PadText(false, 4, runner.winOddsText);
    line += Digits(2, records::HorseAge(raceYear, records::FieldInt(runner.horseId, 1, 4)));
    line += Digits(2, runner.coatColourCode);
    line += Digits(2, runner.horseMarkCode);
    line += "0,";
    line += PadText(false, 12, records::ParseSilks(runner.silksText));
    return line;
}

std::string QelSimulationRunnerLine(const QelSimulationRunner &r, int raceYear)
{
    std::string line = QelRunnerHead(r.runner);
    line += r.scratched ? '1' : '0';
    for (int v : r.ranges)
        line += Digits(2, v);
    line += Digits(2, r.popularity);
    line += Digits(2, records::HorseAge(raceYear, records::FieldInt(r.runner.horseId, 1, 4)));
    line += Digits(2, r.runner.coatColourCode);
    line += Digits(2, r.runner.horseMarkCode);
    line += PadText(false, 12, r.silksCode);
    // Missing odds are written as four zeros, not blanks, so the field stays numeric. Both
    // branches are views, so no temporary string is made.
    line += PadText(false, 4, r.winOddsText.empty() ? std::string_view("0000") : std::string_view(r.winOddsText));
    return line;
}

std::string QelMessageText(QelMessage message)
{
    // Starts empty so that a value outside the cases gives an empty message, not an unset pointer.
    const char *utf8 = "";
    switch (message) {
    case QelMessage::ProgramMissing:
        utf8 = "Qel.exeが見つかりません。\nケルバを再インストールしてください。";
        break;
    case QelMessage::NoResults:
        utf8 = "成績データがありません。\n全着順が確定している場合は、データをダウンロードしてください。";
        break;
    case QelMessage::ResultsIncomplete:
        utf8 = "成績データが不足しています。\n全着順が確定している場合は、データをダウンロードしてください。";
        break;
    case QelMessage::NoCornerData:
        utf8 = "コーナー通過順位データが不足しています。\n速報データの場合は、しばらくお待ちいただいてから、"
               "再度データをダウンロードしてください。";
        break;
    case QelMessage::NoCornerDataResult:
        utf8 = "コーナー通過順位データが不足しています。\nこのレースは、Ｑｅｌ再生を行うことができません。";
        break;
    case QelMessage::FieldSize:
        utf8 = "出走頭数が19頭以上、または入線頭数が３頭未満のレースは、Ｑｅｌ再生を行うことができません。";
        break;
    case QelMessage::RunnerRecordsMissing:
        utf8 = "馬毎レース詳細データが不足しています。\nこのレースは、Ｑｅｌ再生を行うことができません。";
        break;
    case QelMessage::NoLastThreeF:
        utf8 = "上がり３Ｆタイムのデータが不足しています。\nこのレースは、Ｑｅｌ再生を行うことができません。";
        break;
    case QelMessage::SaveFailed:
        utf8 = "Ｑｅｌ再生用のファイル（qel.dat）を保存できませんでした。\nこのレースは、Ｑｅｌ再生を行うことができません。";
        break;
    case QelMessage::StartFailed:
        utf8 = "Qelを起動できませんでした。\nケルバを再インストールしてください。";
        break;
    }
    return text::sj(utf8);
}

void ShowQelMessage(Notifier &notifier, QelMessage message)
{
    base::Inform(notifier, QelMessageText(message));
}

std::filesystem::path QelProgramPath(const records::Folders &folders)
{
    return folders.programFolder / "Qel";
}

std::filesystem::path QelFilePath(const records::Folders &folders)
{
    return folders.exTempFolder / "qel.dat";
}

bool CheckQelProgram(const records::Folders &folders, Notifier &notifier)
{
    // With the error code overload a failing lookup does not throw; it counts as missing, as does
    // a folder of that name.
    std::error_code ec;
    if (std::filesystem::is_regular_file(QelProgramPath(folders), ec))
        return true;
    ShowQelMessage(notifier, QelMessage::ProgramMissing);
    return false;
}

// Does not call CheckQelProgram; a caller who wants the ProgramMissing message has to do so first.
// Each failure is shown here before the return, so showing it again would repeat it.
QelStart SaveQelFileAndStart(const records::Folders &folders, const std::vector<std::string> &lines,
                             ProcessLauncher &launcher, Notifier &notifier)
{
    std::error_code ec;
    // The error is not looked at: a folder that already exists is fine, and one that cannot be
    // made shows up as a failed save.
    std::filesystem::create_directories(folders.exTempFolder, ec);
    if (!records::SaveLineFile(QelFilePath(folders), lines).ok) {
        ShowQelMessage(notifier, QelMessage::SaveFailed);
        return QelStart::SaveFailed;
    }
    // The save renamed the whole file into place, so Qel finds it complete at its start.
    if (!launcher.start(QelProgramPath(folders), {})) {
        ShowQelMessage(notifier, QelMessage::StartFailed);
        return QelStart::StartFailed;
    }
    return QelStart::Started;
}

} // namespace kv::race
