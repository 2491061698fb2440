#pragma once

#include <filesystem>
#include <string>

#include "replay/abitmap.h"

// Windows bitmap files as Qel's pictures are stored: uncompressed, bottom-up or top-down rows,
// 24 or 32 bits a pixel (32-bit files lose their fourth byte), or 8 bits with a palette.
namespace kv::replay {

// Reads `path` into `bitmap`. On failure the bitmap is left as it was and `error` says why in
// plain words (ASCII): missing file, not a bitmap, cut short, an unsupported kind.
bool ReadBmp(const std::filesystem::path &path, TABitmap &bitmap, std::string &error);
// The same from bytes already in memory.
bool DecodeBmp(const std::string &bytes, TABitmap &bitmap, std::string &error);

// A 24-bit bottom-up file of the bitmap; false when it could not be written.
bool WriteBmp(const std::filesystem::path &path, const TABitmap &bitmap);
[[nodiscard]] std::string EncodeBmp(const TABitmap &bitmap);

} // namespace kv::replay
