// The closed day and the ways back from it.
#include "day/ClosedDay.h"

#include "day/FitLayout.h"
#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/DaySizes.h"
#include "design/Disclosure.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/ShownText.h"
#include "design/Surface.h"
#include "design/SymbolLabel.h"
#include "design/TextBlock.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Model.h"
#include "records/TaskRows.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Shows a day that has been closed and offers the ways back into it. The constructor builds each
// section once and leaves the texts unset, and sync() later fills or hides sections from the held
// entry, its tasks and the model. setMetrics() ends in sync(), so it is what first puts content on
// the page, while setDay() only swaps the data and needs a sync() after it. The buttons don't edit
// the day here: they ask the model to open a panel, change the date or reopen the day, except the
// one that lengthens the task list.
constexpr int kPlanTitles = 3;
} // namespace

// Each builder appends to the same column, so the order of these calls is the order of the
// sections from top to bottom.
ClosedDay::ClosedDay(Model* model, const Entry& day, const QList<Entry>& tasks, QWidget* parent)
    : QWidget(parent), m_model(model), m_day(day), m_tasks(tasks) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    buildHeader(page);
    buildLetter(page);
    buildTasks(page);
    buildPlan(page);
    buildEdits(page);
}

void ClosedDay::buildHeader(QVBoxLayout* page) {
    m_header = new Landscape(true, 156 * DaySizes::closedDayHeaderScale, true, this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    m_headerLabel = new SymbolLabel(QStringLiteral("moon.stars"), L("День завершён"), content);
    column->addWidget(m_headerLabel);
    m_line = textBlock(content, true);
    // Held in a row, so the band's height is measured at the narrower text measure.
    auto* measure = new QHBoxLayout;
    // The line takes all the stretch until it reaches the maximum width set in setMetrics(); the
    // trailing stretch then takes what is left of the row.
    measure->addWidget(m_line, 1);
    measure->addStretch(0);
    column->addLayout(measure);
    m_header->setContent(content);
    page->addWidget(m_header);

    m_intentionCard = new RowButton(Qt::Vertical, this);
    m_intentionCard->box()->setSpacing(5);
    m_intentionCard->setToolTip(L("Изменить намерение и время окончания работы"));
    connect(m_intentionCard, &RowButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::morning));
    });
    m_intentionLabel =
        new SymbolLabel(QStringLiteral("pencil"), L("Намерение дня"), m_intentionCard);
    setInheritedForeground(m_intentionLabel, secondaryOpacity);
    m_intentionCard->add(m_intentionLabel);
    m_intention = textBlock(m_intentionCard);
    m_intentionCard->add(m_intention);
    page->addWidget(m_intentionCard);
}

void ClosedDay::buildLetter(QVBoxLayout* page) {
    m_letterCard = new Surface(Color::rail, 13, this);
    // The cast is unchecked, so it relies on Surface coming with a QVBoxLayout already installed.
    auto* column = static_cast<QVBoxLayout*>(m_letterCard->layout());
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    m_letterLabel = new SymbolLabel(QStringLiteral("envelope"), L("Записка себе"), m_letterCard);
    m_letterEdit = new PlainButton(L("Изменить"), m_letterCard);
    secondaryLink(m_letterEdit);
    // The lambda captures this and reads m_day at the click, so after setDay() the panel opens for
    // the new day, not for the one the page was built with.
    connect(m_letterEdit, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::letter, m_day));
    });
    row->addWidget(m_letterLabel);
    row->addStretch(1);
    row->addWidget(m_letterEdit);
    column->addLayout(row);
    m_letterText = textBlock(m_letterCard, true);
    column->addWidget(m_letterText);
    page->addWidget(m_letterCard);

    // Counterpart of the letter card: sync() shows the card when there is a letter and this button
    // when there is none and the day is today. An earlier day without a letter shows neither.
    m_invitation = new PlainButton(L("Оставить записку себе на утро"), this);
    m_invitation->setSymbol(QStringLiteral("envelope"));
    m_invitation->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_invitation->setMinimumHeight(34);
    setForeground(m_invitation, Color::greenInk);
    connect(m_invitation, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::letter, m_day));
    });
    page->addWidget(m_invitation);
}

