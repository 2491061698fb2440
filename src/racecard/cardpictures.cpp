/*
 * Works out by plain arithmetic which pixels of two kept bitmaps belong to one tile or runner.
 */
#include "racecard/cardpictures.h"

namespace kv::racecard {

look::PixelRect MarkTileRect(int tile)
{
    return {kMarkTileSize * tile, 0, kMarkTileSize * tile + kMarkTileSize, kMarkTileSize};
}

look::PixelRect SilksPictureRect(int runner)
{
    const int left = kSilksCellSize * runner + 3;
    return {left, 1, left + 58, 63};
}

} // namespace kv::racecard
