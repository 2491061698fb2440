/*
 * Turns the viewer's option lines into a QelSettings and back, leaving the disk to LoadLineFile
 * and SaveLineFile. Reading replaces bad values and clamps the numbers; writing puts the fields
 * out as they stand, so a value out of range is only corrected at the next read.
 */
#include "replay/qelsettings.h"

#include <algorithm>

#include "platform/system/linefile.h"
#include "platform/text/fixedtext.h"

namespace kv::replay {

namespace {

// Character `pos` (1-based) of the flag line as a check box: a digit other than 0 checks it, a
// non-digit (or a short line) gives `otherwise`.
bool flagAt(const std::string &line, std::size_t pos, bool otherwise)
{
    const int value = text::FieldInt(line, pos, 1, -1);
    return value < 0 ? otherwise : value != 0;
}

} // namespace

QelSettings ReadQelSettings(const std::optional<std::vector<std::string>> &lines)
{
    QelSettings s;
    if (!lines || lines->size() < 2)
        return s;
    const std::string &flags = (*lines)[0];
    s.confirmClose = flagAt(flags, 1, true);
    s.showRaceCard = flagAt(flags, 2, true);
    s.selectedAsFocus = flagAt(flags, 3, false);
    s.numbersWithNames = flagAt(flags, 4, false);
    // Text that is not a number becomes 6, while a number out of range goes to the nearer end:
    // "40" gives 16 and "0" gives 1.
    s.zoomSize = std::clamp(text::TextToIntDef((*lines)[1], 6), 1, 16);
    s.extraWait = lines->size() > 2 ? std::clamp(text::TextToIntDef((*lines)[2], 0), 0, 9999) : 0;
    return s;
}

std::vector<std::string> QelSettingsLines(const QelSettings &settings)
{
    std::string flags;
    for (bool on : {settings.confirmClose, settings.showRaceCard, settings.selectedAsFocus, settings.numbersWithNames})
        flags += on ? '1' : '0';
    return {flags, std::to_string(settings.zoomSize), std::to_string(settings.extraWait)};
}

QelSettings SettingsOnClose(QelSettings settings, int raceState, std::string_view sizeText)
{
    // The size is stored here without a clamp, so an unreadable box saves 0, which ReadQelSettings
    // lifts to 1 on the next run.
    if (raceState == 0 || raceState == 1)
        settings.zoomSize = text::TextToIntDef(sizeText, 0);
    return settings;
}

QelSettings LoadQelSettings(const std::filesystem::path &file)
{
    return ReadQelSettings(LoadLineFile(file));
}

SaveResult SaveQelSettings(const std::filesystem::path &file, const QelSettings &settings)
{
    return SaveLineFile(file, QelSettingsLines(settings));
}

} // namespace kv::replay
