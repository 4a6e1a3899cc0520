// The week column beside a wide page.
#include "shell/WeekCompanion.h"

#include "design/ShellSizes.h"
#include "model/Follower.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Divider.h"
#include "design/KeyNames.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/SidebarIcon.h"
#include "design/SymbolView.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Model.h"
#include "shell/DayMark.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QBoxLayout>
#include <QLabel>

namespace {
// Shows a week column whose widgets are created once in build() and afterwards only filled, shown
// or hidden. sync() reads the model and sets texts and visibility, while restyle() sets fonts and
// spacing from the current size. sync() also keeps the entries and dates behind the rows, and the
// click handlers look them up by row index. Clicks go to the model as a change of page, day or
// panel. The query methods at the end read the widgets back, not the model.
const QString kRangeDash = QStringLiteral(" – ");
const QString kDateDot = QStringLiteral("  ·  ");
} // namespace

// build() has to come first, because restyle() and sync() use the widgets it creates without
// checking them.
WeekCompanion::WeekCompanion(Model* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_follower(new Follower(this, [this] { sync(); })) {
    build();
    // sync() asks the model for none of the three fields left out here, so following them would
    // only cause needless work.
    m_follower->follow(model,
                       Follower::Fields::allBut(
                           {Model::Field::remaining, Model::Field::toast, Model::Field::noticeID}));
    m_follower->followLanguage();
    restyle();
    sync();
}

// Runs on every sync(), so the texts are looked up again after a change of language. The sort link
// is not set here because its text contains the inbox count.
void WeekCompanion::syncTexts() {
    m_weekHeader->setToolTip(L("Открыть неделю"));
    m_weekCaption->setText(L("На этой неделе"));
    m_promiseTitle->setText(L("Обещания"));
    m_inboxTitle->setText(L("Входящие"));
    m_plus->setAccessibleName(L("Записать во Входящие"));
    // The hint names its shortcut; shown with this platform's key names.
    m_inboxHint->setText(keyNames(L("Мысль на потом? Нажмите ⌘N и запишите её одной строкой.")));
    m_journalCaption->setText(L("Из дневника"));
}

// Creates a row with one or two labels and hands them back through the pointers. `first` must be
// valid; `second` may be null. With a second label the first gets one line and `lines` applies to
// the second, so (3, &day, &line) gives a one-line weekday above up to three lines of text.
// Without it, `lines` applies to the first.
RowButton* WeekCompanion::linesButton(int lines, ClampedLabel** first, ClampedLabel** second) {
    auto* button = new RowButton(Qt::Vertical, this);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    *first = new ClampedLabel(QString(), second ? 1 : lines, button);
    button->add(*first);
    if (second) {
        *second = new ClampedLabel(QString(), lines, button);
        button->add(*second);
    }
    return button;
}

void WeekCompanion::build() {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setAlignment(Qt::AlignTop);

    // The week.
    m_weekHeader = new RowButton(Qt::Horizontal, this);
    m_range = new QLabel(m_weekHeader);
    m_chevron = new SymbolView(QStringLiteral("chevron.right"), Color::secondary, 12, m_weekHeader);
    m_weekHeader->add(m_range);
    m_weekHeader->box()->addStretch(1);
    m_weekHeader->add(m_chevron, 0, Qt::AlignVCenter);
    // m_model is a QPointer and becomes null when the model is destroyed, so this and the other
    // click handlers test it before use.
    connect(m_weekHeader, &QAbstractButton::clicked, this, [this] {
        if (m_model) m_model->go(Page::week);
    });
    m_strip = new QWidget(this);
    auto* strip = new QHBoxLayout(m_strip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(ShellSizes::weekStripSpacing);
    for (int i = 0; i < 7; ++i) {
        auto* mark = new DayMark(m_strip);
        // The day is read from the mark at the time of the click, because sync() gives the same
        // seven marks new days when the viewed week changes.
        connect(mark, &QAbstractButton::clicked, this, [this, mark] {
            mark->setChecked(mark->selected()); // the model decides what is selected
            if (m_model) m_model->change(mark->day());
        });
        strip->addWidget(mark, 1);
        m_days << mark;
    }
    m_weekCaption = new QLabel(this);
    setForeground(m_weekCaption, Color::secondary);
    m_weekText = new ClampedLabel(QString(), 5, this);

    // Promises.
    m_promiseDivider = new Divider(Qt::Horizontal, this);
    m_promiseHeader = new QWidget(this);
    auto* promiseLine = new QHBoxLayout(m_promiseHeader);
    promiseLine->setContentsMargins(0, 0, 0, 0);
    m_promiseSymbol = new SymbolView(QStringLiteral("person.2"), Color::ink, 15, m_promiseHeader);
    m_promiseTitle = new QLabel(m_promiseHeader);
    promiseLine->addWidget(m_promiseSymbol);
    promiseLine->addWidget(m_promiseTitle, 1);
    // A fixed set of rowLimit rows is made once and reused. The handler captures the index, not an
    // entry, so a click opens whatever the last sync() put in that row. The bounds check covers a
    // list that holds fewer entries than there are rows.
    for (int i = 0; i < rowLimit; ++i) {
        ClampedLabel* first = nullptr;
        ClampedLabel* second = nullptr;
        RowButton* row = linesButton(2, &first, &second);
        row->box()->setSpacing(4);
        setForeground(first, Color::secondary);
        connect(row, &QAbstractButton::clicked, this, [this, i] {
            if (m_model && i < m_promises.size())
                m_model->setPanel(Panel(Panel::edit, m_promises[i]));
        });
        m_promiseRows << row;
        m_promiseFirst << first;
        m_promiseSecond << second;
    }

    // Inbox.
    m_inboxDivider = new Divider(Qt::Horizontal, this);
    m_inboxLine = new QWidget(this);
    auto* inboxLine = new QHBoxLayout(m_inboxLine);
    inboxLine->setContentsMargins(0, 0, 0, 0);
    m_inboxHeader = new RowButton(Qt::Horizontal, m_inboxLine);
    m_inboxIcon = new SidebarIcon(Page(Page::inbox), m_inboxHeader);
    m_inboxTitle = new QLabel(m_inboxHeader);
    m_inboxHeader->add(m_inboxIcon, 0, Qt::AlignVCenter);
    m_inboxHeader->add(m_inboxTitle, 0, Qt::AlignVCenter);
    connect(m_inboxHeader, &QAbstractButton::clicked, this, [this] {
        if (m_model) m_model->go(Page::inbox);
    });
    m_plus = new RowButton(Qt::Horizontal, m_inboxLine);
    m_plus->setFixedSize(ShellSizes::weekPlusFrame, ShellSizes::weekPlusFrame);
    m_plusSymbol = new SymbolView(QStringLiteral("plus"), Color::greenInk, 16, m_plus);
    m_plus->add(m_plusSymbol, 0, Qt::AlignCenter);
    connect(m_plus, &QAbstractButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::quick));
    });
    inboxLine->addWidget(m_inboxHeader);
    inboxLine->addStretch(1);
    inboxLine->addWidget(m_plus);
    // Capture rows have a single label of up to two lines, and their handlers look into m_captures
    // by index in the same way as the promise rows.
    for (int i = 0; i < rowLimit; ++i) {
        ClampedLabel* title = nullptr;
        RowButton* row = linesButton(2, &title, nullptr);
        connect(row, &QAbstractButton::clicked, this, [this, i] {
            if (m_model && i < m_captures.size())
                m_model->setPanel(Panel(Panel::edit, m_captures[i]));
        });
        m_captureRows << row;
        m_captureTitles << title;
    }
    m_sort = new PlainButton(QString(), this);
    setForeground(m_sort, Color::greenInk);
    connect(m_sort, &QAbstractButton::clicked, this, [this] {
        if (m_model) m_model->go(Page::inbox);
    });
    m_inboxHint = new ClampedLabel(QString(), 0, this);
    setForeground(m_inboxHint, Color::secondary);

    // Evening lines.
    m_journalDivider = new Divider(Qt::Horizontal, this);
    m_journalCaption = new QLabel(this);
    for (int i = 0; i < rowLimit; ++i) {
        ClampedLabel* day = nullptr;
        ClampedLabel* line = nullptr;
        RowButton* row = linesButton(3, &day, &line);
        row->box()->setSpacing(5);
        setForeground(day, Color::secondary);
        // Opens the day itself instead of an edit panel. m_journalDates has to keep the order in
        // which sync() fills the rows.
        connect(row, &QAbstractButton::clicked, this, [this, i] {
            if (m_model && i < m_journalDates.size()) m_model->change(m_journalDates[i]);
        });
        m_journalRows << row;
        m_journalDays << day;
        m_journalLines << line;
    }

    // Every element is a child of the one stack, so the section gap stands between any two.
    stack->addWidget(m_weekHeader);
    stack->addWidget(m_strip);
    stack->addWidget(m_weekCaption);
    stack->addWidget(m_weekText);
    stack->addWidget(m_promiseDivider);
    stack->addWidget(m_promiseHeader);
    for (RowButton* row : m_promiseRows)
        stack->addWidget(row);
    stack->addWidget(m_inboxDivider);
    stack->addWidget(m_inboxLine);
    for (RowButton* row : m_captureRows)
        stack->addWidget(row);
    // Left alignment keeps the link at its own width; otherwise the layout would stretch it, and
    // its clickable area, across the column.
    stack->addWidget(m_sort, 0, Qt::AlignLeft);
    stack->addWidget(m_inboxHint);
    stack->addWidget(m_journalDivider);
    stack->addWidget(m_journalCaption);
    for (RowButton* row : m_journalRows)
        stack->addWidget(row);
}

