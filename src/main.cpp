// Starts the application: the journal, its main window and the event loop. Quitting (the last
// window closed, SIGTERM, SIGINT) waits for every record write to finish.
#include "Version.h"
#include "platform/FreeMemory.h"
#include "platform/QuitGuard.h"
#include "shell/Application.h"
#include "shell/CommandLine.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    tuneAllocator();
    // --help, --version and usage errors answer without a window, so also without a display.
    const CommandLine command = CommandLine::read(argc, argv);
    if (command.answer) {
        std::fputs(command.text.toLocal8Bit().constData(), command.error ? stderr : stdout);
        return command.status;
    }
    QApplication::setApplicationDisplayName(QStringLiteral("Ombrina Day"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrina"));
    QCoreApplication::setApplicationName(QStringLiteral("OmbrinaDay"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OMBRINA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("ombrina-day"));
    QuitGuard guard(&app);
    OmbrinaDay day;
    day.show();
    return app.exec();
}
