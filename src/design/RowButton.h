#pragma once
// A plain button made of other widgets: the whole rectangle takes clicks, the children only
// show; no bezel and no background.

#include <QAbstractButton>

class QBoxLayout;

class RowButton : public QAbstractButton {
    Q_OBJECT
  public:
    /// The children are laid out in a box of `direction`, without margins.
    explicit RowButton(Qt::Orientation direction, QWidget* parent = nullptr);

    QBoxLayout* box() const { return m_box; }
    /// Adds a child to the box; it no longer takes mouse events of its own.
    void add(QWidget* child, int stretch = 0, Qt::Alignment alignment = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    QBoxLayout* m_box;
};
