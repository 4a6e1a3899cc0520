#pragma once
// The way back after a pause: a greeting, the open promises, a clean-up of old inbox captures,
// an intention and a first step for today, and the button that resumes the day.

#include "design/RowsById.h"
#include "design/WorkspaceSize.h"
#include "storage/Entry.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class Disclosure;
class Follower;
class FormAction;
class FormCheck;
class FormInput;
class Landscape;
class Model;
class PlainButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class Sections;
class TaskRows;

class RestartPage : public QWidget {
    Q_OBJECT
  public:
    /// Reads the intention and the first step for today into the host's texts.
    explicit RestartPage(Sections* host, QWidget* parent = nullptr);

    /// At most this many of today's open tasks are shown above the first-step field.
    static constexpr int firstTasksShown = 3;

    /// Today's record is closed.
    static bool todayClosed(const Model& model);

    void sync();
    /// What its fields hold that the way back would write and that is not kept elsewhere: today's
    /// record with the intention, the first step and the promise as tasks.
    QList<Entry> unsaved() const;

    Landscape* banner() const { return m_banner; }
    Disclosure* promises() const { return m_promises; }
    TaskRows* promiseRows() const { return m_promiseRows; }
    PlainButton* promisesMore() const { return m_promisesMore; }
    QLineEdit* promiseField() const { return m_promiseField; }
    Disclosure* cleanup() const { return m_cleanup; }
    /// The check boxes of the old captures shown, in order.
    QList<FormCheck*> checks() const { return m_checks.rows(); }
    PlainButton* capturesMore() const { return m_capturesMore; }
    FormAction* archiveButton() const { return m_archive; }
    QWidget* intentionBlock() const { return m_intentionBlock; }
    QPlainTextEdit* intentionField() const { return m_intentionField; }
    QLabel* intentionNote() const { return m_intentionNote; }
    QWidget* firstStepBlock() const { return m_firstStepBlock; }
    TaskRows* firstTasks() const { return m_firstTasks; }
    QLineEdit* firstStepField() const { return m_firstStepField; }
    FormAction* backButton() const { return m_back; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildPromises(QVBoxLayout* page);
    void buildCleanup(QVBoxLayout* page);
    void buildIntention(QVBoxLayout* page);
    void buildFirstStep(QVBoxLayout* page);
    void syncChecks(const QList<Entry>& shown);
    void syncMore(PlainButton* link, qsizetype count);
    void syncArchiveButton();
    void archive();
    void goBack();
    void syncTexts();
    void setMetrics(const WorkspaceSize& size);

    QPointer<Sections> m_host;
    QPointer<Model> m_model;
    Follower* m_follower;

    Landscape* m_banner = nullptr;
    Disclosure* m_promises = nullptr;
    TaskRows* m_promiseRows = nullptr;
    PlainButton* m_promisesMore = nullptr;
    QLineEdit* m_promiseField = nullptr;
    Disclosure* m_cleanup = nullptr;
    QLabel* m_cleanupHint = nullptr;
    QVBoxLayout* m_checkColumn = nullptr;
    RowsById<FormCheck> m_checks;
    PlainButton* m_capturesMore = nullptr;
    FormAction* m_archive = nullptr;
    QWidget* m_intentionBlock = nullptr;
    QLabel* m_intentionCaption = nullptr;
    QPlainTextEdit* m_intentionField = nullptr;
    QLabel* m_intentionNote = nullptr;
    QWidget* m_firstStepBlock = nullptr;
    QLabel* m_firstStepCaption = nullptr;
    TaskRows* m_firstTasks = nullptr;
    QLineEdit* m_firstStepField = nullptr;
    FormAction* m_back = nullptr;
    QList<FormInput*> m_inputs;
};
