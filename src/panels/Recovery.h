#pragma once
// The recovery sheet: the first waiting problem, and for a failed write the draft in full with
// three ways out: back to the draft in the editor, a separate copy, or giving it up. It never
// retries the write and never touches the vault.

#include "model/Problem.h"
#include "platform/Receiver.h"

#include <QWidget>

class ErrorDetails;
class FormAction;
class Model;
class QLabel;
class QPlainTextEdit;

class Recovery : public QWidget {
    Q_OBJECT
  public:
    explicit Recovery(Model* m, QWidget* parent = nullptr);

    /// Shows `problem`. Another problem than the one shown starts with an empty notice: the
    /// notice of a failed copy belongs to the problem it was made for.
    void setProblem(const Problem& problem);
    const Problem& problem() const { return m_problem; }

    QString notice() const { return m_notice; }
    QLabel* messageLabel() const { return m_message; }
    /// The system's words about the problem, behind "Показать подробности".
    ErrorDetails* details() const { return m_details; }
    QLabel* pathLabel() const { return m_path; }
    QLabel* noticeLabel() const { return m_noticeLabel; }
    QPlainTextEdit* draftText() const { return m_draft; }
    FormAction* saveCopyButton() const { return m_saveCopy; }
    FormAction* backButton() const { return m_back; }
    FormAction* lastButton() const { return m_last; }

    /// "Сохранить мою версию отдельно…": asks where, then writes the draft there without
    /// replacing anything.
    void saveCopy();
    /// Has the model write the draft's file text to `path` without replacing anything; once
    /// written the problem is settled, on failure the notice shows why.
    void writeCopy(const QString& path);
    /// True while the model writes a copy.
    bool writing() const { return m_writing; }

  signals:
    /// A copy asked for by `writeCopy` was written or failed.
    void copyDone();

  private:
    void sync();
    void removeFirst();
    void copied(const QString& id, const QString& error);

    Model* m_model;
    Problem m_problem;
    QString m_notice;
    bool m_writing = false;
    QLabel* m_title;
    QLabel* m_message;
    ErrorDetails* m_details;
    QWidget* m_draftPart;
    QLabel* m_path;
    QPlainTextEdit* m_draft;
    FormAction* m_saveCopy;
    QLabel* m_noticeLabel;
    FormAction* m_back;
    FormAction* m_last;
    Receiver m_receiver{this};
};