void ClosedDay::buildTasks(QVBoxLayout* page) {
    m_taskGroup = new Disclosure(L("Дела этого дня"), this);
    m_rows = new TaskRows(m_model, m_taskGroup);
    m_taskGroup->content()->addWidget(m_rows);
    m_showMore = new FormAction(L("Показать ещё"), FormDesign::secondary, m_taskGroup);
    // Raises the limit by one step and refills the rows. setDay() leaves m_limit alone, so a list
    // lengthened here stays lengthened when the data is swapped.
    connect(m_showMore, &QPushButton::clicked, this, [this] {
        m_limit += step;
        sync();
    });
    m_taskGroup->content()->addWidget(m_showMore, 0, Qt::AlignLeft);
    page->addWidget(m_taskGroup);
}

void ClosedDay::buildPlan(QVBoxLayout* page) {
    m_plan = new Disclosure(QString(), this);
    auto* content = m_plan->content();
    content->setContentsMargins(0, 8, 0, 8);
    content->setSpacing(8);
    m_planIntention = textBlock(m_plan);
    content->addWidget(m_planIntention);
    // The labels are made up front and reused; syncPlan() fills or hides them. With five tasks on
    // the next day the first three titles show, with one task the other two labels are hidden.
    for (int i = 0; i < kPlanTitles; ++i) {
        auto* title = new ClampedLabel(QString(), 2, m_plan);
        setInheritedForeground(title, secondaryOpacity);
        content->addWidget(title);
        m_planTitles.append(title);
    }
    m_openPlan = new PlainButton(L("Открыть план"), m_plan);
    secondaryLink(m_openPlan);
    // The target is worked out from the model's date at the click. The section is visible only
    // when that date is today, so the button leads to tomorrow.
    connect(m_openPlan, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->change(m_model->date().plus(1));
    });
    content->addWidget(m_openPlan, 0, Qt::AlignLeft);
    page->addWidget(m_plan);
}

void ClosedDay::buildEdits(QVBoxLayout* page) {
    auto* holder = new QWidget(this);
    m_edits = new FitLayout(16, 12, holder);
    m_demoMorning = new FormAction(L("Утро Ильвара"), FormDesign::primary, holder);
    m_demoMorning->setSymbol(QStringLiteral("sunrise"));
    connect(m_demoMorning, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->nextDemoMorning();
    });
    // Of the four buttons in this row, this is the one syncEdits() never hides or disables, so the
    // row is not left empty.
    m_changeOutcome = new FormAction(L("Изменить итог"), FormDesign::secondary, holder);
    connect(m_changeOutcome, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::evening));
    });
    m_intentionLink = new PlainButton(L("Намерение дня"), holder);
    secondaryLink(m_intentionLink);
    connect(m_intentionLink, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::morning));
    });
    m_return = new PlainButton(QString(), holder);
    secondaryLink(m_return);
    connect(m_return, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->reopen(m_day);
    });
    // The pointers have different classes, and a braced list in a range-for needs one common
    // element type, hence the casts to QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(m_demoMorning), static_cast<QWidget*>(m_changeOutcome),
                       static_cast<QWidget*>(m_intentionLink), static_cast<QWidget*>(m_return)})
        m_edits->addWidget(w);
    page->addWidget(holder);
}

// Stores the data without touching the widgets; the old day stays on screen until sync() or
// setMetrics() runs.
void ClosedDay::setDay(const Entry& day, const QList<Entry>& tasks) {
    m_day = day;
    m_tasks = tasks;
}

// Applies fonts and widths for the given workspace size, then calls sync(). The band keeps the
// closedDayHeaderScale factor used in the constructor, so both places must change together.
void ClosedDay::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    layout()->setSpacing(int(size.sectionGap()));
    m_header->setBandHeight(size.hero() * DaySizes::closedDayHeaderScale);
    m_headerLabel->setMaximumWidth(int(size.textMeasure()));
    m_line->setMaximumWidth(int(size.textMeasure()));
    m_headerLabel->setFont(size.font(13, QFont::Medium));
    m_line->setFont(displayFont(21 * size.unit()));
    m_intentionLabel->setFont(size.font(13, QFont::Medium));
    m_intention->setFont(size.font(16));
    m_letterLabel->setFont(size.font(14, QFont::Medium));
    m_letterText->setFont(size.font(14));
    m_invitation->setFont(size.font(14, QFont::Medium));
    m_taskGroup->setFont(size.font(14));
    m_rows->setMetrics(size);
    m_plan->setFont(size.font(14));
    m_planIntention->setFont(size.font(14, QFont::Medium));
    for (ClampedLabel* title : m_planTitles)
        title->setFont(size.font(14));
    sync();
}

