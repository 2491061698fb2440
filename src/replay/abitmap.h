#pragma once

#include <cstdint>
#include <vector>

// TABitmap: a picture kept at 24 bits per pixel with direct pixel access and translucent filling,
// on which the race picture's overlays (the band behind the top texts, the result list, the
// commentary box) are blended. A pixel is three bytes in a row, blue, green, red; rows are padded
// to four bytes. Every access outside the picture is cut away, never read or written.
namespace kv::replay {

class TABitmap {
public:
    TABitmap() = default;
    TABitmap(int width, int height);

    // New size, all pixels black.
    void setSize(int width, int height);
    // A copy of `height` rows of `width` pixels in the same byte order, rows `stride` bytes apart.
    void assign(const std::uint8_t *bgr, int width, int height, int stride);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] int stride() const { return m_stride; }
    [[nodiscard]] std::uint8_t *scanLine(int y) { return m_bits.data() + static_cast<std::size_t>(y) * m_stride; }
    [[nodiscard]] const std::uint8_t *scanLine(int y) const
    {
        return m_bits.data() + static_cast<std::size_t>(y) * m_stride;
    }
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // The three stored bytes; false (and zeros) outside the picture.
    bool GetPixelRGB(int x, int y, std::uint8_t &blue, std::uint8_t &green, std::uint8_t &red) const;
    // The pixel as one number with red in bits 16-23, green 8-15 and blue 0-7 (pure red reads
    // 0xFF0000, the reverse of a colour value); 0 outside the picture.
    [[nodiscard]] std::uint32_t GetPixelColor(int x, int y) const;
    void SetPixelRGB(int x, int y, std::uint8_t blue, std::uint8_t green, std::uint8_t red);

    // A colour value (red in the low byte, blue in bits 16-23) split into its bytes. The top byte
    // is not part of the colour and is ignored.
    static void SplitColor(std::uint32_t colour, std::uint8_t &blue, std::uint8_t &green, std::uint8_t &red);

    // Every byte of the rectangle becomes alpha x colour byte / 256 + old x (256 - alpha) / 256,
    // each quotient truncated on its own (so alpha 255 over white gives 254). alpha 0..255.
    void BlendRect(int left, int top, int alpha, std::uint32_t colour, int height, int width);

    // Plain copies, cut to both pictures: a rectangle of `source` to (x, y); a filled rectangle
    // (colour value); and the whole of `source`'s rectangle stretched over this picture by
    // nearest pixels (`source` must be another picture).
    void CopyRect(int x, int y, const TABitmap &source, int sourceX, int sourceY, int width, int height);
    void FillRect(int left, int top, int width, int height, std::uint32_t colour);
    void StretchFrom(const TABitmap &source, int sourceX, int sourceY, int width, int height);

private:
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::vector<std::uint8_t> m_bits;
};

} // namespace kv::replay
