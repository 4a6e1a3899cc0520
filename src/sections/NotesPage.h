#pragma once
// The notes page: the notes and the days that left a line, newest first, a new note, and the
// import of a Markdown file as a new note, opened in the editor unsaved.

#include "storage/Entry.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class FormAction;
class Follower;
class Landscape;
class PlainButton;
class QVBoxLayout;
class Receiver;
class SectionList;
class Sections;

class NotesPage : public QWidget {
    Q_OBJECT
  public:
    explicit NotesPage(Sections* host, QWidget* parent = nullptr);
    ~NotesPage() override;

    Landscape* banner() const { return m_banner; }
    FormAction* newNote() const { return m_newNote; }
    PlainButton* importLink() const { return m_import; }
    SectionList* list() const { return m_list; }
    /// True while the picked file is being read.
    bool importing() const { return m_importing; }
    void flush();

  signals:
    /// The picked file was read, and its note waits for the editor or the failure was told.
    void imported();

  private:
    void sync();
    void startImport();
    void chosen(const QString& path);
    /// Opens the editor on the imported note that waits, once no other panel is shown.
    void editPending();
    /// The model read the file: its note, or nothing after a failure.
    void finish(const std::optional<Entry>& note);

    QPointer<Sections> m_host;
    Follower* m_follower;
    std::unique_ptr<Receiver> m_receiver;
    QVBoxLayout* m_layout;
    Landscape* m_banner = nullptr;
    QString m_bannerShown;
    FormAction* m_newNote;
    PlainButton* m_import;
    SectionList* m_list;
    bool m_importing = false;
    /// An imported note waiting for the panel shown meanwhile to close before its editor opens.
    std::optional<Entry> m_toEdit;
};
