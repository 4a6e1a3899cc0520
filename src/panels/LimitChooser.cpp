// The main-task limit chooser.
#include "panels/LimitChooser.h"
#include "model/Follower.h"

#include "design/Color.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/Modifiers.h"
#include "design/ShownText.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Model.h"
#include "panels/PanelKeys.h"
#include "storage/Keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Offers the main tasks of the given task's date as rows; a click passes the main mark from that
// row's task to m_task. sync() takes the tasks from the model, keeps them in m_listed by id and
// has m_rows create or update the rows. A click looks its id up in m_listed, and replace() commits
// both changed records together. The panel closes when that commit is accepted or when the user
// keeps things as they are.
LimitChooser::LimitChooser(Model* m, const Entry& task, QWidget* parent)
    : QWidget(parent), m_model(m), m_task(task) {
    auto* column = formColumn(this);
    m_title = new QLabel;
    m_title->setFont(FormDesign::title());
    column->addWidget(m_title);
    m_line = new QLabel;
    m_line->setWordWrap(true);
    sub(m_line);
    column->addWidget(m_line);
    m_list = new QVBoxLayout;
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(int(FormDesign::gap));
    column->addLayout(m_list);
    m_keep = new FormAction(QString());
    setNoKeyRole(m_keep);
    setCancelAction(m_keep);
    connect(m_keep, &QPushButton::clicked, this, [this] { m_model->setPanel(std::nullopt); });
    column->addWidget(m_keep, 0, Qt::AlignLeft);

    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(m, {Model::Field::tasksByDay});
    m_follower->followLanguage();
    sync();
}

void LimitChooser::syncTexts() {
    m_title->setText(L("Что можно отложить?"));
    m_line->setText(
        L("Три главных дела уже выбраны. Замените одно из них. Само дело останется в списке."));
    m_keep->setText(L("Оставить как есть"));
    // Covers the rows that already exist, found by the object name makeRow() gave the label; new
    // rows get this text when they are made.
    for (FormAction* row : m_rows.rows())
        row->findChild<QLabel*>(QStringLiteral("action"))->setText(L("Заменить"));
}

QList<Entry> LimitChooser::mainTasks() const {
    QList<Entry> out;
    const auto list = m_model->tasksByDay().constFind(m_task.get(Key::date));
    // A date without tasks has no list in the map, which gives no rows.
    if (list == m_model->tasksByDay().constEnd()) return out;
    for (const Entry& task : *list)
        if (task.main()) out.append(task);
    return out;
}

QStringList LimitChooser::listedIDs() const {
    return m_rows.ids();
}

FormAction* LimitChooser::makeRow(const Entry& task) {
    auto* button = new FormAction(QString(), FormDesign::secondary, this);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setNoKeyRole(button);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(14, 0, 14, 0);
    auto* title = new QLabel(button);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    // Both labels let the mouse through, so a click on the text lands on the button below.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title, 1);
    auto* action = new QLabel(L("Заменить"), button);
    action->setObjectName(QStringLiteral("action"));
    action->setAttribute(Qt::WA_TransparentForMouseEvents);
    setForeground(action, Color::greenInk);
    row->addWidget(action);
    // The click keeps the id, not the record. If a rescan changes the task after the row was
    // built, replace() gets the newer record from m_listed; if the id has left m_listed, the click
    // does nothing.
    const QString id = task.id();
    connect(button, &QPushButton::clicked, this, [this, id] {
        const auto listed = m_listed.constFind(id);
        if (listed != m_listed.constEnd()) replace(*listed);
    });
    return button;
}

void LimitChooser::sync() {
    syncTexts();
    const QList<Entry> tasks = mainTasks();
    // Rebuilt from scratch, so a task that lost its main mark can no longer be found by a click.
    m_listed.clear();
    for (const Entry& task : tasks)
        m_listed.insert(task.id(), task);
    // Rows are kept by record id: a rescan updates them, it does not rebuild them.
    const auto show = [](FormAction* row, const Entry& task) {
        row->findChild<QLabel*>(QStringLiteral("title"))->setText(shownPart(task.title()));
        // The button has no text of its own, so the full title is given as its accessible name.
        row->setAccessibleName(task.title());
    };
    m_rows.sync(
        m_list, tasks,
        [this, show](const Entry& task) {
            FormAction* row = makeRow(task);
            show(row, task);
            return row;
        },
        show);
}

void LimitChooser::replace(const Entry& listed) {
    // Both copies are made before the commit, because `listed` refers into m_listed, which sync()
    // clears when the model's tasks change. One commit carries both, so the number of main tasks
    // stays level: of three, one loses the mark and m_task gains it.
    Entry kept = listed;
    kept.set(Key::main, QString());
    Entry chosen = m_task;
    chosen.setMain(true);
    // A refused commit (another one still saving) keeps the choice open; the model said why.
    if (m_model->commit({kept, chosen})) m_model->setPanel(std::nullopt);
}
