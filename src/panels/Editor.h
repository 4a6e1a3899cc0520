#pragma once
// The card that edits one record of any kind. It edits a private copy, tests a save against
// the journal's limits, has the model copy chosen files into the vault, and writes only
// through the model's commit; it closes once the model has taken that commit.

#include "panels/ProjectGoal.h"
#include "platform/Receiver.h"
#include "storage/Date.h"
#include "storage/Entry.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <variant>

class FormAction;
class FormCheck;
class Follower;
class Glyph;
struct Attached;
class Model;
class PlainButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class Editor : public QWidget {
    Q_OBJECT
  public:
    Editor(Model* m, const Entry& entry, QWidget* parent = nullptr);
    ~Editor() override;

    /// What a passed Save commits: the record and the goal made on the way.
    struct Prepared {
        Entry record;
        std::optional<Entry> goal;
    };
    /// Runs the tests of Save on a copy of `record`; the first refusal's text, or what to commit.
    /// The card's own state is left alone, so a refused try changes nothing.
    std::variant<QString, Prepared> prepare() const;

    /// Save: the tests, then the attachment copy, then the commit.
    void submit();
    /// Closes the card once the model takes the commit of [goal, record]; false when refused.
    bool finish(const Prepared& prepared);

    /// The Markdown line that links a copy stored as `stored`, with a line feed either side.
    static QString linkLine(const QString& name, const QString& stored);
    /// The stored name with everything but letters, marks and digits percent-escaped.
    static QString encodeName(const QString& stored);

    const Entry& entry() const { return m_entry; }
    /// The card's copy when it holds changes not yet saved.
    std::optional<Entry> unsaved() const;
    const GoalChoice& goalChoice() const { return m_goal; }
    bool planned() const { return m_planned; }
    const Date& date() const { return m_date; }
    const QString& warning() const { return m_warning; }
    const QStringList& files() const { return m_files; }
    bool copying() const { return m_copying; }

    QLabel* heading() const { return m_heading; }
    PlainButton* historyButton() const { return m_history; }
    Glyph* revealButton() const { return m_reveal; }
    QLabel* fixedTitle() const { return m_fixedTitle; }
    QLineEdit* titleField() const { return m_title; }
    QWidget* taskBlock() const { return m_taskBlock; }
    FormCheck* planCheck() const { return m_plan; }
    QDateEdit* datePicker() const { return m_datePicker; }
    FormCheck* mainCheck() const { return m_main; }
    QLineEdit* minutesField() const { return m_minutes; }
    QLineEdit* personField() const { return m_person; }
    QComboBox* projectPicker() const { return m_project; }
    QLabel* inboxHint() const { return m_inboxHint; }
    QPlainTextEdit* reviewField() const { return m_review; }
    QWidget* goalBlock() const { return m_goalBlock; }
    QLabel* goalPeriod() const { return m_goalPeriod; }
    QLineEdit* goalField(const QString& key) const;
    ProjectGoal* projectGoal() const { return m_projectGoal; }
    QLabel* bodyLabel() const { return m_bodyLabel; }
    /// The line under a body too large to edit here; hidden for every other body.
    QLabel* bodyNote() const { return m_bodyNote; }
    QPlainTextEdit* body() const { return m_body; }
    QWidget* attachments() const { return m_attachments; }
    PlainButton* attachButton() const { return m_attach; }
    QLabel* fileCount() const { return m_fileCount; }
    PlainButton* clearFilesButton() const { return m_clearFiles; }
    PlainButton* folderButton() const { return m_folder; }
    QLabel* warningLabel() const { return m_warningLabel; }
    QWidget* buttons() const { return m_buttons; }
    FormAction* cancelButton() const { return m_cancel; }
    PlainButton* archiveButton() const { return m_archive; }
    FormAction* saveButton() const { return m_save; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    QWidget* buildTaskBlock();
    QWidget* buildGoalBlock();
    QWidget* buildAttachments();
    QWidget* buildButtons();
    void syncTexts();
    void sync();
    void bind(QLineEdit* field, const QString& key);
    void fitReview();
    void chooseFiles();
    void toggleArchive();
    /// The model's copies arrived: the tests again, then the commit that keeps them.
    void copied(const Attached& attached);
    bool onDisk() const { return m_entry.original.has_value(); }
    /// The sheet still shows this card's panel.
    bool shown() const;

    QPointer<Model> m_model;
    Entry m_entry;
    /// The record as the card opened on it, to tell what was changed.
    Entry m_given;
    /// The path of the record the panel was opened on.
    QString m_opened;
    GoalChoice m_goal;
    bool m_planned;
    Date m_date;
    QString m_warning;
    QStringList m_files;
    bool m_copying = false;
    Follower* m_follower = nullptr;
    Receiver m_receiver{this};

    QLabel* m_heading = nullptr;
    PlainButton* m_history = nullptr;
    Glyph* m_reveal = nullptr;
    QLabel* m_fixedTitle = nullptr;
    QLineEdit* m_title = nullptr;
    QWidget* m_taskBlock = nullptr;
    FormCheck* m_plan = nullptr;
    QDateEdit* m_datePicker = nullptr;
    FormCheck* m_main = nullptr;
    QLineEdit* m_minutes = nullptr;
    QLabel* m_minutesUnit = nullptr;
    QLineEdit* m_person = nullptr;
    QLabel* m_projectLabel = nullptr;
    QComboBox* m_project = nullptr;
    QLabel* m_inboxHint = nullptr;
    QPlainTextEdit* m_review = nullptr;
    QWidget* m_reviewBox = nullptr;
    QWidget* m_goalBlock = nullptr;
    QLabel* m_goalPeriod = nullptr;
    QList<std::pair<QLabel*, QLineEdit*>> m_goalFields;
    ProjectGoal* m_projectGoal = nullptr;
    QLabel* m_bodyLabel = nullptr;
    QPlainTextEdit* m_body = nullptr;
    QLabel* m_bodyNote = nullptr;
    QWidget* m_attachments = nullptr;
    PlainButton* m_attach = nullptr;
    QLabel* m_fileCount = nullptr;
    PlainButton* m_clearFiles = nullptr;
    PlainButton* m_folder = nullptr;
    QLabel* m_warningLabel = nullptr;
    QWidget* m_buttons = nullptr;
    FormAction* m_cancel = nullptr;
    PlainButton* m_archive = nullptr;
    FormAction* m_save = nullptr;
};
