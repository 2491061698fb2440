/*
 * Shows one breeding horse with its parents and origin, on top of the finder that FinderWindow
 * provides. FormActivate takes a handed-over record line, parses it into m_record and fills the
 * panels; the menu, name and parent handlers do nothing until that record is valid. Other screens
 * are reached through m_ctx.openLink with a two-letter target and a key, and where more is needed
 * it is put into m_ctx.state beforehand. A click on a parent arrives through eventFilter and loads
 * that parent into this same window.
 */
#include "horses/ui/breedinghorsewindow.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "shell/screencontext.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::horses {

namespace {

using text::sj;

FinderWindow::Layout BreedingLayout()
{
    FinderWindow::Layout l;
    l.clientWidth = 412;
    l.initialHeight = 186;   // the filter panel's bottom + 8
    l.panelWidth = 393;
    l.sankuLeft = 312;
    l.findLeft = 10;
    l.progressBarWidth = 264;
    l.widths = {242, 36, 68, 18};
    return l;
}

} // namespace

BreedingHorseWindow::BreedingHorseWindow(const shell::ScreenContext &context, QWidget *parent)
    : FinderWindow(context, BreedingLayout(), parent)
{
    setWindowTitle(gui::ToQString(sj("繁殖馬")));
    // The captions double as command names: runCommand compares against the same Shift-JIS
    // strings, so a caption changed here must be changed there too.
    m_menuBtn = addMenuBar({sj("血統"), sj("簡易検索"), sj("ﾘｽﾄ検索"), sj("閉じる")}, 14);
    connect(m_menuBtn, &gui::CommandBar::command, this, &BreedingHorseWindow::runCommand);

    m_name = addNamePanel(283);
    m_name->SetGradationWakuColor({249, 105, 57});
    m_name->setCursor(Qt::PointingHandCursor);
    connect(m_name, &gui::GradientPanel::clicked, this, &BreedingHorseWindow::GP_NameClick);

    m_seirei = new gui::BorderedGradientPanel(m_back);
    m_seirei->setObjectName(QStringLiteral("GP_Seirei"));
    m_seirei->SetGradationStartColor(look::kWhite);
    m_seirei->SetGradationEndColor(look::kWhite);
    m_seirei->setFont(GothicFont(12, true));
    // 302 + 91 ends at 393, in line with the value panels at 14 + 379.
    m_seirei->setGeometry(302, 38, 91, 20);

    captionPanel("血統", 14, 64, 145);
    gui::BorderedGradientPanel *kettou = valuePanel(14, 83, 379);
    kettou->setObjectName(QStringLiteral("GP_Kettou"));
    auto parentLabel = [&](const char *name, int x) {
        auto *label = new QLabel(kettou);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(GothicFont(13, false));
        label->setCursor(Qt::PointingHandCursor);
        label->move(x, 4);
        // QLabel has no clicked signal, so the window watches the label's events and eventFilter
        // picks out the click.
        label->installEventFilter(this);
        return label;
    };
    m_sire = parentLabel("L_Kettouf", 8);
    m_dam = parentLabel("L_Kettoum", 192);
    captionPanel("産地情報", 14, 104, 145);
    m_sanchi = valuePanel(14, 123, 379);
    m_sanchi->setObjectName(QStringLiteral("GP_Sanchi"));

    readFilterLine(0);
}

// Returned by reference, so the caller works on the stored setting itself and not on a copy.
std::string &BreedingHorseWindow::filterLine()
{
    return m_ctx.settings.BreedingFilterLine;
}