// Only the look depends on the size, so the model is not read again.
void WeekCompanion::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    restyle();
}

// Needs the layout made in build(); the cast relies on that being a QVBoxLayout. Everything is
// computed from m_size, so repeated calls give the same result.
void WeekCompanion::restyle() {
    const double u = m_size.unit();
    auto* stack = static_cast<QVBoxLayout*>(layout());
    stack->setSpacing(int(std::lround(m_size.sectionGap())));
    // Replaces the zero margins from build() with a scaled gap at the top: a unit of 1.1 gives
    // 5.5, rounded to 6.
    stack->setContentsMargins(0, int(std::lround(5 * u)), 0, 0);
    m_range->setFont(m_size.font(17, QFont::DemiBold));
    m_chevron->setSide(m_size.fontSize(13));
    for (DayMark* mark : m_days)
        mark->setMetrics(m_size);
    m_weekCaption->setFont(m_size.font(13, QFont::Medium));
    m_weekText->setFont(m_size.font(17, QFont::Medium));
    m_promiseTitle->setFont(m_size.font(15, QFont::DemiBold));
    m_promiseSymbol->setSide(m_size.fontSize(15));
    for (ClampedLabel* first : m_promiseFirst)
        first->setFont(m_size.font(13));
    m_inboxIcon->setSize(m_size);
    m_inboxTitle->setFont(m_size.font(15, QFont::DemiBold));
    m_plusSymbol->setSide(m_size.fontSize(16));
    m_plusSymbol->setWeight(1.2);
    m_journalCaption->setFont(m_size.font(15, QFont::DemiBold));
    for (ClampedLabel* day : m_journalDays)
        day->setFont(m_size.font(12, QFont::Medium));
}

