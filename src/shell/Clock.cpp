// The clock task of the root view.
#include "shell/Clock.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <cmath>

Clock::Clock(std::function<void()> tick, QObject* parent)
    : QObject(parent), m_tick(std::move(tick)) {
    wallClock = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; };
    sleep = [this](double seconds, std::function<void()> wake) {
        // Precise: a coarse timer may wake a minute's tick seconds late.
        QTimer::singleShot(int(std::ceil(seconds * 1000)), Qt::PreciseTimer, this, std::move(wake));
    };
}

double Clock::untilNext(double seconds, double period) {
    // Whole minutes since 1970 and since 2001 fall on the same instants.
    const double into = std::fmod(seconds, period);
    return period - (into < 0 ? into + period : into);
}

void Clock::setMode(Mode mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    const quint64 generation = ++m_generation;
    if (mode != Mode::stopped) run(generation);
}

void Clock::run(quint64 generation) {
    if (generation != m_generation || m_mode == Mode::stopped) return;
    m_tick();
    // The tick may have changed the mode; the clock of the new mode has taken over then.
    if (generation != m_generation) return;
    wait(generation);
}

void Clock::wait(quint64 generation) {
    const double period = m_mode == Mode::focus ? 1 : 60;
    sleep(untilNext(wallClock(), period), [self = QPointer<Clock>(this), generation] {
        if (self) self->run(generation);
    });
}
