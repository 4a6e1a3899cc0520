// The working day's blocks and how each follows the model.
#include "day/WorkingDay.h"

#include "day/FirstHint.h"
#include "day/MorningBridge.h"
#include "day/ReflectionPrompt.h"
#include "day/TaskField.h"
#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Divider.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/RowButton.h"
#include "design/ShownText.h"
#include "design/Surface.h"
#include "design/SymbolLabel.h"
#include "design/TextBlock.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Limits.h"
#include "model/Model.h"
#include "records/TaskRows.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* secondaryLabel(QWidget* parent) {
    auto* label = textBlock(parent);
    setInheritedForeground(label, secondaryOpacity);
    return label;
}

// QString::number ignores the locale and adds no group separators, so 1200 becomes "1200". The
// qint64 parameter takes both minutes and list sizes.
QString decimal(qint64 n) {
    return QString::number(n);
}

} // namespace

// The calls below fix the order of the blocks from top to bottom. Every widget is made once here,
// and later passes of sync() only change texts, visibility and the place of the task field. Texts
// set here stay as looked up, which is why Today makes a new WorkingDay when the interface
// language changes.
WorkingDay::WorkingDay(Model* model, QWidget* parent) : QWidget(parent), m_model(model) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    buildHeader(page);
    m_bridge = new MorningBridge(model, this);
    page->addWidget(m_bridge);
    buildHints(page);
    buildMains(page);
    buildOthers(page);
    buildEvening(page);
    m_demo = secondaryLabel(this);
    page->addWidget(m_demo);
}

void WorkingDay::buildHeader(QVBoxLayout* page) {
    m_intentionButton = new RowButton(Qt::Vertical, this);
    m_intentionButton->setToolTip(L("Изменить намерение и время окончания работы"));
    // m_model is a QPointer and becomes null when the model is destroyed, so each handler tests it
    // at the time of the click.
    connect(m_intentionButton, &RowButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::morning));
    });
    m_landscape = new Landscape(false, 156, true, m_intentionButton);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    m_intentionLabel = new SymbolLabel(QStringLiteral("pencil"), L("Намерение дня"), content);
    column->addWidget(m_intentionLabel);
    m_intention = new ClampedLabel(QString(), 8, content);
    // Held in a row, so the band's height is measured at the narrower text measure.
    auto* measure = new QHBoxLayout;
    // The label's stretch of 1 against the spacer's 0 lets the text take the width first, up to
    // the maximum given in setMetrics(); the spacer gets what is left.
    measure->addWidget(m_intention, 1);
    measure->addStretch(0);
    column->addLayout(measure);
    m_landscape->setContent(content);
    m_intentionButton->add(m_landscape);
    page->addWidget(m_intentionButton);
}

void WorkingDay::buildHints(QVBoxLayout* page) {
    m_prompt = new ReflectionPrompt(m_model, false, this);
    // Passed straight on to Today, which notes the day's key in its page state and syncs again.
    // The answer is kept there and not here because this widget is replaced whenever the viewed
    // day changes.
    connect(m_prompt, &ReflectionPrompt::stay, this, &WorkingDay::stayRequested);
    page->addWidget(m_prompt);
    // Starts with an empty text; sync() chooses the wording each time the hint is shown.
    m_firstHint = new FirstHint(m_model, QString(), this);
    page->addWidget(m_firstHint);

    m_stopCard = new Surface(Color::mint, 13, this);
    // The cast is unchecked: it relies on Surface having a QVBoxLayout as its layout.
    auto* column = static_cast<QVBoxLayout*>(m_stopCard->layout());
    column->setSpacing(8);
    m_stopLabel = new SymbolLabel(QStringLiteral("clock"), QString(), m_stopCard);
    column->addWidget(m_stopLabel);
    m_stopQuestion = textBlock(m_stopCard);
    column->addWidget(m_stopQuestion);
    auto* row = new QHBoxLayout;
    m_move = new FormAction(L("Перенести"), FormDesign::primary, m_stopCard);
    connect(m_move, &QPushButton::clicked, this, [this] {
        // Moves the task named by the card's text, as kept by the last syncStopCard(), rather than
        // asking the model for a suggestion again. The target is the day after the viewed one,
        // which need not be the day after today.
        if (m_model && m_suggestion) m_model->move(*m_suggestion, m_model->date().plus(1));
    });
    m_keep = new FormAction(L("Оставить"), FormDesign::secondary, m_stopCard);
    connect(m_keep, &QPushButton::clicked, this, [this] {
        if (!m_model) return;
        // Answered for the day: no proposal until the morning ritual clears the key.
        Entry day = m_model->day();
        // Unlike the reflection prompt's answer, which is only held in the page state, this one is
        // written into the day's own entry and takes effect through save().
        day.setFlag(Key::dismiss, true);
        m_model->save(day);
    });
    row->addWidget(m_move);
    row->addWidget(m_keep);
    row->addStretch(1);
    column->addLayout(row);
    page->addWidget(m_stopCard);
}

