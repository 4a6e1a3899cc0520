#pragma once
// A plain button whose label is a layout of ordinary widgets (a header row, a card, a picture
// band): the whole rectangle takes the click, the children only draw.

#include <QAbstractButton>

class QBoxLayout;

class RowButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit RowButton(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// The layout the label's widgets go into; they stop taking the mouse themselves.
    QBoxLayout* box() const { return m_box; }
    void add(QWidget* widget, int stretch = 0, Qt::Alignment alignment = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    QBoxLayout* m_box;
};
