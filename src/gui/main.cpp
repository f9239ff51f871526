// chimelog [--data-dir DIR] [BOOK]: the desktop program. The data directory (where the
// reference lists lie) is the current directory unless DIR names another; BOOK is a
// peal file to open at start-up.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <memory>

#include "app/chimelog_app.h"
#include "gui/app_icon.h"
#include "gui/command_icons.h"
#include "gui/qt_platform.h"
#include "gui/screenshot_tour.h"
#include "gui/system_path.h"
#include "resources/program_resources.h"

int main(int argc, char** argv) {
    // A write beyond the file-size limit then fails like a full disk, with its message and
    // the clean-up that goes with it, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Chimelog"));
    QCoreApplication::setApplicationName(QStringLiteral("Chimelog"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.02"));
    QGuiApplication::setDesktopFileName(QStringLiteral("chimelog"));
    QApplication::setWindowIcon(chimelog::gui::AppIcon());
    chimelog::gui::InitCommandIcons();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Chimelog: a records database for bell-ringers."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Where the reference lists lie (default: the current directory)."),
        QStringLiteral("DIR"));
    QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        QStringLiteral("Open the main windows one by one, save a picture of each into DIR "
                       "and quit (for the user's guide)."),
        QStringLiteral("DIR"));
    parser.addOption(dataDir);
    parser.addOption(screenshots);
    parser.addPositionalArgument(QStringLiteral("BOOK"), QStringLiteral("A peal file to open."));
    parser.process(qapp);

    QString book;
    if (!parser.positionalArguments().isEmpty())
        book = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    QString shots;
    if (parser.isSet(screenshots)) shots = QFileInfo(parser.value(screenshots)).absoluteFilePath();
    if (parser.isSet(dataDir)) {
        const QString dir = parser.value(dataDir);
        if (!QDir().mkpath(dir) || !QDir::setCurrent(dir)) {
            std::fprintf(stderr, "chimelog: cannot use %s as the data directory\n", qPrintable(dir));
            return 2;
        }
    }

    chimelog::gui::QtPlatform platform(chimelog::ProgramResources());
    int result = 1;
    {
        auto app = std::make_unique<chimelog::CChimelogApp>();
        app->m_strCommandLine = chimelog::gui::PathToBytes(book);
        if (app->InitInstance()) {
            if (!shots.isEmpty()) chimelog::gui::StartScreenshotTour(platform, *app, shots);
            result = app->IsQuitting() ? 0 : QApplication::exec();
        }
    }
    // The windows the program let go are deleted before the platform goes; their parts
    // may let go of theirs in turn.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
