#pragma once
// The application-wide request for a new side-panel width, sent by the settings form's width
// buttons and followed by the workspace's split view.

#include <QObject>
#include <QVariant>

class WidthNotifier : public QObject {
    Q_OBJECT
  public:
    /// The one instance (main thread).
    static WidthNotifier& shared();

    /// Asks for a side-panel width in points. Only a finite, non-negative number is passed on;
    /// any other object (none, text, NaN, a negative number) is dropped. Nothing is stored.
    void post(const QVariant& object);

  signals:
    void widthRequested(double width);

  private:
    WidthNotifier() = default;
};
