#include <cstdio>

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "kitwindow.h"
#include "platform/gui/canvas.h"
#include "platform/gui/fontaliases.h"
#include "platform/text/cp932.h"

// kitviewer [--screenshot FILE]: shows the kit; with --screenshot it saves what the display shows
// of the window (the X screen under X, the window itself elsewhere) and quits.
int main(int argc, char **argv)
{
    kv::gui::InstallFontAliases();
    QApplication app(argc, argv);
    if (const std::string problem = kv::text::ConverterProblem(); !problem.empty()) {
        std::fprintf(stderr, "kitviewer: %s\n", problem.c_str());
        return 1;
    }
    // Which fonts the Windows names resolved to on this display.
    for (const QString &family : {kv::gui::GothicFamily(), kv::gui::MinchoFamily()}) {
        QString resolved = QFontInfo(kv::gui::CanvasFont(family, 9, false)).family();
        std::printf("%s -> %s\n", family.toUtf8().constData(), resolved.toUtf8().constData());
    }
    std::fflush(stdout);
    kv::kitviewer::KitWindow window;
    window.move(0, 0);
    window.show();

    QStringList args = app.arguments();
    qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
    if (at >= 0 && at + 1 < args.size()) {
        QString file = args[at + 1];
        QTimer::singleShot(1500, &window, [&window, file] {
            QPixmap shot;
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                shot = window.screen()->grabWindow(0, window.x(), window.y(), window.frameGeometry().width(),
                                                   window.frameGeometry().height());
            if (shot.isNull())
                shot = window.grab();
            QCoreApplication::exit(shot.save(file) ? 0 : 1);
        });
    }
    return app.exec();
}
