#pragma once
// One row of the sidebar: a page's mark, its title and an optional count; the whole row takes
// clicks. Also the plain links of the sidebar's bottom block and its "Ещё" disclosure row.

#include "design/WorkspaceSize.h"
#include "model/Page.h"

#include <QAbstractButton>

#include <optional>

class ClampedLabel;
class QLabel;
class SidebarIcon;

class SidebarRow : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Style {
        row,        ///< a selectable page row of the list
        disclosure, ///< the "Ещё" row, with an open or closed chevron
        link        ///< a plain link: never drawn as selected
    };

    /// `mark` is the page whose mark is shown (none: the three dots).
    SidebarRow(std::optional<Page> mark, const QString& title, Style style = Style::row,
               QWidget* parent = nullptr);

    std::optional<Page> mark() const { return m_mark; }
    QString title() const;
    void setTitle(const QString& title);
    /// The count at the trailing side; empty hides it.
    QString count() const;
    void setCount(const QString& count);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    /// For the disclosure row: whether its group is open.
    bool open() const { return m_open; }
    void setOpen(bool open);

    /// Rows inside the "Ещё" group stand a little to the right of the others.
    void setIndented(bool indented);

    void setMetrics(const WorkspaceSize& size);
    /// The title's size before scaling: 13 in the list, 12 in the bottom block.
    void setTextSize(double points);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    void restyle();
    void placeChildren();
    int minimumRowHeight() const;

    std::optional<Page> m_mark;
    Style m_style;
    bool m_selected = false;
    bool m_open = false;
    bool m_indented = false;
    double m_textSize = 13;
    WorkspaceSize m_size;
    SidebarIcon* m_icon;
    ClampedLabel* m_title;
    QLabel* m_count;
};
