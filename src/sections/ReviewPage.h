#pragma once
// The review page: one row for each way of looking back (the evening, the week, the season, the
// year and the restart), each leading to the place where that review is done.

#include "design/RowButton.h"
#include "design/WorkspaceSize.h"
#include "model/Page.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class Follower;
class ClampedLabel;
class Landscape;
class QLabel;
class Sections;
class SidebarIcon;
class SymbolView;

/// One review: the page's mark (the moon for the evening of today), a title over a subtitle
/// that wraps as far as it needs, and a chevron. The whole row takes the click.
class ReviewRow : public RowButton {
    Q_OBJECT
  public:
    ReviewRow(Page page, std::function<void()> action, QWidget* parent = nullptr);

    Page page() const { return m_page; }
    void setTexts(const QString& title, const QString& subtitle);
    void setMetrics(const WorkspaceSize& size);

    QString title() const;
    QString subtitle() const;
    /// The symbol drawn as the icon, or empty where the page's navigation mark is drawn.
    QString symbol() const;
    /// The navigation mark drawn as the icon, or null where a symbol is drawn.
    SidebarIcon* mark() const { return m_mark; }

  private:
    Page m_page;
    QWidget* m_iconFrame;
    SymbolView* m_symbol = nullptr;
    SidebarIcon* m_mark = nullptr;
    QLabel* m_title;
    ClampedLabel* m_subtitle;
    SymbolView* m_chevron;
};

class ReviewPage : public QWidget {
    Q_OBJECT
  public:
    explicit ReviewPage(Sections* host, QWidget* parent = nullptr);

    /// The five rows, in order: evening, week, season, year, restart.
    const QList<ReviewRow*>& rows() const { return m_rows; }
    Landscape* banner() const { return m_banner; }

  private:
    void addRow(Page page, std::function<void()> action);
    /// Puts the texts in the interface language.
    void sync();
    void setMetrics(const WorkspaceSize& size);

    QPointer<Sections> m_host;
    Landscape* m_banner;
    QList<ReviewRow*> m_rows;
    Follower* m_follower = nullptr;
};
