#pragma once
// A stand-in for the day page in the tests of the views that host it: a label that keeps the
// metrics it was given last.

#include "design/WorkspaceSize.h"

#include <QLabel>

class Model;

namespace testing_support {

class StandIn : public QLabel {
  public:
    StandIn(Model*, QWidget* parent) : QLabel(QStringLiteral("День"), parent) {}
    void setMetrics(const WorkspaceSize& size) { metrics = size; }
    WorkspaceSize metrics;
};

} // namespace testing_support
