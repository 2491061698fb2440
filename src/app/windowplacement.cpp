/*
 * Converts a window's position, size and maximised flag to and from a fixed byte layout: four
 * 32-bit little-endian numbers, a flag at byte 16 and three zero bytes, 20 in all. Restoring takes
 * that exact size only.
 */
#include "app/windowplacement.h"

namespace kv::app {
namespace {

std::int32_t readInt32(const std::string &b, std::size_t at)
{
    std::uint32_t v = 0;
    // Going through unsigned char stops a byte such as 0xFF from being sign-extended over the
    // higher bytes.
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

} // namespace

std::optional<WindowPlacement> RestoreWindowPlacement(const std::string &bytes)
{
    if (bytes.size() != kWindowPlacementSize)
        return std::nullopt;
    WindowPlacement p;
    p.left = readInt32(bytes, 0);
    p.top = readInt32(bytes, 4);
    p.width = readInt32(bytes, 8);
    p.height = readInt32(bytes, 12);
    p.maximised = bytes[16] != 0;
    // A window wholly left of zero is refused: left -900 with width 800 ends at -100. The sum is
    // 64-bit so that it can't overflow.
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
    b.append(3, '\0');
    return b;
}

} // namespace kv::app
