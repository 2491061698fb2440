/*
 * Builds the options form from an OptionSettings and reads it back into one. The constructor keeps
 * a copy in m_base and sets the controls from the same values; settings() starts from that copy
 * and overwrites the fields that have a control, so a field without one comes back unchanged.
 * Combo boxes carry their meaning by position, so the order of their entries has to match the
 * numbers in the settings. Nothing is stored here: OK and Cancel only end the dialog with their
 * result.
 */
#include "app/settingsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv::app {

namespace {

// An index outside the list selects the first entry. With the seven periods, 6 selects the last,
// while 7 or -1 selects entry 0; settings() then returns 0 and not the number that came in.
QComboBox *combo(QWidget *parent, const char *name, const QStringList &items, int index)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setCurrentIndex(index >= 0 && index < items.size() ? index : 0);
    return c;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text, bool on)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}

} // namespace

SettingsDialog::SettingsDialog(const shell::OptionSettings &settings, QWidget *parent)
    : QDialog(parent), m_base(settings)
{
    setObjectName(QStringLiteral("OptionForm"));
    setWindowTitle(QStringLiteral("設定"));
    // Two columns, so that the dialog fits a 1366 x 768 screen with its buttons in sight.
    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);

    auto *general = new QGroupBox(QStringLiteral("全般"), this);
    auto *generalForm = new QFormLayout(general);
    m_betAmount = new QSpinBox(general);
    m_betAmount->setObjectName(QStringLiteral("SE_BetAmount"));
    // The range has to be set before the value: a new QSpinBox runs from 0 to 99 and setValue
    // clamps, so an amount of 1000 would turn into 99.
    m_betAmount->setRange(shell::kBetAmountMin, shell::kBetAmountMax);
    // Applies to the arrows only; a typed amount need not be a multiple of 100.
    m_betAmount->setSingleStep(100);
    m_betAmount->setSuffix(QStringLiteral(" 円"));
    m_betAmount->setValue(settings.BetAmount);
    generalForm->addRow(QStringLiteral("購入金額"), m_betAmount);
    // The periods the trainer and jockey analyses open with, as their period boxes list them.
    const QStringList periods = {QStringLiteral("本年成績"),       QStringLiteral("過去１ヶ月成績"),
                                 QStringLiteral("過去３ヶ月成績"), QStringLiteral("過去６ヶ月成績"),
                                 QStringLiteral("過去９ヶ月成績"), QStringLiteral("過去１年成績"),
                                 QStringLiteral("全成績")};
    // The setting is the position in the list: 0 is the current year, 5 the past year, 6 all
    // results. The jockey box shares the list, so a changed order would alter the meaning of both
    // settings.
    m_trainerPeriod = combo(general, "CB_TrainerPeriod", periods, settings.TrainerPeriod);
    generalForm->addRow(QStringLiteral("調教師分析の期間"), m_trainerPeriod);
    m_jockeyPeriod = combo(general, "CB_JockeyPeriod", periods, settings.JockeyPeriod);
    generalForm->addRow(QStringLiteral("騎手分析の期間"), m_jockeyPeriod);
    // By position: 0 is the win rate, 1 the rate of finishing in the first two, 2 in the first
    // three.
    m_rate = combo(general, "CB_Rate", {QStringLiteral("勝率"), QStringLiteral("連対率"), QStringLiteral("複勝率")},
                   settings.RateChoice);
    generalForm->addRow(QStringLiteral("表示する率"), m_rate);
    // The entries follow the values of StartWindowKind, since settings() casts the index straight
    // back: 0 opens nothing, 1 the calendar, 2 this week's races.
    m_startWindow = combo(general, "CB_StartWindow",
                          {QStringLiteral("なし"), QStringLiteral("日程"), QStringLiteral("今週のレース")},
                          static_cast<int>(settings.StartWindow));
    generalForm->addRow(QStringLiteral("起動時に開く画面"), m_startWindow);
    m_pastRuns = new QSpinBox(general);
    m_pastRuns->setObjectName(QStringLiteral("SE_PastRuns"));
    // At least one past run: a setting of 0 is raised to 1 by setValue and comes back from
    // settings() as 1. As above, the range goes before the value.
    m_pastRuns->setRange(1, shell::kPastRunCountMax);
    m_pastRuns->setValue(settings.PastRunCount);
    generalForm->addRow(QStringLiteral("出馬表の過去走数"), m_pastRuns);
    left->addWidget(general);

    auto *messages = new QGroupBox(QStringLiteral("メッセージを表示する"), this);
    auto *messageLayout = new QVBoxLayout(messages);
    // Texts, boxes and MessageFlags share one index, so a new message needs its place in all
    // three, and m_messages may not be longer than this list.
    const QString messageTexts[6] = {
        QStringLiteral("ダウンロード完了時"), QStringLiteral("お気に入り馬の更新時"),
        QStringLiteral("出走取消・競走除外"), QStringLiteral("騎手変更"),
        QStringLiteral("すべての処理完了時"), QStringLiteral("コース変更・発走時刻変更"),
    };
    for (std::size_t i = 0; i < m_messages.size(); ++i) {
        // Object names count from 1 while the index counts from 0: MessageFlags[0] belongs to
        // CB_Message1.
        std::string name = "CB_Message" + std::to_string(i + 1);
        m_messages[i] = check(messages, name.c_str(), messageTexts[i], settings.MessageFlags[i]);
        messageLayout->addWidget(m_messages[i]);
    }
    left->addWidget(messages);
    // Takes up the spare height, so the groups stay together at the top when the other column is
    // taller.
    left->addStretch();

    auto *odds = new QGroupBox(QStringLiteral("時系列オッズ"), this);
    auto *oddsLayout = new QVBoxLayout(odds);
    m_useTimeSeries = check(odds, "CB_UseTimeSeries", QStringLiteral("時系列オッズを使用する"), settings.UseTimeSeriesOdds);
    m_deleteTimeSeries = check(odds, "CB_DeleteTimeSeries", QStringLiteral("古い時系列オッズを削除する"),
                               settings.DeleteOldTimeSeriesOdds);
    oddsLayout->addWidget(m_useTimeSeries);
    oddsLayout->addWidget(m_deleteTimeSeries);
    right->addWidget(odds);

    auto *print = new QGroupBox(QStringLiteral("印刷"), this);
    auto *printForm = new QFormLayout(print);
    // Stored by position: A3 is 0, A4 is 1, B5 is 4.
    m_paperSize = combo(print, "CB_PaperSize",
                        {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("B4"),
                         QStringLiteral("B5")},
                        settings.PrintPaperSize);
    printForm->addRow(QStringLiteral("用紙サイズ"), m_paperSize);
    // A yes/no setting shown as two entries: landscape is 0 and portrait 1. The font below works
    // the same way, with Mincho 0 and Gothic 1; settings() compares with 1 to get the flag back.
    m_orientation = combo(print, "CB_Orientation", {QStringLiteral("横"), QStringLiteral("縦")},
                          settings.PrintPortrait ? 1 : 0);
    printForm->addRow(QStringLiteral("印刷の向き"), m_orientation);
    m_font = combo(print, "CB_Font", {QStringLiteral("明朝"), QStringLiteral("ゴシック")}, settings.PrintGothic ? 1 : 0);
    printForm->addRow(QStringLiteral("フォント"), m_font);
    m_oldMethod = check(print, "CB_OldMethod", QStringLiteral("旧印刷方式"), settings.PrintOldMethod);
    m_fitToPaper = check(print, "CB_FitToPaper", QStringLiteral("用紙に合わせる"), settings.PrintFitToPaper);
    m_specialPosts = check(print, "CB_SpecialPosts", QStringLiteral("特別登録の出馬表に枠を印刷"),
                           settings.PrintSpecialCardPosts);
    m_colour = check(print, "CB_Colour", QStringLiteral("カラー印刷"), settings.PrintColour);
    printForm->addRow(m_oldMethod);
    printForm->addRow(m_fitToPaper);
    printForm->addRow(m_specialPosts);
    printForm->addRow(m_colour);
    right->addWidget(print);
    right->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Accepting does not write the values anywhere; they stay in the controls until settings() is
    // called.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

