// The resolve panel.
#include "panels/Resolve.h"

#include "design/ClampedLabel.h"
#include "design/Divider.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/SymbolLabel.h"
#include "language/L.h"
#include "model/CommitTaken.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "panels/PanelKeys.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Offers four answers for a task that keeps being put off: shrink it to a first step, hand it to a
// person, archive it, or decide later. The first three build a changed copy with firstStep(),
// handOver() or letGo() and pass it to save(), which commits it and then closes the panel. sync()
// enables the buttons from the two fields and promisedTo(), and the click handlers test the same
// conditions again. m_task itself is left as it was given.
FormAction* plainAction(QWidget* parent) {
    auto* button = new FormAction(QString(), FormDesign::secondary, parent);
    // No button of this panel is the default: Return in a field does nothing.
    setNoKeyRole(button);
    return button;
}

QLineEdit* field(QWidget* parent, const QString& text) {
    auto* line = new QLineEdit(text, parent);
    line->setFrame(false);
    return line;
}
} // namespace

Resolve::Resolve(Model* m, const Entry& task, const QString& step, const QString& person,
                 QWidget* parent)
    : QWidget(parent), m_model(m), m_task(task) {
    auto* column = formColumn(this);

    m_question = new QLabel(this);
    m_question->setFont(FormDesign::title());
    column->addWidget(m_question);
    // Plain text that wraps anywhere: a pasted link in the title stays inside the panel.
    m_explanation = new ClampedLabel(QString(), 0, this);
    column->addWidget(m_explanation);
    m_promise = new SymbolLabel(QStringLiteral("person"), QString(), this);
    // Set once here, because the task of the panel does not change; sync() renews just the
    // wording.
    m_promise->setVisible(!promisedTo().isEmpty());
    column->addWidget(m_promise);

    // The caller's `step` and `person` prefill the two fields. textChanged is connected further
    // down, so the sync() at the end of the constructor gives the buttons their first state.
    m_step = field(this, step);
    column->addWidget(m_step);
    formInput(m_step);
    m_replace = plainAction(this);
    column->addWidget(m_replace, 0, Qt::AlignLeft);
    column->addWidget(new Divider(Qt::Horizontal, this));
    m_person = field(this, person);
    column->addWidget(m_person);
    formInput(m_person);
    m_handOver = plainAction(this);
    column->addWidget(m_handOver, 0, Qt::AlignLeft);

    auto* row = new QHBoxLayout;
    m_later = plainAction(this);
    // Escape goes to the one button that closes the panel without writing anything.
    setCancelAction(m_later);
    row->addWidget(m_later);
    row->addStretch(1);
    m_archive = plainAction(this);
    row->addWidget(m_archive);
    column->addLayout(row);

    connect(m_replace, &QPushButton::clicked, this, [this] {
        // The typed text is passed on as it stands; firstStep() cleans it, as handOver() does for
        // the person.
        if (!clean(m_step->text()).isEmpty()) save(firstStep(m_task, m_step->text()));
    });
    connect(m_handOver, &QPushButton::clicked, this, [this] {
        if (!clean(m_person->text()).isEmpty()) save(handOver(m_task, m_person->text()));
    });
    connect(m_later, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(std::nullopt);
    });
    connect(m_archive, &QPushButton::clicked, this, [this] {
        if (promisedTo().isEmpty()) save(letGo(m_task));
    });
    connect(m_step, &QLineEdit::textChanged, this, &Resolve::sync);
    connect(m_person, &QLineEdit::textChanged, this, &Resolve::sync);
    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    sync();
}

// The person stored in the task. While there is one, the promise line is shown and archiving is
// barred.
QString Resolve::promisedTo() const {
    return m_task.get(Key::person);
}

void Resolve::syncTexts() {
    m_question->setText(L("Что мешает начать?"));
    m_explanation->setText(L("«%@» уже переносилось дважды. Можно уменьшить первый шаг или "
                             "попросить о помощи.",
                             m_task.title()));
    m_promise->setText(L("Сначала согласуйте изменение с человеком: ") + promisedTo());
    m_step->setPlaceholderText(L("Первый шаг, например открыть документ"));
    m_replace->setText(L("Заменить дело первым шагом"));
    m_person->setPlaceholderText(L("Кому передать?"));
    m_handOver->setText(L("Запланировать передачу"));
    m_later->setText(L("Решить позже"));
    m_archive->setText(L("Отпустить в архив"));
}

void Resolve::sync() {
    syncTexts();
    // Both fields are judged after clean(), so a line it empties does not enable its button.
    m_replace->setEnabled(!clean(m_step->text()).isEmpty());
    m_handOver->setEnabled(!clean(m_person->text()).isEmpty());
    // A promise is agreed with its person before it is dropped.
    m_archive->setEnabled(promisedTo().isEmpty());
}

// The step becomes the title and the old title moves to the top of the body, so the original
// wording is kept. Title "Отчёт" with body "План" and step "открыть файл" gives title "открыть
// файл" and body "Исходное дело — Отчёт", then "План" on the next line.
Entry Resolve::firstStep(const Entry& task, const QString& step) {
    Entry changed = task;
    changed.body = L("Исходное дело — ") + task.title() + u'\n' + task.body;
    changed.setTitle(clean(step));
    // Emptied so that the new first step does not inherit the value stored for the old task.
    changed.set(Key::moves, QString());
    return changed;
}

// Keeps the task but rewrites its title: "Отчёт" handed to "коллега" becomes "Передать: коллега —
// Отчёт". The person is stored as well, so a panel opened on the result would show the promise and
// bar archiving.
Entry Resolve::handOver(const Entry& task, const QString& person) {
    Entry changed = task;
    const QString to = clean(person);
    changed.setTitle(L("Передать: ") + to + QStringLiteral(" — ") + task.title());
    changed.set(Key::person, to);
    changed.set(Key::moves, QString());
    return changed;
}

// Adds the archive mark and nothing else; title, body and the other keys stay as they were.
Entry Resolve::letGo(const Entry& task) {
    Entry changed = task;
    changed.set(Key::archived, QStringLiteral("yes"));
    return changed;
}

void Resolve::save(const Entry& changed) {
    if (!m_model) return;
    Model* model = m_model;
    // Remembered before the commit. It may be empty, since this method does not require an open
    // panel.
    const std::optional<Panel> shown = model->panel();
    // A refused commit returns here, leaving the panel open with both typed lines.
    if (!commitTaken(*model, {changed}, L("Сохранено"), true)) return;
    // Closes the panel that was open when the commit began; one opened in the meantime is left
    // alone.
    if (shown && model->panel() == shown) model->setPanel(std::nullopt);
}
