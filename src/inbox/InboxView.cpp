// The inbox page.
#include "inbox/InboxView.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/KeyNames.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/SectionSizes.h"
#include "design/ShownText.h"
#include "design/Surface.h"
#include "design/SymbolView.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/CommitTaken.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "records/TaskRows.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Line limit handed to the body's ClampedLabel; the empty-state text passes 0 in the same place.
constexpr int kBodyLines = 3;

// Crosses from Date to QDate through ISO text, such as 2024-03-09. The popover's selectionChanged
// handler goes back the same way, so both directions must keep to one format.
QDate calendarDay(const Date& date) {
    return QDate::fromString(date.key(), Qt::ISODate);
}

// The returned layout has no parent yet: the caller has to add it to another layout, which then
// owns it. The trailing stretch keeps the two buttons together at the leading edge when the row is
// wider than they are.
QHBoxLayout* actionRow(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(SectionSizes::inboxActionSpacing);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    return row;
}
} // namespace

InboxView::InboxView(Model* m, QWidget* parent) : QWidget(parent), m_model(m) {
    // Both the model and its clock may be absent; the date then comes from Date::now().
    const Date today = m && m->systemClock ? m->systemClock() : Date::now();
    // Planning starts from tomorrow. After this the day changes through the calendar or setDate().
    m_date = today.plus(1);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setAlignment(Qt::AlignTop);
    // Each builder appends to the column, so the order of these calls is the order on the page.
    buildCapture(m_column);
    buildEmpty(m_column);
    buildBox(m_column);

    m_heading = new QLabel(this);
    header(m_heading);
    m_column->addWidget(m_heading);
    m_rest = new TaskRows(m, this);
    m_column->addWidget(m_rest);
    m_more = new FormAction(QString(), FormDesign::secondary, this);
    m_column->addWidget(m_more, 0, Qt::AlignLeft);
    // The limit grows by one step a click, 50 to 100 to 150, and sync() then hands the longer
    // slice to the rows.
    connect(m_more, &QPushButton::clicked, this, [this] {
        m_limit += step;
        sync();
    });
    buildPopover();

    // Following starts after the last builder because sync() touches the widgets of all of them,
    // the popover's calendar included; an earlier call would use pointers that are not set yet.
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(m,
                       {Model::Field::companion, Model::Field::draftCapture, Model::Field::saving});
    m_follower->followLanguage();
    sync();
    setMetrics(m_size);
}

void InboxView::buildCapture(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setSpacing(SectionSizes::inboxActionSpacing);
    m_field = new QLineEdit(this);
    m_field->setFrame(false);
    m_input = new FormInput(m_field, m_size, this);
    row->addWidget(m_input, 1);
    m_capture = new FormAction(QString(), FormDesign::primary, this);
    row->addWidget(m_capture);
    column->addLayout(row);
    // textEdited reports typing but not setText(), so when syncCapture() writes the draft into the
    // field, the text does not come back here. The direct syncCapture() call updates the button at
    // once.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model) m_model->setDraftCapture(text);
        syncCapture();
    });
    // Return reaches capture() even while the button is disabled, which is why capture() checks
    // the saving state and the blank text again itself.
    connect(m_field, &QLineEdit::returnPressed, this, &InboxView::capture);
    connect(m_capture, &QPushButton::clicked, this, &InboxView::capture);
}

void InboxView::buildEmpty(QVBoxLayout* column) {
    m_empty = new QWidget(this);
    auto* layout = new QVBoxLayout(m_empty);
    layout->setSpacing(SectionSizes::inboxActionSpacing);
    auto* symbol = new SymbolView(QStringLiteral("tray"), Color::muted,
                                  SectionSizes::inboxEmptySymbol, m_empty);
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    m_emptyTitle = new QLabel(m_empty);
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    header(m_emptyTitle);
    layout->addWidget(m_emptyTitle);
    m_emptyText = new ClampedLabel(QString(), 0, m_empty);
    m_emptyText->setAlignment(Qt::AlignHCenter);
    sub(m_emptyText);
    layout->addWidget(m_emptyText);
    column->addWidget(m_empty);
}

