// The side-panel width notice.
#include "platform/SidePanelWidth.h"

#include <QCoreApplication>

#include <cmath>

SidePanelWidth& SidePanelWidth::shared() {
    static SidePanelWidth* instance = [] {
        auto* notice = new SidePanelWidth;
        // First use may come from another thread; without the move the notice would belong to that
        // one.
        if (auto* app = QCoreApplication::instance()) notice->moveToThread(app->thread());
        return notice;
    }();
    return *instance;
}

void SidePanelWidth::post(double width) {
    // NaN < 0 is false, so the sign test alone would let NaN through.
    if (!std::isfinite(width) || width < 0) return;
    emit requested(width);
}
