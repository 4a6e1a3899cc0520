#pragma once
// The row of one record on the secondary pages: an icon by kind, the title and a two-line
// subtitle, and a chevron; a tap opens the day or the record's editor.

#include "design/RowButton.h"
#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QPointer>

class Follower;
class ClampedLabel;
class Model;
class SymbolView;

class SectionRow : public RowButton {
    Q_OBJECT
  public:
    SectionRow(Model* model, const Entry& entry, QWidget* parent = nullptr);

    const Entry& entry() const { return m_entry; }
    /// Shows another version of the record (same identity or not).
    void setEntry(const Entry& entry);
    void setMetrics(const WorkspaceSize& size);

    QString title() const;
    QString subtitle() const;
    QString symbol() const;

    /// The title of a record as the row shows it: a day by its date, others by their title.
    static QString titleOf(const Entry& entry);
    /// A day's evening line or else its letter; the body of every other record.
    static QString subtitleOf(const Entry& entry);
    /// "moon" for a day, "target" for a goal, "doc.text" for the rest.
    static QString symbolOf(const Entry& entry);
    /// What a tap does: the day page on a day's date, else the editor on the record.
    static void open(Model& model, const Entry& entry);

  private:
    /// Shows the entry in the interface language.
    void sync();

    QPointer<Model> m_model;
    Entry m_entry;
    Follower* m_follower = nullptr;
    SymbolView* m_icon;
    ClampedLabel* m_title;
    ClampedLabel* m_subtitle;
    SymbolView* m_chevron;
};
