// The period pages: title row and stepping, the week's strip, stuck tasks, intention card,
// goals, results, the week's totals and evening lines, and the final button.
#include "sections/Period.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Disclosure.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/Glyph.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/SectionSizes.h"
#include "design/ShownText.h"
#include "design/Surface.h"
#include "design/SymbolView.h"
#include "design/TextBlock.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Limits.h"
#include "model/Model.h"
#include "sections/PeriodDay.h"
#include "sections/PeriodGoal.h"
#include "storage/Keys.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Shows a week, a season or a year on one page, asking the model which of them is current each
// time a value is needed. build() creates the widgets for all three kinds once; sync() then
// refills them and hides what the current kind or its data does not call for. User actions go to
// the model as a new date, a period step or a panel, and the page follows through its Follower.
// The readers at the end report what is shown, mostly giving an empty value or null for a hidden
// part.
constexpr int kWeekDays = 7;
const QString kDash = QStringLiteral(" \u2013 ");

/// A secondary link whose title wraps onto as many lines as the page's width needs, so a long
/// task title never widens the page.
class WrappingLink : public PlainButton {
  public:
    explicit WrappingLink(QWidget* parent) : PlainButton(QString(), parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Asks for the whole title on one line; the spare pixel keeps a title that just fits from
    // wrapping.
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return QSize(fm.horizontalAdvance(text()) + 1, fm.height());
    }
    // A zero minimum width lets the layout squeeze the link below its one-line width, and
    // heightForWidth() then supplies the extra lines.
    QSize minimumSizeHint() const override { return QSize(0, QFontMetrics(font()).height()); }
    bool hasHeightForWidth() const override { return true; }
    // Measures the wrapped text in a box so tall that height never limits it. A title 300 pixels
    // long given 150 needs at least two lines. The width is raised to 1 when the layout passes
    // zero or less. The flags are shared with paintEvent(), so the measured and the drawn wrapping
    // agree.
    int heightForWidth(int width) const override {
        return QFontMetrics(font())
            .boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), kFlags, text())
            .height();
    }

  protected:
    // Draws the link without calling the base class, so the disabled look has to be applied here
    // as well.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(isEnabled() ? 1.0 : disabledOpacity);
        p.setPen(palette().color(QPalette::ButtonText));
        p.setFont(font());
        p.drawText(rect(), kFlags, text());
    }

  private:
    static constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
};

QVBoxLayout* columnOf(QWidget* widget, int spacing = 0) {
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}
} // namespace

// The order matters: setMetrics() and sync() touch widgets that build() creates, and the goal rows
// made in sync() take their sizes from m_size.
Period::Period(Model* m, QWidget* parent) : QWidget(parent), m_model(m) {
    build();
    m_follower = new Follower(this, [this] { sync(); });
    // Among these, now moves the mark of today, taskList feeds the stuck tasks, and tasksByDay the
    // counts in the week's strip.
    m_follower->follow(m, {Model::Field::page, Model::Field::date, Model::Field::now,
                           Model::Field::snap, Model::Field::anchor, Model::Field::taskList,
                           Model::Field::tasksByDay});
    m_follower->followLanguage();
    setMetrics(m_size);
    sync();
}

// --- Derived values ------------------------------------------------------------------------

bool Period::week() const {
    return m_model && m_model->page() == Page::week;
}

bool Period::season() const {
    return m_model && m_model->page() == Page::season;
}

// Year is the fallback: it is also the answer for a page that is neither week nor season, and when
// the model is gone.
Kind Period::kind() const {
    if (week()) return Kind::week;
    if (season()) return Kind::season;
    return Kind::year;
}

Date Period::start() const {
    return m_model ? m_model->periodStart(kind()) : Date();
}

QString Period::key() const {
    return m_model ? m_model->goalKey(kind()) : QString();
}

QString Period::title() const {
    const QString from = QStringLiteral("d MMM");
    const QString to = QStringLiteral("d MMM yyyy");
    // The first day counts as one of the seven, so the last is six days on: a week starting on the
    // 5th ends on the 11th. Only the end carries the year, even when the week crosses into a new
    // one.
    if (week()) return start().displayDate(from) + kDash + start().plus(6).displayDate(to);
    // The season's title covers its six work weeks; the pause week is named on the card.
    if (season())
        return start().displayDate(from) + kDash +
               start().plus(Model::seasonWorkDays - 1).displayDate(to);
    // A year's goal key doubles as its visible name.
    return key() + L(" год");
}

