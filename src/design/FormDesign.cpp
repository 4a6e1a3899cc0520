// The tokens of the form look, made once on first use.
#include "design/FormDesign.h"

#include "design/Fonts.h"
#include "design/ThemedPalette.h"

#include <QVBoxLayout>
#include <QWidget>

namespace FormDesign {

const QFont& body() {
    // Built on the first call, with the DPI read at that moment, and kept for the rest of the run.
    // Call it only once the application object exists, so that there is a screen to ask.
    static const QFont font = systemFont(14);
    return font;
}

const QFont& label() {
    static const QFont font = systemFont(14, QFont::Medium);
    return font;
}

const QFont& title() {
    static const QFont font = systemFont(23, QFont::DemiBold);
    return font;
}

const Animation& press() {
    static const Animation animation = Animation::easeOut(0.105);
    return animation;
}

const Animation& selection() {
    static const Animation animation{0.2, Animation::timingCurve({0.25, 0.55}, {0.32, 1})};
    return animation;
}

QPainterPath shape(const QRectF& rect) {
    QPainterPath path;
    // Qt limits a corner radius to half the side, so a rectangle under 20 high gets rounder ends
    // rather than a broken path.
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace FormDesign

void formDesign(QWidget* root) {
    root->setFont(FormDesign::body());
    setForeground(root, Color::ink);
    setTint(root, Color::greenInk);
}

QVBoxLayout* formColumn(QWidget* form) {
    // Constructing the layout with the form installs it there, so the form must not have one
    // already; the form then owns it.
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(FormDesign::gap));
    return column;
}
