#pragma once
// The version history panel: the copies the vault kept of one record's replaced files, newest
// first, any of them shown in full, and one taken back through the editor. It never writes;
// the model lists and reads the versions.

#include "model/Versions.h"
#include "platform/Receiver.h"
#include "storage/Entry.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <optional>

class FormAction;
class Follower;
class Model;
class PlainButton;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

class History : public QWidget {
    Q_OBJECT
  public:
    /// Asks the model for the versions of `entry` (none without a vault).
    History(Model* m, const Entry& entry, QWidget* parent = nullptr);

    /// The label of a version file: the time its first 13 characters name in milliseconds
    /// since 1970 (0 when they are no number), as a date and time to the second.
    static QString label(const QString& fileName);

    const Entry& entry() const { return m_entry; }
    /// The version files (absolute paths), newest first.
    const QStringList& versions() const { return m_versions; }
    /// True until the model has listed the versions.
    bool loading() const { return m_loading; }
    /// True while a version is being read.
    bool reading() const { return m_reading > 0; }
    /// The version shown below the list (one of `versions()`), marked in the list; empty for none.
    const QString& selected() const { return m_selected; }
    /// The version being looked at, read back as the current record.
    const std::optional<Entry>& preview() const { return m_preview; }
    /// The line shown in the preview's place when the selected version's file was read but
    /// holds no record; empty otherwise.
    QString unreadable() const;
    /// The last failure, kept until a later one replaces it.
    const QString& error() const { return m_error; }

    /// Has the model read the version file at `version` (one of `versions()`) into the preview.
    void look(const QString& version);
    /// Opens the editor on the previewed version under the current record's identity.
    void restore();

    QLabel* titleLabel() const { return m_title; }
    QLabel* emptyLabel() const { return m_empty; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QPlainTextEdit* previewText() const { return m_previewText; }
    QLabel* unreadableLabel() const { return m_unreadableLabel; }
    /// The button of a version, if listed.
    PlainButton* versionButton(const QString& version) const { return m_buttons.value(version); }
    FormAction* backButton() const { return m_back; }
    FormAction* restoreButton() const { return m_restore; }

  signals:
    /// The versions were listed, or a version was read.
    void answered();

  private:
    void listed(const VersionList& list);
    void arrived(const VersionRead& version);
    void sync();

    Model* m_model;
    Entry m_entry;
    QStringList m_versions;
    bool m_loading = true;
    int m_reading = 0;
    QString m_selected;
    std::optional<Entry> m_preview;
    Unreadable m_unreadable = Unreadable::none;
    QString m_error;
    QLabel* m_title;
    QLabel* m_empty;
    QScrollArea* m_list;
    QVBoxLayout* m_listColumn;
    QHash<QString, PlainButton*> m_buttons;
    QPlainTextEdit* m_previewText;
    QLabel* m_unreadableLabel;
    QLabel* m_errorLabel;
    FormAction* m_back;
    FormAction* m_restore;
    Follower* m_follower;
    Receiver m_receiver{this};
};
