// The light or dark appearance in effect, and the repaint when it switches.
#include "design/Appearance.h"

#include "model/Defaults.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {
const QString kThemeKey = QStringLiteral("theme");
}

Appearance::Appearance() {
    m_theme = prefs().value(kThemeKey, 0).toInt();
    m_dark = m_theme == 0 ? desktopDark() : m_theme != 1;
    if (qApp) qApp->installEventFilter(this);
}

Appearance& Appearance::shared() {
    static Appearance* instance = new Appearance;
    return *instance;
}

void Appearance::setTheme(int theme) {
    if (theme == m_theme) return;
    prefs().setValue(kThemeKey, theme);
    m_theme = theme;
    apply();
}

void Appearance::reload() {
    m_theme = prefs().value(kThemeKey, 0).toInt();
    apply();
}

bool Appearance::desktopDark() {
    const QPalette p = QGuiApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

void Appearance::repaintAll() {
    for (QWidget* w : QApplication::allWidgets())
        w->update();
}

bool Appearance::eventFilter(QObject* watched, QEvent* event) {
    // The desktop's palette reaches the application object first; widgets follow.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && m_theme == 0)
        apply();
    return QObject::eventFilter(watched, event);
}

void Appearance::apply() {
    const bool dark = m_theme == 0 ? desktopDark() : m_theme != 1;
    if (dark == m_dark) return;
    m_dark = dark;
    emit changed(m_dark);
    repaintAll();
}
