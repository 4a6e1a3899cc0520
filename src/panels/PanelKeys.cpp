// Keyboard roles of panel buttons.
#include "panels/PanelKeys.h"

#include "design/EscapeKey.h"

#include <QEvent>
#include <QPushButton>
#include <QShortcut>

namespace {

/// A panel is built before the sheet holds it, so its default button cannot tell the sheet yet;
/// the sheet would then give Return to the first push button of its focus chain. The button
/// tells it each time it is shown.
class DefaultWhenShown : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = static_cast<QPushButton*>(watched);
        if (event->type() == QEvent::Show && button->autoDefault()) {
            button->setDefault(false);
            button->setDefault(true);
        }
        return false;
    }
};

} // namespace

void setCancelAction(QAbstractButton* button) {
    // A shortcut of its own clicks at once; the button's own shortcut would click only after
    // its pressed look has shown for a while.
    escapeShortcut(button, Qt::WindowShortcut, [button] {
        if (button->isEnabled() && button->isVisible()) button->click();
    });
}

void setDefaultAction(QPushButton* button) {
    button->setAutoDefault(true);
    button->setDefault(true);
    button->installEventFilter(new DefaultWhenShown(button));
}

void setNoKeyRole(QPushButton* button) {
    button->setAutoDefault(false);
    button->setDefault(false);
}
