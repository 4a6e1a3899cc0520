// A sheet of the main window.
#include "shell/RootSheet.h"

#include "design/Color.h"
#include "design/EscapeKey.h"
#include "design/ThemedPalette.h"

#include <QCloseEvent>
#include <QVBoxLayout>

RootSheet::RootSheet(QWidget* window) : QDialog(window) {
    watchPopupEscapes();
    setWindowModality(Qt::WindowModal);
    setModal(false);
    setAutoFillBackground(true);
    setThemedRole(this, QPalette::Window, Color::paper);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void RootSheet::setContent(QWidget* content) {
    if (m_content == content) return;
    if (m_content) {
        layout()->removeWidget(m_content);
        // The old content may be the sender of what replaced it (a button that closed its
        // panel), so it goes once control is back in the event loop; hidden, it answers no key.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content) layout()->addWidget(content);
}

void RootSheet::present() {
    if (isVisible()) return;
    open();
}

void RootSheet::withdraw() {
    if (!isVisible()) return;
    // hide() rather than done(): done() would report a result the owner did not ask for.
    QDialog::hide();
}

void RootSheet::reject() {
    // Escape on an open list, calendar or menu of the panel closes only that.
    if (escapeMeantForPopup()) return;
    if (m_dismissable) emit dismissRequested();
}

void RootSheet::closeEvent(QCloseEvent* event) {
    // Quitting closes every window and gives up if one refuses; only the user's own request
    // (the window's close button) comes from the window system and is the owner's to answer.
    if (!event->spontaneous()) {
        event->accept();
        return;
    }
    event->ignore();
    reject();
}
