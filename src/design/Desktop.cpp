// File panels, alerts and links through Qt.
#include "design/Desktop.h"

#include "design/FilePanelLocale.h"
#include "language/L.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#ifdef OMBRINA_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#endif

namespace {

/// The longest line a message box's text takes before it wraps, in average characters.
constexpr int kReadableLine = 60;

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

/// A message box takes a narrow width of its own and wraps a sentence into many short lines;
/// its texts get the width they need, up to a readable line length.
void fitToText(QMessageBox* box) {
    int width = 0;
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        const auto* label = box->findChild<QLabel*>(QLatin1String(name));
        if (!label || label->text().isEmpty()) continue;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            width = std::max(width, label->fontMetrics().horizontalAdvance(line));
    }
    const int readable = box->fontMetrics().averageCharWidth() * kReadableLine;
    width = std::min(width + box->fontMetrics().averageCharWidth(), readable);
    for (auto* label : box->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("qt_msgbox_")) &&
            label->objectName() != QLatin1String("qt_msgboxex_icon_label"))
            label->setMinimumWidth(width);
}

} // namespace

Desktop& Desktop::shared() {
    static QtDesktop qt;
    return current() ? *current() : static_cast<Desktop&>(qt);
}

void Desktop::replace(std::shared_ptr<Desktop> desktop) {
    current() = std::move(desktop);
}

void Desktop::tell(QWidget* parent, const QString& message, const QString& informative,
                   const QString&) {
    ask(parent, message, informative, {L("ОК")}, {});
}

void QtDesktop::tell(QWidget* parent, const QString& message, const QString& informative,
                     const QString& detail) {
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(message);
    box->setInformativeText(informative);
    box->setDetailedText(detail);
    box->setStandardButtons(QMessageBox::NoButton);
    box->setDefaultButton(box->addButton(L("ОК"), QMessageBox::AcceptRole));
    fitToText(box);
    QObject::connect(box, &QMessageBox::finished, box, &QObject::deleteLater);
    box->open();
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
    const bool available = bus.isConnected() && bus.interface() &&
                           (bus.interface()->isServiceRegistered(service).value() ||
                            bus.interface()->activatableServiceNames().value().contains(service));
    if (available) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                           service, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        if (bus.send(call)) return;
    }
#endif
    openFolder(QFileInfo(path).absolutePath());
}

void QtDesktop::chooseSaveFile(QWidget* parent, const QString& title, const QString& name,
                               const QString& prompt,
                               std::function<void(std::optional<QString>)> done) {
    auto* dialog = new QFileDialog(parent, title);
    followInterfaceLocale(dialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Panels start in the home folder, never in the folder the program was started from.
    dialog->setDirectory(QDir::homePath());
    dialog->selectFile(name);
    if (!prompt.isEmpty()) dialog->setLabelText(QFileDialog::Accept, prompt);
    finishWith(dialog, std::move(done));
}

void QtDesktop::chooseFolder(QWidget* parent, const QString& prompt,
                             std::function<void(std::optional<QString>)> done) {
    // Titled with the program's own text rather than Qt's.
    auto* dialog = new QFileDialog(parent, prompt);
    followInterfaceLocale(dialog);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setDirectory(QDir::homePath());
    if (!prompt.isEmpty()) dialog->setLabelText(QFileDialog::Accept, prompt);
    finishWith(dialog, std::move(done));
}

void QtDesktop::chooseOpenFiles(QWidget* parent, const QStringList& filters,
                                std::function<void(QStringList)> done) {
    auto* dialog = new QFileDialog(parent);
    followInterfaceLocale(dialog);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setDirectory(QDir::homePath());
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done](int result) {
        QStringList chosen;
        if (result == QDialog::Accepted)
            for (const QString& file : dialog->selectedFiles())
                if (!file.isEmpty()) chosen.append(file);
        dialog->deleteLater();
        if (done) done(chosen);
    });
    dialog->open();
}

void QtDesktop::chooseOpenFile(QWidget* parent, const QStringList& filters,
                               std::function<void(std::optional<QString>)> done) {
    auto* dialog = new QFileDialog(parent);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDirectory(QDir::homePath());
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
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
    fitToText(box);
    QObject::connect(box, &QMessageBox::finished, box, [box, added, done](int) {
        const int index = int(added.indexOf(box->clickedButton()));
        box->deleteLater();
        if (done) done(index);
    });
    box->open();
}