void WorkingDay::buildMains(QVBoxLayout* page) {
    m_mainsBlock = new QWidget(this);
    m_mainsLayout = new QVBoxLayout(m_mainsBlock);
    m_mainsLayout->setContentsMargins(0, 0, 0, 0);
    m_mainsLayout->setSpacing(1);
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 7);
    heading->setSpacing(8);
    m_mainTitle = new QLabel(L("Главное"), m_mainsBlock);
    m_mainCount = new QLabel(m_mainsBlock);
    setInheritedForeground(m_mainCount, secondaryOpacity);
    m_focus = new FormAction(QString(), FormDesign::secondary, m_mainsBlock);
    m_focus->setSymbol(QStringLiteral("timer"));
    connect(m_focus, &QPushButton::clicked, this, [this] {
        // Acts on the candidate chosen in the last sync(); when there is none the button is
        // hidden.
        if (m_model && m_candidate) m_model->focus(*m_candidate);
    });
    heading->addWidget(m_mainTitle);
    heading->addWidget(m_mainCount);
    heading->addStretch(1);
    heading->addWidget(m_focus);
    m_mainsLayout->addLayout(heading);
    m_mains = new TaskRows(m_model, m_mainsBlock);
    m_mainsLayout->addWidget(m_mains);
    m_starHint = secondaryLabel(m_mainsBlock);
    m_starHint->setText(L("Отметьте звёздочкой до трёх дел из списка."));
    m_starHint->setContentsMargins(0, 6, 0, 6);
    m_mainsLayout->addWidget(m_starHint);
    // The page has a single task field. It starts among the main tasks, and placeField() finds its
    // current block through its parent, so the parent must be one of the two blocks from the
    // beginning.
    m_field = new TaskField(m_model, m_mainsBlock);
    m_mainsLayout->addWidget(m_field);
    page->addWidget(m_mainsBlock);
}

void WorkingDay::buildOthers(QVBoxLayout* page) {
    m_othersBlock = new QWidget(this);
    m_othersLayout = new QVBoxLayout(m_othersBlock);
    m_othersLayout->setContentsMargins(0, 0, 0, 0);
    m_othersLayout->setSpacing(1);
    m_othersTitle = new QLabel(L("Остальные дела"), m_othersBlock);
    m_othersLayout->addWidget(m_othersTitle);
    m_others = new TaskRows(m_model, m_othersBlock);
    m_othersLayout->addWidget(m_others);
    m_showMore = new FormAction(L("Показать ещё"), FormDesign::secondary, m_othersBlock);
    // The limit belongs to Today: a click raises its count by 80, say from 80 to 160, and comes
    // back through sync(). The raised count also holds for other days.
    connect(m_showMore, &QPushButton::clicked, this, &WorkingDay::moreRequested);
    m_othersLayout->addWidget(m_showMore, 0, Qt::AlignLeft);
    page->addWidget(m_othersBlock);
}

void WorkingDay::buildEvening(QVBoxLayout* page) {
    m_evening = new QWidget(this);
    auto* column = new QVBoxLayout(m_evening);
    column->setContentsMargins(0, 0, 0, 0);
    m_eveningDivider = new Divider(Qt::Horizontal, m_evening);
    column->addWidget(m_eveningDivider);
    auto* row = new QHBoxLayout;
    m_eveningLabel = new SymbolLabel(QStringLiteral("moon"), L("Вечер"), m_evening);
    m_eveningQuestion = new QLabel(L("Что сегодня оказалось важным?"), m_evening);
    setInheritedForeground(m_eveningQuestion, secondaryOpacity);
    m_eveningButton = new FormAction(L("Записать итог"), FormDesign::secondary, m_evening);
    connect(m_eveningButton, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::evening));
    });
    row->addWidget(m_eveningLabel);
    row->addWidget(m_eveningQuestion);
    row->addStretch(1);
    row->addWidget(m_eveningButton);
    column->addLayout(row);
    page->addWidget(m_evening);
}

