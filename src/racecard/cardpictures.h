#pragma once

#include <vector>

#include "platform/look/rgb.h"

// Where the card's pictures lie in the bitmaps it keeps: the horse-mark tiles and the runners'
// silks. The screen and the print copy the same parts.
namespace kv::racecard {

inline constexpr int kMarkTileSize = 14;
inline constexpr int kMarkTileCount = 9;
inline constexpr int kMostMarkTiles = 3;
inline constexpr int kSilksCellSize = 64;

// The mark tiles a horse-mark code shows, in drawing order, at most three; none for an unknown
// code. Tiles: 0 [外], 1 [地], 2 (外), 3 (市), 4 (招), 5 (地), 6 (抽), 7 (父), 8 [抽].
[[nodiscard]] std::vector<int> HorseMarkTiles(int markCode);

// Tile t of the mark bitmap: 14 x 14 at (14 t, 0).
[[nodiscard]] look::PixelRect MarkTileRect(int tile);

// The silks picture of runner i (0-based) in the silks strip: 58 x 62 from (64 i + 3, 1), inside
// the runner's own 64 x 64 cell, so a copy never reaches the neighbour's picture or past the strip.
[[nodiscard]] look::PixelRect SilksPictureRect(int runner);

} // namespace kv::racecard
