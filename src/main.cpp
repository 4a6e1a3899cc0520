// Starts the application: the journal, its main window and the event loop. Quitting (the last
// window closed, SIGTERM, SIGINT) waits for every record write to finish.
#include "platform/QuitGuard.h"
#include "shell/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrina"));
    QCoreApplication::setApplicationName(QStringLiteral("OmbrinaDay"));
    QuitGuard guard(&app);
    OmbrinaDay day;
    day.show();
    return app.exec();
}