// Must run before the first sync() for the sizes to hold, as Today does. The size is kept because
// sync() asks it whether the layout is compact, so a change of size needs a sync() after it as
// well.
void WorkingDay::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    layout()->setSpacing(int(size.sectionGap()));
    m_landscape->setBandHeight(size.hero());
    m_intentionLabel->setFont(size.font(13, QFont::Medium));
    m_intention->setFont(displayFont(21 * size.unit()));
    m_intention->setMaximumWidth(int(size.textMeasure()));
    m_bridge->setMetrics(size);
    m_prompt->setMetrics(size);
    m_firstHint->setMetrics(size);
    m_stopLabel->setFont(size.font(14, QFont::DemiBold));
    m_stopQuestion->setFont(size.font(14));
    m_mainTitle->setFont(size.font(17, QFont::DemiBold));
    m_mainCount->setFont(size.font(14));
    m_mains->setMetrics(size);
    m_starHint->setFont(size.font(14));
    m_othersTitle->setFont(size.font(14, QFont::DemiBold));
    m_others->setMetrics(size);
    m_field->setMetrics(size);
    m_eveningLabel->setFont(size.font(14, QFont::DemiBold));
    m_eveningQuestion->setFont(size.font(14));
    m_demo->setFont(size.font(13));
}

// Two passes, so an open main task wins even when it stands after open ordinary ones: for "open
// other, done main, open main" the third is returned, and without it the first. Within a pass the
// list's order decides. An empty or fully done list gives nullopt.
std::optional<Entry> WorkingDay::focusCandidate(const QList<Entry>& tasks) {
    for (const Entry& t : tasks)
        if (t.main() && !t.done()) return t;
    for (const Entry& t : tasks)
        if (!t.done()) return t;
    return std::nullopt;
}

void WorkingDay::placeField(bool inMains) {
    QWidget* host = inMains ? m_mainsBlock : m_othersBlock;
    // The usual case, since sync() calls this on every pass. Going on regardless would take the
    // field out and put it back, disturbing someone who is typing.
    if (m_field->parentWidget() == host) return;
    // The one field moves between the two lists; it keeps its text and, if it had it, the focus.
    const bool hadFocus = m_field->typing();
    m_field->parentWidget()->layout()->removeWidget(m_field);
    // Changing the parent hides a widget and costs it the focus, hence the show() below and the
    // focus being noted beforehand.
    m_field->setParent(host);
    // Added at the end, so the field comes below the block's rows and whatever else follows them.
    static_cast<QVBoxLayout*>(host->layout())->addWidget(m_field);
    m_field->show();
    if (hadFocus) m_field->field()->setFocus();
}

// Stores the task even when it is empty, so the move button never keeps a suggestion from an
// earlier pass. The texts are left alone in that case, as the card is hidden. With 0 minutes left
// or fewer the label says it is time to stop; from 1 on it gives the number.
void WorkingDay::syncStopCard(const std::optional<Entry>& task, const std::optional<qint64>& left) {
    m_suggestion = task;
    if (!task || !left) return;
    m_stopLabel->setText(*left < 1 ? L("Время остановиться")
                                   : L("До конца работы %@ мин", decimal(*left)));
    m_stopQuestion->setText(L("На дело «%@» нужно %@ мин. Оставим его на завтра?",
                              shownPart(task->title()), task->get(Key::minutes)));
}

