#pragma once
// The root view's clock: ticks the model once when it starts and whenever its mode changes,
// then at every whole minute of the wall clock, or every whole second during a focus.

#include <QObject>

#include <functional>

class Clock : public QObject {
    Q_OBJECT
  public:
    enum class Mode { stopped, minute, focus };

    /// `tick` advances the model; it may change the mode, which starts the clock afresh.
    explicit Clock(std::function<void()> tick, QObject* parent = nullptr);

    /// The wall clock in seconds since 1970; tests replace it.
    std::function<double()> wallClock;
    /// Runs `wake` after `seconds` on this thread; tests replace it to drive time. A wake-up
    /// of an earlier mode is ignored, so it needs no cancelling.
    std::function<void(double seconds, std::function<void()> wake)> sleep;

    Mode mode() const { return m_mode; }
    /// Changes the mode; a new mode other than stopped ticks at once and starts its wake-ups.
    void setMode(Mode mode);

    /// The sleep from `seconds` to the next whole multiple of `period` (a whole period when
    /// exactly on one).
    static double untilNext(double seconds, double period);
    /// The tolerance of a wake-up.
    static constexpr double tolerance = 0.04;

  private:
    void run(quint64 generation);
    void wait(quint64 generation);

    std::function<void()> m_tick;
    Mode m_mode = Mode::stopped;
    quint64 m_generation = 0;
};
