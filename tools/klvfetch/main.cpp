/*
 * Runs the downloader either on the terminal or behind a progress window, chosen from the
 * arguments and the environment. In the window case the work runs on the GUI thread inside
 * RunKlvFetch(), and the hooks update the window and pump events between steps. Error text is
 * collected so that it can go both to the terminal and into the window; once the window is closed,
 * the run's exit status is returned.
 */
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>

#include "klvfetch/lib/fetchsummary.h"
#include "klvfetch/lib/klvfetchcommand.h"
#include "klvfetch/ui/fetchwindow.h"
#include "platform/gui/fontaliases.h"
#include "platform/gui/qttranslation.h"
#include "platform/text/cp932.h"

namespace {

// Started by Kelvaro2 ("/2") on a desktop, the downloader shows its own window; from a terminal,
// or with no display to show it on, it prints.
bool WantsWindow(const std::vector<std::string> &args)
{
    bool fromKelvaro2 = false;
    for (const auto &a : args)
        fromKelvaro2 = fromKelvaro2 || a == "/2";
    const auto set = [](const char *name) {
        const char *v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    // QT_QPA_PLATFORM counts as a display because it can name a Qt platform that needs neither X11
    // nor Wayland.
    return fromKelvaro2 && (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM"));
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

int RunInWindow(int argc, char **argv, const std::vector<std::string> &args)
{
    kv::gui::InstallFontAliases();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("KlvFetch"));
    kv::gui::InstallQtJapanese(app);
    kv::klvfetch::FetchWindow window;
    window.show();
    // Gives the window a chance to paint before the long call below takes over the thread.
    QCoreApplication::processEvents();

    std::ostringstream err;
    std::vector<std::string> summary;
    kv::klvfetch::DownloadHooks hooks;
    hooks.progress = [&window](const kv::klvfetch::BuildProgress &p) {
        window.showProgress(p);
        QCoreApplication::processEvents();
    };
    // Pumping here lets a click on the cancel button reach the window before its flag is read.
    hooks.cancelled = [&window] {
        QCoreApplication::processEvents();
        return window.cancelRequested();
    };
    hooks.finished = [&summary](const kv::klvfetch::FetchSummary &s) { summary = kv::klvfetch::SummaryText(s); };
    // The terminal's lines still go where they always went.
    const int status = kv::klvfetch::RunKlvFetch(args, std::cout, err, hooks);
    std::cerr << err.str();
    // showFinished() must come before exec(), since the window refuses to close until it has been
    // called.
    window.showFinished(status, summary, Lines(err.str()));
    window.exec();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::string problem = kv::text::ConverterProblem(); !problem.empty()) {
        std::cerr << "KlvFetch: " << problem << "\n";
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    if (WantsWindow(args))
        return RunInWindow(argc, argv, args);
    return kv::klvfetch::RunKlvFetch(args, std::cout, std::cerr);
}