// Refreshes the whole column from the model. Each section first works out whether it is shown, and
// later sections use those flags to decide on their dividers. Rows beyond the available entries
// are hidden and may keep their old text, so a row's text counts only while the row is shown.
void WeekCompanion::sync() {
    m_follower->cancel();
    // Comes before the model check, so the fixed texts are set even without a model.
    syncTexts();
    if (!m_model) return;
    const Model& m = *m_model;
    // The week is that of the viewed date, not of today; today only affects the highlighting of a
    // mark.
    const Date monday = m.date().monday();
    const QString viewed = m.date().key();
    const QString today = m.now().key();
    const bool resting = m.isResting();
    const Page page = m.page();

    // The week.
    const bool showWeek = page != Page::week;
    const Entry week = m.record(Kind::week, monday.key());
    // Falls back to the previous text when nothing is left of the body after cleaning. The cleaned
    // copy serves only for this test, and the body is displayed as it was stored.
    const QString weekText = clean(week.body).isEmpty() ? week.get(Key::previous) : week.body;
    // The month is written on both sides because a week can cross into the next one: a Monday on
    // 29 April gives an end of 5 May.
    m_range->setText(monday.displayDate(QStringLiteral("d MMM")) + kRangeDash +
                     monday.plus(6).displayDate(QStringLiteral("d MMM")));
    for (int i = 0; i < 7; ++i) {
        const Date day = monday.plus(i);
        const QString key = day.key();
        // A day counts as marked if its record has been started or it has at least one task.
        const bool marked =
            m.record(Kind::day, key).started() || !m.tasksByDay().value(key).isEmpty();
        m_days[i]->setDay(day, key == viewed, key == today, marked);
    }
    m_weekHeader->setVisible(showWeek);
    m_strip->setVisible(showWeek);
    // Resting hides the intention but leaves the range and the strip of days in place.
    const bool showIntention = showWeek && !resting && !weekText.isEmpty();
    m_weekCaption->setVisible(showIntention);
    m_weekText->setVisible(showIntention);
    m_weekText->setText(weekText);

    // Promises.
    const QList<Entry>& promises = m.companion().promises;
    const bool showPromises = !resting && page != Page::restart && !promises.isEmpty();
    // The list is cut and stored even when the section is hidden, so the click handlers never work
    // on entries from an earlier sync.
    m_promises = promises.mid(0, rowLimit);
    // The divider separates the promises from the week, so it is left out when the week is hidden
    // and the promises open the column.
    m_promiseDivider->setVisible(showPromises && showWeek);
    m_promiseHeader->setVisible(showPromises);
    for (int i = 0; i < rowLimit; ++i) {
        const bool shown = showPromises && i < m_promises.size();
        m_promiseRows[i]->setVisible(shown);
        if (!shown) continue;
        const Entry& task = m_promises[i];
        // The first line is the person, followed by the dot and the date only if the stored date
        // can be parsed. A missing or unreadable date leaves the person alone.
        QString first = task.get(Key::person);
        if (const auto date = Date::parse(task.get(Key::date)))
            first += kDateDot + date->displayDate(QStringLiteral("d MMM"));
        m_promiseFirst[i]->setText(first);
        m_promiseSecond[i]->setText(task.title());
        // Both labels are joined into one accessible name, so the row is announced as a single
        // item.
        m_promiseRows[i]->setAccessibleName(first + QLatin1Char(' ') + task.title());
    }

    // Inbox.
    const bool showInbox = !resting && page != Page::inbox;
    const qsizetype count = m.inboxCount();
    m_captures = m.inbox().mid(0, rowLimit);
    // Needs a section above it, either the week or the promises; otherwise the inbox stands first
    // and gets no line.
    m_inboxDivider->setVisible(showInbox && (showWeek || showPromises));
    m_inboxLine->setVisible(showInbox);
    for (int i = 0; i < rowLimit; ++i) {
        const bool shown = showInbox && count > 0 && i < m_captures.size();
        m_captureRows[i]->setVisible(shown);
        if (shown) {
            m_captureTitles[i]->setText(m_captures[i].title());
            m_captureRows[i]->setAccessibleName(m_captures[i].title());
        }
    }
    // The link carries the full count, while the rows stop at rowLimit: with a count of 8 there
    // are at most three rows and the link ends in 8.
    m_sort->setText(L("Разобрать · ") + QString::number(count));
    m_sort->setVisible(showInbox && count > 0);
    // The hint takes the place of the rows and the link. A count of zero shows the hint; a larger
    // one shows the link.
    m_inboxHint->setVisible(showInbox && count == 0);

    // Evening lines of the week's other days, the last three of them.
    QList<Date> lines;
    // Runs from Monday to Sunday, so the dates are in order. The viewed day is skipped, as are
    // days with an empty review.
    for (int i = 0; i < 7; ++i) {
        const Date day = monday.plus(i);
        if (day.key() != viewed && !m.record(Kind::day, day.key()).get(Key::review).isEmpty())
            lines << day;
    }
    // Drops the earliest days. With Friday viewed and lines from Monday to Thursday, four are
    // found, mid(1) is taken, and Tuesday to Thursday remain.
    if (lines.size() > rowLimit) lines = lines.mid(lines.size() - rowLimit);
    m_journalDates = lines;
    // Unlike the promises and the inbox, this section also stays while resting. It is shown only
    // when the page is not the week, and then the week section is shown too, so its divider needs
    // no further condition.
    const bool showJournal = !lines.isEmpty() && page != Page::week;
    m_journalDivider->setVisible(showJournal);
    m_journalCaption->setVisible(showJournal);
    for (int i = 0; i < rowLimit; ++i) {
        const bool shown = showJournal && i < lines.size();
        m_journalRows[i]->setVisible(shown);
        if (!shown) continue;
        const Date& day = lines[i];
        m_journalDays[i]->setText(day.displayDate(QStringLiteral("EEEE")));
        m_journalLines[i]->setText(m.record(Kind::day, day.key()).get(Key::review));
    }
}

