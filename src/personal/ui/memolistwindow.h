#pragma once

#include <string>

#include <QWidget>

#include "personal/memolist.h"
#include "personal/unreadablelines.h"
#include "personal/ui/personalwindow.h"

class QLabel;
class QSpinBox;

namespace kv::gui {
class CommandBar;
class StringGrid;
}

namespace kv::personal {


// The memo list ("メモ一覧"): the horse memos of a range of ages or the race memos of a range of
// years, one row a memo; delete, reload, and open the memo's horse or race.
class MemoListWindow : public PersonalWindow {
    Q_OBJECT

public:
    MemoListWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    void FormActivate() override;

    void LoadMemoList();
    void SB_DeleteClick();
    void runCommand(const std::string &caption);
    void selectView(MemoView view);
    [[nodiscard]] MemoView view() const { return m_view; }

private:
    [[nodiscard]] MemoRow rowCells(int row) const;
    void SG_MemoDblClick(int col, int row);

    gui::CommandBar *m_menuBtn = nullptr;  // SG_MenuBtn
    gui::CommandBar *m_viewBtn = nullptr;  // SG_ViewBtn
    QLabel *m_label = nullptr;        // Label1
    QSpinBox *m_year1 = nullptr;      // SE_Year1 with UD_Year1
    QSpinBox *m_year2 = nullptr;      // SE_Year2 with UD_Year2
    gui::StringGrid *m_grid = nullptr;  // SG_Memo
    MemoView m_view = MemoView::Horses;
    UnreadableLinesNotice m_unreadable[2];  // by view
    bool m_loading = false;
};

} // namespace kv::personal
