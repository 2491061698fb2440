/*
 * Converts window bounds to and from their 20 stored bytes and fits rectangles into the space
 * there is for them. Decoding knows nothing of the screens, so fitting a placement to them is a
 * separate step on the decoded value. The maximised flag passes through that step unchanged. No
 * function here keeps state between calls.
 */
#include "shell/windowplacement.h"

#include <algorithm>

namespace kv::shell {
namespace {

std::int32_t readInt32(const std::string &b, std::size_t at)
{
    std::uint32_t v = 0;
    // The cast through unsigned char matters where plain char is signed: byte F8 would widen to
    // FFFFFFF8 and set the higher bytes as well. Bytes F8 FF FF FF give -8.
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

void writeInt32(std::string &b, std::int32_t value)
{
    auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The area two rectangles share, 0 when they do not meet. 64-bit: a damaged file's sizes
// overflow 32-bit sums.
std::int64_t sharedArea(const WindowPlacement &p, const ScreenArea &s)
{
    const std::int64_t left = std::max<std::int64_t>(p.left, s.left);
    const std::int64_t top = std::max<std::int64_t>(p.top, s.top);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{p.left} + p.width, std::int64_t{s.left} + s.width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{p.top} + p.height, std::int64_t{s.top} + s.height);
    // Rectangles that only share an edge count as not meeting. The test also keeps two negative
    // differences from multiplying into a positive area.
    if (right <= left || bottom <= top)
        return 0;
    return (right - left) * (bottom - top);
}

// The start that puts a length inside [from, from + room): kept when it already fits.
std::int32_t inside(std::int32_t start, std::int32_t length, std::int32_t from, std::int32_t room)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(start, from, std::int64_t{from} + room - length));
}

} // namespace

WindowPlacement FitPlacementToScreens(WindowPlacement p, std::span<const ScreenArea> screens)
{
    if (screens.empty())
        return p;
    // The screen that shows most of the window; the primary one when none shows any of it.
    const ScreenArea *best = &screens.front();
    std::int64_t bestArea = 0;
    for (const ScreenArea &s : screens) {
        // Strictly greater, so on equal shares the earlier screen wins, and the primary one comes
        // first.
        if (const std::int64_t area = sharedArea(p, s); area > bestArea) {
            best = &s;
            bestArea = area;
        }
    }
    // Taken before the size is clamped; afterwards the comparison could no longer tell that the
    // window had been too large.
    const bool tooLarge = p.width > best->width || p.height > best->height;
    p.width = std::clamp(p.width, 1, std::max(best->width, 1));
    p.height = std::clamp(p.height, 1, std::max(best->height, 1));
    // On a screen 1920 wide from 0, a window 1000 wide at 1500 still shows and stays there; at
    // 3000, with no screen under it, it moves to 920.
    if (bestArea == 0 || tooLarge) {
        p.left = inside(p.left, p.width, best->left, best->width);
        p.top = inside(p.top, p.height, best->top, best->height);
    }
    return p;
}

ScreenArea FitFrameInArea(ScreenArea frame, ScreenArea area, std::int32_t minWidth, std::int32_t minHeight)
{
    frame.width = std::max(std::min(frame.width, area.width), minWidth);
    frame.height = std::max(std::min(frame.height, area.height), minHeight);
    auto start = [](std::int32_t at, std::int32_t length, std::int32_t from, std::int32_t room) {
        // With a minimum width of 850 in an area 800 wide from 0, last is -50; the outer max then
        // puts the start at 0, so the overhang falls on the right. std::clamp would not do, as its
        // upper bound may lie below its lower one here.
        const std::int64_t last = std::int64_t{from} + room - length;
        return static_cast<std::int32_t>(std::max<std::int64_t>(from, std::min<std::int64_t>(at, last)));
    };
    frame.left = start(frame.left, frame.width, area.left, area.width);
    frame.top = start(frame.top, frame.height, area.top, area.height);
    return frame;
}

std::optional<WindowPlacement> RestoreWindowPlacement(const std::string &bytes)
{
    // The reads below do no bounds checks of their own and rely on this length.
    if (bytes.size() != kWindowPlacementSize)
        return std::nullopt;
    WindowPlacement p;
    p.left = readInt32(bytes, 0);
    p.top = readInt32(bytes, 4);
    p.width = readInt32(bytes, 8);
    p.height = readInt32(bytes, 12);
    p.maximised = bytes[16] != 0;
    if (static_cast<std::int64_t>(p.left) + p.width < 0)
        return std::nullopt;
    if (p.top < 0) {
        p.height -= p.top;
        p.top = 0;
    }
    return p;
}

bool RestoreMaximised(const std::string &bytes)
{
    return bytes.size() == kWindowPlacementSize && bytes[16] != 0;
}

std::string WindowPlacementBytes(const WindowPlacement &p)
{
    std::string b;
    b.reserve(kWindowPlacementSize);
    writeInt32(b, p.left);
    writeInt32(b, p.top);
    writeInt32(b, p.width);
    writeInt32(b, p.height);
    b.push_back(p.maximised ? 1 : 0);
    // Four numbers and the flag make 17 bytes; without the padding both restore functions would
    // refuse the file.
    b.append(3, '\0');
    return b;
}

} // namespace kv::shell
