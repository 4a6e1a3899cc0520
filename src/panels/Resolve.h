#pragma once
// The panel for a task moved on more than once: what stands in the way, and four ways out —
// a smaller first step, handing it over, deciding later, letting it go.

#include "storage/Entry.h"

#include <QPointer>
#include <QWidget>

class ClampedLabel;
class FormAction;
class Model;
class QLabel;
class QLineEdit;
class SymbolLabel;

class Resolve : public QWidget {
    Q_OBJECT
  public:
    Resolve(Model* m, const Entry& task, const QString& step = QString(),
            const QString& person = QString(), QWidget* parent = nullptr);

    /// The task as the first step replaces it: the step as title, the old title and body
    /// kept in the body, the moves forgotten.
    static Entry firstStep(const Entry& task, const QString& step);
    /// The task handed over to `person`: a promise to that person, the moves forgotten.
    static Entry handOver(const Entry& task, const QString& person);
    /// The task let go into the archive, otherwise unchanged.
    static Entry letGo(const Entry& task);

    /// Saves the changed task alone, with undo, and closes the panel once the model took it;
    /// a refused save leaves the panel open with what was typed.
    void save(const Entry& changed);

    const Entry& task() const { return m_task; }
    QLineEdit* stepField() const { return m_step; }
    QLineEdit* personField() const { return m_person; }
    FormAction* replaceButton() const { return m_replace; }
    FormAction* handOverButton() const { return m_handOver; }
    FormAction* laterButton() const { return m_later; }
    FormAction* archiveButton() const { return m_archive; }
    QLabel* question() const { return m_question; }
    ClampedLabel* explanation() const { return m_explanation; }
    /// Shown only for a task that is a promise to someone.
    SymbolLabel* promise() const { return m_promise; }

  private:
    void sync();
    void syncTexts();
    QString promisedTo() const;

    QPointer<Model> m_model;
    Entry m_task;
    QLabel* m_question;
    ClampedLabel* m_explanation;
    SymbolLabel* m_promise;
    QLineEdit* m_step;
    FormAction* m_replace;
    QLineEdit* m_person;
    FormAction* m_handOver;
    FormAction* m_later;
    FormAction* m_archive;
};
