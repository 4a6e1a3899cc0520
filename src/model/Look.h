#pragma once
// Tells the views that the look they draw with changed: the light or dark theme, increased
// contrast or reduced motion. The design kit announces it; the core knows no widget.

#include <QObject>

class Look : public QObject {
    Q_OBJECT
  public:
    /// The one instance (main thread).
    static Look& shared();

    /// Called by whatever decides the look, after the change has taken effect.
    void announce() { emit changed(); }

  signals:
    void changed();

  private:
    Look();
};
