#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kv::shell {

// The main window's bounds as NWindow.dat keeps them: 20 bytes, little-endian, left, top, width,
// height as signed 32-bit numbers, one byte 1 when maximised, three bytes 0.
struct WindowPlacement {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool maximised = false;

    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

inline constexpr std::size_t kWindowPlacementSize = 20;

// The placement to restore from the file's bytes, or nothing when the screen-based placement
// applies: a file that is not exactly 20 bytes, or bounds left of the screen (left + width < 0).
// A negative top becomes 0 and the height grows by the same amount.
[[nodiscard]] std::optional<WindowPlacement> RestoreWindowPlacement(const std::string &bytes);

// Whether the window is maximised after the restore: a file of exactly 20 bytes whose maximise
// byte is not 0, whether or not its bounds were applied.
[[nodiscard]] bool RestoreMaximised(const std::string &bytes);

// The part of one screen a window may take (the desktop's panels left out).
struct ScreenArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A restored placement made to fit the screens (the primary one first). A damaged file can
// hold any size, and the screen a window was saved on may be gone. Bounds larger than the
// screen they lie on shrink to it and move inside it; bounds on no screen at all come back
// inside the primary screen. Bounds that fit and touch a screen are kept as they are, even
// when they hang over its edge. No screens: unchanged.
[[nodiscard]] WindowPlacement FitPlacementToScreens(WindowPlacement p, std::span<const ScreenArea> screens);

// A child window's frame made to lie wholly inside the area that holds it (the MDI area): shrunk
// to the area where it is larger, though never below its minimum size, and moved left and up as
// far as it hangs over the right or bottom edge, but never past the area's left or top edge. A
// frame that lies inside is kept as it is.
[[nodiscard]] ScreenArea FitFrameInArea(ScreenArea frame, ScreenArea area, std::int32_t minWidth,
                                        std::int32_t minHeight);

// The 20 bytes that keep a placement.
[[nodiscard]] std::string WindowPlacementBytes(const WindowPlacement &p);

} // namespace kv::shell
