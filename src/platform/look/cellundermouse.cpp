#include "platform/look/cellundermouse.h"

namespace kv::look {

bool SelectsCellUnderMouse(bool gridClickMode, int col, int row, int rowCount, int firstRow, int firstCol,
                           int currentCol, int currentRow, std::string_view cellText)
{
    if (!gridClickMode)
        return false;
    if (col < 0 || row < 0 || col < firstCol || row < firstRow || row > rowCount - 1)
        return false;
    if (col == currentCol && row == currentRow)
        return false;
    // Bytes up to the blank are never part of a double-byte character, so this trims CP932 safely.
    for (char c : cellText)
        if (static_cast<unsigned char>(c) > 0x20)
            return true;
    return false;
}

} // namespace kv::look
