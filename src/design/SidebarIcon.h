#pragma once
// A page's navigation mark drawn as a line that scales with the text size.

#include "design/NavigationMark.h"
#include "design/WorkspaceSize.h"

#include <QWidget>

#include <optional>

/// Draws the mark of a page (none: three dots) in a square of 17 points × the unit, in the
/// accent colour, or white on a prominent background such as a selected sidebar row.
class SidebarIcon : public QWidget {
    Q_OBJECT
  public:
    explicit SidebarIcon(std::optional<Page> page, QWidget* parent = nullptr);

    /// The side at step 0, before the unit.
    static constexpr double base = 17;

    std::optional<Page> page() const { return m_page; }
    void setPage(std::optional<Page> page);
    void setSize(const WorkspaceSize& size);
    /// True where the icon stands on a prominent background (a selected row).
    void setProminent(bool prominent);
    bool prominent() const { return m_prominent; }

    /// base × unit.
    double side() const;
    /// 0.072 of the side, 0.096 at increased contrast.
    double lineWidth() const;
    QColor color() const;
    /// The square the mark is drawn in, centred in the widget.
    QRectF markRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<Page> m_page;
    WorkspaceSize m_size;
    bool m_prominent = false;
};
