// Moves the workspace's divider on a side-panel width request.
#include "shell/SplitHandle.h"

#include "design/WidthNotifier.h"

#include <QSplitter>

#include <algorithm>
#include <cmath>

SplitHandle::SplitHandle(QSplitter* split, QObject* parent) : QObject(parent), m_split(split) {
    connect(&WidthNotifier::shared(), &WidthNotifier::widthRequested, this,
            &SplitHandle::resizePanel);
}

void SplitHandle::resizePanel(double width) {
    // A hidden sidebar stays hidden: the request is for its width, not for showing it.
    if (!m_split || m_split->count() < 2 || m_split->widget(0)->isHidden()) return;
    QList<int> sizes = m_split->sizes();
    int total = 0;
    for (int size : sizes)
        total += size;
    // The split view's own limits: the columns' minimum and maximum widths. QSplitter lays the
    // columns out within them but would remember the unclamped request as the column's size.
    const QWidget* side = m_split->widget(0);
    const QWidget* rest = m_split->widget(1);
    const double upper = std::min<double>(side->maximumWidth(), total - rest->minimumWidth());
    const double lower = std::min<double>(side->minimumWidth(), upper);
    const int first =
        int(std::lround(std::clamp(width, std::max(lower, 0.0), std::max(upper, 0.0))));
    sizes[0] = first;
    sizes[1] = total - first;
    m_split->setSizes(sizes);
}
