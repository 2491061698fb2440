/*
 * Keeps a picture as one block of bytes and reads, fills, blends, copies and scales its pixels.
 * setSize sets the width, height and stride from which scanLine computes every address, so it must
 * come before any drawing, and it discards the old pixels. BlendRect, CopyRect and FillRect cut
 * their rectangle once at the start and then walk raw row pointers without a check per pixel.
 * Colour arguments carry red in the low byte, so they pass through SplitColor to reach the stored
 * order.
 */
#include "replay/abitmap.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kv::replay {

TABitmap::TABitmap(int width, int height)
{
    setSize(width, height);
}

void TABitmap::setSize(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    // Rounds the row up to a multiple of four bytes: 5 pixels need 15, and (15 + 3) / 4 * 4 gives
    // 16.
    m_stride = (m_width * 3 + 3) / 4 * 4;
    m_bits.assign(static_cast<std::size_t>(m_stride) * m_height, 0);
}

void TABitmap::assign(const std::uint8_t *bgr, int width, int height, int stride)
{
    setSize(width, height);
    // Copied row by row because the two strides may differ. bgr must not point into this picture's
    // own bytes, which setSize has just cleared.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(scanLine(y), bgr + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(m_width) * 3);
}

bool TABitmap::GetPixelRGB(int x, int y, std::uint8_t &blue, std::uint8_t &green, std::uint8_t &red) const
{
    if (!contains(x, y)) {
        blue = green = red = 0;
        return false;
    }
    const std::uint8_t *p = scanLine(y) + x * 3;
    blue = p[0];
    green = p[1];
    red = p[2];
    return true;
}

std::uint32_t TABitmap::GetPixelColor(int x, int y) const
{
    std::uint8_t b = 0, g = 0, r = 0;
    GetPixelRGB(x, y, b, g, r);
    return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

void TABitmap::SetPixelRGB(int x, int y, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    if (!contains(x, y))
        return;
    std::uint8_t *p = scanLine(y) + x * 3;
    p[0] = blue;
    p[1] = green;
    p[2] = red;
}

void TABitmap::SplitColor(std::uint32_t colour, std::uint8_t &blue, std::uint8_t &green, std::uint8_t &red)
{
    red = static_cast<std::uint8_t>(colour & 0xFF);
    green = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    blue = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
}

void TABitmap::BlendRect(int left, int top, int alpha, std::uint32_t colour, int height, int width)
{
    alpha = std::clamp(alpha, 0, 255);
    std::uint8_t b = 0, g = 0, r = 0;
    SplitColor(colour, b, g, r);
    // With alpha 128, a colour byte of 200 adds 100 and an old byte of 101 keeps 50, giving 150.
    // The two shares never sum above 255, so the table's bytes cannot overflow.
    const int add[3] = {alpha * b / 256, alpha * g / 256, alpha * r / 256};
    const int keep = 256 - alpha;
    // Each byte's share of the old value, looked up rather than multiplied for every byte.
    std::array<std::uint8_t, 3 * 256> blended{};
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            blended[static_cast<std::size_t>(256 * c + v)] = static_cast<std::uint8_t>(add[c] + v * keep / 256);
    // The right edge counts from the uncut left: left -2 with width 5 fills columns 0 to 2. A
    // negative width counts as 0 and fills nothing.
    const int x0 = std::max(0, left), x1 = std::min(m_width, left + std::max(0, width));
    const int y0 = std::max(0, top), y1 = std::min(m_height, top + std::max(0, height));
    for (int y = y0; y < y1; ++y) {
        std::uint8_t *p = scanLine(y) + x0 * 3;
        for (int x = x0; x < x1; ++x, p += 3) {
            p[0] = blended[p[0]];
            p[1] = blended[256 + p[1]];
            p[2] = blended[512 + p[2]];
        }
    }
}

void TABitmap::CopyRect(int x, int y, const TABitmap &source, int sourceX, int sourceY, int width, int height)
{
    // Cut the rectangle to both pictures before touching a byte.
    if (sourceX < 0) { x -= sourceX; width += sourceX; sourceX = 0; }
    if (sourceY < 0) { y -= sourceY; height += sourceY; sourceY = 0; }
    // The source start moves along with the target, so the remaining pixels keep their places: x
    // -3 with width 10 becomes x 0, sourceX 3 further on, width 7.
    if (x < 0) { sourceX -= x; width += x; x = 0; }
    if (y < 0) { sourceY -= y; height += y; y = 0; }
    width = std::min({width, m_width - x, source.m_width - sourceX});
    height = std::min({height, m_height - y, source.m_height - sourceY});
    if (width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row)
        std::memmove(scanLine(y + row) + x * 3, source.scanLine(sourceY + row) + sourceX * 3,
                     static_cast<std::size_t>(width) * 3);
}

void TABitmap::FillRect(int left, int top, int width, int height, std::uint32_t colour)
{
    std::uint8_t b = 0, g = 0, r = 0;
    SplitColor(colour, b, g, r);
    const int x0 = std::max(0, left), x1 = std::min(m_width, left + std::max(0, width));
    const int y0 = std::max(0, top), y1 = std::min(m_height, top + std::max(0, height));
    for (int y = y0; y < y1; ++y) {
        std::uint8_t *p = scanLine(y) + x0 * 3;
        for (int x = x0; x < x1; ++x) {
            *p++ = b;
            *p++ = g;
            *p++ = r;
        }
    }
}

void TABitmap::StretchFrom(const TABitmap &source, int sourceX, int sourceY, int width, int height)
{
    if (width <= 0 || height <= 0 || m_width == 0 || m_height == 0)
        return;
    std::vector<int> columns(static_cast<std::size_t>(m_width));
    // Byte offset of the source pixel for each target column, worked out once for all rows. Two
    // pixels stretched over four give 0, 0, 1, 1; columns beyond the source repeat its edge pixel.
    for (int x = 0; x < m_width; ++x)
        columns[static_cast<std::size_t>(x)] = std::clamp(sourceX + x * width / m_width, 0, source.m_width - 1) * 3;
    // No source row is -1, so row 0 is always sampled and the copy from y - 1 never reaches above
    // the picture.
    int lastRow = -1;
    for (int y = 0; y < m_height; ++y) {
        const int sy = std::clamp(sourceY + y * height / m_height, 0, source.m_height - 1);
        std::uint8_t *to = scanLine(y);
        // A magnified row repeats the one above it.
        if (sy == lastRow) {
            std::memcpy(to, scanLine(y - 1), static_cast<std::size_t>(m_width) * 3);
            continue;
        }
        lastRow = sy;
        const std::uint8_t *from = source.scanLine(sy);
        for (int x = 0; x < m_width; ++x, to += 3) {
            const std::uint8_t *p = from + columns[static_cast<std::size_t>(x)];
            to[0] = p[0];
            to[1] = p[1];
            to[2] = p[2];
        }
    }
}

} // namespace kv::replay
