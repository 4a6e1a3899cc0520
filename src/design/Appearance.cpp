// The light or dark appearance in effect, and the repaint when it switches.
#include "design/Appearance.h"

#include "design/AppStyle.h"
#include "design/Color.h"
#include "model/Defaults.h"
#include "model/Look.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {
// Keeps the theme choice, works out from it whether dark values apply, and tells the rest of the
// program when that changes. A new setting, a reload and a change of the desktop's palette all end
// in apply(), which updates the application palette first and announces only a real switch between
// light and dark. The palette is left alone until paintApplication() has been called.
const QString kThemeKey = QStringLiteral("theme");
}

Appearance::Appearance() {
    // A missing value, or one that is not a number, reads as 0 and so follows the desktop.
    m_theme = prefs().value(kThemeKey, 0).toInt();
    m_dark = m_theme == 0 ? desktopDark() : m_theme != 1;
    // Installed only here, so a first use before the application object exists would leave later
    // desktop changes unnoticed.
    if (qApp) qApp->installEventFilter(this);
}

Appearance& Appearance::shared() {
    // Never deleted, so it stays usable while other objects are destroyed at exit.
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
    // Paper and ink in their dark values have a lightness of about 28 and 253, which counts as
    // dark; equal values count as light.
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

void Appearance::repaintAll() {
    for (QWidget* w : QApplication::allWidgets())
        w->update();
}

// The m_settingPalette test keeps the palette change made by applyPalette() from calling apply()
// again from within itself.
bool Appearance::eventFilter(QObject* watched, QEvent* event) {
    // The desktop's palette reaches the application object first; widgets follow.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && m_theme == 0 &&
        !m_settingPalette)
        apply();
    return QObject::eventFilter(watched, event);
}

void Appearance::paintApplication() {
    // Must come before applyPalette(), which does nothing while this is false.
    m_paintsApplication = true;
    // Before the palette: a new style brings its own.
    if (qApp && !qobject_cast<AppStyle*>(QApplication::style()))
        QApplication::setStyle(new AppStyle);
    applyPalette();
}

void Appearance::apply() {
    // Back to the desktop's palette first, so "theme" 0 reads the desktop and not our own.
    if (m_theme == 0) applyPalette();
    const bool dark = m_theme == 0 ? desktopDark() : m_theme != 1;
    if (m_theme != 0) applyPalette();
    // The palette is already set by now, and has to be: going from 0 on a dark desktop to 2 leaves
    // `dark` as it was but still needs the application's own palette.
    if (dark == m_dark) return;
    // Stored before the signal, so a listener that asks dark() gets the new answer.
    m_dark = dark;
    emit changed(m_dark);
    repaintAll();
    Look::shared().announce();
}

void Appearance::applyPalette() {
    if (!m_paintsApplication || !qApp) return;
    const bool own = m_theme != 0;
    // Nothing of our own is in place, so there is nothing to take back.
    if (!own && !m_ownPalette) return;
    m_settingPalette = true;
    // A palette with no roles set gives the application the desktop's palette again.
    QApplication::setPalette(own ? applicationPalette(m_theme != 1) : QPalette());
    m_settingPalette = false;
    m_ownPalette = own;
}

QPalette Appearance::applicationPalette(bool dark) {
    const auto c = [dark](Color color) { return color.resolve(dark); };
    QPalette p;
    const QColor window = c(Color::paper);
    const QColor text = c(Color::ink);
    const QColor field = dark ? c(Color::rail) : c(Color::paper);
    const QColor button = c(Color::rail);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        QColor shown = text;
        // The same share as AppStyle::disabledOpacity but written separately, so a change to one
        // does not reach the other.
        if (off) shown.setAlphaF(0.4f);
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, shown);
        p.setColor(group, QPalette::Base, field);
        p.setColor(group, QPalette::AlternateBase, c(Color::mint));
        p.setColor(group, QPalette::Text, shown);
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ButtonText, shown);
        p.setColor(group, QPalette::BrightText, c(Color::paper));
        p.setColor(group, QPalette::PlaceholderText, c(Color::muted));
        p.setColor(group, QPalette::ToolTipBase, button);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Highlight, c(Color::pine));
        p.setColor(group, QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(group, QPalette::Link, c(Color::greenInk));
        p.setColor(group, QPalette::LinkVisited, c(Color::greenInk));
        // The bevel shades the style draws frames, scroll bars and separators with.
        p.setColor(group, QPalette::Light, button.lighter(dark ? 130 : 110));
        p.setColor(group, QPalette::Midlight, button.lighter(dark ? 115 : 105));
        // lighter(160) multiplies the colour's HSV value by 1.6 and darker(130) divides it by 1.3:
        // the dark rail goes from 52 to about 83, the light one from 243 to about 187.
        p.setColor(group, QPalette::Mid, dark ? button.lighter(160) : button.darker(130));
        p.setColor(group, QPalette::Dark, dark ? window.darker(140) : button.darker(160));
        p.setColor(group, QPalette::Shadow, dark ? QColor(0, 0, 0) : button.darker(220));
    }
    return p;
}
