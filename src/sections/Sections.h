#pragma once
// The reading pane's content for every page but the day page: the page's header and view, the
// small view state the pages share (the restart page's texts, the records ticked for archiving,
// the list limit), and the list kit the pages are built from.

#include "design/PageView.h"
#include "design/WorkspaceSize.h"
#include "model/Page.h"
#include "storage/Entry.h"
#include "storage/Kind.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class Follower;
class ClampedLabel;
class FormAction;
class Landscape;
#include "model/Model.h"
class PlainButton;
class QLabel;
class QVBoxLayout;
class SectionList;
class SectionRow;

class Sections : public QWidget, public PageView {
    Q_OBJECT
  public:
    /// A host with fresh view state for the model's current page.
    explicit Sections(Model* model, QWidget* parent = nullptr);

    /// Makes the inbox page's view in `host`. The inbox page has a folder of its own above this
    /// one; the shell hands its maker in, so the section host includes no page folder.
    using InboxPage = QWidget* (*)(Model* model, Sections* host);
    static void setInboxPage(InboxPage make);

    /// Rows each list of the page shows at first, and how many more a tap on "more" adds.
    static constexpr int pageRows = 75;

    Model* model() const { return m_model; }
    /// The page this host was made for.
    Page page() const { return m_page; }
    WorkspaceSize metrics() const { return m_size; }
    void setMetrics(const WorkspaceSize& size) override;

    // --- View state, shared by the page's views; it lives as long as this host --------------
    QString promise;
    QString intention;
    QString firstStep;
    QSet<QString> selection;
    int limit() const { return m_limit; }
    /// Lengthens every list of the page by `pageRows`.
    void showMore();

    // --- List kit ----------------------------------------------------------------------------
    /// The button that opens the editor on a new blank record of `kind`; nothing is written.
    FormAction* add(const QString& title, Kind kind);
    /// The text of the show-more link under a list of `count` rows, or nothing when every row
    /// is shown.
    std::optional<QString> moreText(qsizetype count) const;
    /// The show-more link under a list of `count` rows, or null when every row is shown.
    PlainButton* more(qsizetype count);
    /// The illustrated banner with a title and an optional subtitle.
    Landscape* banner(const QString& title, const QString& subtitle);
    /// The tappable row of one record.
    SectionRow* row(const Entry& entry);
    /// A list of records that shows `limit` rows and the show-more link under them.
    SectionList* list(const QList<Entry>& entries = {});

    /// The page's header; null for the period pages, which bring their own.
    QLabel* header() const { return m_header; }
    /// The column the page's blocks are laid out in, under the header.
    QVBoxLayout* column() const { return m_column; }

  signals:
    void limitChanged(int limit);
    void metricsChanged(const WorkspaceSize& size);

  private:
    void build();
    /// Every fixed text again, in the interface language now in effect.
    /// Puts the header in the interface language.
    void sync();

    QPointer<Model> m_model;
    Page m_page;
    Follower* m_follower = nullptr;
    WorkspaceSize m_size;
    int m_limit = pageRows;
    QLabel* m_header = nullptr;
    FormAction* m_settingsLink = nullptr;
    QVBoxLayout* m_column = nullptr;
};
