// Starts the application: one main window for the journal.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrina"));
    QCoreApplication::setApplicationName(QStringLiteral("OmbrinaDay"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ombrina Day"));
    window.resize(1100, 760);
    window.show();
    return app.exec();
}
