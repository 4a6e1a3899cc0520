#pragma once
// The weekly review: five questions about the week, one stage at a time, written together with
// a one-line summary and the carry-over to the next week in one commit.

#include "storage/Date.h"
#include "storage/Entry.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class ClampedLabel;
class FormAction;
class FormInput;
class Model;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;
class SymbolLabel;

class CheckIn : public QWidget {
    Q_OBJECT
  public:
    /// `record` is the week record of the week that holds the model's date.
    CheckIn(Model* m, const Entry& record, int stage = 0, QWidget* parent = nullptr);

    static constexpr int stages = 5;
    /// The answer keys, prompts and hints, in stage order.
    static const QStringList& keys();
    static QStringList prompts();
    static QStringList hints();
    /// Minutes a stage is meant to take: 10 for the promises, 5 for the others.
    static int minutes(int stage);
    /// "Обзор недели · n из 5 · m мин" for a stage counted from 0.
    static QString progressText(int stage);

    int stage() const { return m_stage; }
    const Entry& record() const { return m_record; }
    /// The review's record when what was typed into it is not saved.
    std::optional<Entry> unsaved() const;
    /// The answer of the current stage; setting it keeps one line, nothing is written.
    QString answer() const;
    void setAnswer(const QString& text);

    /// The primary button: the next stage, or at the last one the commit.
    void advance();
    void back();

    /// The first day of the reviewed week: the week record's title as a day, else the Monday
    /// of the model's date.
    Date weekStart() const;
    /// The evening lines of the week's days, in day order.
    QStringList dayLines() const;
    /// The tasks not done that are stuck or promised to someone, in the task list's order.
    QList<Entry> promises() const;

    QLabel* progressLabel() const { return m_progress; }
    QProgressBar* bar() const { return m_bar; }
    QLabel* promptLabel() const { return m_prompt; }
    QLabel* hintLabel() const { return m_hint; }
    /// The labels of the day lines shown now (stage 0 only), one line each.
    QList<ClampedLabel*> dayLineLabels() const;
    /// The promise list, or null when none is shown.
    QScrollArea* promiseArea() const;
    QList<SymbolLabel*> promiseRows() const;
    QPlainTextEdit* field() const { return m_field; }
    FormAction* cancelButton() const { return m_cancel; }
    FormAction* backButton() const { return m_back; }
    FormAction* primaryButton() const { return m_primary; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    /// Puts the stage's texts in the interface language.
    void sync();
    /// Shows the current stage: texts, the lists of its own and a new answer field.
    void showStage();
    void rebuildField();
    void rebuildLists();
    void commit();

    QPointer<Model> m_model;
    Entry m_record;
    Entry m_given; ///< the record as the review began
    int m_stage;
    QVBoxLayout* m_column;
    QLabel* m_progress;
    QProgressBar* m_bar;
    QLabel* m_prompt;
    QLabel* m_hint;
    QWidget* m_days;
    QScrollArea* m_promises;
    QPointer<FormInput> m_input;
    QPlainTextEdit* m_field = nullptr;
    FormAction* m_cancel;
    FormAction* m_back;
    FormAction* m_primary;
};