// A full pass over the blocks from the model and the page state, with no record of what changed,
// so it can be repeated at will. Without a model everything stays as last shown.
void WorkingDay::sync(const DayPageState& state) {
    if (!m_model) return;
    Model& m = *m_model;
    const Entry day = m.day();
    const QList<Entry> tasks = m.tasks();
    QList<Entry> mains, others;
    for (const Entry& t : tasks)
        (t.main() ? mains : others).append(t);
    const QString key = m.date().key();
    const QString nowKey = m.now().key();
    const bool canReflect = m.canReflect(mains);
    // Only the last dismissed day is remembered: putting the prompt away on one day leaves it for
    // others, and doing so on a second day lets it return on the first.
    const bool promptShown = state.tips && canReflect && state.dismissedDay != key;
    const bool anyOpen =
        std::any_of(tasks.begin(), tasks.end(), [](const Entry& t) { return !t.done(); });

    m_intention->setText(day.body.isEmpty() ? L("Как я хочу прожить этот день?") : day.body);
    m_bridge->sync();

    // The hint slot holds at most one card, the first that applies.
    const bool first = !promptShown && state.guidance && m.firstJournalDay();
    std::optional<Entry> suggestion;
    std::optional<qint64> left;
    if (!promptShown && !first && state.tips) {
        suggestion = m.suggestion();
        left = m.minutesLeft();
    }
    // Tests that both values are present, not what they are: 0 minutes left still shows the card,
    // while a suggestion without a known end of work does not.
    const bool stop = suggestion && left;
    m_prompt->setVisible(promptShown);
    if (promptShown) {
        // Only the other tasks are looked at; an open main task does not count here.
        m_prompt->setRemaining(
            std::any_of(others.begin(), others.end(), [](const Entry& t) { return !t.done(); }));
        m_prompt->sync();
    }
    m_firstHint->setVisible(first);
    // The empty list must be tested first: anyOpen is false for it too, and it would otherwise get
    // the text for finished tasks.
    if (first)
        m_firstHint->setText(tasks.isEmpty() ? L("Намерение сохранено. Добавьте одно дело ниже и "
                                                 "нажмите Return. Можно оставить день без дел.")
                             : anyOpen ? L("Когда закончите дело, нажмите кружок слева от него. "
                                           "Вечером нажмите «Записать итог».")
                                       : L("Дела отмечены. Вечером нажмите «Записать итог» и "
                                           "оставьте одну строку о дне."));
    m_stopCard->setVisible(stop);
    // Passing nullopt for a hidden card clears the stored suggestion.
    syncStopCard(stop ? suggestion : std::nullopt, left);
    m_move->setEnabled(!m.saving());
    m_keep->setEnabled(!m.saving());

    const auto doneMains =
        std::count_if(mains.begin(), mains.end(), [](const Entry& t) { return t.done(); });
    m_mainCount->setVisible(!mains.isEmpty());
    m_mainCount->setText(L("%@ из %@", decimal(doneMains), decimal(mains.size())));
    // Chosen from the whole list, so it may be a task beyond the listed count.
    m_candidate = focusCandidate(tasks);
    m_focus->setVisible(m_candidate.has_value());
    m_focus->setText(m.hasFocus() ? L("К таймеру") : L("Фокус"));
    m_mains->setEntries(mains);
    m_starHint->setVisible(mains.isEmpty() && !others.isEmpty());

    const bool threeMains = mains.size() >= Limits::mainTasks;
    // With the main tasks full the field moves into this block, so the block has to show even when
    // there are no other tasks; only its title is hidden then.
    m_othersBlock->setVisible(!others.isEmpty() || threeMains);
    m_othersTitle->setVisible(!others.isEmpty());
    // With 200 other tasks and a count of 80, the first 80 are listed and the button shows; at 240
    // all are listed and it goes. Exactly 80 tasks need no button.
    m_others->setEntries(others.mid(0, state.count));
    m_showMore->setVisible(state.count < others.size());
    m_field->setLabel(threeMains ? L("Добавить дело") : L("Добавить главное дело"));
    placeField(!threeMains);
    m_field->sync();

    // Shown for today and past days, hidden for future ones. The keys are compared directly, so
    // their order must be the order of the dates.
    m_evening->setVisible(!promptShown && !(nowKey < key));
    m_eveningQuestion->setVisible(!m_size.compact());

    // With tips off the demo line is hidden as well. No branch below handles "none": the old text
    // simply stays in the hidden label.
    const Model::DemoHint hint = state.tips ? m.demoHint() : Model::DemoHint::none;
    m_demo->setVisible(hint != Model::DemoHint::none);
    if (hint == Model::DemoHint::edits)
        m_demo->setText(
            L("Решите, что сделать с правками. Кружок слева отмечает выполненное дело."));
    else if (hint == Model::DemoHint::tick)
        m_demo->setText(L("Кружок слева отмечает выполненное дело."));
    else if (hint == Model::DemoHint::evening)
        m_demo->setText(L("Главное сделано. Оставьте одну строку о вечере."));
}
