// The morning and evening rituals: their forms, the primary button's label and the commit.
#include "panels/Ritual.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Disclosure.h"
#include "design/EveningDetail.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormCheck.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/KeyNames.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PanelSizes.h"
#include "design/PlainButton.h"
#include "design/ShownText.h"
#include "design/SymbolLabel.h"
#include "design/TextBlock.h"
#include "design/TextFit.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Limits.h"
#include "model/Model.h"
#include "model/Unsaved.h"
#include "model/WallClock.h"
#include "panels/EveningChoice.h"
#include "panels/PanelKeys.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <unicode/calendar.h>

#include <algorithm>
#include <memory>

namespace {

// Key of the day's stop time, kept as minutes since midnight in decimal text. An empty value means
// no reminder, so midnight ("0") still counts as set.
const QString kStop = QStringLiteral("stop");

constexpr int kDefaultStop = 18 * 60;
// 1439, that is 23:59. Clamping to it keeps `minute / 60` at 23 or below wherever a minute is
// split into hour and minute.
constexpr int kLastMinute = 24 * 60 - 1;

/// Hour × 60 + minute of the moment in the program's calendar.
int minuteOfDay(const Date& moment) {
    // ICU counts in milliseconds, hence the factor 1000. Its calls do nothing once `status` holds
    // a failure, so the single check at the end covers all three; a failure gives 0, midnight.
    auto calendar = Date::cal();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(moment.seconds() * 1000.0, status);
    const int hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    const int minute = calendar->get(UCAL_MINUTE, status);
    return U_FAILURE(status) ? 0 : hour * 60 + minute;
}

/// The moment `minute` of the day of `on`, or `on` itself when the calendar makes none.
Date atMinute(const Date& on, int minute) {
    // Minute 1055 splits into 1055 / 60 = 17 and 1055 % 60 = 35, so 17:35.
    return wallClock(on, minute / 60, minute % 60).value_or(on);
}

// Accepts ASCII digits only, and refuses empty text so that a lone sign is not taken for a number.
bool allDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// "1055" gives 1055, "2000" gives 1439, "-5" gives 0, and "abc" or an empty text gives 1080. The
// result is thus within a day whatever the record holds.
int Ritual::startMinute(const QString& stop) {
    const auto value = strictInteger(stop);
    if (!value) {
        // A number too long for 64 bits is still a number: it lies beyond either end.
        const bool negative = stop.startsWith(u'-');
        // Strips one sign at most: "--5" leaves "-5", which is not all digits and falls back to
        // the default.
        const QString digits = stop.startsWith(u'-') || stop.startsWith(u'+') ? stop.mid(1) : stop;
        if (!allDigits(digits)) return kDefaultStop;
        return negative ? 0 : kLastMinute;
    }
    // The clamp comes before the narrowing to int; the other way round a large 64-bit value could
    // wrap into the valid range.
    return int(std::clamp<qint64>(*value, 0, kLastMinute));
}

// Compares the day as given with the edited copy. Just the intention and the review are written
// into `m_day` while typing; the stop time, the check boxes and the step stay outside it until
// `entries()` gathers them, so they do not count here.
std::optional<Entry> Ritual::unsaved() const {
    return unsavedChange(m_given, m_day);
}

// Builds the widgets of one mode only; those of the other stay null, so code that touches a mode's
// widgets must test `m_evening` first. `m_step` is the exception: each mode creates its own field
// under that name. The widgets start without texts, which the closing `sync()` fills in.
Ritual::Ritual(Model* m, const Entry& day, bool evening, QWidget* parent)
    : QWidget(parent), m_model(m), m_day(day), m_given(day), m_evening(evening),
      m_alternative(day.eveningAlternative()), m_follower(new Follower(this, [this] { sync(); })) {
    // Must precede `buildMorning()`, which sets the picker from it. The day part comes from the
    // present moment, not the viewed day; that does no harm, since only the hour and minute are
    // read back.
    m_stop = atMinute(m->now(), startMinute(day.get(kStop)));

    auto* column = formColumn(this);
    column->addWidget(buildHeader());
    if (m_evening) {
        column->addWidget(buildEvening());
    } else {
        column->addWidget(buildMorning());
        column->addWidget(buildPlan());
    }
    column->addWidget(buildButtons());

    // Connected after all widgets exist, because `sync()` uses the buttons, which are built last.
    m_follower->follow(m, {Model::Field::snap, Model::Field::tasksByDay, Model::Field::date,
                           Model::Field::now, Model::Field::additions, Model::Field::demo});
    m_follower->followLanguage();
    sync();
}

QWidget* Ritual::buildHeader() {
    m_header = new Landscape(m_evening, PanelSizes::ritualHeaderHeight, false, this);
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(PanelSizes::ritualHeaderSpacing);
    m_label = new QLabel(content);
    m_label->setFont(FormDesign::label());
    m_label->setTextFormat(Qt::PlainText);
    m_title = new QLabel(content);
    m_title->setFont(FormDesign::title());
    // The titles contain "\n" as a line break, which plain text keeps and rich text would fold
    // into a space.
    m_title->setTextFormat(Qt::PlainText);
    lines->addWidget(m_label);
    lines->addWidget(m_title);
    m_header->setContent(content);
    return m_header;
}

// The stored values are put into the fields before their signals are connected, so filling the
// form neither counts as an edit nor calls `sync()` too early.
QWidget* Ritual::buildMorning() {
    m_morningForm = new QWidget(this);
    auto* form = new QVBoxLayout(m_morningForm);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(int(FormDesign::gap));

    m_morningIntro = textBlock(m_morningForm);
    sub(m_morningIntro);
    form->addWidget(m_morningIntro);

    m_intention = new QPlainTextEdit(m_morningForm);
    m_intention->setPlainText(m_day.body);
    m_intention->moveCursor(QTextCursor::End);
    m_intention->setFrameShape(QFrame::NoFrame);
    m_intention->setTabChangesFocus(true);
    // Lets `eventFilter()` turn a plain Return into a press of the primary button.
    m_intention->installEventFilter(this);
    form->addWidget(m_intention);
    formInput(m_intention);
    // Connected after `setPlainText()`: otherwise the stored body would be replaced by the
    // editor's reading of it before the person typed anything, and `unsaved()` could report a
    // change.
    connect(m_intention, &QPlainTextEdit::textChanged, this, [this] {
        m_day.body = m_intention->toPlainText();
        fitLines(m_intention, 2, 4);
    });
    fitLines(m_intention, 2, 4);

    auto* stopRow = new QHBoxLayout;
    m_remind = new FormCheck(QString(), m_morningForm);
    // The toggle follows the stored text: any value, even one that is not a time, turns it on.
    m_remind->setChecked(!m_day.get(kStop).isEmpty());
    m_stopPicker = new QTimeEdit(m_morningForm);
    m_stopPicker->setDisplayFormat(QStringLiteral("HH:mm"));
    // The platform's field colours do not follow the theme; the form's do.
    setThemedRole(m_stopPicker, QPalette::Base, Color::paper);
    setThemedRole(m_stopPicker, QPalette::Button, Color::rail);
    setDimmedWhenDisabled(m_stopPicker);
    const int minute = minuteOfDay(m_stop);
    m_stopPicker->setTime(QTime(minute / 60, minute % 60));
    // `sync()` reaches for `m_cancel` and `m_primary`, still null while this form is being built,
    // so the connection has to follow the `setChecked()` above.
    connect(m_remind, &QAbstractButton::toggled, this, [this] { sync(); });
    connect(m_stopPicker, &QTimeEdit::timeChanged, this, [this] { stopEdited(); });
    stopRow->addWidget(m_remind);
    stopRow->addWidget(m_stopPicker);
    stopRow->addStretch(1);
    form->addLayout(stopRow);

    m_stopHint = textBlock(m_morningForm);
    sub(m_stopHint);
    form->addWidget(m_stopHint);

    m_step = new QLineEdit(m_morningForm);
    m_step->setFrame(false);
    form->addWidget(m_step);
    // Keeps what `formInput()` returns for the field, so that `sync()` can hide the whole input
    // when the day already has tasks.
    m_firstTask = formInput(m_step);
    return m_morningForm;
}

// Shown in place of the morning form on the example day, after the first press. The rows have a
// layout of their own below the intro and are made by `syncPlan()` only when the plan is shown.
QWidget* Ritual::buildPlan() {
    m_planForm = new QWidget(this);
    auto* form = new QVBoxLayout(m_planForm);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(int(FormDesign::gap));
    m_planIntro = textBlock(m_planForm);
    sub(m_planIntro);
    form->addWidget(m_planIntro);
    m_planList = new QVBoxLayout;
    m_planList->setContentsMargins(0, 0, 0, 0);
    m_planList->setSpacing(int(FormDesign::gap) / 2);
    form->addLayout(m_planList);
    m_planForm->hide();
    return m_planForm;
}

// Lays out the evening from top to bottom: the morning's intention, the choice of outcome with its
// details, the review, the draft and tomorrow's tasks. The choice writes `m_alternative`, which
// later decides whether `entries()` looks at the carried intention and the step.
QWidget* Ritual::buildEvening() {
    m_eveningForm = new QWidget(this);
    auto* form = new QVBoxLayout(m_eveningForm);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(int(FormDesign::gap));

    m_morningLine = new ClampedLabel(QString(), 3, m_eveningForm);
    m_morningLine->setFont(FormDesign::body());
    setForeground(m_morningLine, Color::muted);
    form->addWidget(m_morningLine);

    m_choice = new EveningChoice(m_alternative, m_eveningForm);
    form->addWidget(m_choice);

    // The two blocks share one place; the one of the other outcome fades out there.
    auto* overlay = new QGridLayout;
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(buildPlannedBlock(), 0, 0);
    overlay->addWidget(buildDifferentBlock(), 0, 0);
    form->addLayout(overlay);
    // The two details start with opposite flags and are switched with opposite flags below, so
    // exactly one of them is meant to be shown at a time.
    m_plannedDetail = new EveningDetail(m_plannedBlock, !m_alternative);
    m_differentDetail = new EveningDetail(m_differentBlock, m_alternative);
    connect(m_choice, &EveningChoice::alternativeChanged, this, [this](bool alternative) {
        m_alternative = alternative;
        // The blocks fade together with the choice's mark: a choice by keyboard shortcut, or
        // without motion, changes them at once.
        const bool animate = m_choice->option(alternative)->animating();
        m_plannedDetail->setShown(!alternative, animate);
        m_differentDetail->setShown(alternative, animate);
    });

    m_review = new QPlainTextEdit(m_eveningForm);
    m_review->setPlainText(m_day.get(Key::review));
    m_review->moveCursor(QTextCursor::End);
    m_review->setFrameShape(QFrame::NoFrame);
    m_review->setTabChangesFocus(true);
    m_review->installEventFilter(this);
    form->addWidget(m_review);
    formInput(m_review);
    // Connected after the stored review is in place, so opening the evening does not run it
    // through `keepOneLine()` and write it back into `m_day`.
    connect(m_review, &QPlainTextEdit::textChanged, this, [this] { reviewEdited(); });
    fitLines(m_review, 2, 3);

    m_draft = new FormCheck(QString(), m_eveningForm);
    // On from the start: an unfinished draft goes to the inbox unless the person unticks it.
    m_draft->setChecked(true);
    form->addWidget(m_draft);

    form->addWidget(buildTomorrow());
    return m_eveningForm;
}

QWidget* Ritual::buildPlannedBlock() {
    m_plannedBlock = new QWidget(m_eveningForm);
    auto* block = new QVBoxLayout(m_plannedBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(PanelSizes::ritualPlannedSpacing);
    m_helped = new QLabel(m_plannedBlock);
    m_helped->setFont(FormDesign::label());
    block->addWidget(m_helped);
    m_example = new PlainButton(QString(), m_plannedBlock);
    secondaryLink(m_example);
    setNoKeyRole(m_example);
    // Replaces the whole review, including anything typed. The change fires `textChanged`, so
    // `reviewEdited()` stores the example in `m_day` just like typed text.
    connect(m_example, &QPushButton::clicked, this, [this] {
        m_review->setPlainText(L("Тимша сам разложил яблоки в форме. Получилось целое солнце."));
        m_review->moveCursor(QTextCursor::End);
    });
    block->addWidget(m_example, 0, Qt::AlignLeft);
    m_plannedHint = textBlock(m_plannedBlock);
    sub(m_plannedHint);
    block->addWidget(m_plannedHint);
    // Both blocks share one grid cell; the stretch takes the spare height, so the lines stay at
    // the top when the other block is taller.
    block->addStretch(1);
    return m_plannedBlock;
}

QWidget* Ritual::buildDifferentBlock() {
    m_differentBlock = new QWidget(m_eveningForm);
    auto* block = new QVBoxLayout(m_differentBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(PanelSizes::ritualDifferentSpacing);
    // Shares its place with the hint below: `sync()` shows the check box when the intention may be
    // carried and the hint when it may not.
    m_carry = new FormCheck(QString(), m_differentBlock);
    block->addWidget(m_carry);
    m_carryHint = textBlock(m_differentBlock);
    sub(m_carryHint);
    block->addWidget(m_carryHint);
    // The evening's own `m_step`. `entries()` dates its task tomorrow, while the morning field's
    // task gets the viewed day.
    m_step = new QLineEdit(m_differentBlock);
    m_step->setFrame(false);
    block->addWidget(m_step);
    formInput(m_step);
    block->addStretch(1);
    return m_differentBlock;
}

// The check boxes are added later by `syncTomorrow()` into `m_checkList`. The height limit makes a
// long list scroll inside the group instead of stretching the panel.
QWidget* Ritual::buildTomorrow() {
    m_tomorrowGroup = new Disclosure(QString(), m_eveningForm);
    setForeground(m_tomorrowGroup, Color::greenInk);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tomorrowScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setMaximumHeight(PanelSizes::ritualTomorrowHeight);
    auto* inner = new QWidget;
    auto* list = new QVBoxLayout(inner);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(PanelSizes::ritualTomorrowSpacing);
    m_tomorrowNote = new QLabel(inner);
    m_tomorrowNote->setWordWrap(true);
    m_tomorrowNote->setFont(systemFont(PanelSizes::ritualCaptionPoints));
    setThemedRole(m_tomorrowNote, QPalette::WindowText, Color::secondary);
    list->addWidget(m_tomorrowNote);
    m_checkList = new QVBoxLayout;
    m_checkList->setContentsMargins(0, 0, 0, 0);
    m_checkList->setSpacing(PanelSizes::ritualTomorrowSpacing);
    list->addLayout(m_checkList);
    list->addStretch(1);
    scroll->setWidget(inner);
    m_tomorrowGroup->content()->addWidget(scroll);
    return m_tomorrowGroup;
}

QWidget* Ritual::buildButtons() {
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_cancel = new FormAction(QString(), FormDesign::secondary, buttons);
    setNoKeyRole(m_cancel);
    setCancelAction(m_cancel);
    // Closing goes through the model's panel state and commits nothing.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_model->setPanel(std::nullopt); });
    m_primary = new FormAction(QString(), FormDesign::primary, buttons);
    setDefaultAction(m_primary);
    connect(m_primary, &QPushButton::clicked, this, [this] { submit(); });
    row->addWidget(m_cancel, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_primary, 0, Qt::AlignVCenter);
    return buttons;
}

// Runs on each `sync()`, so a change of language reaches the open panel. The branch is needed
// because the other mode's widgets are null.
void Ritual::syncTexts() {
    m_cancel->setText(L("Отмена"));
    if (m_evening) {
        m_helped->setText(L("Что помогло вам сегодня?"));
        m_example->setText(L("Подставить пример Ильвара"));
        m_plannedHint->setText(L("Вспомните один момент, который хочется сохранить."));
        m_carry->setText(L("Взять намерение на завтра"));
        m_step->setPlaceholderText(L("Один шаг на завтра (необязательно)"));
        m_review->setPlaceholderText(L("Что хочется запомнить?"));
        m_tomorrowNote->setText(
            L("Без отметки дело останется в записи этого дня. Обещания сначала пересогласуйте."));
    } else {
        m_morningIntro->setText(L("Ответ одной фразой — ваша омбрина, намерение на день."));
        m_intention->setPlaceholderText(L("Сегодня я хочу…"));
        m_remind->setText(L("Закончить работу к"));
        m_stopHint->setText(
            L("Если дело не помещается в оставшееся время, я предложу перенести его."));
        m_step->setPlaceholderText(L("Первое дело (необязательно)"));
        m_planIntro->setText(L("Утром Ильвар выбрал три дела. Посмотрите, как изменится его план к "
                               "концу рабочего дня."));
    }
}

// Brings texts, visibility and lists in line with the model and the panel's own state. It may run
// at any moment while the person is typing, so it leaves the text fields' contents alone.
void Ritual::sync() {
    syncTexts();
    const bool example = m_model->isIlvarDay();
    m_label->setText(m_evening ? L("Вечер  ·  3 минуты") : L("Утро  ·  5 минут"));
    if (m_evening)
        m_title->setText(example ? L("Получилось испечь пирог") + u'\n' + L("с Тимшей?")
                                 : L("Что хочется запомнить?"));
    else
        m_title->setText(m_showPlan ? L("Что поможет уйти в шесть?")
                                    : L("Каким вы хотите") + u'\n' + L("запомнить этот день?"));
    m_primary->setText(primaryLabel());

    if (!m_evening) {
        m_morningForm->setVisible(!m_showPlan);
        m_planForm->setVisible(m_showPlan);
        // Switching the reminder off only greys the picker; its time is kept and returns when the
        // reminder is switched on again.
        m_stopPicker->setEnabled(m_remind->isChecked());
        m_firstTask->setVisible(m_model->tasks().isEmpty() && !example);
        if (m_showPlan) syncPlan();
        // Everything below uses evening widgets, which do not exist in the morning.
        return;
    }

    const QString intention = m_day.body;
    m_morningLine->setVisible(!intention.isEmpty());
    m_morningLine->setText(L("Утром · ") + intention);
    m_example->setVisible(example);
    m_plannedHint->setVisible(!example);
    const bool carry = mayCarry();
    m_carry->setVisible(carry);
    m_carryHint->setVisible(!carry);
    // The hint has two reasons to appear: there is no intention to carry, or there is one but the
    // model refuses to carry it to the next day.
    m_carryHint->setText(clean(intention).isEmpty()
                             ? L("Что поможет завтра?")
                             : L("На завтра уже есть запись. Она останется как есть."));
    syncDraft();
    syncTomorrow();
}

// Called on every `sync()` and on every resize, as the text that fits depends on the width.
void Ritual::syncDraft() {
    const QString draft = draftText();
    m_draft->setVisible(!draft.isEmpty());
    if (draft.isEmpty()) return;
    // The opening quote is part of the translated phrase, so the closing one is picked by
    // language.
    const QString close =
        AppLanguage::english() ? QStringLiteral("\u201D") : QStringLiteral("\u00BB");
    const QString open = L("Сохранить во Входящих «");
    // At most two lines: the text is cut to what two lines of the form's width hold, with
    // room left for the words that wrap early.
    const QFontMetricsF fm(m_draft->font());
    const double line = width() - FormCheck::boxSide - FormCheck::spacing;
    // With a line of 300 and 180 taken by the phrase and the quote, 1.8 × 300 − 180 = 360 is left
    // for the draft. The lower bound of 0 covers a form too narrow for the phrase itself.
    const double room = std::max(0.0, 1.8 * line - fm.horizontalAdvance(open + close));
    m_draft->setText(open + fm.elidedText(draft, Qt::ElideRight, room) + close);
}

void Ritual::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The morning has no draft check box to fit.
    if (m_evening) syncDraft();
}

void Ritual::syncPlan() {
    // Used both for filling a new row and for refreshing an existing one, so a task whose title or
    // main mark changes is redrawn the same way.
    const auto show = [](SymbolLabel* row, const Entry& task) {
        row->setSymbol(task.main() ? QStringLiteral("star.fill") : QStringLiteral("clock"));
        row->setText(shownPart(task.title()));
        setForeground(row, task.main() ? Color::greenInk : Color::muted);
    };
    m_planRows.sync(
        m_planList, m_model->tasks(),
        [this, show](const Entry& task) {
            auto* row = new SymbolLabel(QString(), QString(), m_planForm);
            show(row, task);
            return row;
        },
        show);
}

QList<SymbolLabel*> Ritual::planLabels() const {
    return m_planRows.rows();
}

// Lists the viewed day's undone tasks. `m_tomorrow` holds the choice and the check boxes only
// mirror it, so the ticks survive a refresh of the rows.
void Ritual::syncTomorrow() {
    QList<Entry> undone;
    for (const Entry& task : m_model->tasks())
        if (!task.done()) undone.append(task);
    m_tomorrowGroup->setVisible(!undone.isEmpty());

    const auto show = [this](FormCheck* check, const Entry& task) {
        const QString person = task.get(Key::person);
        check->setText(shownPart(person.isEmpty() ? task.title()
                                                  : task.title() + QStringLiteral(" · ") + person));
        // May fire `toggled`, which merely inserts or removes the id that already is, or is not,
        // in the set.
        check->setChecked(m_tomorrow.contains(task.id()));
    };
    m_checks.sync(
        m_checkList, undone,
        [this, show](const Entry& task) {
            auto* check = new FormCheck(QString());
            // The id is copied because the handler runs long after the `task` reference has ended.
            const QString id = task.id();
            connect(check, &QAbstractButton::toggled, this, [this, id](bool on) {
                if (on)
                    m_tomorrow.insert(id);
                else
                    m_tomorrow.remove(id);
                m_tomorrowGroup->setTitle(tomorrowTitle());
            });
            show(check, task);
            return check;
        },
        show);
    // A task no longer listed is no longer chosen for tomorrow.
    m_tomorrow.removeIf([this](const QString& id) { return !m_checks.value(id); });
    // Dropping ids from the set fires no `toggled`, so the count in the title has to be renewed
    // here.
    m_tomorrowGroup->setTitle(tomorrowTitle());
}

// The order of the tests matters: a closed day is only saved again, whichever day it is. The
// example day's test mirrors the one in `submit()`; if they differ, the label promises another
// step than the press takes.
QString Ritual::primaryLabel() const {
    if (m_evening) return closed() ? L("Сохранить итог") : L("Завершить день");
    if (m_model->isIlvarDay() && !closed())
        return m_showPlan ? L("К 17:35   →") : L("Выбрать дела   →");
    if (closed()) return L("Сохранить");
    // The viewed day lies ahead, the same comparison by which `entries()` marks the day as
    // planned.
    if (m_model->now().key() < m_model->date().key()) return L("Сохранить план");
    return L("Начать день");
}

// With two tasks ticked the title ends in "2"; with none it invites a choice.
QString Ritual::tomorrowTitle() const {
    return m_tomorrow.isEmpty() ? L("Выбрать дела на завтра")
                                : L("На завтра · ") + QString::number(m_tomorrow.size());
}

// The one source for the draft: the label, the inbox task and the removal after the commit all use
// it, so they agree on whether there is a draft. Empty when the viewed day has none or only
// blanks.
QString Ritual::draftText() const {
    return clean(m_model->additions().value(m_model->date().key()));
}

// Reads the panel's own copy of the day, which is not renewed when the model's record changes.
bool Ritual::closed() const {
    return m_day.get(Key::closed) == Key::yes;
}

QString Ritual::nextKey() const {
    return m_model->date().plus(1).key();
}

// The cleaned text only decides whether there is an intention at all; `entries()` carries the body
// as it was typed.
bool Ritual::mayCarry() const {
    return !clean(m_day.body).isEmpty() && m_model->canCarryIntention(m_model->date().plus(1));
}

// 17:35 in the picker becomes 17 × 60 + 35 = 1055. If the calendar makes no such moment, `m_stop`
// keeps its former value. The day record gets the time only in `entries()`.
void Ritual::stopEdited() {
    const QTime time = m_stopPicker->time();
    m_stop = atMinute(m_stop, time.hour() * 60 + time.minute());
}

void Ritual::reviewEdited() {
    // The review is one line: a line break typed or pasted is stored, and shown, as a blank.
    keepOneLine(m_review);
    // Read after `keepOneLine()`, so the record gets the text without line breaks.
    m_day.set(Key::review, m_review->toPlainText());
    fitLines(m_review, 2, 3);
}

// Changes nothing in the panel: the day is edited as a copy. A refused commit therefore leaves
// `m_day` as typed, and the next press gathers the records afresh.
QList<Entry> Ritual::entries() const {
    const QString key = m_model->date().key();
    const QString next = nextKey();
    QList<Entry> list;
    Entry day = m_day;
    if (m_evening) {
        day.setEveningAlternative(m_alternative);
        list = m_model->eveningEntries(day, m_tomorrow);
    } else {
        // Saving a day ahead marks it as planned; saving it on the day itself or later clears the
        // mark.
        day.set(Key::planned, m_model->now().key() < key ? Key::yes : QString());
        // 18:00 is written as "1080", which `startMinute()` reads back. With the reminder off the
        // value is emptied, and the toggle is then off the next time the panel opens.
        day.set(kStop, m_remind->isChecked() ? QString::number(minuteOfDay(m_stop)) : QString());
        day.set(Key::dismiss, QString());
        list.append(day);
    }

    const QString inbox = m_evening && m_draft->isChecked() ? draftText() : QString();
    // The draft becomes a task without a date, unlike the step below.
    if (!inbox.isEmpty()) list.append(Entry(Kind::task, inbox));

    // `mayCarry()` is asked again because the check box may still be ticked after `sync()` has
    // hidden it.
    if (m_evening && m_alternative && m_carry->isChecked() && mayCarry()) {
        // Starts from the model's record of the next day and replaces only its body, so its other
        // fields are kept.
        Entry tomorrow = m_model->record(Kind::day, next);
        tomorrow.body = m_day.body;
        if (!tomorrow.original) tomorrow.set(Key::planned, Key::yes);
        list.append(tomorrow);
    }

    const QString step = clean(m_step->text());
    // In the evening the step belongs to the "different" outcome; text left there after switching
    // back to the planned one is ignored.
    if (!step.isEmpty() && (!m_evening || m_alternative)) {
        Entry task(Kind::task, step);
        task.set(Key::date, m_evening ? next : key);
        if (!m_evening) {
            // The morning's step becomes a main task only while the day has room for one: with a
            // limit of 3, two main tasks let it in and three do not. The evening's step is never
            // marked here.
            const QList<Entry> tasks = m_model->tasks();
            const auto mains =
                std::count_if(tasks.begin(), tasks.end(), [](const Entry& t) { return t.main(); });
            if (mains < Limits::mainTasks) task.set(Key::main, Key::yes);
        }
        list.append(task);
    }
    return list;
}

void Ritual::submit() {
    // The example day's first press only swaps the forms and commits nothing; with `m_showPlan`
    // set, the second press goes on to the commit.
    if (!m_evening && m_model->isIlvarDay() && !closed() && !m_showPlan) {
        m_showPlan = true;
        sync();
        return;
    }
    const QList<Entry> list = entries();
    // The key and the flags are taken before the commit, since the viewed date and the panel
    // itself may be gone when the completion runs.
    const QString key = m_model->date().key();
    const bool dropDraft = m_evening && m_draft->isChecked() && !draftText().isEmpty();
    QString stuck;
    // Only the first stuck task in the list is remembered, as one panel can be opened for it.
    for (const Entry& e : list) {
        if (e.kind() == Kind::task && e.stuck()) {
            stuck = e.id();
            break;
        }
    }

    // The panel closes once the model has taken the commit: a refused commit leaves it open
    // with everything typed. The demo applies at once, inside the call, so the completion
    // closes the panel itself there before it may open the resolve panel.
    QPointer<Model> model = m_model;
    // Needed to read `saving()` after the call: if a save was already running, it says nothing
    // about whether this commit was taken.
    const bool wasSaving = model->saving();
    // Shared flags rather than plain locals, because the completion may run after `submit()` has
    // returned.
    auto inCall = std::make_shared<bool>(true);
    auto ran = std::make_shared<bool>(false);
    // The completion captures no `this`: the panel may be closed and destroyed before it runs.
    model->commit(list, m_evening ? QString() : L("Намерение сохранено"), false,
                  [model, key, dropDraft, stuck, inCall, ran] {
                      *ran = true;
                      if (!model) return;
                      // Closes the panel only when run inside the call. Later, `submit()` has
                      // already dealt with closing, and clearing the panel again could shut one
                      // the person has opened since.
                      if (*inCall) model->setPanel(std::nullopt);
                      // The draft is removed only here, after the commit, so a refused one does
                      // not lose it. The map is read afresh, which keeps changes made to other
                      // days' drafts in the meantime.
                      if (dropDraft) {
                          Model::TextMap additions = model->additions();
                          additions.remove(key);
                          model->setAdditions(additions);
                      }
                      if (stuck.isEmpty()) return;
                      // Looked up again by id, so the resolve panel gets the record as the model
                      // now has it, or does not open if the task is gone.
                      if (const auto row = model->find(stuck))
                          model->setPanel(Panel(Panel::resolve, *row));
                  });
    *inCall = false;
    // The completion may have closed this panel already, so from here on only locals are used, no
    // members.
    if (*ran || !model) return;
    // Saving began with this call, so the commit was taken and the panel can close without waiting
    // for the end.
    if (!wasSaving && model->saving()) model->setPanel(std::nullopt);
}

void Ritual::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus goes to the review on the first showing only; a later one leaves it where the person
    // put it.
    if (m_evening && !m_reviewing) {
        m_reviewing = true;
        m_review->setFocus();
    }
}

bool Ritual::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_intention || watched == m_review) && event->type() == QEvent::KeyPress) {
        const bool plainReturn = isPlainReturn(static_cast<QKeyEvent*>(event));
        // Return is the ritual's default action from its text fields too; Shift or Alt with it
        // starts a new line (which the review keeps as a blank).
        if (plainReturn) {
            // Goes through the button, so Return and a mouse press take the same path into
            // `submit()`. Returning true keeps the editor from also inserting a line break.
            m_primary->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
