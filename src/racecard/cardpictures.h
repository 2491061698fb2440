#pragma once

#include "platform/look/rgb.h"
#include "racecard/celllook.h"

// Where the card's pictures lie in the bitmaps it keeps: the horse-mark tiles (MarkTilesOf gives
// which) and the runners' silks. The screen and the print copy the same parts.
namespace kv::racecard {

inline constexpr int kSilksCellSize = 64;

// Tile t of the mark bitmap: 14 x 14 at (14 t, 0).
[[nodiscard]] look::PixelRect MarkTileRect(int tile);

// The silks picture of runner i (0-based) in the silks strip: 58 x 62 from (64 i + 3, 1), inside
// the runner's own 64 x 64 cell, so a copy never reaches the neighbour's picture or past the strip.
[[nodiscard]] look::PixelRect SilksPictureRect(int runner);

} // namespace kv::racecard
