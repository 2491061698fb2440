#include "replay/abitmap.h"

#include <algorithm>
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
    m_stride = (m_width * 3 + 3) / 4 * 4;
    m_bits.assign(static_cast<std::size_t>(m_stride) * m_height, 0);
}

void TABitmap::assign(const std::uint8_t *bgr, int width, int height, int stride)
{
    setSize(width, height);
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
    const int add[3] = {alpha * b / 256, alpha * g / 256, alpha * r / 256};
    const int keep = 256 - alpha;
    const int x0 = std::max(0, left), x1 = std::min(m_width, left + std::max(0, width));
    const int y0 = std::max(0, top), y1 = std::min(m_height, top + std::max(0, height));
    for (int y = y0; y < y1; ++y) {
        std::uint8_t *p = scanLine(y) + x0 * 3;
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c, ++p)
                *p = static_cast<std::uint8_t>(add[c] + *p * keep / 256);
    }
}

} // namespace kv::replay
