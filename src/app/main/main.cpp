#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSessionManager>

#include "base/datapath.h"
#include "app/diskuserfiles.h"
#include "app/kelvaro2program.h"
#include "app/terminationsignals.h"
#include "platform/gui/fontaliases.h"
#include "platform/gui/messageboxnotifier.h"
#include "platform/gui/qttranslation.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/clock.h"
#include "platform/system/processfinder.h"
#include "platform/system/processlauncher.h"
#include "platform/system/userfolders.h"
#include "platform/text/cp932.h"

namespace {

// The JV-Link settings of this system: the folder its records are served from.
bool ChooseFeedFolder(kv::jvlink::FolderJVLinkSettings &settings)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        nullptr, QStringLiteral("JV-Link設定 - JV-Dataのフォルダ"), QString::fromStdString(settings.feedFolder.string()));
    if (chosen.isEmpty())
        return false;
    settings.feedFolder = chosen.toStdString();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    kv::gui::InstallFontAliases();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelvaro2"));
    kv::gui::InstallQtJapanese(app);
    // Without the Shift-JIS conversion every Japanese text would be wrong: stop before anything.
    if (const std::string problem = kv::text::ConverterProblem(); !problem.empty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Kelvaro2"), QString::fromStdString(problem));
        return 1;
    }

    // At once: a SIGTERM or SIGHUP during the start must not end the program without its save.
    kv::app::TerminationSignals endSignals;

    kv::gui::MessageBoxNotifier notifier;
    kv::ProcScanProcessFinder processes;
    kv::SpawnProcessLauncher launcher;
    kv::SystemClock clock;
    kv::app::DiskUserFiles files;
    const auto base = kv::UserDataHome() / kv::base::kProductFolderName;
    kv::app::Kelvaro2Program program({{notifier, processes, launcher, clock, files},
                                      base,
                                      kv::RunningProgramFolder(),
                                      kv::UserRuntimeFolder(),
                                      [base] {
                                          auto link = std::make_unique<kv::jvlink::FolderJVLink>(base);
                                          link->setSettingsDialog(ChooseFeedFolder);
                                          return link;
                                      }});
    if (!program.start())
        return program.exitCode();
    kv::app::MainWindow *window = program.window();
    QObject::connect(&endSignals, &kv::app::TerminationSignals::endRequested, window, &kv::app::MainWindow::endOnRequest);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, window, [window](QSessionManager &) {
        window->saveForSession();
    });
    // Asked for while the start's messages waited for an answer: the loop that heard it has gone.
    if (endSignals.requested()) {
        window->endOnRequest();
        return 0;
    }
    return app.exec();
}
