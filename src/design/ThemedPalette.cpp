// Palette roles of a widget bound to themed colours, re-resolved when the appearance switches.
#include "design/ThemedPalette.h"

#include "design/Appearance.h"
#include "design/Contrast.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace {

// What a disabled control's text keeps of its colour, as in the application's palette.
constexpr double disabledShare = 0.4;

// These three roles make up the foreground: inheriting and dimming write them together, and
// binding one of them ends an inherited foreground.
constexpr QPalette::ColorRole kForegroundRoles[] = {QPalette::WindowText, QPalette::Text,
                                                    QPalette::ButtonText};

/// One per widget (a child object): the roles it binds, applied now and on every switch.
class ThemedRoles : public QObject {
  public:
    explicit ThemedRoles(QWidget* widget) : QObject(widget), m_widget(widget) {
        setObjectName(QStringLiteral("ombrinaThemedRoles"));
        connect(&Appearance::shared(), &Appearance::changed, this, &ThemedRoles::apply);
        widget->installEventFilter(this);
    }

    // Returns the widget's existing object or creates it, so repeated calls add to the same
    // bindings. The search stops at direct children because a child widget may carry an object of
    // the same name.
    static ThemedRoles* of(QWidget* widget) {
        auto* roles = widget->findChild<ThemedRoles*>(QStringLiteral("ombrinaThemedRoles"),
                                                      Qt::FindDirectChildrenOnly);
        return roles ? roles : new ThemedRoles(widget);
    }

    void bind(QPalette::ColorRole role, Color color) {
        m_colors.insert_or_assign(role, color);
        // apply() writes the inherited foreground after the bound colours, so without this reset
        // it would cover the colour just bound.
        if (std::find(std::begin(kForegroundRoles), std::end(kForegroundRoles), role) !=
            std::end(kForegroundRoles))
            m_inherited.reset();
        apply();
    }

    void dimWhenDisabled() {
        m_dimmed = true;
        apply();
    }

    void inherit(double opacity) {
        m_inherited = opacity;
        watchParent();
        apply();
    }

    // The order matters: bound colours first, then the inherited foreground over them, then the
    // disabled shade taken from the result.
    void apply() {
        if (!m_widget) return;
        QPalette palette = m_widget->palette();
        const bool dark = Appearance::shared().dark();
        for (const auto& [role, color] : m_colors)
            palette.setColor(role, color.resolve(dark));
        if (m_inherited) {
            const QWidget* parent = m_widget->parentWidget();
            QColor base =
                parent ? parent->palette().color(QPalette::WindowText) : Color::ink.resolve(dark);
            // Opacity multiplies the parent's alpha: a parent at 0.8 with opacity 0.5 gives 0.4.
            base.setAlphaF(float(base.alphaF() * *m_inherited));
            for (QPalette::ColorRole role : kForegroundRoles)
                palette.setColor(role, base);
        }
        if (m_dimmed)
            for (QPalette::ColorRole role : kForegroundRoles) {
                // Starting from the Active colour keeps repeated runs stable: alpha 1.0 gives 0.4
                // each time, where starting from Disabled would shrink it to 0.16 on the second
                // run.
                QColor shown = palette.color(QPalette::Active, role);
                shown.setAlphaF(float(shown.alphaF() * disabledShare));
                palette.setColor(QPalette::Disabled, role, shown);
            }
        // setPalette raises PaletteChange, which eventFilter can answer with another apply();
        // skipping an unchanged palette ends that loop. The mask is compared too, since a role can
        // have the right colour yet not be set on this widget itself.
        if (palette != m_widget->palette() ||
            palette.resolveMask() != m_widget->palette().resolveMask())
            m_widget->setPalette(palette);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A foreground inherited from the parent changes the dimmed one with it.
        if (m_dimmed && watched == m_widget && event->type() == QEvent::PaletteChange) apply();
        // The parent's filter stays installed after bind() ends the inheritance; its events stop
        // here.
        if (!m_inherited) return false;
        if (watched == m_widget && event->type() == QEvent::ParentChange) {
            watchParent();
            apply();
        } else if (watched == m_parent && event->type() == QEvent::PaletteChange) {
            apply();
        }
        return false;
    }

  private:
    // Moves the event filter from the old parent to the current one, so that a former parent's
    // palette no longer triggers apply().
    void watchParent() {
        QWidget* parent = m_widget ? m_widget->parentWidget() : nullptr;
        if (parent == m_parent) return;
        if (m_parent) m_parent->removeEventFilter(this);
        m_parent = parent;
        if (m_parent) m_parent->installEventFilter(this);
    }

    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_parent;
    // Colours are kept unresolved, one per role, so that apply() can resolve them again for light
    // or dark.
    std::map<QPalette::ColorRole, Color> m_colors;
    std::optional<double> m_inherited;
    bool m_dimmed = false;
};

} // namespace

void setThemedRole(QWidget* widget, QPalette::ColorRole role, Color color) {
    ThemedRoles::of(widget)->bind(role, color);
}

// The first of the three binds already drops an inherited foreground.
void setForeground(QWidget* widget, Color color) {
    for (QPalette::ColorRole role : kForegroundRoles)
        setThemedRole(widget, role, color);
}

void setInheritedForeground(QWidget* widget, double opacity) {
    ThemedRoles::of(widget)->inherit(opacity);
}

void setDimmedWhenDisabled(QWidget* widget) {
    ThemedRoles::of(widget)->dimWhenDisabled();
}

void setTint(QWidget* widget, Color color) {
    setThemedRole(widget, QPalette::Highlight, color);
    // Selected text and a calendar's header stand on the tint, so their text reads on it.
    setThemedRole(widget, QPalette::HighlightedText, readableOn(color));
    setThemedRole(widget, QPalette::Link, color);
}
