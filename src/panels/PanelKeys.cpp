// Keyboard roles of panel buttons.
#include "panels/PanelKeys.h"

#include <QPushButton>
#include <QShortcut>

void setCancelAction(QAbstractButton* button) {
    // A shortcut of its own clicks at once; the button's own shortcut would click only after
    // its pressed look has shown for a while.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), button);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisible()) button->click();
    });
}

void setDefaultAction(QPushButton* button) {
    button->setAutoDefault(true);
    button->setDefault(true);
}

void setNoKeyRole(QPushButton* button) {
    button->setAutoDefault(false);
    button->setDefault(false);
}