void Period::jump(int n) {
    if (m_model) m_model->stepPeriod(kind(), n);
}

Entry Period::record() const {
    return m_model ? m_model->record(kind(), key()) : Entry();
}

QList<Entry> Period::goals() const {
    return m_model ? m_model->goals(kind()) : QList<Entry>();
}

// Takes the first stuck tasks in the order of the task list. The limit is tested before each
// append, so the result never outgrows the stuckLimit buttons that buildWeekParts() makes.
QList<Entry> Period::stuckTasks() const {
    QList<Entry> stuck;
    if (!m_model) return stuck;
    for (const Entry& task : m_model->taskList()) {
        if (stuck.size() == stuckLimit) break;
        if (task.stuck()) stuck.append(task);
    }
    return stuck;
}

QString Period::question() const {
    if (week()) return L("Что сделает эту неделю хорошей?");
    if (season()) return L("Что завершить за шесть недель?");
    return L("Кем я хочу стать?");
}

// --- Building ------------------------------------------------------------------------------

void Period::build() {
    m_column = columnOf(this);
    m_column->setAlignment(Qt::AlignTop);

    auto* titleRow = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_previousPeriod = new Glyph(
        QStringLiteral("chevron.left"), QString(), [this] { jump(-1); }, this);
    m_nextPeriod = new Glyph(
        QStringLiteral("chevron.right"), QString(), [this] { jump(1); }, this);
    titleRow->addWidget(m_title, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titleRow->addWidget(m_previousPeriod, 0, Qt::AlignVCenter);
    titleRow->addWidget(m_nextPeriod, 0, Qt::AlignVCenter);
    m_column->addLayout(titleRow);

    // Must stay at this point: it appends to the same column, and the order of appending is the
    // order on the page.
    buildWeekParts();

    // The intention card: the illustrated band holding the card's caption and the intention.
    m_card = new RowButton(Qt::Vertical, this);
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_landscape = new Landscape(false, m_size.hero(), true);
    m_cardContent = new QWidget;
    auto* cardColumn = columnOf(m_cardContent, SectionSizes::periodCardSpacing);
    auto* caption = new QHBoxLayout;
    caption->setContentsMargins(0, 0, 0, 0);
    auto* pencil = new SymbolView(QStringLiteral("pencil"), Color::ink, 12, m_cardContent);
    pencil->setObjectName(QStringLiteral("pencil"));
    m_cardTitle = new QLabel(m_cardContent);
    m_cardTitle->setWordWrap(true);
    m_cardTitle->setTextFormat(Qt::PlainText);
    caption->addWidget(pencil, 0, Qt::AlignTop);
    caption->addWidget(m_cardTitle, 1);
    cardColumn->addLayout(caption);
    m_intention = new ClampedLabel(QString(), 2, m_cardContent);
    cardColumn->addWidget(m_intention);
    m_landscape->setContent(m_cardContent);
    m_card->add(m_landscape);
    // The record is read at the click, so after stepping to another period the card edits that
    // period's record.
    connect(m_card, &QAbstractButton::clicked, this, [this] { openEditor(record()); });
    m_column->addWidget(m_card);

    auto* goalsRow = new QHBoxLayout;
    m_goalsHeading = new QLabel(this);
    header(m_goalsHeading);
    m_add = new PlainButton(QString(), this);
    secondaryLink(m_add);
    connect(m_add, &QAbstractButton::clicked, this, [this] {
        // The kind is read at the click as well, so one button adds week, season and year goals.
        if (m_model) openEditor(m_model->newGoal(QString(), kind()));
    });
    goalsRow->addWidget(m_goalsHeading, 0, Qt::AlignVCenter);
    goalsRow->addStretch(1);
    goalsRow->addWidget(m_add, 0, Qt::AlignVCenter);
    m_column->addLayout(goalsRow);

    m_hint = textBlock(this);
    setInheritedForeground(m_hint, secondaryOpacity);
    m_column->addWidget(m_hint);
    m_goalList = new QWidget(this);
    // syncGoals() casts this layout to QBoxLayout, so it has to remain a box layout.
    columnOf(m_goalList);
    m_column->addWidget(m_goalList);

    auto* reviewContent = new QWidget;
    auto* reviewColumn = columnOf(reviewContent, SectionSizes::periodReviewSpacing);
    m_reviewHeading = new QLabel(reviewContent);
    header(m_reviewHeading);
    m_review = textBlock(reviewContent, true);
    reviewColumn->addWidget(m_reviewHeading);
    reviewColumn->addWidget(m_review);
    m_reviewCard = new Surface(Color::rail, 13, this);
    m_reviewCard->layout()->addWidget(reviewContent);
    m_column->addWidget(m_reviewCard);

    m_totals = new Disclosure(QString(), this);
    setInheritedForeground(m_totals, secondaryOpacity);
    m_totalsText = textBlock(m_totals);
    m_totals->content()->setContentsMargins(0, SectionSizes::periodTotalsPadding, 0,
                                            SectionSizes::periodTotalsPadding);
    m_totals->content()->addWidget(m_totalsText);
    m_column->addWidget(m_totals);

    m_journalHeading = new QLabel(this);
    header(m_journalHeading);
    m_column->addWidget(m_journalHeading);
    // One button per weekday is made up front, and syncWeek() hides the days without a line.
    for (int i = 0; i < kWeekDays; ++i) {
        auto* button = new RowButton(Qt::Vertical, this);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* card = new Surface;
        auto* content = new QWidget(card);
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        card->layout()->addWidget(content);
        auto* dayLabel = new QLabel(content);
        sub(dayLabel);
        auto* line = new QLabel(content);
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        row->addWidget(dayLabel, 0, Qt::AlignVCenter);
        row->addWidget(line, 1, Qt::AlignVCenter);
        button->add(card);
        // The index is an offset from the start of the period shown at the click: with a start on
        // the 5th, button 2 goes to the 7th.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            if (m_model) m_model->change(start().plus(i));
        });
        m_column->addWidget(button);
        m_journal.append(button);
        m_journalDays.append(dayLabel);
        m_journalLines.append(line);
    }

    m_final = new FormAction(QString(), FormDesign::primary, this);
    connect(m_final, &QAbstractButton::clicked, this, [this] {
        if (!m_model) return;
        // The same test picks the button's text in sync(); the two must change together, or the
        // label would promise a different action.
        if (week())
            m_model->setPanel(Panel(Panel::weekly));
        else
            openEditor(record());
    });
    m_column->addWidget(m_final, 0, Qt::AlignLeft);
}

