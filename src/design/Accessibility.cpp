// The accessibility answers the look depends on: increased contrast and reduced motion.
#include "design/Accessibility.h"

#include "design/Appearance.h"
#include "model/Defaults.h"
#include "model/Look.h"

// Made on first use and never deleted, so the reference stays valid until the process ends.
Accessibility& Accessibility::shared() {
    static Accessibility* instance = new Accessibility;
    return *instance;
}

void Accessibility::setIncreasedContrast(bool on) {
    if (on == m_contrast) return;
    m_contrast = on;
    // Sent after the new value is stored, so slots read the current answer. Setting the same value
    // again returns earlier and announces nothing.
    emit changed();
    Appearance::repaintAll();
    Look::shared().announce();
}

void Accessibility::setReduceMotion(bool on) {
    if (on == m_reduce) return;
    m_reduce = on;
    emit changed();
    Look::shared().announce();
}

bool Accessibility::motion() {
    return Defaults::shared().motion();
}

bool Accessibility::animationsAllowed() const {
    return !m_reduce && motion();
}
