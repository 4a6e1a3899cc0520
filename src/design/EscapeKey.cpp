// The Escape key that leaves a view, minding its pop-ups first.
#include "design/EscapeKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace {

bool s_forPopup = false;

/// A pop-up takes Escape as the key arrives and is already gone by the time a shortcut or a
/// dialog acts on it; so whether one was open is noted on the way in, for this key alone.
class PopupWatch : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            QApplication::activePopupWidget()) {
            if (!s_forPopup) QTimer::singleShot(0, this, [] { s_forPopup = false; });
            s_forPopup = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void watchPopupEscapes() {
    static PopupWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new PopupWatch(qApp);
    qApp->installEventFilter(watch);
}

bool escapeMeantForPopup() {
    // Only the keys the watch has seen are known; without it a closed pop-up goes unnoticed.
    return s_forPopup || QApplication::activePopupWidget();
}

bool closeOpenPopup() {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return false;
    // close() goes through the pop-up's own hiding, so a list or calendar hands its state back
    // to the field it belongs to.
    popup->close();
    return true;
}

QShortcut* escapeShortcut(QWidget* owner, Qt::ShortcutContext context,
                          std::function<void()> action) {
    watchPopupEscapes();
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), owner);
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, owner, [action = std::move(action)] {
        if (closeOpenPopup() || escapeMeantForPopup()) return;
        action();
    });
    return shortcut;
}
