/*
 * Shows a check box for each code that has a menu button and turns the boxes back into flags. The
 * constructor fills m_boxes by code, leaving null where a code has no button, and flags() reads
 * the same array. Nothing is stored here: OK and Cancel only end the dialog with their result.
 */
#include "app/menucustomisedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "platform/text/cp932.h"

namespace kv::app {

MenuCustomiseDialog::MenuCustomiseDialog(const shell::MenuButtonFlags &flags, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MenuForm"));
    setWindowTitle(QStringLiteral("メニューボタン設定"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int shown = 0;
    for (std::size_t code = 0; code < shell::kMenuButtonCount; ++code) {
        if (!shell::IsMenuButtonCode(static_cast<int>(code)))
            continue;
        std::string word = shell::MenuCommandWord(shell::MenuButtonCaption(static_cast<int>(code)));
        // The word is in CP932, while fromStdString expects UTF-8.
        auto *box = new QCheckBox(QString::fromStdString(text::Cp932ToUtf8(word)), this);
        box->setObjectName(QStringLiteral("CB_Button%1").arg(code));
        box->setChecked(flags[code]);
        // Placed by the number of boxes so far, not by code, so skipped codes leave no holes: the
        // sixth box (shown is 5) goes to row 1, column 1.
        grid->addWidget(box, shown / 4, shown % 4);
        m_boxes[code] = box;
        ++shown;
    }
    layout->addLayout(grid);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

shell::MenuButtonFlags MenuCustomiseDialog::flags() const
{
    shell::MenuButtonFlags f{};
    for (std::size_t code = 0; code < shell::kMenuButtonCount; ++code)
        f[code] = m_boxes[code] && m_boxes[code]->isChecked();
    return f;
}

} // namespace kv::app
