#pragma once

#include <array>
#include <string>

#include <QWidget>

#include "personal/favouriterows.h"
#include "personal/unreadablelines.h"
#include "personal/ui/personalwindow.h"

namespace kv::gui {
class CommandBar;
class StringGrid;
}

namespace kv::personal {


// The favourite horses ("お気に入り馬（n頭）"): one row per horse of List.dat with its latest entry
// or result, marks for what is new, sorting by any column, rebuild and delete, and links to the
// horse, the foal and the race.
class FavouritesWindow : public PersonalWindow {
    Q_OBJECT

public:
    FavouritesWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    void FormActivate() override;

    void SB_ReloadClick();
    void SB_DeleteClick();
    // The Insert key's rebuild after its confirmation; returns the count of lines not rebuilt.
    int rebuild();
    void runCommand(const std::string &caption);
    // A double click on a data cell.
    void SG_HListDblClick(int col, int row);
    // A press on the header of a column: sorts by it, the other way on the next press.
    void sortByColumn(int col);
    [[nodiscard]] int markedRow() const { return m_marked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCaption();
    void mark(int row);
    void drawCell(QPainter &p, int col, int row, const QRect &rect, unsigned state);

    gui::CommandBar *m_menuBtn = nullptr;  // SG_MenuBtn
    gui::StringGrid *m_grid = nullptr;  // SG_HList
    bool m_created = false;
    bool m_pressed = false;
    bool m_armed = false;
    int m_marked = 1;
    int m_sortColumn = -1;
    UnreadableLinesNotice m_unreadable;
    std::array<bool, kFavouriteColumns> m_ascending{};
};

} // namespace kv::personal
