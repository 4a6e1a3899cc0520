#pragma once
// The accessibility answers the look depends on: increased contrast and reduced motion.

#include <QObject>

/// Increased contrast and reduce motion have no desktop setting here; both are false until
/// set (by tests, or a future platform layer). Animations also follow the "motion" setting.
class Accessibility : public QObject {
    Q_OBJECT
  public:
    static Accessibility& shared();

    bool increasedContrast() const { return m_contrast; }
    void setIncreasedContrast(bool on);
    bool reduceMotion() const { return m_reduce; }
    void setReduceMotion(bool on);

    /// The stored "motion" setting (default true).
    static bool motion();
    /// True when views may animate: "motion" on and reduce motion off.
    bool animationsAllowed() const;

  signals:
    void changed();

  private:
    Accessibility() = default;
    bool m_contrast = false;
    bool m_reduce = false;
};
