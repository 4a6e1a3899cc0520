// The form look's linear progress view.
#include "design/LinearProgress.h"

#include "design/Color.h"
#include "design/ThemedPalette.h"

#include <QProgressBar>

namespace {
constexpr int kHeight = 6;
}

QProgressBar* linearProgress(int steps, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, steps);
    bar->setTextVisible(false);
    bar->setFixedHeight(kHeight);
    setTint(bar, Color::pine);
    // The empty part is the rail colour rather than the field colour, which is white by day
    // and would glare at night.
    setThemedRole(bar, QPalette::Base, Color::rail);
    return bar;
}
