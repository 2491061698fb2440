#include "race/qelfile.h"

#include "platform/text/cp932.h"

namespace kv::race {

namespace {

// A byte search that only accepts matches starting on a character: a trail byte followed by the
// next character's bytes must not pass for a name.
bool ContainsText(std::string_view s, std::string_view needle)
{
    for (std::size_t p = s.find(needle); p != std::string_view::npos; p = s.find(needle, p + 1)) {
        if (!text::IsTrailByteAt(s, p))
            return true;
    }
    return false;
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
    if (ContainsText(raceLineSoFar, derby))
        return '0';
    char grade = gradeCode.empty() ? ' ' : gradeCode[0];
    switch (grade) {
    case 'A':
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

std::filesystem::path QelProgramPath(const records::Folders &folders)
{
    return folders.programFolder / "Qel";
}

std::filesystem::path QelFilePath(const records::Folders &folders)
{
    return folders.exTempFolder / "qel.dat";
}

} // namespace kv::race
