#pragma once
// The application-wide notice that asks the split view to move its sidebar divider to a width.
// Nothing is stored: the settings post it, the split view's handle listens.

#include <QObject>

class SidePanelWidth : public QObject {
    Q_OBJECT
  public:
    static SidePanelWidth& shared();

    /// Asks for the side panel at `width` points; non-finite or negative widths are ignored.
    void post(double width);

  signals:
    void requested(double width);

  private:
    SidePanelWidth() = default;
};
