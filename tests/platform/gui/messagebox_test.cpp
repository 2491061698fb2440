/*
 * Drives real modal message boxes, the override cursor and the Qt translation against a live
 * application. A notifier call blocks until its box is closed, so a test starts a repeating timer
 * before the call. The timer's callback runs inside the box's own event loop, reads the active
 * modal widget, clicks a button and removes the timer. What it captured is therefore ready as soon
 * as the blocking call returns.
 */
#include "platform/gui/messageboxnotifier.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/qttranslation.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/qtapplication.h"

namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
};

// Answers the next message box with `answer` once it is up, noting what it showed.
void answerNextBox(SeenBox &seen, QMessageBox::StandardButton answer)
{
    // The application owns the timer, so it lives on after this function returns, which is before
    // the box exists.
    auto *timer = new QTimer(&kv::testsupport::TestApplication());
    timer->setInterval(10);
    // The reference to seen is written later, so the caller's object must stay alive until the box
    // is answered; timer and answer are copied because this call has ended by then.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A tick may come before the box is up. The timer repeats, so the next tick looks again.
        if (box == nullptr)
            return;
        seen = {box->windowTitle(), box->text(), box->icon(), box->isModal()};
        box->button(answer)->click();
        // deleteLater and not delete, since this runs inside the timer's own signal.
        timer->deleteLater();
    });
    timer->start();
}

} // namespace

TEST(MessageBoxNotifier, MessagesShowTitleTextAndIconModally)
{
    kv::testsupport::TestApplication();
    kv::gui::MessageBoxNotifier notifier;
    struct Case {
        kv::MessageIcon icon;
        QMessageBox::Icon shown;
    };
    for (Case c : {Case{kv::MessageIcon::Information, QMessageBox::Information},
                   Case{kv::MessageIcon::Exclamation, QMessageBox::Warning}}) {
        // A fresh record for each case, so nothing seen in the previous box can satisfy the
        // checks.
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Ok);
        notifier.showMessage(kv::text::sj("ケルバ"), kv::text::sj("レースデータが見つかりません。"), c.icon);
        EXPECT_EQ(seen.title, QStringLiteral("ケルバ"));
        EXPECT_EQ(seen.text, QStringLiteral("レースデータが見つかりません。"));
        EXPECT_EQ(seen.icon, c.shown);
        EXPECT_TRUE(seen.modal);
    }
}

TEST(MessageBoxNotifier, LongLinesAreNotWrapped)
{
    kv::testsupport::TestApplication();
    kv::gui::MessageBoxNotifier notifier;
    const QString lines[] = {QStringLiteral("該当するデータがありません。"),
                             QStringLiteral("開催当日、前日の成績を表示する場合は、速報データをダウンロードしてください。")};
    int labelWidth = 0;
    QFont font;
    auto *timer = new QTimer(&kv::testsupport::TestApplication());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Qt gives the text label inside a QMessageBox this object name. If no such label is
        // found, labelWidth stays 0 and the width checks fail.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (label != nullptr) {
            labelWidth = label->width();
            font = label->font();
        }
        box->button(QMessageBox::Ok)->click();
        timer->deleteLater();
    });
    timer->start();
    notifier.showMessage(kv::text::sj("ケルバ"), kv::text::sj((lines[0] + QLatin1Char('\n') + lines[1]).toStdString()),
                         kv::MessageIcon::Information);
    // Measured with the label's own font, so that both widths use the same scale. A label at least
    // as wide as a line has no need to wrap it.
    const QFontMetrics metrics(font);
    for (const QString &line : lines)
        EXPECT_GE(labelWidth, metrics.horizontalAdvance(line)) << line.toStdString();
}

TEST(MessageBoxNotifier, QuestionsAreYesOnlyOnYes)
{
    kv::testsupport::TestApplication();
    kv::gui::MessageBoxNotifier notifier;
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Yes);
    EXPECT_TRUE(notifier.askYesNo(kv::text::sj("確認"), kv::text::sj("終了しますか？")));
    EXPECT_EQ(seen.title, QStringLiteral("確認"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    // seen is reused here, but only the returned answer is checked for the second box.
    answerNextBox(seen, QMessageBox::No);
    EXPECT_FALSE(notifier.askYesNo(kv::text::sj("確認"), kv::text::sj("終了しますか？")));
}

TEST(OverrideCursor, ShowsTheKindAndRestoresOnLeaving)
{
    kv::testsupport::TestApplication();
    {
        // The override lasts as long as its object, and overrides stack: leaving the inner scope
        // brings the wait cursor back, leaving the outer one removes the last override.
        kv::gui::OverrideCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            kv::gui::OverrideCursor start(kv::gui::OverrideCursor::Kind::ApplicationStart);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(QtTranslation, StandardButtonsReadJapanese)
{
    auto &app = kv::testsupport::TestApplication();
    ASSERT_TRUE(kv::gui::InstallQtJapanese(app)) << "qt6-translations-l10n is not installed";
    // Built after the translation is installed, so the standard buttons take their texts from it.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_NE(box.button(QMessageBox::No)->text(), QStringLiteral("&No"));
}

TEST(MessageBoxNotifier, ABoxStandsOverTheWindowItWasGiven)
{
    kv::testsupport::TestApplication();
    QWidget window;
    window.setGeometry(40, 40, 600, 441);
    window.show();
    kv::gui::MessageBoxNotifier notifier;
    // The same notifier is used without a parent and then with one, so setParent has to take
    // effect for the next box.
    for (QWidget *parent : {static_cast<QWidget *>(nullptr), &window}) {
        notifier.setParent(parent);
        // Starts at the window, so the round without a parent passes only if the callback has
        // stored the box's null parent.
        QWidget *seenParent = &window;
        auto *timer = new QTimer(&kv::testsupport::TestApplication());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, &seenParent] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            seenParent = box->parentWidget();
            box->button(QMessageBox::Yes)->click();
            timer->deleteLater();
        });
        timer->start();
        EXPECT_TRUE(notifier.askYesNo(kv::text::sj("確認"), kv::text::sj("終了します。")));
        EXPECT_EQ(seenParent, parent);
    }
}