void Period::buildWeekParts() {
    m_strip = new QWidget(this);
    auto* strip = new QHBoxLayout(m_strip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(SectionSizes::periodDaySpacing);
    for (int i = 0; i < kWeekDays; ++i) {
        auto* cell = new PeriodDay(m_strip);
        // The cell is asked for its day at the click, because syncWeek() gives the same seven
        // cells new dates whenever the week changes.
        connect(cell, &QAbstractButton::clicked, this, [this, cell] {
            if (m_model) m_model->change(cell->day());
        });
        strip->addWidget(cell, 1, Qt::AlignVCenter);
        m_days.append(cell);
    }
    m_column->addWidget(m_strip);

    m_previousHeading = new QLabel(this);
    m_previousHeading->setFont(systemFont(SectionSizes::periodHeadlinePoints, QFont::DemiBold));
    m_previous = textBlock(this);
    m_column->addWidget(m_previousHeading);
    m_column->addWidget(m_previous);

    m_stuckHeading = new QLabel(this);
    m_stuckHeading->setFont(systemFont(SectionSizes::periodHeadlinePoints, QFont::DemiBold));
    m_column->addWidget(m_stuckHeading);
    for (int i = 0; i < stuckLimit; ++i) {
        auto* button = new WrappingLink(this);
        secondaryLink(button);
        // The index refers to m_stuckShown, the list the titles were taken from, and not to a
        // fresh task list, so a click resolves the task the user sees. The bounds test covers a
        // button left without a task.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            if (m_model && i < m_stuckShown.size())
                m_model->setPanel(Panel(Panel::resolve, m_stuckShown[i]));
        });
        m_column->addWidget(button, 0, Qt::AlignLeft);
        m_stuck.append(button);
    }
}

// Resizes the widgets that exist now. Goal rows created later read the stored m_size, which is why
// it is saved first.
void Period::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    m_column->setSpacing(int(std::lround(size.sectionGap())));
    m_goalList->layout()->setSpacing(int(std::lround(size.sectionGap())));
    m_title->setFont(size.font(24, QFont::Bold));
    for (PeriodDay* cell : std::as_const(m_days))
        cell->setMetrics(size);
    m_landscape->setBandHeight(size.hero());
    // Rounded down so the text never exceeds the measure: 560.8 becomes 560.
    const int measure = int(std::floor(size.textMeasure()));
    m_cardContent->setMaximumWidth(measure);
    m_cardTitle->setFont(size.font(12));
    m_intention->setFont(displayFont(21 * size.unit()));
    for (PeriodGoal* row : m_goalRows.rows())
        row->setMetrics(size);
    for (QLabel* line : std::as_const(m_journalLines))
        line->setFont(displayFont(17 * size.unit()));
}

