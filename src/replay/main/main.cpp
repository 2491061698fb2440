#include <chrono>

#include <QApplication>
#include <QMessageBox>

#include "platform/gui/fontaliases.h"
#include "platform/gui/messageboxnotifier.h"
#include "platform/gui/qttranslation.h"
#include "platform/system/singleinstance.h"
#include "platform/system/userfolders.h"
#include "platform/text/cp932.h"
#include "replay/qelfolders.h"
#include "replay/randomsource.h"
#include "replay/ui/qelinstance.h"
#include "replay/ui/qelwindow.h"

int main(int argc, char *argv[])
{
    kv::gui::InstallFontAliases();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Qel"));
    kv::gui::InstallQtJapanese(app);
    // Without the Shift-JIS conversion every Japanese text would be wrong: stop before anything.
    if (const std::string problem = kv::text::ConverterProblem(); !problem.empty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Qel"), QString::fromStdString(problem));
        return 1;
    }
    kv::gui::MessageBoxNotifier notifier;
    kv::SingleInstance instance(kv::replay::kQelInstanceName, kv::UserRuntimeFolder());
    if (!kv::replay::ClaimQelInstance(instance, notifier))
        return -1;

    kv::replay::QelWindowSetup setup;
    setup.folders = kv::replay::QelFoldersOfThisSystem();
    setup.notifier = &notifier;
    // Seeded once per run from the clock.
    setup.makeRandom = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::make_unique<kv::replay::LcgRandom>(
            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
    };
    kv::replay::QelWindow window(setup);
    // The close question and the file messages stand over the replay, not in the middle of the
    // screen where the window's own picture or another program can hide them.
    notifier.setParent(&window);
    window.show();
    window.start();
    return app.exec();
}
