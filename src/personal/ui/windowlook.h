#pragma once

#include <string>
#include <string_view>

#include "personal/memolist.h"
#include "platform/look/rgb.h"

class QFontMetrics;
class QWidget;

namespace kv {
class Notifier;
}

// What the personal-records windows share of the main window's look.
namespace kv::personal {

// The main window's row colours: positive, even and negative balance (also first, second and
// third place), and the marked row.
inline constexpr look::Rgb kPlusRow = look::Rgb::FromColorValue(0xfff8d8);
inline constexpr look::Rgb kEvenRow = look::Rgb::FromColorValue(0xd8ffff);
inline constexpr look::Rgb kMinusRow = look::Rgb::FromColorValue(0xd8ffd8);
inline constexpr look::Rgb kMarkedRow = look::Rgb::FromColorValue(0xffd8f0);

inline constexpr look::Rgb kBlue{0, 0, 255};
inline constexpr look::Rgb kRed{255, 0, 0};
inline constexpr look::Rgb kDarkGreen{0, 80, 0};
inline constexpr look::Rgb kOrange{223, 96, 0};
inline constexpr look::Rgb kPurple{128, 0, 128};
inline constexpr look::Rgb kLightGrey{224, 224, 224};
inline constexpr look::Rgb kPaleViolet{239, 207, 255};


// At its first call, sizes the window's MDI frame to the main window's work area less 4 pixels.
void FitToHostArea(QWidget &window);

// The drawn width of a text in the font, as the sum of its characters' advances: the grids' Gothic
// fonts draw every character in its cell, and one character's advance is looked up, never shaped,
// so a cut that measures many starts of a long text stays cheap. The metrics must outlive it.
[[nodiscard]] TextWidth CharacterAdvances(const QFontMetrics &metrics);

// An information box with the window's own title (Shift-JIS texts).
void InformAs(Notifier &notifier, std::string_view title, std::string_view text);

} // namespace kv::personal
