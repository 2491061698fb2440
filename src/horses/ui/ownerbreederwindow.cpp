/*
 * Shows one owner or breeder with prize money and placings for the current year or in total, and
 * starts searches from that record. FormActivate takes a waiting line and parses it into m_record,
 * which the captions, the finder request and the list search then read. SB_HonnenClick fills the
 * two figure panels from m_record and the period bar, so it has to run after either changes.
 * Button captions arrive in runCommand, which picks the action.
 */
#include "horses/ui/ownerbreederwindow.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "shell/screencontext.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::horses {

namespace {

using text::sj;

// A free function, because the base class constructor needs the layout before any member of this
// window exists.
FinderWindow::Layout OwnerLayout()
{
    FinderWindow::Layout l;
    l.clientWidth = 428;
    l.initialHeight = 181;
    l.panelWidth = 409;
    l.sankuLeft = 320;
    l.findLeft = 18;
    l.progressBarWidth = 280;
    l.widths = {252, 30, 68, 18};
    return l;
}

// Copies pixel by pixel, so the image owns its data and does not depend on the picture staying
// alive.
QImage ToImage(const look::SilksPicture &picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const look::Rgb c = picture.at(x, y);
            image.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return image;
}

} // namespace

OwnerBreederWindow::OwnerBreederWindow(const shell::ScreenContext &context, QWidget *parent)
    : FinderWindow(context, OwnerLayout(), parent)
{
    setWindowTitle(gui::ToQString(sj("馬主")));
    // The captions double as command names: runCommand compares against the same texts, so a
    // caption changed only here would leave its button without effect.
    m_menuBtn = addMenuBar({sj("簡易検索"), sj("ﾘｽﾄ検索"), sj("閉じる")}, 10);
    m_rituBtn = new gui::CommandBar({sj("本年成績"), sj("累計成績")}, 80, m_back, true);
    m_rituBtn->setObjectName(QStringLiteral("SG_RituBtn"));
    m_rituBtn->move(260, 9);
    m_rituBtn->setLatched(0);
    connect(m_menuBtn, &gui::CommandBar::command, this, &OwnerBreederWindow::runCommand);
    connect(m_rituBtn, &gui::CommandBar::command, this, &OwnerBreederWindow::runCommand);
    m_name = addNamePanel(330);

    m_fuku = new QLabel(m_back);
    m_fuku->setObjectName(QStringLiteral("I_Fuku"));
    m_fuku->setGeometry(352, 40, 64, 64);
    m_fuku->hide();

    captionPanel(" 本賞金・付加賞金", 14, 64, 145);
    m_shoukin = valuePanel(14, 83, 330);
    m_shoukin->setObjectName(QStringLiteral("GP_Shoukin"));
    captionPanel("着回数", 14, 104, 145);
    m_chaku = valuePanel(14, 123, 330);
    m_chaku->setObjectName(QStringLiteral("GP_Chaku"));

    readFilterLine(2);
}

// Returns a reference into the settings, so writing through it changes the stored line. Owners and
// breeders share this one line.
std::string &OwnerBreederWindow::filterLine()
{
    return m_ctx.settings.OwnerFilterLine;
}

void OwnerBreederWindow::FormActivate()
{
    // With no record waiting, the window keeps what it shows.
    const std::optional<std::string> line = takeRecord(shell::ScreenKind::Umanushi);
    if (!line)
        return;
    gui::OverrideCursor hourglass;
    m_record = ReadOwnerRecord(*line);
    setWindowTitle(gui::ToQString(m_record.caption));
    m_name->SetCaption(gui::ToQString(m_record.nameCaption));
    m_name->setToolTip(gui::ToQString(m_record.nameHint));
    sankuBox().setVisible(!m_record.isOwner);
    // Hiding in the other case matters because the window is reused: a breeder opened after an
    // owner would otherwise keep that owner's silks.
    if (m_record.isOwner && !m_record.silksCode.empty()) {
        m_fuku->setToolTip(gui::ToQString(m_record.silksHint));
        m_fuku->setPixmap(QPixmap::fromImage(ToImage(OwnerSilksPicture(m_record.silksCode))));
        m_fuku->show();
    } else {
        m_fuku->hide();
    }
    // Refills the figures for the new record under the period the bar has selected.
    SB_HonnenClick();
}

void OwnerBreederWindow::SB_HonnenClick()
{
    // Anything but button 1 counts as period 0, so a bar with no hot button shows the current
    // year.
    const int period = m_rituBtn->bar().Hot == 1 ? 1 : 0;
    m_shownPeriod = period;
    m_shoukin->SetCaption(gui::ToQString(PrizeText(m_record.fields, period)));
    m_chaku->SetCaption(gui::ToQString(PlacingsText(m_record.fields, period)));
}

QString OwnerBreederWindow::prizeCaption() const
{
    return m_shoukin->Caption();
}

QString OwnerBreederWindow::placingsCaption() const
{
    return m_chaku->Caption();
}

void OwnerBreederWindow::runCommand(const std::string &caption)
{
    // Worked out before the refusal check because both the refused and the accepted path need it.
    const bool period = caption == sj("本年成績") || caption == sj("累計成績");
    if (shell::CommandRefused(m_ctx)) {
        // The period bar moved on the press: it goes back to the period still shown.
        if (period)
            m_rituBtn->setLatched(m_shownPeriod);
        return;
    }
    if (period)
        SB_HonnenClick();
    else if (caption == sj("簡易検索"))
        SB_KensakuClick();
    else if (caption == sj("ﾘｽﾄ検索"))
        listSearch();
    else if (caption == sj("閉じる"))
        closeWindow();
}

void OwnerBreederWindow::listSearch()
{
    if (!m_record.valid || !m_ctx.openLink)
        return;
    // The search and the mode must be in the shared state before openLink runs, as the link itself
    // carries an empty key.
    m_ctx.state.handOver = shell::handover::Key{"", OwnerListSearch(m_record, filter())};
    m_ctx.state.AggregationMode = 0;
    m_ctx.openLink("HL", "");
}

FinderRequest OwnerBreederWindow::finderRequest() const
{
    FinderRequest r;
    r.subject = m_record.isOwner ? FinderSubject::Owner : FinderSubject::Breeder;
    // Without a valid record the key stays empty, while the filter and year are still filled in.
    r.key = m_record.valid ? m_record.code : std::string();
    r.filter = filter();
    r.currentYear = m_ctx.clock.now().year;
    return r;
}

// Progeny applies to breeders only, matching the box that FormActivate hides for owners.
bool OwnerBreederWindow::progenyStillWanted() const
{
    return FinderWindow::progenyStillWanted() && !m_record.isOwner;
}

} // namespace kv::horses