// This and the other queries use isHidden(), the widget's own flag, so they give the right answer
// even before the column is on screen. isVisible() would be false until then.
bool WeekCompanion::weekShown() const {
    return !m_weekHeader->isHidden();
}

// Returns the range even when the week header is hidden, unlike weekText(), which is empty then.
QString WeekCompanion::rangeText() const {
    return m_range->text();
}

QString WeekCompanion::weekText() const {
    return m_weekText->isHidden() ? QString() : m_weekText->text();
}

bool WeekCompanion::promisesShown() const {
    return !m_promiseHeader->isHidden();
}

// Skips hidden rows, whose labels may still hold text from an earlier sync.
QStringList WeekCompanion::promiseRows() const {
    QStringList rows;
    for (int i = 0; i < rowLimit; ++i)
        if (!m_promiseRows[i]->isHidden())
            rows << m_promiseFirst[i]->text() + QLatin1Char('\n') + m_promiseSecond[i]->text();
    return rows;
}

bool WeekCompanion::inboxShown() const {
    return !m_inboxLine->isHidden();
}

QStringList WeekCompanion::captureRows() const {
    QStringList rows;
    for (int i = 0; i < rowLimit; ++i)
        if (!m_captureRows[i]->isHidden()) rows << m_captureTitles[i]->text();
    return rows;
}

QString WeekCompanion::sortLink() const {
    return m_sort->isHidden() ? QString() : m_sort->text();
}

bool WeekCompanion::inboxHintShown() const {
    return !m_inboxHint->isHidden();
}

bool WeekCompanion::journalShown() const {
    return !m_journalCaption->isHidden();
}

QStringList WeekCompanion::journalRows() const {
    QStringList rows;
    for (int i = 0; i < rowLimit; ++i)
        if (!m_journalRows[i]->isHidden())
            rows << m_journalDays[i]->text() + QLatin1Char('\n') + m_journalLines[i]->text();
    return rows;
}

// Returns three flags in the order promises, inbox, journal, each true when that divider is not
// hidden.
QList<bool> WeekCompanion::dividers() const {
    return {!m_promiseDivider->isHidden(), !m_inboxDivider->isHidden(),
            !m_journalDivider->isHidden()};
}
