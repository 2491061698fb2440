/*
 * Writes the chosen races to a text file and reports the outcome, with the window locked while it
 * works. The run stops early when no race is chosen; otherwise it holds a chain of guard objects
 * around RunTextExport, whose callback moves the progress panel. After the guards have gone it
 * saves the collected lines in the folder taken from the text path settings, shows the message and
 * opens that folder if the settings ask for it.
 */
#include "calendar/ui/textexportcommand.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

#include "shell/screencontext.h"
#include "shell/textpath.h"
#include "base/messages.h"
#include "calendar/exportracecontext.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/othersubwindows.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"
#include "platform/system/linefile.h"
#include "records/codetables.h"

namespace kv::calendar {

namespace {

// The window's inputs, disabled for the object's life; the day box comes back only when there is
// more than one day to choose.
class InputsDisabled {
public:
    InputsDisabled(std::vector<QWidget *> inputs, QComboBox &dayBox) : m_inputs(std::move(inputs)), m_dayBox(dayBox)
    {
        m_dayBox.setEnabled(false);
        for (QWidget *w : m_inputs)
            w->setEnabled(false);
    }
    ~InputsDisabled()
    {
        // With a single day count() is 1 and the box stays off; the other inputs are switched on
        // whatever their state was before.
        m_dayBox.setEnabled(m_dayBox.count() > 1);
        for (QWidget *w : m_inputs)
            w->setEnabled(true);
    }
    InputsDisabled(const InputsDisabled &) = delete;
    InputsDisabled &operator=(const InputsDisabled &) = delete;

private:
    std::vector<QWidget *> m_inputs;
    QComboBox &m_dayBox;
};

// The main window's progress panel for the object's life, its bar as wide as the main window
// less 218 pixels.
class ProgressShown {
public:
    ProgressShown(const shell::ScreenContext &context, QWidget &window, int maximum) : m_context(context)
    {
        QWidget *main = window.window();
        m_panel = main ? main->findChild<gui::GradientPanel *>(QStringLiteral("GP_Progress")) : nullptr;
        // The lower bound keeps the width positive: a main window 800 wide gives 582, one 200 wide
        // would give -18 and gets 1.
        if (QWidget *bar = main ? main->findChild<QWidget *>(QStringLiteral("PB_Bar")) : nullptr)
            bar->resize(std::max(main->width() - 218, 1), bar->height());
        if (m_context.showProgress)
            m_context.showProgress(true);
        step(0, maximum, {});
    }
    ~ProgressShown()
    {
        if (m_context.showProgress)
            m_context.showProgress(false);
    }
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;

    void step(int position, int maximum, const std::string &caption)
    {
        if (m_context.setProgress)
            m_context.setProgress(position, maximum);
        // An empty caption leaves the panel's text alone, so the constructor's first step only
        // sets the position. The QPointer turns null if the panel is deleted meanwhile.
        if (m_panel && !caption.empty())
            m_panel->SetCaption(gui::ToQString(caption));
    }

private:
    const shell::ScreenContext &m_context;
    QPointer<gui::GradientPanel> m_panel;
};

shell::TextPathSettings ReadTextPath(const records::Folders &folders)
{
    // A file that can't be read counts as one without lines, and ParseTextPath still gets the text
    // folder to work with.
    const auto lines = LoadLineFile(folders.userFolder / "TextPath.dat");
    return shell::ParseTextPath(lines.value_or(std::vector<std::string>{}), folders.textFolder);
}

} // namespace

void TextExportCommand::run(TextExportMode mode)
{
    if (shell::CommandRefused(context))
        return;
    const std::vector<std::string> &keys = raceKeys;
    if (keys.empty()) {
        base::Inform(context.notifier, NoRaceChosenMessage());
        return;
    }

    TextExportResult result;
    {
        gui::OverrideCursor hourglass;
        // This must come before BusyGuard, because the window's rebuild of the race list returns
        // at once while Busy is set.
        if (showRaceList)
            showRaceList();
        InputsDisabled inputsOff(inputs, dayBox);
        gui::OtherSubWindowsDisabled othersOff(window);
        shell::BusyGuard busy(context.state);
        const int count = static_cast<int>(keys.size());
        ProgressShown progress(context, window, count);
        TextExportServices services{context.folders, context.cache, context.readers,
                                    [&progress, count](int position, const std::string &caption) {
                                        progress.step(position, count, caption);
                                    },
                                    context.pumpEvents};
        // The result is declared outside the block so that the guards end first, in reverse order;
        // the messages below then appear with the inputs back and the hourglass gone.
        result = RunTextExport(mode, keys, exportRace, services);
    }

    if (result.lines.empty()) {
        base::Inform(context.notifier, NoExportRaceMessage());
        return;
    }
    const shell::TextPathSettings textPath = ReadTextPath(context.folders);
    const TextExportSaved saved = SaveTextExport(textPath.TextFolder, mode, result);
    if (!saved.ok) {
        base::Warn(context.notifier, saved.message);
        return;
    }
    base::Inform(context.notifier, saved.message);
    if (!textPath.OpenTextFolder)
        return;
    if (openFolder)
        openFolder(textPath.TextFolder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(textPath.TextFolder.string())));
}

} // namespace kv::calendar
