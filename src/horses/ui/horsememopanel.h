#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace kv::shell {
struct ScreenContext;
}
namespace kv::gui {
class CommandBar;
}
namespace kv::records {
class JV_UM;
}

namespace kv::horses {

// The memo page of the horse record (P_Memo): the memo bar ("更新", "削除", "戻す"), the check
// mark, the date of the last save, the change state and the text. It reads the memo file at every
// load and writes it at every save or delete; unsaved edits are dropped by a load.
class HorseMemoPanel : public QWidget {
    Q_OBJECT

public:
    HorseMemoPanel(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // The horse whose memo the page edits (the window's record; it must outlive its use here).
    void setHorse(const records::JV_UM *horse) { m_horse = horse; }
    // Fills the page from the memo file.
    void load();
    // The bar's commands by caption.
    void runCommand(const std::string &caption);
    void SB_MemoUpClick();
    void SB_MemoDeleteClick();
    void revert();
    // What "戻す" runs after its question: the window's rebuild of the page; load() when unset.
    void setRebuild(std::function<void()> rebuild) { m_rebuild = std::move(rebuild); }
    // Clears the hover mark of the memo bar.
    void clearHover();

    [[nodiscard]] QPlainTextEdit *editor() const { return m_memo; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The change state: its text and background.
    void showState(const char *utf8, int r, int g, int b);
    void M_MemoChange();

    const shell::ScreenContext &m_ctx;
    const records::JV_UM *m_horse = nullptr;
    gui::CommandBar *m_memoBtn = nullptr;  // SG_MemoBtn
    QCheckBox *m_check = nullptr;          // CB_Check
    QLabel *m_updated = nullptr;           // L_UpDate
    QLabel *m_state = nullptr;             // L_Memo
    QPlainTextEdit *m_memo = nullptr;      // M_Memo
    std::function<void()> m_rebuild;
};

} // namespace kv::horses