// --- Following the model -------------------------------------------------------------------

void Period::sync() {
    if (!m_model) return;
    // Read once and passed on, so the card, the week's parts and the review all come from the same
    // record.
    const Entry period = record();
    m_title->setText(shownPart(title()));
    m_previousPeriod->setTitle(L("Назад"));
    m_nextPeriod->setTitle(L("Вперёд"));

    syncWeek(period);

    // Days count from zero, so the pause begins at offset seasonWorkDays, the day after the last
    // one in the title, and ends at seasonDays - 1, the last day of the season.
    if (season())
        m_cardTitle->setText(
            L("Шесть недель работы · Пауза с ") +
            start().plus(Model::seasonWorkDays).displayDate(QStringLiteral("d MMMM")) + L(" по ") +
            start().plus(Model::seasonDays - 1).displayDate(QStringLiteral("d MMMM")));
    else
        m_cardTitle->setText(L("Намерение и итоги"));
    // An empty intention is replaced by the period's question in the same label, so
    // intentionText() may return the question.
    m_intention->setText(period.body.isEmpty() ? question() : period.body);
    // The card is assembled from child widgets, so its caption is given to screen readers as the
    // button's name.
    m_card->setAccessibleName(m_cardTitle->text());

    syncGoals();

    const QString review = period.get(Key::review);
    m_reviewHeading->setText(L("Итоги"));
    m_review->setText(review);
    // The whole card goes with its text; hiding the label alone would leave an empty coloured
    // surface.
    m_reviewCard->setVisible(!review.isEmpty());

    m_final->setText(week() ? L("Обзор недели · 30 минут") : L("Записать итоги"));
}

// Runs for seasons and years too, because the week's parts have to be hidden there. For those
// kinds the values below are replaced by empty ones, so the ordinary rules for empty data do the
// hiding.
void Period::syncWeek(const Entry& period) {
    const bool weekPage = week();
    const Date first = start();
    m_strip->setVisible(weekPage);
    if (weekPage) {
        const QString today = m_model->now().key();
        for (int i = 0; i < kWeekDays; ++i) {
            const Date day = first.plus(i);
            // Counts the main tasks of one day: three tasks of which two are main give 2, and a
            // day without an entry gives 0.
            int mains = 0;
            for (const Entry& task : m_model->tasksByDay().value(day.key()))
                if (task.main()) ++mains;
            m_days[i]->setDay(day, day.key() == today, mains);
        }
    }

    const QString previous = weekPage ? period.get(Key::previous) : QString();
    m_previousHeading->setText(L("Что вы выбрали на эту неделю"));
    m_previous->setText(previous);
    // Heading and text share one condition, so a heading never stands alone.
    m_previousHeading->setVisible(!previous.isEmpty());
    m_previous->setVisible(!previous.isEmpty());

    // Stored for the click handlers, which look tasks up by button index.
    m_stuckShown = weekPage ? stuckTasks() : QList<Entry>();
    m_stuckHeading->setText(L("Перенесено дважды"));
    m_stuckHeading->setVisible(!m_stuckShown.isEmpty());
    for (int i = 0; i < stuckLimit; ++i) {
        // The buttons fill from the first: with one stuck task, button 0 takes its title and those
        // from index 1 on are hidden.
        const bool shown = i < m_stuckShown.size();
        if (shown) m_stuck[i]->setText(shownPart(m_stuckShown[i].title()));
        m_stuck[i]->setVisible(shown);
    }

    const Model::WeekTotals totals = weekPage ? m_model->weekTotals(first) : Model::WeekTotals{};
    m_totals->setTitle(L("Главные дела за завершённые дни"));
    m_totalsText->setText(L("Сделано %@ из %@. Что помогало оставить время на важное?",
                            QString::number(totals.done), QString::number(totals.total)));
    // With no main task to count, the line would read as nothing done out of nothing, so the block
    // is hidden.
    m_totals->setVisible(totals.total >= 1);

    // Becomes true once one day has a line, and then the heading is shown.
    bool anyLine = false;
    for (int i = 0; i < kWeekDays; ++i) {
        const Date day = first.plus(i);
        // The line is the review stored in that day's own record, not in the week's; on other
        // pages the lookup is skipped.
        const QString line =
            weekPage ? m_model->record(Kind::day, day.key()).get(Key::review) : QString();
        m_journalDays[i]->setText(day.displayDate(QStringLiteral("EE, d")));
        m_journalLines[i]->setText(shownPart(line));
        // The accessible name gets the full line, while the label shows what shownPart() makes of
        // it.
        m_journal[i]->setAccessibleName(line);
        m_journal[i]->setVisible(!line.isEmpty());
        anyLine = anyLine || !line.isEmpty();
    }
    m_journalHeading->setText(L("Строки из дневника"));
    m_journalHeading->setVisible(anyLine);
}

