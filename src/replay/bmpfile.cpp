/*
 * Turns Windows bitmap bytes into a TABitmap and a TABitmap back into bytes. Decoding checks the
 * header, the picture size, the pixel kind, the palette and the row data in that order, so the
 * pixel loop can index the bytes without testing them again. Pixels keep the file's blue, green,
 * red order in both directions, three bytes each. The file functions only move bytes between disk
 * and the in-memory functions.
 */
#include "replay/bmpfile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kv::replay {

namespace {

std::uint32_t le32(const std::string &b, std::size_t at)
{
    // Each byte goes through uint8_t first: where char is signed, 0x80 would otherwise widen to a
    // negative number and its sign bits would spoil the higher bytes.
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string &b, std::size_t at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

void put32(std::string &b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string &b, std::uint16_t v)
{
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}

// Pictures beyond this are not Qel's and would only exhaust memory on a damaged header.
constexpr std::int64_t kMaxSide = 16384;

} // namespace

bool DecodeBmp(const std::string &b, TABitmap &bitmap, std::string &error)
{
    // 54 is the 14-byte file header plus the smallest accepted info header of 40 bytes, so the
    // fixed-offset reads below, the last of which ends at byte 50, stay inside the data.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        error = "not a bitmap file";
        return false;
    }
    const std::uint32_t dataOffset = le32(b, 10);
    const std::uint32_t headerSize = le32(b, 14);
    if (headerSize < 40 || 14 + std::size_t(headerSize) > b.size()) {
        error = "unsupported bitmap header";
        return false;
    }
    const std::int64_t width = static_cast<std::int32_t>(le32(b, 18));
    const std::int64_t rawHeight = static_cast<std::int32_t>(le32(b, 22));
    const int bits = le16(b, 28);
    const std::uint32_t compression = le32(b, 30);
    const bool topDown = rawHeight < 0;
    // Held in 64 bits, so that even the lowest 32-bit height can be negated without overflow
    // before the range test rejects it.
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "bad picture size";
        return false;
    }
    if ((bits != 24 && bits != 32 && bits != 8) || !(compression == 0 || (compression == 3 && bits == 32))) {
        error = "unsupported kind of bitmap (" + std::to_string(bits) + " bits, compression " +
                std::to_string(compression) + ")";
        return false;
    }
    std::uint32_t palette[256] = {};
    if (bits == 8) {
        std::uint32_t colours = le32(b, 46);
        // A count of 0 stands for the full 256 colours. Entries the file does not list stay 0, so
        // a pixel byte beyond a short palette comes out black.
        if (colours == 0 || colours > 256)
            colours = 256;
        const std::size_t at = 14 + headerSize;
        if (at + colours * 4 > b.size()) {
            error = "file cut short";
            return false;
        }
        for (std::uint32_t i = 0; i < colours; ++i)
            palette[i] = le32(b, at + i * 4);
    }
    // Rows are padded to whole four-byte groups: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
    // * 4 = 16 bytes for 15 bytes of pixels.
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    // The offset is compared first because the unsigned subtraction after it would wrap round for
    // an offset past the end.
    if (dataOffset > b.size() || std::int64_t(b.size() - dataOffset) < stride * height) {
        error = "file cut short";
        return false;
    }
    TABitmap out(static_cast<int>(width), static_cast<int>(height));
    for (std::int64_t y = 0; y < height; ++y) {
        // In a bottom-up file the last stored row is the top of the picture, so y = 0 reads row
        // height - 1.
        const std::size_t row = dataOffset + static_cast<std::size_t>((topDown ? y : height - 1 - y) * stride);
        std::uint8_t *dst = out.scanLine(static_cast<int>(y));
        for (std::int64_t x = 0; x < width; ++x, dst += 3) {
            if (bits == 8) {
                const std::uint32_t c = palette[std::uint8_t(b[row + x])];
                dst[0] = c & 0xFF;
                dst[1] = (c >> 8) & 0xFF;
                dst[2] = (c >> 16) & 0xFF;
            } else {
                const std::size_t p = row + static_cast<std::size_t>(x * (bits / 8));
                dst[0] = std::uint8_t(b[p]);
                dst[1] = std::uint8_t(b[p + 1]);
                dst[2] = std::uint8_t(b[p + 2]);
            }
        }
    }
    bitmap = std::move(out);
    return true;
}

bool ReadBmp(const std::filesystem::path &path, TABitmap &bitmap, std::string &error)
{
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing, so it ends in the
    // same message as a directory or a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "file not found";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "file cannot be opened";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeBmp(bytes, bitmap, error);
}

std::string EncodeBmp(const TABitmap &bitmap)
{
    const int w = bitmap.width(), h = bitmap.height();
    const std::uint32_t stride = static_cast<std::uint32_t>((w * 3 + 3) / 4 * 4);
    std::string b;
    b.reserve(54 + std::size_t(stride) * h);
    b += "BM";
    put32(b, 54 + stride * h);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(w));
    put32(b, static_cast<std::uint32_t>(h));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, stride * h);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        b.append(reinterpret_cast<const char *>(bitmap.scanLine(y)), std::size_t(w) * 3);
        // Fills the row up to the stride; a width of 5 gets one zero byte after its 15.
        b.append(stride - std::size_t(w) * 3, '\0');
    }
    return b;
}

bool WriteBmp(const std::filesystem::path &path, const TABitmap &bitmap)
{
    const std::string bytes = EncodeBmp(bitmap);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors before the result is taken. A failed open also ends as
    // false, since the stream keeps its failed state.
    return static_cast<bool>(out.flush());
}

} // namespace kv::replay
