/*
 * Walks the memo panel through save, revert and delete by typing into its editor and sending CP932
 * command words, then checks the labels, the pending flag and the exact bytes of the memo file.
 * The steps of the first test build on each other, since each starts from the file and labels the
 * step before left behind. The second test moves one panel between two horses.
 */
#include "horses/ui/horsememopanel.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "platform/gui/uitext.h"
#include "platform/system/filebytes.h"
#include "platform/text/cp932.h"
#include "records/jv_um.h"
#include "support/racelines.h"
#include "screenworld.h"

namespace kv::horses {
namespace {

using text::sj;

records::JV_UM Horse()
{
    auto b = testsupport::HorseBuilder("2019104567");
    b.set("horseName", sj("アイ")).set("sexCode", 1);
    return records::JV_UM(b.localLine(), true);
}

QString LabelText(HorseMemoPanel &panel, const char *name)
{
    return Child<QLabel>(panel, name)->text();
}

TEST(HorseMemoPanel, SavesRevertsAndDeletes)
{
    ScreenWorld w;
    const records::JV_UM horse = Horse();
    HorseMemoPanel panel(w.context);
    panel.setHorse(&horse);
    panel.load();
    EXPECT_EQ(LabelText(panel, "L_UpDate"), QStringLiteral("メモなし"));
    EXPECT_EQ(LabelText(panel, "L_Memo"), QStringLiteral("変更なし"));

    // Typing marks the memo; the empty last line is not stored.
    panel.editor()->setPlainText(QStringLiteral("良い\n\n末脚\n"));
    EXPECT_EQ(LabelText(panel, "L_Memo"), QStringLiteral("変更あり"));
    Child<QCheckBox>(panel, "CB_Check")->click();
    panel.runCommand(sj("更新"));
    // The file name takes the first four digits of the horse id, so 2019104567 goes to MM2019.dat.
    const std::filesystem::path file = w.tree.folders().memoFolder / "MM2019.dat";
    // A line with the id and a star comes first, then the entry: date, id, a digit, the name in 18
    // bytes (アイ takes 4, so 14 spaces follow), the tick as 1, and the text. A line break in the
    // text is stored as a backslash and an n, which keeps a memo on one line.
    EXPECT_EQ(ReadFileBytes(file).value_or(""), "2019104567*\r\n20260506" "2019104567" "1" + sj("アイ") +
                                                    std::string(14, ' ') + "1" + sj("良い\\n\\n末脚") + "\r\n");
    EXPECT_EQ(LabelText(panel, "L_UpDate"), QStringLiteral("2026/05/06更新"));
    EXPECT_EQ(LabelText(panel, "L_Memo"), QStringLiteral("更新保存"));
    EXPECT_TRUE(w.state.IsPending(shell::ScreenKind::Memo));

    // The state label's colour is painted.
    QImage image(panel.size(), QImage::Format_RGB32);
    panel.render(&image);
    EXPECT_EQ(image.pixelColor(Child<QLabel>(panel, "L_Memo")->geometry().topLeft() + QPoint(1, 1)),
              QColor(173, 69, 67));

    // Revert: No keeps the edit, Yes reads the file again.
    panel.editor()->setPlainText(QStringLiteral("書きかけ"));
    panel.runCommand(sj("戻す"));
    EXPECT_EQ(panel.editor()->toPlainText(), QStringLiteral("書きかけ"));
    w.notifier.answers = {true};
    panel.runCommand(sj("戻す"));
    EXPECT_EQ(panel.editor()->toPlainText(), QStringLiteral("良い\n\n末脚"));
    EXPECT_EQ(LabelText(panel, "L_Memo"), QStringLiteral("変更なし"));
    EXPECT_TRUE(Child<QCheckBox>(panel, "CB_Check")->isChecked());

    // Lowered by hand because the save raised it; the check after the delete then shows that
    // deleting does not raise it.
    w.state.SetPending(shell::ScreenKind::Memo, false);
    w.notifier.answers = {true};
    panel.runCommand(sj("削除"));
    // This was the only memo in the file, so the file itself goes.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(panel.editor()->toPlainText().isEmpty());
    EXPECT_EQ(LabelText(panel, "L_Memo"), QStringLiteral("変更なし"));
    EXPECT_EQ(LabelText(panel, "L_UpDate"), QStringLiteral("2026/05/06更新"));
    EXPECT_FALSE(w.state.IsPending(shell::ScreenKind::Memo));

    // Nothing is written while a data job runs.
    w.state.Busy = true;
    panel.editor()->setPlainText(QStringLiteral("x"));
    panel.runCommand(sj("更新"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The tick belongs to the memo: the next horse, which has none, shows it cleared.
TEST(HorseMemoPanel, AHorseWithoutAMemoHasNoTick)
{
    ScreenWorld w;
    const records::JV_UM ticked = Horse();
    HorseMemoPanel panel(w.context);
    panel.setHorse(&ticked);
    panel.load();
    Child<QCheckBox>(panel, "CB_Check")->click();
    panel.runCommand(sj("更新"));
    // Loading again takes the tick from the file rather than from the click.
    panel.load();
    ASSERT_TRUE(Child<QCheckBox>(panel, "CB_Check")->isChecked());

    // The id shares its first four digits with the ticked horse, so the panel must tell the two
    // apart by the whole id.
    auto b = testsupport::HorseBuilder("2019104568");
    const records::JV_UM other(b.set("horseName", sj("ウエ")).localLine(), true);
    panel.setHorse(&other);
    panel.load();
    EXPECT_EQ(LabelText(panel, "L_UpDate"), QStringLiteral("メモなし"));
    EXPECT_FALSE(Child<QCheckBox>(panel, "CB_Check")->isChecked());
    panel.setHorse(&ticked);
    panel.load();
    EXPECT_TRUE(Child<QCheckBox>(panel, "CB_Check")->isChecked());
}

} // namespace
} // namespace kv::horses
