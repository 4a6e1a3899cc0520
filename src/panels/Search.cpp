// The search panel.
#include "panels/Search.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Divider.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/Modifiers.h"
#include "design/PanelSizes.h"
#include "design/RowButton.h"
#include "design/ShownText.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "panels/PanelKeys.h"
#include "storage/Date.h"
#include "storage/Text.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QThreadPool>

#include <algorithm>

namespace {}

// The labels and buttons are made without wording here. sync() supplies every text, called once at
// the end of this constructor and again from the follower's callback.
Search::Search(Model* m, QWidget* parent)
    : QWidget(parent), m_model(m), m_finder([](const Snapshot& snapshot, const QString& query) {
          return snapshot.search(query);
      }) {
    auto* column = formColumn(this);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(int(FormDesign::gap));
    m_field = new QLineEdit;
    m_field->setClearButtonEnabled(false);
    top->addWidget(new FormInput(m_field), 1, Qt::AlignVCenter);
    m_close = new FormAction(QString());
    setNoKeyRole(m_close);
    setCancelAction(m_close);
    top->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(top);

    // Said when a result was removed from the vault after the search found it.
    m_gone = new QLabel;
    m_gone->setWordWrap(true);
    sub(m_gone);
    m_gone->hide();
    column->addWidget(m_gone);

    m_scroll = new QScrollArea;
    m_scroll->setFixedHeight(PanelSizes::searchListHeight);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The keyboard stays in the field, which moves through the results; the list itself takes
    // no focus it could not show.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Neither the viewport nor this widget fills its background, so the only fill inside the list
    // is the one markSelected() switches on for the chosen line.
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_rowsColumn = new QVBoxLayout(inner);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    m_noMatch = new QLabel;
    sub(m_noMatch);
    m_rowsColumn->addWidget(m_noMatch, 0, Qt::AlignHCenter);
    // The stretch stays last: buildRows() inserts lines between the "no match" label and it, so a
    // short list is packed at the top instead of spread over the fixed height.
    m_rowsColumn->addStretch();
    m_scroll->setWidget(inner);
    column->addWidget(m_scroll);

    m_pause.setSingleShot(true);
    m_pause.setInterval(pause);
    connect(&m_pause, &QTimer::timeout, this, &Search::start);
    // A zero interval lets the event loop handle what is waiting before the next batch of lines.
    // The timer is single-shot, so buildRows() has to start it again while lines are missing.
    m_building.setSingleShot(true);
    m_building.setInterval(0);
    connect(&m_building, &QTimer::timeout, this, &Search::buildRows);
    connect(m_field, &QLineEdit::textChanged, this, &Search::queryChanged);
    // The filter sees key presses before the line edit does, which is how Up, Down and Return can
    // act on the list while the field keeps the focus.
    m_field->installEventFilter(this);
    connect(m_close, &QPushButton::clicked, this, [this] { m_model->setPanel(std::nullopt); });

    m_follower = new Follower(this, [this] { sync(); });
    m_follower->followLanguage();
    sync();
}

QString Search::query() const {
    return m_field->text();
}

// m_order names every result at once while m_lines grows in batches, so a known id can still give
// null. With 25 results and 10 lines made, the id at position 12 has no row yet.
RowButton* Search::row(const QString& id) const {
    const qsizetype position = m_order.indexOf(id);
    if (position < 0 || position >= m_lines.size()) return nullptr;
    return m_lines[position].button;
}

// isHidden() tells only whether the line itself was hidden, so the count is the same when the
// whole panel is not on screen.
int Search::shownRows() const {
    int shown = 0;
    for (const Row& line : m_lines)
        shown += line.frame->isHidden() ? 0 : 1;
    return shown;
}

QStringList Search::rowIDs() const {
    return m_order;
}

// Positions past either end stop there: with 3 results, 3 becomes 2 and -1 becomes 0. m_selected
// must change before the old line is repainted, because markSelected() compares against it. A
// chosen result whose line is not made yet is marked when buildRows() makes it.
void Search::select(qsizetype position) {
    const qsizetype previous = m_selected;
    m_selected =
        m_results.isEmpty() ? -1 : std::clamp<qsizetype>(position, 0, m_results.size() - 1);
    if (previous >= 0 && previous < m_lines.size()) markSelected(previous);
    if (m_selected >= 0 && m_selected < m_lines.size()) {
        markSelected(m_selected);
        m_scroll->ensureWidgetVisible(m_lines[m_selected].frame, 0, 0);
    }
}

void Search::markSelected(qsizetype position) {
    QWidget* frame = m_lines[position].frame;
    const bool selected = position == m_selected;
    frame->setAutoFillBackground(selected);
    frame->update();
}

bool Search::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad keys carry a modifier of their own, so it is ignored here. With Shift, Ctrl or Alt
    // held, the key goes on to the field.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key->key()) {
    case Qt::Key_Down:
        select(m_selected + 1);
        return true;
    case Qt::Key_Up:
        select(m_selected - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selected >= 0 && m_selected < m_results.size()) open(m_results[m_selected]);
        // Return is consumed even when there is nothing to open.
        return true;
    default:
        return false;
    }
}

void Search::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_field->setFocus(Qt::OtherFocusReason);
}

void Search::queryChanged() {
    // Every change makes the query in flight older, whether or not it has started.
    ++*m_generation;
    m_pause.stop();
    m_gone->hide();
    // A blank query empties the list at once, without the pause or a worker. Otherwise the
    // previous results stay until the new list arrives.
    if (clean(query()).isEmpty()) {
        install({});
    } else {
        // Each change restarts the full wait: with changes at 0, 100 and 200 ms, one search starts
        // at about 330 ms.
        m_pause.start();
    }
    sync();
}

