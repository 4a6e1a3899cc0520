// A task row: what it shows and the actions it hands to the model.
#include "records/TaskRow.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Divider.h"
#include "design/Fonts.h"
#include "design/Glyph.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/PlainToolTip.h"
#include "design/RecordSizes.h"
#include "design/RowButton.h"
#include "design/ShownText.h"
#include "design/SymbolLabel.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "storage/Keys.h"
#include "storage/Kind.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {} // namespace

// Control flows one way. build() makes the widgets once, with empty texts, and sync() then fills
// them from m_entry and the model. The order matters because sync() uses the widget pointers that
// build() sets. Later changes come through setEntry(), setMetrics() or a follower and end in
// sync() again, so no widget is ever rebuilt.
TaskRow::TaskRow(Model* model, const Entry& entry, const WorkspaceSize& size, QWidget* parent)
    : QWidget(parent), m_model(model), m_entry(entry), m_size(size) {
    setAttribute(Qt::WA_Hover);
    build();
    sync();
}

// The handlers connected here read m_entry when they run, not when they are connected. After
// setEntry() the same buttons and menu items therefore act on the new record without being
// reconnected. m_model is a QPointer, so it turns null if the model is destroyed first, and the
// handlers test it before use.
void TaskRow::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_lineWidget = new QWidget(this);
    m_line = new QHBoxLayout(m_lineWidget);
    m_line->setContentsMargins(0, 0, 0, 0);
    m_line->setSpacing(9);
    column->addWidget(m_lineWidget);

    m_check = new Glyph(
        QStringLiteral("circle"), QString(),
        [this] {
            if (m_model) m_model->toggle(m_entry);
        },
        m_lineWidget);
    setForeground(m_check, Color::greenInk);
    m_line->addWidget(m_check, 0, Qt::AlignVCenter);

    m_titles = new QWidget(m_lineWidget);
    m_titleColumn = new QVBoxLayout(m_titles);
    m_titleColumn->setContentsMargins(0, 6, 0, 6);
    m_titleColumn->setSpacing(4);
    m_titleButton = new RowButton(Qt::Vertical, m_titles);
    m_title = new ClampedLabel(QString(), 3, m_titleButton);
    m_titleButton->add(m_title);
    connect(m_titleButton, &RowButton::clicked, this, [this] { openEditor(); });
    m_titleColumn->addWidget(m_titleButton);
    m_line->addWidget(m_titles, 1, Qt::AlignVCenter);

    // The details start in the wide arrangement, as the third item of m_line after the check and
    // the titles. placeDetails() moves them from there when the page is compact.
    m_details = new QWidget(m_lineWidget);
    auto* details = new QHBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(12);
    m_person = new SymbolLabel(QStringLiteral("person"), QString(), m_details);
    setInheritedForeground(m_person, secondaryOpacity);
    details->addWidget(m_person);
    m_resolve = new PlainButton(QString(), m_details);
    secondaryLink(m_resolve);
    connect(m_resolve, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::resolve, m_entry));
    });
    details->addWidget(m_resolve);
    m_project = new PlainButton(QString(), m_details);
    sub(m_project);
    connect(m_project, &QPushButton::clicked, this, [this] {
        const auto project = linkedProject();
        if (!m_model || !project) return;
        const QString uid = project->uid();
        // The projects page clears its selection when shown, so select after going there.
        m_model->go(Page::projects);
        m_model->setSelectedProject(uid);
    });
    details->addWidget(m_project);
    details->addStretch(1);
    m_line->addWidget(m_details, 0, Qt::AlignVCenter);

    m_star = new Glyph(
        QStringLiteral("star"), QString(),
        [this] {
            if (m_model) m_model->star(m_entry);
        },
        m_lineWidget);
    m_line->addWidget(m_star, 0, Qt::AlignVCenter);

    m_more = new QToolButton(m_lineWidget);
    m_more->setAutoRaise(true);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setStyleSheet(QStringLiteral("QToolButton{border:none;background:none;}"
                                         "QToolButton::menu-indicator{image:none;width:0;}"));
    m_menu = new QMenu(m_more);
    m_open = m_menu->addAction(QString(), this, [this] { openEditor(); });
    m_today = m_menu->addAction(QString(), this, [this] {
        if (m_model) m_model->move(m_entry, m_model->now());
    });
    m_next = m_menu->addAction(QString(), this, [this] { moveToNextDay(); });
    m_focus = m_menu->addAction(QString(), this, [this] {
        if (m_model) m_model->focus(m_entry);
    });
    m_notes = m_menu->addAction(QString(), this, [this] { toNotes(); });
    m_archive = m_menu->addAction(QString(), this, [this] { toArchive(); });
    m_more->setMenu(m_menu);
    syncEllipsis();
    // The symbol is drawn in the colour of the look in effect.
    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLook();
    // The focus item depends on whether the model has a focus at that moment, which can change
    // between two syncs, so the menu is refreshed just before it opens.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { syncMenu(); });
    m_line->addWidget(m_more, 0, Qt::AlignVCenter);

    m_divider = new Divider(Qt::Horizontal, this);
    m_divider->setVisible(false);
    column->addWidget(m_divider);
}