shell::OptionSettings SettingsDialog::settings() const
{
    // Begins with the settings the dialog was opened with, not with defaults, to carry along what
    // the form does not show.
    shell::OptionSettings s = m_base;
    s.BetAmount = m_betAmount->value();
    s.TrainerPeriod = m_trainerPeriod->currentIndex();
    s.JockeyPeriod = m_jockeyPeriod->currentIndex();
    s.RateChoice = m_rate->currentIndex();
    // The list has three fixed entries and combo() selects one of them, so the index is 0 to 2.
    s.StartWindow = static_cast<shell::StartWindowKind>(m_startWindow->currentIndex());
    for (std::size_t i = 0; i < m_messages.size(); ++i)
        s.MessageFlags[i] = m_messages[i]->isChecked();
    s.UseTimeSeriesOdds = m_useTimeSeries->isChecked();
    s.DeleteOldTimeSeriesOdds = m_deleteTimeSeries->isChecked();
    s.PrintPaperSize = m_paperSize->currentIndex();
    // The reverse of the constructor's choice of entry; swapping the two entries there means
    // changing this comparison too.
    s.PrintPortrait = m_orientation->currentIndex() == 1;
    s.PrintOldMethod = m_oldMethod->isChecked();
    s.PrintGothic = m_font->currentIndex() == 1;
    s.PrintFitToPaper = m_fitToPaper->isChecked();
    s.PrintSpecialCardPosts = m_specialPosts->isChecked();
    s.PrintColour = m_colour->isChecked();
    s.PastRunCount = m_pastRuns->value();
    return s;
}

} // namespace kv::app
