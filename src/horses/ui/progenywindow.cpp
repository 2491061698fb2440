/*
 * Shows one foal record as a small fixed card and turns clicks on it into links to other screens.
 * The constructor builds the panels without data; FormActivate then takes the pending flag, parses
 * the handed-over line into m_record and fills the captions from the card made of it. The link and
 * favourite handlers take their keys from m_record, so they do nothing before the first successful
 * activation, and they ask shell::CommandRefused before acting.
 */
#include "horses/ui/progenywindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "shell/screencontext.h"
#include "horses/progenycard.h"
#include "personal/favourites.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/canvas.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::horses {

namespace {

using text::sj;

constexpr int kClientWidth = 412;
constexpr int kClientHeight = 151;

constexpr look::Rgb kFrameGreen{69, 109, 67};

// A flat panel: one colour, a one-pixel frame, the caption at the left.
gui::BorderedGradientPanel *FlatPanel(QWidget *parent, const char *name, QRect at, look::Rgb fill, look::Rgb frame)
{
    // The parent owns the panel, so callers may drop the pointer, as the constructor does with the
    // two heading panels. Equal start and end colours make the gradient flat.
    auto *panel = new gui::BorderedGradientPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(at);
    panel->SetGradationStartColor(fill);
    panel->SetGradationEndColor(fill);
    panel->SetGradationWakuColor(frame);
    panel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return panel;
}

} // namespace

// The context is kept by reference, so it must outlive the window.
ProgenyWindow::ProgenyWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_ctx(context)
{
    // The lambda reads Busy each time it is called, so a refusal follows the state at closing
    // time, not at construction.
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
    setObjectName(QStringLiteral("SankuForm"));
    setWindowTitle(QStringLiteral("産駒"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClientWidth, kClientHeight);
    QFont pGothic(QStringLiteral("ＭＳ Ｐゴシック"));
    pGothic.setPixelSize(12);
    setFont(pGothic);
    const QFont gothic = gui::GothicPixelFont(13);

    m_back = new gui::BorderedGradientPanel(this);
    m_back->setObjectName(QStringLiteral("GP_Back"));
    m_back->setGeometry(0, 0, kClientWidth, kClientHeight);
    m_back->SetGradationStartColor({163, 228, 186});
    m_back->SetGradationEndColor({111, 185, 118});
    m_back->SetGradationWakuColor(kFrameGreen);
    m_back->SetABorderSize(3);

    m_menuBtn = new gui::CommandBar({sj("お気に入り"), sj("血統"), sj("閉じる")}, 80, m_back);
    m_menuBtn->setObjectName(QStringLiteral("SG_MenuBtn"));
    m_menuBtn->move(14, 9);

    m_name = FlatPanel(m_back, "GP_Name", {14, 38, 283, 20}, {255, 222, 136}, {249, 105, 57});
    QFont boldGothic = gothic;
    boldGothic.setPixelSize(12);
    boldGothic.setBold(true);
    m_name->setFont(boldGothic);

    m_seirei = FlatPanel(m_back, "GP_Seirei", {302, 38, 91, 20}, look::kWhite, kFrameGreen);
    m_seirei->SetAlignment(Qt::AlignCenter);
    // Copies the window font, so the setFont call near the top must have run first.
    QFont bold = font();
    bold.setBold(true);
    m_seirei->setFont(bold);

    auto *label1 = FlatPanel(m_back, "GP_Label1", {14, 64, 145, 20}, kFrameGreen, kFrameGreen);
    label1->SetFontColor(look::kWhite);
    label1->SetCaption(QStringLiteral(" 血統"));
    // Starts on the last pixel row of the heading above, 64 + 20 - 1 = 83, so the two frames share
    // a line. The producer pair below does the same with 104 + 20 - 1 = 123.
    auto *kettou = FlatPanel(m_back, "GP_Kettou", {14, 83, 379, 20}, look::kWhite, kFrameGreen);
    m_sire = new QLabel(kettou);
    m_sire->setObjectName(QStringLiteral("L_Kettouf"));
    m_dam = new QLabel(kettou);
    m_dam->setObjectName(QStringLiteral("L_Kettoum"));
    // QLabel has no clicked signal, so the window filters the labels' events and eventFilter turns
    // a left release into GP_KettouClick.
    for (QLabel *label : {m_sire, m_dam}) {
        label->setFont(gothic);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    m_sire->setGeometry(8, 3, 180, 15);
    m_dam->setGeometry(192, 3, 183, 15);

    auto *label2 = FlatPanel(m_back, "GP_Label2", {14, 104, 145, 20}, kFrameGreen, kFrameGreen);
    label2->SetFontColor(look::kWhite);
    label2->SetCaption(QStringLiteral(" 生産者情報"));
    m_seisan = FlatPanel(m_back, "GP_Seisan", {14, 123, 379, 20}, look::kWhite, kFrameGreen);
    m_seisan->setFont(gothic);
    m_seisan->setCursor(Qt::PointingHandCursor);

    connect(m_menuBtn, &gui::CommandBar::command, this, &ProgenyWindow::runCommand);
    connect(m_seisan, &gui::GradientPanel::clicked, this, &ProgenyWindow::GP_SeisanClick);
    // A move that reaches the back panel means the pointer is off the command bar, so a button
    // still lit there is cleared.
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        m_menuBtn->clearHover();
        if (m_ctx.clearMenuHover)
            m_ctx.clearMenuHover();
    });
}

void ProgenyWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events can come again, and changing window flags can itself hide a widget. The guard is
    // set before the frame is touched and keeps the placement to the first show, so a later move
    // by the user is not undone.
    if (m_placed)
        return;
    m_placed = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // A fixed border with the minimise button only.
        frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        frame->move(0, 0);
    }
}

bool ProgenyWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_sire || watched == m_dam) {
            GP_KettouClick(watched == m_sire);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProgenyWindow::FormActivate()
{
    if (!m_ctx.state.TakePending(shell::ScreenKind::Sanku))
        return;
    const auto *handed = m_ctx.state.HandOverAs<shell::handover::Record>();
    // Without a hand-over JV_SK gets an empty line, which avoids a null dereference. m_record is
    // set in either case and replaces the foal shown before.
    m_record = records::JV_SK(handed ? handed->line : std::string(), true);

    gui::OverrideCursor cursor;
    const ProgenyCard card = MakeProgenyCard(*m_record, m_ctx.readers, m_ctx.clock.now().year);
    m_seirei->SetCaption(gui::ToQString(card.sexAgeCoat));
    if (auto frame = SexFrameColour(m_record->sexCode))
        m_seirei->SetGradationWakuColor(*frame);
    m_seisan->SetCaption(gui::ToQString(card.producer));
    m_sire->setText(gui::ToQString(card.sireLabel));
    m_dam->setText(gui::ToQString(card.damLabel));
    setWindowTitle(gui::ToQString(card.caption));
    m_name->SetCaption(gui::ToQString(card.name));
    m_name->setToolTip(gui::ToQString(card.hint));
}

void ProgenyWindow::runCommand(const std::string &caption)
{
    if (shell::CommandRefused(m_ctx))
        return;
    // The captions compared here must match those given to the command bar in the constructor; an
    // unknown one falls through and does nothing.
    if (caption == sj("血統")) {
        if (m_record && m_ctx.openLink)
            m_ctx.openLink("BL", "SK" + m_record->foalId);
    } else if (caption == sj("お気に入り")) {
        SB_FavoritClick();
    } else if (caption == sj("閉じる")) {
        // In an MDI area the frame is closed, and Qt then asks the inner widget to close too, so
        // the refusal while Busy still applies.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    }
}

void ProgenyWindow::SB_FavoritClick()
{
    if (!m_record || shell::CommandRefused(m_ctx))
        return;
    personal::FavouriteAdd added = personal::FavouriteAdd::Failed;
    {
        gui::OverrideCursor cursor;
        // The name passed is the caption on screen, converted back to Shift-JIS, so the favourite
        // is added under the name the user sees.
        added = personal::AddFavouriteFoal(m_ctx.readers, *m_record, gui::ToSjis(m_name->Caption()), m_ctx.notifier,
                                           m_ctx.settings.ShowDoneMessage());
    }
    // Only a real addition raises the favourites screen's flag; with any other result it stays as
    // it was.
    if (added == personal::FavouriteAdd::Added)
        m_ctx.state.SetPending(shell::ScreenKind::Favorit);
}

void ProgenyWindow::GP_KettouClick(bool sire)
{
    if (!m_record || shell::CommandRefused(m_ctx) || !m_ctx.openLink)
        return;
    // The leading digit and the array index go together: the sire is "1" with ancestorNumber[0],
    // the dam "2" with ancestorNumber[1].
    if (sire)
        m_ctx.openLink("HN", "1" + m_record->ancestorNumber[0]);
    else
        m_ctx.openLink("HN", "2" + m_record->ancestorNumber[1]);
}

void ProgenyWindow::GP_SeisanClick()
{
    if (!m_record || shell::CommandRefused(m_ctx) || !m_ctx.openLink)
        return;
    m_ctx.openLink("BR", m_record->breederCode);
}

} // namespace kv::horses
