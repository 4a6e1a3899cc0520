#pragma once
// The panel in which the letter to self of a closed day is written, changed or removed. It
// edits its own copy of the day record and writes only through the model's commit.

#include "storage/Entry.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class FormAction;
class Follower;
class Model;
class PlainButton;
class QLabel;

class QPlainTextEdit;

class LetterEditor : public QWidget {
    Q_OBJECT
  public:
    LetterEditor(Model* model, const Entry& day, QWidget* parent = nullptr);

    /// The letter stored for the day now (as the snapshot holds it, untrimmed).
    QString current() const;
    /// The edited copy of the day record.
    const Entry& day() const { return m_day; }
    /// The day record when the letter typed into it is not saved.
    std::optional<Entry> unsaved() const;
    /// Stores `text` as the day's letter (empty removes it), closes the panel and commits.
    void save(const QString& text);
    void sync();

    QLabel* title() const { return m_title; }
    QPlainTextEdit* field() const { return m_field; }
    FormAction* cancelButton() const { return m_cancel; }
    PlainButton* removeButton() const { return m_remove; }
    FormAction* saveButton() const { return m_save; }
    /// The removal confirmation while it is shown.
    QMessageBox* confirmation() const { return m_confirm; }

    static constexpr int minLines = 3;
    static constexpr int maxLines = 6;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void edited();
    /// Puts the fixed texts in the interface language; the letter itself is the user's.
    void syncTexts();
    void fitHeight();
    void askRemoval();

    QPointer<Model> m_model;
    Follower* m_follower = nullptr;
    Entry m_day;
    Entry m_given; ///< the day as the letter began
    QLabel* m_title;
    QLabel* m_explanation;
    QPlainTextEdit* m_field;
    FormAction* m_cancel;
    PlainButton* m_remove;
    FormAction* m_save;
    QPointer<QMessageBox> m_confirm;
};