void Search::start() {
    const QString q = clean(query());
    if (q.isEmpty()) return;
    const quint64 asked = *m_generation;
    // A copy of the snapshot shares the model's tables: a later commit or rescan detaches the
    // model's side and leaves this one as it was.
    Snapshot copy = m_model->snap();
    // Everything the worker uses is captured by value, so a later setFinder() does not touch a
    // search under way. The counter is shared, so it outlives the panel if need be. `this` is only
    // passed on to the posted function; the worker itself must not dereference it.
    QThreadPool::globalInstance()->start([copy = std::move(copy), q, asked, finder = m_finder,
                                          generation = m_generation, port = m_receiver.port(),
                                          this] {
        if (*generation != asked) return; // a newer query is waiting
        QList<Entry> found = finder(copy, q);
        // Runs only while the panel exists; a list whose query is no longer current is dropped.
        port.post([this, found = std::move(found), asked, generation] {
            // The query may have changed while the finder ran, after the worker's own check.
            if (*generation != asked) return;
            install(found);
            emit searched();
        });
    });
}

// m_results and m_order are replaced first, since fill() and buildRows() read the new results.
// Going from 25 results to 4 keeps all the lines made and hides those from position 4 on.
void Search::install(const QList<Entry>& found) {
    m_results = found;
    m_order.clear();
    m_order.reserve(found.size());
    for (const Entry& entry : found)
        m_order.append(entry.id());
    // Lines made for an earlier list show the new results in place; none is destroyed.
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        fill(i);
    buildRows();
    // A new list starts with its first result chosen, so Return opens the best match.
    m_selected = -1;
    // With m_selected at -1, this clears the mark from every line, hidden ones included.
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        markSelected(i);
    select(0);
    sync();
}

void Search::buildRows() {
    // For 25 results and no lines yet, three turns make 10, 10 and 5. If enough lines exist
    // already, the loop does nothing.
    for (int made = 0; made < rowsPerTurn && m_lines.size() < m_results.size(); ++made) {
        Row line;
        line.frame = new QWidget;
        auto* box = new QVBoxLayout(line.frame);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        line.button = new RowButton(Qt::Horizontal);
        line.button->setFocusPolicy(Qt::NoFocus);
        // The chosen row stands on the selection's fill.
        setThemedRole(line.frame, QPalette::Window, Color::mint);
        line.button->box()->setContentsMargins(
            PanelSizes::searchRowInset, PanelSizes::searchRowInset, PanelSizes::searchRowInset,
            PanelSizes::searchRowInset);
        line.button->box()->setSpacing(PanelSizes::searchRowInset);
        line.title = new ClampedLabel(QString(), 1);
        line.title->setFont(FormDesign::body());
        line.button->add(line.title, 1);
        line.kind = new QLabel;
        sub(line.kind);
        line.button->add(line.kind, 0, Qt::AlignRight | Qt::AlignVCenter);
        box->addWidget(line.button);
        box->addWidget(new Divider);
        const qsizetype position = m_lines.size();
        // The click looks up whichever result stands at this position now, because the line
        // outlives the list it was made for.
        connect(line.button, &QAbstractButton::clicked, this, [this, position] {
            if (position < m_results.size()) open(m_results[position]);
        });
        // The line has to be in m_lines before fill() and markSelected(), which find it by
        // position.
        m_lines.append(line);
        // After the "no match" line, which stays first.
        m_rowsColumn->insertWidget(int(position) + 1, line.frame);
        fill(position);
        markSelected(position);
    }
    // A turn left over from an earlier list does no harm, as the counts are compared afresh each
    // time.
    if (m_lines.size() < m_results.size()) m_building.start();
}

void Search::fill(qsizetype position) {
    const Row& line = m_lines[position];
    if (position >= m_results.size()) {
        line.frame->hide();
        return;
    }
    const Entry& entry = m_results[position];
    line.title->setText(shownPart(entry.title()));
    line.kind->setText(entry.kind().singular());
    // The accessible name takes the entry's title itself, not the shownPart() text put on the
    // label.
    line.button->setAccessibleName(entry.title());
    line.frame->show();
}

void Search::open(const Entry& result) {
    if (result.kind() == Kind::day) {
        // A day record whose key does not parse as a date falls through and opens in the editor
        // like any other record.
        if (const std::optional<Date> day = Date::parse(result.dayKey())) {
            m_model->change(*day);
            m_model->setPanel(std::nullopt);
            return;
        }
    }
    // The list is as old as its search: the editor gets the record as it stands now, so a
    // change made since is neither shown stale nor overwritten by a save.
    const std::optional<Entry> current = m_model->find(result.id());
    // The panel stays open with the message, and the list is left as it is. The next change of the
    // query hides the message.
    if (!current) {
        m_gone->setText(L("Этой записи больше нет в папке"));
        m_gone->show();
        return;
    }
    m_model->setPanel(Panel(Panel::edit, *current));
}

void Search::sync() {
    m_field->setPlaceholderText(L("Поиск по папке"));
    m_close->setText(L("Закрыть"));
    m_noMatch->setText(L("Нет совпадений"));
    m_noMatch->setVisible(!query().isEmpty() && m_results.isEmpty());
    // Lines and results can differ in number either way: lines may still be missing, or spare ones
    // hidden. Only the kind is reworded; titles come from the records.
    for (qsizetype i = 0; i < m_lines.size() && i < m_results.size(); ++i)
        m_lines[i].kind->setText(m_results[i].kind().singular());
    // A hidden message needs no new wording, since open() sets the text whenever it shows it.
    if (!m_gone->isHidden()) m_gone->setText(L("Этой записи больше нет в папке"));
}