void InboxView::buildBox(QVBoxLayout* column) {
    m_box = new Surface(Color::rail, FormDesign::radius, this);
    auto* content = new QWidget(m_box);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(SectionSizes::inboxBoxPadding, SectionSizes::inboxBoxPadding,
                              SectionSizes::inboxBoxPadding, SectionSizes::inboxBoxPadding);
    inner->setSpacing(SectionSizes::inboxBoxSpacing);
    m_box->layout()->addWidget(content);

    m_question = new QLabel(content);
    sub(m_question);
    inner->addWidget(m_question);
    m_title = new PlainButton(QString(), content);
    // A long capture is cut with an ellipsis inside the box rather than widening the page.
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // An explicit minimum replaces the button's own minimum size hint, which would otherwise hold
    // the layout to the text's width. It is 1 because Qt treats 0 as no minimum set.
    m_title->setMinimumWidth(1);
    inner->addWidget(m_title, 0, Qt::AlignLeft);
    m_body = new ClampedLabel(QString(), kBodyLines, content);
    inner->addWidget(m_body);

    m_today = new FormAction(QString(), FormDesign::primary, content);
    m_plan = new FormAction(QString(), FormDesign::secondary, content);
    m_notes = new FormAction(QString(), FormDesign::secondary, content);
    m_letGo = new FormAction(QString(), FormDesign::secondary, content);
    auto* actions = new QWidget(content);
    // A plain QBoxLayout rather than a QHBoxLayout member, as setMetrics() turns its direction
    // between row and column. Its two items are the button pairs, so a pair stays side by side in
    // both arrangements.
    m_actions = new QBoxLayout(QBoxLayout::LeftToRight, actions);
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(SectionSizes::inboxActionSpacing);
    m_actions->addLayout(actionRow(m_today, m_plan));
    m_actions->addLayout(actionRow(m_notes, m_letGo));
    inner->addWidget(actions, 0, Qt::AlignLeft);
    column->addWidget(m_box);

    connect(m_title, &QPushButton::clicked, this, &InboxView::edit);
    connect(m_today, &QPushButton::clicked, this, &InboxView::today);
    connect(m_plan, &QPushButton::clicked, this, &InboxView::plan);
    connect(m_notes, &QPushButton::clicked, this, &InboxView::toNotes);
    connect(m_letGo, &QPushButton::clicked, this, &InboxView::letGo);
}

void InboxView::buildPopover() {
    // Framed by the style, so it stands apart from the page it opens over.
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setFrameShape(QFrame::StyledPanel);
    m_popover = popover;
    formDesign(m_popover);
    setThemedRole(m_popover, QPalette::Window, Color::paper);
    m_popover->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_popover);
    const int inset = int(FormDesign::gap);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(int(FormDesign::gap));
    m_calendar = new QCalendarWidget(m_popover);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    plainWeekends(m_calendar);
    // The month grid draws on Base and Button; both follow the theme like the popover.
    setThemedRole(m_calendar, QPalette::Base, Color::paper);
    setThemedRole(m_calendar, QPalette::AlternateBase, Color::rail);
    setThemedRole(m_calendar, QPalette::Button, Color::rail);
    // The month header and the chosen day stand on pine, with text that reads on it.
    setTint(m_calendar, Color::pine);
    setForeground(m_calendar, Color::ink);
    // Selected before the handler below is connected, so this first selection does not run it.
    m_calendar->setSelectedDate(calendarDay(m_date));
    layout->addWidget(m_calendar, 0, Qt::AlignHCenter);
    m_schedule = new FormAction(QString(), FormDesign::primary, m_popover);
    layout->addWidget(m_schedule, 0, Qt::AlignHCenter);
    // Fires for a selection made in code as well as by the user, so m_date follows the calendar in
    // both cases. A day that does not parse leaves m_date as it was.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (const std::optional<Date> day =
                Date::parse(m_calendar->selectedDate().toString(Qt::ISODate)))
            m_date = *day;
    });
    connect(m_schedule, &QPushButton::clicked, this, &InboxView::schedule);
    // The calendar holds the focus while the popover is open, so the shortcut has to cover the
    // popover's children too. It clicks the button instead of calling schedule(), giving the key
    // and the mouse one path.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), m_popover, nullptr, nullptr,
                                Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, m_schedule, &QPushButton::click);
    m_popover->hide();
}