void TaskRow::setEntry(const Entry& entry) {
    // The row shows the record's path, header and body; comparing whole records would compare
    // their files' bytes too, which costs the length of the record each time.
    const bool same =
        entry.path == m_entry.path && entry.meta == m_entry.meta && entry.body == m_entry.body;
    // The copy is replaced even when nothing visible changed. The actions hand m_entry to the
    // model, and the parts left out of the comparison may be newer in the incoming record.
    m_entry = entry;
    if (!same) sync();
}

void TaskRow::setSeparator(bool separator) {
    m_separator = separator;
    m_divider->setVisible(separator);
}

void TaskRow::setMetrics(const WorkspaceSize& size) {
    if (size == m_size) return;
    m_size = size;
    sync();
}

// Looks the project up by uid among the model's projects on each call, so a renamed or removed
// project shows correctly at the next sync. An empty uid returns early, otherwise it could match a
// project that has no uid either. The result is a copy, or nothing when no project matches, and
// the link is then hidden.
std::optional<Entry> TaskRow::linkedProject() const {
    const QString uid = m_entry.get(Key::project);
    if (uid.isEmpty() || !m_model) return std::nullopt;
    for (const Entry& project : m_model->projects())
        if (project.uid() == uid) return project;
    return std::nullopt;
}

