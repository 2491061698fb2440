#pragma once

#include <cstdint>
#include <string_view>

#include "replay/abitmap.h"

// How the frame drawing writes its texts: the core knows where and in which size and colour,
// the window's font draws them. Texts are CP932.
namespace kv::replay {

struct TextStyle {
    int size = 10;              // points of "ＭＳ ゴシック"
    bool bold = false;
    std::uint32_t colour = 0xFFFFFF;  // colour value (red in the low byte)
};

class FrameText {
public:
    virtual ~FrameText() = default;
    // Writes `text` with its top-left corner at (x, y), background left as it is.
    virtual void draw(TABitmap &frame, int x, int y, std::string_view text, const TextStyle &style) = 0;
    // The width in pixels `text` takes.
    [[nodiscard]] virtual int width(std::string_view text, const TextStyle &style) = 0;
    // The frame's texts are all written (a painter held across the frame lets go).
    virtual void finish() {}
};

// Writes nothing; a half-width character is half the size in pixels wide (the fixed pitch of the
// font), for the drawing without a font.
class NoFrameText : public FrameText {
public:
    void draw(TABitmap &, int, int, std::string_view, const TextStyle &) override {}
    [[nodiscard]] int width(std::string_view text, const TextStyle &style) override
    {
        return static_cast<int>(text.size()) * style.size * 2 / 3;
    }
};

} // namespace kv::replay