void Period::syncGoals() {
    const QList<Entry> list = goals();
    if (week())
        m_goalsHeading->setText(L("Цели недели"));
    else if (season())
        m_goalsHeading->setText(L("Цели сезона"));
    else
        m_goalsHeading->setText(L("Цели года"));
    m_add->setText(L("Добавить"));
    // The limit applies to seasons alone: when the list reaches Limits::seasonGoals the link is
    // disabled, while weeks and years can always add.
    m_add->setEnabled(!(season() && list.size() >= Limits::seasonGoals));
    m_hint->setText(L("Что вы хотите увидеть к воскресенью? Можно выбрать один результат или пока "
                      "оставить неделю свободной."));
    // The hint speaks of Sunday, so it belongs to a week, and it gives way to the first goal.
    m_hint->setVisible(week() && list.isEmpty());

    // Rows are kept by record id: a change of one goal updates its row in place.
    m_goalRows.sync(
        static_cast<QBoxLayout*>(m_goalList->layout()), list,
        [this](const Entry& goal) {
            auto* row = new PeriodGoal(m_goalList);
            // setMetrics() reaches only rows that already exist, so a new one is sized here.
            row->setMetrics(m_size);
            // Asks the row for its goal at the click: a row updated in place then edits the
            // current goal, not the one it was created with.
            connect(row, &QAbstractButton::clicked, this, [this, row] { openEditor(row->goal()); });
            row->setGoal(goal);
            return row;
        },
        [](PeriodGoal* row, const Entry& goal) { row->setGoal(goal); });
    // An empty list widget would still take a gap in the column, so it is hidden.
    m_goalList->setVisible(!list.isEmpty());
}

void Period::openEditor(const Entry& entry) {
    if (m_model) m_model->setPanel(Panel(Panel::edit, entry));
}

// --- Reading what is shown -----------------------------------------------------------------

QList<PeriodDay*> Period::days() const {
    // isHidden() tells what the refresh decided for this widget. isVisible() would also be false
    // while the whole page is off screen, and the readers below would then report nothing.
    return m_strip->isHidden() ? QList<PeriodDay*>() : m_days;
}

QString Period::previousText() const {
    return m_previous->isHidden() ? QString() : m_previous->text();
}

// Shown buttons come first in m_stuck, so an index in this result also fits m_stuckShown.
QList<PlainButton*> Period::stuckButtons() const {
    QList<PlainButton*> shown;
    for (PlainButton* button : m_stuck)
        if (!button->isHidden()) shown.append(button);
    return shown;
}

QString Period::intentionTitle() const {
    return m_cardTitle->text();
}

QString Period::intentionText() const {
    return m_intention->text();
}

// Null stands for a hidden hint, so callers must test the result; totals() and journalHeading()
// work the same way.
QLabel* Period::weekHint() const {
    return m_hint->isHidden() ? nullptr : m_hint;
}

QList<PeriodGoal*> Period::goalRows() const {
    return m_goalRows.rows();
}

QString Period::reviewText() const {
    return m_reviewCard->isHidden() ? QString() : m_review->text();
}

Disclosure* Period::totals() const {
    return m_totals->isHidden() ? nullptr : m_totals;
}

// Does not look at visibility: it returns the text even while the block is hidden, and totals()
// tells whether it is shown.
QString Period::totalsText() const {
    return m_totalsText->text();
}

QLabel* Period::journalHeading() const {
    return m_journalHeading->isHidden() ? nullptr : m_journalHeading;
}

// Positions here are not weekdays: with lines on days 0 and 3 the result has two buttons, and the
// second belongs to day 3.
QList<RowButton*> Period::journalButtons() const {
    QList<RowButton*> shown;
    for (RowButton* button : m_journal)
        if (!button->isHidden()) shown.append(button);
    return shown;
}