// Runs on each sync(), so a language change reaches these fixed texts without rebuilding a widget.
// The heading is set in sync() because it carries a count.
void InboxView::syncTexts() {
    m_field->setPlaceholderText(L("Записать мысль и нажать Return"));
    m_capture->setText(L("Записать"));
    m_emptyTitle->setText(L("Здесь пока тихо"));
    m_emptyText->setText(keyNames(L("Нажмите ⌘N в любом разделе. Дата и проект подождут.")));
    m_question->setText(L("Что сделать с этой записью?"));
    m_today->setText(L("Сегодня"));
    m_plan->setText(L("На дату…"));
    m_notes->setText(L("В заметки"));
    m_letGo->setText(L("Отпустить"));
    m_calendar->setAccessibleName(L("Дата"));
    // Month and day names in the interface language; weeks start on Monday in both.
    m_calendar->setLocale(QLocale(AppLanguage::shared().code()));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_schedule->setText(L("Запланировать"));
    m_more->setText(L("Дальше"));
}

void InboxView::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    m_column->setSpacing(int(std::lround(size.sectionGap())));
    m_input->setSize(size);
    m_title->setFont(size.font(SectionSizes::inboxTitlePoints, QFont::DemiBold));
    m_body->setFont(size.font(SectionSizes::inboxBodyPoints));
    m_rest->setMetrics(size);
    // The same two rows of buttons, stacked or side by side; nothing is rebuilt.
    m_actions->setDirection(size.primary() < SectionSizes::inboxSideBySideWidth
                                ? QBoxLayout::TopToBottom
                                : QBoxLayout::LeftToRight);
}

// Read from the layout itself, so there is no separate flag to keep in step with setMetrics().
bool InboxView::stacked() const {
    return m_actions->direction() == QBoxLayout::TopToBottom;
}

QString InboxView::draft() const {
    return m_model ? m_model->draftCapture() : QString();
}

void InboxView::syncCapture() {
    // Written only on a difference: setText() moves the cursor to the end and drops the undo
    // history, which would disturb typing in the middle of the text.
    if (m_field->text() != draft()) m_field->setText(draft());
    m_capture->setEnabled(m_model && !clean(draft()).isEmpty() && !m_model->saving());
}

// Redraws the whole page from the model and can be called at any time, also without a model, which
// shows as an empty inbox.
void InboxView::sync() {
    syncTexts();
    syncCapture();
    // Gives the reference below a list that outlives the statement when there is no model.
    static const QList<Entry> none;
    const QList<Entry>& inbox = m_model ? m_model->inbox() : none;
    // The empty state and the box exclude each other; the heading and rows need a second capture,
    // since the first one is in the box.
    m_empty->setVisible(inbox.isEmpty());
    m_box->setVisible(!inbox.isEmpty());
    const bool more = inbox.size() > 1;
    m_heading->setVisible(more);
    m_rest->setVisible(more);
    if (inbox.isEmpty()) {
        // With no ID kept, first() returns nothing and the decisions do nothing.
        m_firstID.clear();
        m_popover->hide();
        m_rest->setEntries({});
        m_more->hide();
        return;
    }
    const Entry& head = inbox.first();
    // An open popover belongs to the capture it was opened for. If another one moves into the box,
    // it closes, or the chosen day would be applied to the wrong capture.
    if (head.id() != m_firstID) m_popover->hide();
    m_firstID = head.id();
    m_title->setText(shownPart(head.title()));
    m_body->setText(head.body);
    m_body->setVisible(!head.body.isEmpty());
    // Counts all captures but the boxed one, including those past the limit: 120 in the inbox read
    // as 119.
    m_heading->setText(L("Дальше · %@", QString::number(inbox.size() - 1)));
    // Rows past the limit are never made.
    m_rest->setEntries(inbox.mid(1, m_limit));
    // The 1 is the boxed capture. At a limit of 50, 51 captures fit and hide the button, while 52
    // show it.
    m_more->setVisible(m_limit + 1 < inbox.size());
}

