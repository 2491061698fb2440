#include "racecard/cardpictures.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace kv::racecard {

namespace {

struct MarkTile {
    int tile;
    std::initializer_list<int> codes;
};

// The order decides which three show when a code selects more.
const std::array<MarkTile, kMarkTileCount> &MarkTiles()
{
    static const std::array<MarkTile, kMarkTileCount> tiles{{
        {4, {15, 16, 17, 18, 19}},
        {7, {3, 7, 8, 9, 12, 17, 19, 20, 23, 25, 27}},
        {2, {6, 11, 16, 20, 22}},
        {0, {26, 27}},
        {5, {5, 9, 10, 11, 12}},
        {1, {21, 22, 23, 24, 25}},
        {3, {4, 8, 10, 12, 18, 19, 24, 25}},
        {6, {1, 7}},
        {8, {2}},
    }};
    return tiles;
}

} // namespace

std::vector<int> HorseMarkTiles(int markCode)
{
    std::vector<int> tiles;
    for (const MarkTile &m : MarkTiles()) {
        if (static_cast<int>(tiles.size()) == kMostMarkTiles)
            break;
        if (std::find(m.codes.begin(), m.codes.end(), markCode) != m.codes.end())
            tiles.push_back(m.tile);
    }
    return tiles;
}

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