void TaskRow::sync() {
    // This runs before the model check because the icon depends only on the look, not on the
    // record.
    syncEllipsis();
    if (!m_model) return;
    const WorkspaceSize& s = m_size;
    const bool done = m_entry.done();
    const bool main = m_entry.main();
    const QString title = m_entry.title();
    // Disabling the row also disables the check, star, links and menu button inside it, so no
    // second change can be started from here during a save. TaskRows follows the model's saving
    // field and calls sync() again to lift this.
    setEnabled(!m_model->saving());
    m_lineWidget->setMinimumHeight(int(s.rowHeight()));

    m_check->setName(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    m_check->setTitle((done ? L("Вернуть дело ") : L("Завершить дело ")) + title);
    m_check->setFont(systemFont(20 * s.unit()));

    m_title->setText(title);
    m_titleButton->setToolTip(plainToolTip(title));
    m_title->setMaxLines(s.compact() ? 5 : 3);
    QFont titleFont = s.font(14);
    titleFont.setStrikeOut(done);
    m_title->setFont(titleFont);
    setForeground(m_title, done ? Color::muted : Color::ink);

    const QFont small = s.font(12);
    const QString person = m_entry.get(Key::person);
    const int personMax =
        s.compact() ? RecordSizes::taskPersonWidthCompact : RecordSizes::taskPersonWidth;
    m_person->setVisible(!person.isEmpty());
    m_person->setFont(small);
    m_person->setText(shownPart(person));
    m_person->setToolTip(plainToolTip(L("Обещание · ") + person));
    m_person->setMaximumWidth(personMax);

    m_resolve->setVisible(m_entry.stuck());
    m_resolve->setText(L("Разобрать"));

    const auto project = linkedProject();
    // Without a linked project the button keeps its earlier text and tool tip, which does no harm
    // while it is hidden.
    m_project->setVisible(project.has_value());
    if (project) {
        m_project->setText(shownPart(project->title()));
        m_project->setToolTip(plainToolTip(project->title()));
        m_project->setMaximumWidth(RecordSizes::taskProjectWidth);
    }
    // This must follow the three setVisible() calls above, since placeDetails() reads their
    // results to decide whether the details take any room.
    placeDetails();

    // Only a task with a date can be starred from the row; an undated one shows no star at all.
    m_star->setVisible(!m_entry.get(Key::date).isEmpty());
    m_star->setName(main ? QStringLiteral("star.fill") : QStringLiteral("star"));
    m_star->setTitle((main ? L("Убрать из главных ") : L("Сделать главным ")) + title);
    setForeground(m_star, main ? Color::starGold : Color::muted);

    m_more->setAccessibleName(L("Действия с делом ") + title);
    syncMenu();
    update();
}

void TaskRow::syncEllipsis() {
    const QColor colour = Color::muted.resolved();
    // sync() runs often, so the icon is drawn again only when the colour changes. m_ellipsisColour
    // starts as an invalid QColor, which differs from any valid one, so the first call sets the
    // icon.
    if (colour == m_ellipsisColour) return;
    m_ellipsisColour = colour;
    m_more->setIcon(Symbols::icon(QStringLiteral("ellipsis"), colour, 16));
}

void TaskRow::syncMenu() {
    if (!m_model) return;
    m_open->setText(L("Открыть"));
    m_today->setText(L("На сегодня"));
    m_next->setText(L("На следующий день"));
    m_focus->setText(m_model->hasFocus() ? L("К таймеру") : L("Фокус"));
    // A finished task cannot start a focus, but the item stays enabled while the model already has
    // one, because its text then offers the way to the timer.
    m_focus->setEnabled(!m_entry.done() || m_model->hasFocus());
    m_notes->setText(L("В заметки"));
    m_archive->setText(L("В архив"));
}

bool TaskRow::detailsUnder() const {
    // The parent widget itself is the record of the current arrangement, so there is no separate
    // flag that could fall out of step with it.
    return m_details->parentWidget() == m_titles;
}

void TaskRow::placeDetails() {
    // isHidden() tells whether a widget was hidden explicitly. isVisible() would also be false
    // while the row itself is not on screen yet, as during construction, and the details would
    // then stay hidden.
    const bool any = !m_person->isHidden() || !m_resolve->isHidden() || !m_project->isHidden();
    // On a narrow page the details stand under the title, on a wide one to its right.
    const bool under = m_size.compact();
    if (under != detailsUnder()) {
        QWidget* focused = QApplication::focusWidget();
        // Changing the parent hides the details and takes the keyboard focus from a button inside
        // them, so the focus is noted before the move and given back after it.
        const bool hadFocus = focused && m_details->isAncestorOf(focused);
        if (under) {
            m_line->removeWidget(m_details);
            m_details->setParent(m_titles);
            m_titleColumn->addWidget(m_details);
        } else {
            m_titleColumn->removeWidget(m_details);
            m_details->setParent(m_lineWidget);
            // With the details out, m_line holds check 0, titles 1, star 2 and menu 3. Inserting
            // at 2 puts them back between the titles and the star. An item added to the line
            // before them would require a new index.
            m_line->insertWidget(2, m_details, 0, Qt::AlignVCenter);
        }
        if (hadFocus) focused->setFocus();
    }
    m_details->setFont(m_size.font(12));
    // setParent() leaves a widget hidden, so this call is also what brings the details back after
    // a move.
    m_details->setVisible(any);
}

void TaskRow::openEditor() {
    if (m_model) m_model->setPanel(Panel(Panel::edit, m_entry));
}

void TaskRow::moveToNextDay() {
    if (!m_model) return;
    // An undated task counts from the real date, not from the model's clock.
    const Date from = Date::parse(m_entry.get(Key::date)).value_or(Date::now());
    m_model->move(m_entry, from.plus(1));
}

// The note is made from the title alone; the task's body and other fields stay in the archived
// task. Both records go to the model in one commit. The archived mark is set on a copy, so m_entry
// keeps its state until setEntry() brings the changed record.
void TaskRow::toNotes() {
    if (!m_model) return;
    const Entry note(Kind::note, m_entry.title());
    Entry archived = m_entry;
    archived.setArchived(true);
    m_model->commit({note, archived}, L("Заметка создана, дело в архиве"));
}

void TaskRow::toArchive() {
    if (!m_model) return;
    Entry archived = m_entry;
    archived.setArchived(true);
    m_model->save(archived, L("В архиве"), true);
}

void TaskRow::paintEvent(QPaintEvent*) {
    if (!m_over) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The colour is resolved at each paint, so the tint follows a change of look without being
    // stored.
    p.setBrush(Color::muted.opacity(0.055).resolved());
    p.drawRoundedRect(QRectF(rect()), 7, 7);
}

// m_over is the only state behind the hover tint. Both this and leaveEvent() must call update(),
// since paintEvent() reads the flag only when a repaint happens.
void TaskRow::enterEvent(QEnterEvent*) {
    m_over = true;
    update();
}

void TaskRow::leaveEvent(QEvent*) {
    m_over = false;
    update();
}
