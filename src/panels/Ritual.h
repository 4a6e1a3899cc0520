#pragma once
// The two panels around the day: the morning (the intention, the stop time, a first task) and
// the evening (the outcome, the line to remember, what moves to tomorrow).

#include "design/RowsById.h"
#include "storage/Date.h"
#include "storage/Entry.h"

#include <QList>
#include <QSet>
#include <QWidget>

class ClampedLabel;
class Disclosure;
class EveningChoice;
class EveningDetail;
class FormAction;
class FormCheck;
class Follower;
class Landscape;
class Model;
class PlainButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QVBoxLayout;
class SymbolLabel;

class Ritual : public QWidget {
    Q_OBJECT
  public:
    /// `day` is the viewed day's record (a new unsaved one when it has no file); `evening`
    /// picks the mode.
    Ritual(Model* m, const Entry& day, bool evening, QWidget* parent = nullptr);

    /// The primary button's action: on the example day's first morning press it shows the
    /// plan; otherwise it commits `entries()` and closes once the model has taken the commit.
    void submit();
    /// The records a press commits, in the order they are written: the day (closed, in the
    /// evening, with the chosen tasks moved to tomorrow), the inbox task, the carried next day
    /// and the step.
    QList<Entry> entries() const;

    /// The starting minute of the day's stop time: the stored "stop" when it is a decimal
    /// integer, within 0...1439; 1080 (18:00) when absent or not a number.
    static int startMinute(const QString& stop);

    bool evening() const { return m_evening; }
    const Entry& day() const { return m_day; }
    /// The day record when what was typed into it is not saved.
    std::optional<Entry> unsaved() const;
    bool showPlan() const { return m_showPlan; }
    const QSet<QString>& tomorrow() const { return m_tomorrow; }

    // The parts a person sees, for tests.
    Landscape* header() const { return m_header; }
    QLabel* label() const { return m_label; }
    QLabel* title() const { return m_title; }
    QWidget* morningForm() const { return m_morningForm; }
    QPlainTextEdit* intentionField() const { return m_intention; }
    FormCheck* remindToggle() const { return m_remind; }
    QTimeEdit* stopPicker() const { return m_stopPicker; }
    QLineEdit* stepField() const { return m_step; }
    QWidget* planForm() const { return m_planForm; }
    QList<SymbolLabel*> planLabels() const;
    QWidget* eveningForm() const { return m_eveningForm; }
    ClampedLabel* morningLine() const { return m_morningLine; }
    EveningChoice* choice() const { return m_choice; }
    QWidget* plannedBlock() const { return m_plannedBlock; }
    QWidget* differentBlock() const { return m_differentBlock; }
    EveningDetail* plannedDetail() const { return m_plannedDetail; }
    EveningDetail* differentDetail() const { return m_differentDetail; }
    PlainButton* exampleLink() const { return m_example; }
    QLabel* plannedHint() const { return m_plannedHint; }
    FormCheck* carryToggle() const { return m_carry; }
    QLabel* carryHint() const { return m_carryHint; }
    QPlainTextEdit* reviewField() const { return m_review; }
    FormCheck* draftToggle() const { return m_draft; }
    Disclosure* tomorrowGroup() const { return m_tomorrowGroup; }
    /// The check box of an undone task in the tomorrow list, if listed.
    FormCheck* tomorrowCheck(const QString& id) const { return m_checks.value(id); }
    FormAction* cancelButton() const { return m_cancel; }
    FormAction* primaryButton() const { return m_primary; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildMorning();
    QWidget* buildPlan();
    QWidget* buildEvening();
    QWidget* buildPlannedBlock();
    QWidget* buildDifferentBlock();
    QWidget* buildTomorrow();
    QWidget* buildButtons();

    void sync();
    void syncTexts();
    void syncPlan();
    void syncDraft();
    void syncTomorrow();
    QString primaryLabel() const;
    QString draftText() const;
    QString tomorrowTitle() const;
    bool closed() const;
    bool mayCarry() const;
    QString nextKey() const;
    void stopEdited();
    void reviewEdited();

    Model* m_model;
    Entry m_day;
    Entry m_given; ///< the day as the ritual began
    bool m_evening;
    Date m_stop;
    bool m_alternative = false;
    bool m_showPlan = false;
    QSet<QString> m_tomorrow;
    bool m_reviewing = false;
    Follower* m_follower;

    Landscape* m_header = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_title = nullptr;

    QWidget* m_morningForm = nullptr;
    QLabel* m_morningIntro = nullptr;
    QPlainTextEdit* m_intention = nullptr;
    FormCheck* m_remind = nullptr;
    QTimeEdit* m_stopPicker = nullptr;
    QLabel* m_stopHint = nullptr;
    QWidget* m_firstTask = nullptr;
    QLineEdit* m_step = nullptr;

    QWidget* m_planForm = nullptr;
    QLabel* m_planIntro = nullptr;
    QVBoxLayout* m_planList = nullptr;
    RowsById<SymbolLabel> m_planRows;

    QWidget* m_eveningForm = nullptr;
    ClampedLabel* m_morningLine = nullptr;
    EveningChoice* m_choice = nullptr;
    QWidget* m_plannedBlock = nullptr;
    QWidget* m_differentBlock = nullptr;
    EveningDetail* m_plannedDetail = nullptr;
    EveningDetail* m_differentDetail = nullptr;
    QLabel* m_helped = nullptr;
    PlainButton* m_example = nullptr;
    QLabel* m_plannedHint = nullptr;
    FormCheck* m_carry = nullptr;
    QLabel* m_carryHint = nullptr;
    QPlainTextEdit* m_review = nullptr;
    FormCheck* m_draft = nullptr;
    Disclosure* m_tomorrowGroup = nullptr;
    QLabel* m_tomorrowNote = nullptr;
    QVBoxLayout* m_checkList = nullptr;
    RowsById<FormCheck> m_checks;

    FormAction* m_cancel = nullptr;
    FormAction* m_primary = nullptr;
};
