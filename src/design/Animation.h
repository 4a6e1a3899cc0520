#pragma once
// Timing of the look's animations: a duration and a timing curve.

#include <QEasingCurve>
#include <QPointF>

struct Animation {
    /// Duration in seconds.
    double seconds;
    QEasingCurve curve;

    int milliseconds() const { return int(seconds * 1000 + 0.5); }

    /// A cubic timing curve through (0, 0), the two control points and (1, 1).
    static QEasingCurve timingCurve(QPointF c1, QPointF c2) {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
        return curve;
    }
    static Animation easeOut(double seconds) { return {seconds, timingCurve({0, 0}, {0.58, 1})}; }
    static Animation easeInOut(double seconds) {
        return {seconds, timingCurve({0.42, 0}, {0.58, 1})};
    }
};
