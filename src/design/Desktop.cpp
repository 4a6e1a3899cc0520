// File panels, alerts and links through Qt.
#include "design/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#ifdef OMBRINA_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#endif

namespace {

std::shared_ptr<Desktop>& current() {
    static std::shared_ptr<Desktop> desktop;
    return desktop;
}

/// Hands the dialog's one chosen path to `done` once, whether it was accepted or not.
void finishWith(QFileDialog* dialog, std::function<void(std::optional<QString>)> done) {
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done](int result) {
        std::optional<QString> chosen;
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty() && !files.first().isEmpty())
            chosen = files.first();
        dialog->deleteLater();
        if (done) done(chosen);
    });
    dialog->open();
}

} // namespace

Desktop& Desktop::shared() {
    static QtDesktop qt;
    return current() ? *current() : static_cast<Desktop&>(qt);
}

void Desktop::replace(std::shared_ptr<Desktop> desktop) {
    current() = std::move(desktop);
}

void QtDesktop::openUrl(const QUrl& url) {
    // Only web pages: a link never starts a program or opens a local file.
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) return;
    QDesktopServices::openUrl(url);
}

void QtDesktop::openFolder(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtDesktop::revealFile(const QString& path) {
#ifdef OMBRINA_HAVE_DBUS
    // The freedesktop file-manager service selects the file in a window of its own.
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A file manager may be running already or be started by the bus on the first call.
    const bool available =
        bus.isConnected() && bus.interface() &&
        (bus.interface()->isServiceRegistered(service).value() ||
         bus.interface()->activatableServiceNames().value().contains(service));
    if (available) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/freedesktop/FileManager1"), service,
            QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        if (bus.send(call)) return;
    }
#endif
    openFolder(QFileInfo(path).absolutePath());
}

void QtDesktop::chooseFiles(QWidget* parent, std::function<void(QStringList)> done) {
    auto* dialog = new QFileDialog(parent);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setDirectory(QDir::homePath());
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done](int result) {
        const QStringList files =
            result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
        dialog->deleteLater();
        if (done) done(files);
    });
    dialog->open();
}

void QtDesktop::chooseSaveFile(QWidget* parent, const QString& title, const QString& name,
                               const QString& prompt,
                               std::function<void(std::optional<QString>)> done) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(name);
    if (!prompt.isEmpty()) dialog->setLabelText(QFileDialog::Accept, prompt);
    finishWith(dialog, std::move(done));
}

void QtDesktop::chooseFolder(QWidget* parent, const QString& prompt,
                             std::function<void(std::optional<QString>)> done) {
    auto* dialog = new QFileDialog(parent);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!prompt.isEmpty()) dialog->setLabelText(QFileDialog::Accept, prompt);
    finishWith(dialog, std::move(done));
}

void QtDesktop::ask(QWidget* parent, const QString& message, const QString& informative,
                    const QStringList& buttons, std::function<void(int)> done) {
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(message);
    box->setInformativeText(informative);
    QList<QAbstractButton*> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // The last of several buttons is the one Escape chooses.
        const auto role = i == 0                    ? QMessageBox::AcceptRole
                          : i == buttons.size() - 1 ? QMessageBox::RejectRole
                                                    : QMessageBox::ActionRole;
        added.append(box->addButton(buttons[i], role));
    }
    if (added.isEmpty()) added.append(box->addButton(QMessageBox::Ok));
    box->setDefaultButton(qobject_cast<QPushButton*>(added.first()));
    QObject::connect(box, &QMessageBox::finished, box, [box, added, done](int) {
        const int index = int(added.indexOf(box->clickedButton()));
        box->deleteLater();
        if (done) done(index);
    });
    box->open();
}
