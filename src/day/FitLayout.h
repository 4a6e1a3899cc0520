#pragma once
// Lays its items out in one row when they fit the width at their ideal sizes, else stacked in
// one column, aligned leading.

#include <QLayout>
#include <QList>

class FitLayout : public QLayout {
  public:
    FitLayout(int rowSpacing, int columnSpacing, QWidget* parent = nullptr);
    ~FitLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

    /// True when the last layout pass put the items side by side.
    bool horizontal() const { return m_horizontal; }

  private:
    QList<QLayoutItem*> visibleItems() const;
    int rowWidth() const;
    int arrange(const QRect& rect, bool apply) const;

    int m_rowSpacing;
    int m_columnSpacing;
    QList<QLayoutItem*> m_items;
    mutable bool m_horizontal = true;
};
