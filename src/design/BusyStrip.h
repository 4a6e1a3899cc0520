#pragma once
// A thin progress bar without an end: a segment in the highlight colour runs across a faint
// rail from the leading edge to the trailing one and starts again, for as long as it is shown.

#include <QProgressBar>

class QVariantAnimation;

class BusyStrip : public QProgressBar {
    Q_OBJECT
  public:
    /// One run of the segment across the strip.
    static constexpr int cycleMilliseconds = 1400;
    /// The segment's length as a share of the strip's width.
    static constexpr double segmentShare = 0.3;

    explicit BusyStrip(QWidget* parent = nullptr);

    /// Where the segment is in its run, from 0 (just in at the leading edge) towards 1.
    double phase() const { return m_phase; }
    /// True while the segment runs; only a shown strip keeps the animation timer going.
    bool running() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QVariantAnimation* m_run;
    double m_phase = 0;
};