// Looks up by ID instead of taking the head of the inbox, so a decision applies to the capture on
// screen even if the order has changed since the last sync(). The result is a copy and stays valid
// while the model changes its list.
std::optional<Entry> InboxView::first() const {
    if (!m_model || m_firstID.isEmpty()) return std::nullopt;
    // The capture shown in the box, as the model holds it now; none once it left the inbox.
    for (const Entry& e : m_model->inbox())
        if (e.id() == m_firstID) return e;
    return std::nullopt;
}

void InboxView::capture() {
    if (!m_model || m_model->saving()) return;
    const QString text = clean(draft());
    if (text.isEmpty()) return;
    // A refused commit keeps the field's text; a failed write carries it to the recovery.
    if (!commitTaken(*m_model, {Entry(Kind::task, text)})) return;
    // The field is not cleared here: it follows the draft, through the follower and syncCapture().
    m_model->setDraftCapture(QString());
}

void InboxView::edit() {
    if (const std::optional<Entry> e = first()) m_model->setPanel(Panel(Panel::edit, *e));
}

void InboxView::today() {
    if (const std::optional<Entry> e = first()) m_model->move(*e, m_model->now());
}

void InboxView::plan() {
    if (!first()) return;
    m_calendar->setSelectedDate(calendarDay(m_date));
    // Sized before it is placed and shown, so it opens at the size its current texts and calendar
    // need.
    m_popover->adjustSize();
    // The popover is a window of its own and is placed in screen coordinates, hence the mapping of
    // the button's lower left corner.
    m_popover->move(m_plan->mapToGlobal(QPoint(0, m_plan->height())));
    m_popover->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void InboxView::schedule() {
    // Closes first, so the popover goes away even when the capture has left the inbox and nothing
    // is planned.
    m_popover->hide();
    if (const std::optional<Entry> e = first()) m_model->move(*e, m_date);
}

void InboxView::setDate(const Date& date) {
    m_date = date;
    // When this changes the selection, the handler writes the same day back to m_date, which is
    // harmless.
    m_calendar->setSelectedDate(calendarDay(date));
}

bool InboxView::planning() const {
    return m_popover->isVisible();
}

void InboxView::toNotes() {
    const std::optional<Entry> e = first();
    if (!e) return;
    // The note is a new record that takes over the title and body alone; the original keeps its
    // kind and is archived. Both go in one commit, so the copy and the archiving are handed to the
    // model together.
    Entry note(Kind::note, e->title());
    note.body = e->body;
    Entry archived = *e;
    archived.set(Key::archived, QStringLiteral("yes"));
    m_model->commit({note, archived}, L("Копия в заметках, исходная запись в архиве"), false);
}

void InboxView::letGo() {
    const std::optional<Entry> e = first();
    if (!e) return;
    // first() gives a constant copy, so the archive mark is set on a second copy, and the model's
    // own record changes through save().
    Entry archived = *e;
    archived.set(Key::archived, QStringLiteral("yes"));
    m_model->save(archived, L("В архиве"), true);
}