void BreedingHorseWindow::FormActivate()
{
    const std::optional<std::string> line = takeRecord(shell::ScreenKind::Hanshoku);
    // Without a waiting record the activation changes nothing, and the horse already shown stays.
    if (!line)
        return;
    // The cursor object lives until the function returns, so it covers both the lookups and the
    // filling of the panels.
    gui::OverrideCursor hourglass;
    m_record = ReadBreedingRecord(*line, m_ctx.readers, m_ctx.clock.now().year);
    setWindowTitle(gui::ToQString(m_record.caption));
    m_name->SetCaption(gui::ToQString(m_record.name));
    m_name->setToolTip(gui::ToQString(m_record.nameHint));
    m_seirei->SetCaption(gui::ToQString(m_record.profileText));
    if (m_record.profileFrame)
        m_seirei->SetGradationWakuColor(*m_record.profileFrame);
    m_sanchi->SetCaption(gui::ToQString(m_record.originText));
    m_sire->setText(gui::ToQString(m_record.sireLabel));
    // The label sits in no layout, so it must be resized to its new text; otherwise a longer name
    // is cut off and the clickable area keeps the old size.
    m_sire->adjustSize();
    m_dam->setText(gui::ToQString(m_record.damLabel));
    m_dam->adjustSize();
}

QString BreedingHorseWindow::sireCaption() const
{
    return m_sire->text();
}

QString BreedingHorseWindow::damCaption() const
{
    return m_dam->text();
}

QString BreedingHorseWindow::profileCaption() const
{
    return m_seirei->Caption();
}

QString BreedingHorseWindow::originCaption() const
{
    return m_sanchi->Caption();
}

void BreedingHorseWindow::runCommand(const std::string &caption)
{
    // This check covers every command, including those passed on to the finder's own handlers.
    if (shell::CommandRefused(m_ctx) || !m_record.valid)
        return;
    if (caption == sj("血統")) {
        if (m_ctx.openLink)
            m_ctx.openLink("BL", PedigreeKey(m_record.horse));
    } else if (caption == sj("簡易検索")) {
        SB_KensakuClick();
    } else if (caption == sj("ﾘｽﾄ検索")) {
        SB_SankuClick();
    } else if (caption == sj("閉じる")) {
        closeWindow();
    }
}

void BreedingHorseWindow::GP_NameClick()
{
    if (shell::CommandRefused(m_ctx) || !m_record.valid || !m_ctx.openLink)
        return;
    const std::string id = RacehorseIdOf(m_record.horse);
    // A breeding horse without a racehorse id has no record to open, so the click ends here.
    if (id.empty())
        return;
    // Cleared before the link opens, so that the target does not find a race date left from an
    // earlier selection.
    m_ctx.state.SelectRaceDate.clear();
    m_ctx.openLink("UM", id);
}

void BreedingHorseWindow::L_KettoufClick(bool sire)
{
    // The dispatcher refuses by itself while a job runs or the data may not be read.
    if (!m_record.valid || !m_ctx.openLink)
        return;
    // The key is made from the current horse, so this has to come before FormActivate replaces
    // m_record.
    m_ctx.openLink("HN", ParentKey(m_record.horse, sire));
    // The window is active already: the hand-over is taken here.
    FormActivate();
}

void BreedingHorseWindow::SB_SankuClick()
{
    if (shell::CommandRefused(m_ctx) || !m_record.valid || !m_ctx.openLink)
        return;
    // The link itself carries an empty key; the search travels in handOver, which therefore has to
    // be set before openLink is called. It combines this horse with the current filter and year.
    m_ctx.state.handOver =
        shell::handover::Key{"", BreedingListSearch(m_record.horse, filter(), m_ctx.clock.now().year)};
    m_ctx.state.AggregationMode = 0;
    m_ctx.openLink("HL", "");
}

FinderRequest BreedingHorseWindow::finderRequest() const
{
    FinderRequest r;
    r.subject = IsDam(m_record.horse) ? FinderSubject::Dam : FinderSubject::Sire;
    // An invalid record gives an empty key, while the other fields are filled from m_record as it
    // stands.
    r.key = m_record.valid ? m_record.horse.breedingNumber : std::string();
    r.subjectName = m_record.horse.horseName;
    r.birthYear = m_record.horse.birthYear;
    r.filter = filter();
    r.currentYear = m_ctx.clock.now().year;
    return r;
}

bool BreedingHorseWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The click counts on release of the left button; other buttons and events go on to the base
    // class, which has its own filter.
    if ((watched == m_sire || watched == m_dam) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The comparison gives true for the sire's label and false for the dam's.
        L_KettoufClick(watched == m_sire);
        return true;
    }
    return FinderWindow::eventFilter(watched, event);
}

} // namespace kv::horses
