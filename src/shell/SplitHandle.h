#pragma once
// Moves the workspace's divider when the settings ask for a new side-panel width.

#include <QObject>
#include <QPointer>

class QSplitter;

/// Follows `WidthNotifier` for one split view, held weakly: once the split view is gone the
/// requests change nothing. The handle sets divider 0 to the width and applies no limit of its
/// own: the columns stay within the minimum and maximum widths the split view gives them.
class SplitHandle : public QObject {
    Q_OBJECT
  public:
    explicit SplitHandle(QSplitter* split, QObject* parent = nullptr);

    /// Moves divider 0 to `width` points.
    void resizePanel(double width);

  private:
    QPointer<QSplitter> m_split;
};
