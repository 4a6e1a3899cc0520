#pragma once
// Tells a program that started this one and waits for it (the start benchmark) when the window
// first shows the workspace: with a descriptor number in OMBRINA_PAINTED_FD, one line is written
// to it once the workspace page has been painted and the frame handed on. Without the variable
// nothing is watched.

#include <QObject>

class QWidget;

class PaintProbe : public QObject {
  public:
    /// Watches `page` for its first paint, unless the probe is not asked for or already told.
    static void watch(QWidget* page);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit PaintProbe(int fd, QObject* parent) : QObject(parent), m_fd(fd) {}
    void tell();

    int m_fd;
};