// Recomputes every text and visibility from m_day, m_tasks, m_limit and the model, so it can be
// called again after a change to any of them. Without a model the widgets stay as they were.
void ClosedDay::sync() {
    if (!m_model) return;
    const Model& m = *m_model;
    // True when the day on screen is the current one. It gates the invitation and the plan, and
    // takes part in the choice of the buttons at the bottom.
    const bool today = m.date().key() == m.now().key();
    const QString line = clean(m_day.get(Key::review));
    const QString letter = clean(m_day.get(Key::toSelf));
    const bool intention = !clean(m_day.body).isEmpty();

    m_line->setText(line.isEmpty() ? L("На сегодня достаточно.") : shownPart(line));
    // Visibility is decided on the cleaned body, so a body that clean() reduces to nothing hides
    // the card even though the entry holds characters.
    m_intentionCard->setVisible(intention);
    m_intention->setText(shownPart(m_day.body));

    m_letterCard->setVisible(!letter.isEmpty());
    m_letterText->setText(shownPart(letter));
    m_invitation->setVisible(letter.isEmpty() && today);

    m_taskGroup->setVisible(!m_tasks.isEmpty());
    // mid() returns the whole list when the limit exceeds its size. With 25 tasks and a limit of
    // 20, 20 rows show and the button stays; once the limit reaches 25 or more the button goes.
    m_rows->setEntries(m_tasks.mid(0, m_limit));
    m_showMore->setVisible(m_limit < m_tasks.size());

    syncPlan(today);
    syncEdits(today);
}

// Fills the preview of the day after the one shown. It dereferences m_model without a test,
// because sync() has already returned when there is none.
void ClosedDay::syncPlan(bool today) {
    const Model& m = *m_model;
    const Date next = m.date().plus(1);
    const Entry nextDay = m.record(Kind::day, next.key());
    // value() gives an empty list for a day that has no tasks, so the size tests below need no
    // special case.
    const QList<Entry> nextTasks = m.tasksByDay().value(next.key());
    const bool intention = !clean(nextDay.body).isEmpty();
    m_plan->setVisible(today && (!nextTasks.isEmpty() || intention));
    // isHidden() reports only the explicit setting made just above. isVisible() would also be
    // false while a parent is not yet shown, and the plan would then stay unfilled at the first
    // sync.
    if (m_plan->isHidden()) return;
    m_plan->setTitle(L("План на %@", next.displayDate(QStringLiteral("d MMMM"))));
    m_planIntention->setVisible(intention);
    m_planIntention->setText(shownPart(nextDay.body));
    for (int i = 0; i < m_planTitles.size(); ++i) {
        m_planTitles[i]->setVisible(i < nextTasks.size());
        // The index is tested first because there can be more labels than tasks.
        if (i < nextTasks.size()) m_planTitles[i]->setText(nextTasks[i].title());
    }
}

void ClosedDay::syncEdits(bool today) {
    const Model& m = *m_model;
    m_demoMorning->setVisible(m.isIlvarDay() && today && !m.hasFocus());
    // Stands in for the intention card, which sync() hides on the same condition: exactly one of
    // the two is offered, and both open the morning panel.
    m_intentionLink->setVisible(clean(m_day.body).isEmpty());
    // Text typed into the day's task field and not added yet is the way back to the day.
    const bool draft = !clean(m.additions().value(m.date().key())).isEmpty();
    // An earlier day gets this button only when it holds a draft. Today always gets it, and a
    // draft takes precedence in the wording.
    m_return->setVisible(draft || today);
    m_return->setText(draft ? L("Вернуться к черновику") : L("Продолжить день"));
    const bool saving = m.saving();
    // Disabled, not hidden, during a save, so the row does not shift and a second click cannot
    // start a reopening meanwhile.
    m_return->setEnabled(!saving);
}
