#pragma once
// The folder page: where the journal lives on disk, how many records and unreadable files it
// holds, shortcuts to its sub-folders, and the choice of another or a new folder.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ClampedLabel;
class FormAction;
class Follower;
class PlainButton;
class QLabel;
class QVBoxLayout;
class Sections;

class FolderPage : public QWidget {
    Q_OBJECT
  public:
    explicit FolderPage(Sections* host, QWidget* parent = nullptr);

    /// The sub-folders offered, in order; the same names in every interface language.
    static QStringList subfolders();

    ClampedLabel* demoNote() const { return m_demoNote; }
    QLabel* path() const { return m_path; }
    QLabel* count() const { return m_count; }
    QLabel* skipped() const { return m_skipped; }
    QLabel* leftovers() const { return m_leftovers; }
    ClampedLabel* formatNote() const { return m_format; }
    QList<PlainButton*> shortcuts() const { return m_shortcuts; }
    FormAction* showFolder() const { return m_show; }
    QWidget* choiceRow() const { return m_choices; }
    FormAction* otherFolder() const { return m_other; }
    FormAction* newFolder() const { return m_new; }
    void flush();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void sync();

    QPointer<Sections> m_host;
    Follower* m_follower;
    QVBoxLayout* m_layout;
    ClampedLabel* m_demoNote;
    QWidget* m_vault;
    QLabel* m_path;
    QLabel* m_count;
    QLabel* m_skipped;
    QLabel* m_leftovers;
    ClampedLabel* m_format;
    QList<PlainButton*> m_shortcuts;
    FormAction* m_show;
    QWidget* m_choices;
    FormAction* m_other;
    FormAction* m_new;
};
