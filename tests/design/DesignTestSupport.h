#pragma once
// Helpers of the design kit's tests: mouse clicks, waiting on a condition, a clean look.

#include "design/Accessibility.h"
#include "design/Appearance.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace design_test {

inline void mouse(QWidget* w, QEvent::Type type, QPoint pos) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, QPoint pos) {
    mouse(w, QEvent::MouseButtonPress, pos);
}
inline void release(QWidget* w, QPoint pos) {
    mouse(w, QEvent::MouseButtonRelease, pos);
}
inline void click(QWidget* w, QPoint pos) {
    press(w, pos);
    release(w, pos);
}

using testing_support::waitUntil;

/// Starts each test from the light theme, standard contrast and motion allowed, and leaves
/// it that way.
class LookTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        Appearance::shared().setTheme(1);
        Accessibility::shared().setIncreasedContrast(false);
        Accessibility::shared().setReduceMotion(false);
        QSettings().setValue(QStringLiteral("motion"), true);
    }
};

} // namespace design_test
