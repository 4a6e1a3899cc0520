// The practice strip and its guidance rules.
#include "tutorial/PracticeHint.h"

#include "design/TutorialSizes.h"
#include "model/Follower.h"

#include "design/Color.h"
#include "design/FormDesign.h"
#include "design/KeyNames.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/SymbolView.h"
#include "design/Symbols.h"
#include "language/L.h"
#include "model/Model.h"
#include "storage/Keys.h"
#include "tutorial/Lesson.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows a strip above a background tint while a practice run is on, with guidance that answers
// what the user has done in the model. A follower and the model's destruction both lead to sync(),
// which asks running() for the lesson, hides the strip when there is none and otherwise takes the
// text from feedback(). The rules are read from the model afresh each time, so no progress is
// stored here. setModel() moves the strip to another model and ends in a sync() of its own.
bool is(const Lesson& lesson, const char* id) {
    return lesson.id == QLatin1String(id);
}

// The value is compared as text, so exactly "2" counts and "3" does not. The list is held in a
// local so that both iterators belong to the same one.
bool anyGoalAtTwo(const Model& model) {
    const QList<Entry> rows = model.rows();
    return std::any_of(rows.cbegin(), rows.cend(), [](const Entry& e) {
        return e.kind() == Kind::goal && e[Key::value] == QLatin1String("2");
    });
}

// Tasks that are not main are ignored: two finished main tasks and one open ordinary task give
// true. With no main task, or no task at all, the result is also true.
bool mainTasksDone(const Model& model) {
    const QList<Entry> tasks = model.tasks();
    return std::all_of(tasks.cbegin(), tasks.cend(),
                       [](const Entry& task) { return !task.main() || task.done(); });
}

// Archived entries of other kinds do not matter, and an empty archive gives true.
bool noArchivedNote(const Model& model) {
    const QList<Entry>& archived = model.archived();
    return std::none_of(archived.cbegin(), archived.cend(),
                        [](const Entry& e) { return e.kind() == Kind::note; });
}

} // namespace

PracticeHint::PracticeHint(Model* model, QWidget* parent)
    : QWidget(parent), m_follower(new Follower(this, [this] { sync(); })) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(
        TutorialSizes::practiceHintHorizontalPadding, TutorialSizes::practiceHintVerticalPadding,
        TutorialSizes::practiceHintHorizontalPadding, TutorialSizes::practiceHintVerticalPadding);
    column->setSpacing(TutorialSizes::practiceHintSpacing);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* mark = new SymbolView(QStringLiteral("book"), Color::ink,
                                Symbols::side(FormDesign::label()), this);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(FormDesign::label());
    m_tutorial = new PlainButton(QString(), this);
    secondaryLink(m_tutorial);
    m_exit = new PlainButton(QString(), this);
    secondaryLink(m_exit);
    // The exit keeps its natural size: its text never wraps or shrinks.
    m_exit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(mark, 0, Qt::AlignVCenter);
    header->addWidget(m_label, 0, Qt::AlignVCenter);
    // Pushes the two links to the far end, away from the symbol and label.
    header->addStretch(1);
    header->addWidget(m_tutorial, 0, Qt::AlignVCenter);
    header->addWidget(m_exit, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_guidance = new QLabel(this);
    m_guidance->setTextFormat(Qt::PlainText);
    m_guidance->setWordWrap(true);
    column->addWidget(m_guidance);

    connect(m_tutorial, &QAbstractButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::walkthrough));
    });
    connect(m_exit, &QAbstractButton::clicked, this, [this] {
        // Leaving may release the practice model, and with it this strip's owner: touch
        // nothing afterwards.
        if (Model* model = m_model.data()) model->leaveDemo();
    });
    m_follower->followLanguage();
    // Has to come last: setModel() runs sync(), which writes to the labels and links created
    // above.
    setModel(model);
}

void PracticeHint::setModel(Model* model) {
    // Returns early just when the pointer and the follower already agree on this model. Null
    // always goes on, so that the strip is hidden.
    if (model && model == m_model && m_follower->model() == model) return;
    // Without this, the end of the former model would still trigger sync() here.
    disconnect(m_gone);
    m_model = model;
    // Every field can matter to a rule (page, records, selection, demo state), and the strip is
    // cheap to bring up to date.
    m_follower->follow(model, Follower::Fields::allBut({}));
    if (model) {
        // The pointer is already empty when the model announces its end.
        m_gone = connect(model, &QObject::destroyed, this, &PracticeHint::sync);
    }
    sync();
}

// An id that no lesson has gives null as well, which hides the strip. The pointer leads into the
// table of the current language, so sync() looks it up again each time instead of keeping it.
const Lesson* PracticeHint::running(const Model& model) {
    if (!model.demo() || model.practiceID().isEmpty()) return nullptr;
    return Lesson::find(model.practiceID());
}

QString PracticeHint::feedback(const Lesson& lesson, const Model& model) {
    // Checked before the lesson's own rule: away from the lesson's page the general note is shown
    // even if the goal has been reached.
    if (model.page() != lesson.page) return L("Только пример. Изменения не сохраняются.");
    if (is(lesson, "project") && !model.selectedProject().isEmpty())
        return L("Сверху цель, ниже дела проекта. Измените дело здесь и найдите его на той же "
                 "дате в «Сегодня».");
    if (is(lesson, "season") && anyGoalAtTwo(model))
        return L("Два ужина из четырёх. Теперь видно, сколько уже удалось сделать.");
    if (is(lesson, "evening") && model.isResting())
        return L("Оставьте записку и нажмите «Утро Ильвара». Посмотрите, что встретит вас "
                 "завтра.");
    if (is(lesson, "map") && mainTasksDone(model))
        return L("Главное сделано. Теперь можно записать итог или оставить время себе.");
    if (is(lesson, "archive") && noArchivedNote(model))
        return L("Запись снова доступна в заметках. Попробуйте найти её через ⌘K.");
    // Zero counts too: with two entries in the inbox the practice line stays, with one or none
    // this text replaces it.
    if (is(lesson, "capture") && model.inboxCount() <= 1)
        return L("Во Входящих стало свободнее. Найдите запись там, куда вы её отправили.");
    // Reached by lessons without a rule above and by those whose condition is not met yet.
    return lesson.practice;
}

// Asks the model rather than the widget, so the answer does not depend on whether a parent window
// is visible.
bool PracticeHint::shown() const {
    return m_model && running(*m_model);
}

void PracticeHint::sync() {
    m_follower->cancel();
    const Lesson* lesson = m_model ? running(*m_model) : nullptr;
    // Set before the early return, so a finished practice hides the strip; its texts are left as
    // they were until the next run.
    setVisible(lesson != nullptr);
    if (!lesson) return;
    m_label->setText(L("Учебный пример"));
    m_tutorial->setText(L("К обучению"));
    // The wording depends on whether the model has a journal to go back to.
    m_exit->setText(m_model->journal() ? L("В свой дневник") : L("Выйти из примера"));
    // feedback() returns its text unprocessed, in one case with ⌘K in it; keyNames() is applied
    // here, where the text is displayed.
    m_guidance->setText(keyNames(feedback(*lesson, *m_model)));
}

void PracticeHint::paintEvent(QPaintEvent*) {
    // The temporary painter lives until the end of the statement, long enough for this single
    // fill.
    QPainter(this).fillRect(rect(), Color::greenInk.opacity(backgroundOpacity).resolved());
}
