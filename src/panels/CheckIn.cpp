// The weekly review: its stages, the week's lines and promises, the answer field and the commit.
#include "panels/CheckIn.h"

#include "design/ClampedLabel.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/KeyNames.h"
#include "design/LinearProgress.h"
#include "design/Modifiers.h"
#include "design/PanelSizes.h"
#include "design/SymbolLabel.h"
#include "design/TextBlock.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "model/Unsaved.h"
#include "panels/PanelKeys.h"
#include "storage/Keys.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {
constexpr int kMinLines = 2;
constexpr int kMaxLines = 4;

/// Keeps a plain text field between two and four lines high, by the lines its text wraps to.
void fitLines(QPlainTextEdit* field) {
    const QFontMetricsF fm(field->font());
    // The viewport can have no width before the first layout; at least 1 keeps the division below
    // valid.
    const int width = std::max(1, field->viewport()->width());
    int lines = 0;
    // Lines are estimated from text width alone, without regard to where words break. In a
    // viewport 100 wide, a paragraph of 250 counts as ceil(2.5) = 3 lines and an empty one as 1.
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, int(std::ceil(fm.horizontalAdvance(block.text()) / width)));
    lines = std::clamp(lines, kMinLines, kMaxLines);
    const int margins = int(field->document()->documentMargin() * 2);
    field->setFixedHeight(int(std::ceil(lines * fm.lineSpacing())) + margins);
}
} // namespace

// Compares the working copy with the one taken when the review opened, so moving between stages
// without typing leaves nothing unsaved.
std::optional<Entry> CheckIn::unsaved() const {
    return unsavedChange(m_given, m_record);
}

// The stage is clamped to 0..4, so a request for 9 opens the last one. Buttons and labels start
// without text; sync fills them in. The field comes last because rebuildField places it relative
// to m_promises, which must already be in the column.
CheckIn::CheckIn(Model* m, const Entry& record, int stage, QWidget* parent)
    : QWidget(parent), m_model(m), m_record(record), m_given(record),
      m_stage(std::clamp(stage, 0, stages - 1)) {
    m_column = formColumn(this);

    auto* top = new QHBoxLayout;
    m_progress = new QLabel(this);
    sub(m_progress);
    top->addWidget(m_progress);
    top->addStretch(1);
    m_column->addLayout(top);

    m_bar = linearProgress(stages, this);
    m_column->addWidget(m_bar);

    m_prompt = textBlock(this);
    m_prompt->setFont(FormDesign::title());
    m_column->addWidget(m_prompt);
    m_hint = textBlock(this);
    m_column->addWidget(m_hint);

    m_days = new QWidget(this);
    auto* days = new QVBoxLayout(m_days);
    days->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_days);

    m_promises = new QScrollArea(this);
    m_promises->setFrameShape(QFrame::NoFrame);
    m_promises->setWidgetResizable(true);
    m_promises->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->addWidget(m_promises);

    auto* buttons = new QHBoxLayout;
    m_cancel = new FormAction(QString(), FormDesign::secondary, this);
    setNoKeyRole(m_cancel);
    setCancelAction(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(std::nullopt);
    });
    m_back = new FormAction(QString(), FormDesign::secondary, this);
    setNoKeyRole(m_back);
    connect(m_back, &QPushButton::clicked, this, &CheckIn::back);
    m_primary = new FormAction(QString(), FormDesign::primary, this);
    setDefaultAction(m_primary);
    connect(m_primary, &QPushButton::clicked, this, &CheckIn::advance);
    buttons->addWidget(m_cancel, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    buttons->addWidget(m_back, 0, Qt::AlignVCenter);
    buttons->addWidget(m_primary, 0, Qt::AlignVCenter);
    m_column->addLayout(buttons);

    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    rebuildField();
    showStage();
}

// The position in this list is the stage number, and prompts() and hints() run parallel to it. A
// stage added or moved has to change in all three and in `stages`, or an answer lands under
// another question's key.
const QStringList& CheckIn::keys() {
    static const QStringList keys{QStringLiteral("bright"), QStringLiteral("agreements"),
                                  QStringLiteral("release"), QStringLiteral("outcome"),
                                  QStringLiteral("simplify")};
    return keys;
}

// Built on each call, unlike the keys, so that sync gets the texts in the language chosen now.
QStringList CheckIn::prompts() {
    return {L("Что на этой неделе вас порадовало?"), L("О чём нужно договориться заново?"),
            L("Что можно отпустить?"), L("Один результат следующей недели"),
            L("Что упростить в самой системе?")};
}

QStringList CheckIn::hints() {
    return {L("Прочитайте свои строки о дне. Даже одной записи достаточно."),
            L("Проверьте обещания. Для дела, перенесённого дважды, назовите первый шаг."),
            L("Какая задача уже не заслуживает вашего времени?"),
            L("Что должно быть готово к воскресенью?"),
            L("Сколько времени ушло на записи? Что помогло вернуться?")};
}

// Stage 1 is the promises; the whole review adds up to 10 + 4 × 5 = 30 minutes.
int CheckIn::minutes(int stage) {
    return stage == 1 ? 10 : 5;
}

QString CheckIn::progressText(int stage) {
    return L("Обзор недели   ·   %@ из 5   ·   %@ мин", QString::number(stage + 1),
             QString::number(minutes(stage)));
}

QString CheckIn::answer() const {
    return m_record.get(keys()[m_stage]);
}

// Changes only the working copy in memory; commit is what hands it to the model.
void CheckIn::setAnswer(const QString& text) {
    m_record.set(keys()[m_stage], text);
}

Date CheckIn::weekStart() const {
    if (const auto start = Date::parse(m_record.title())) return *start;
    return m_model ? m_model->date().monday() : Date::now().monday();
}

QStringList CheckIn::dayLines() const {
    QStringList lines;
    if (!m_model) return lines;
    const Date start = weekStart();
    // Offsets 0 to 6 cover the seven days from the week's start. Days without an evening line are
    // skipped, so the result can be shorter than seven and an index in it is not a weekday.
    for (int i = 0; i < 7; ++i) {
        const QString line = m_model->record(Kind::day, start.plus(i).key()).get(Key::review);
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

QList<Entry> CheckIn::promises() const {
    QList<Entry> open;
    if (!m_model) return open;
    // One test covers both reasons, so a task that is stuck and also promised to someone appears
    // once.
    for (const Entry& task : m_model->taskList())
        if (!task.done() && (task.stuck() || !task.get(Key::person).isEmpty())) open.append(task);
    return open;
}

// The answer needs no saving here, as every change of the field has already gone into the record.
// The field is rebuilt after the stage number changes because it loads the answer of the current
// stage.
void CheckIn::advance() {
    if (m_stage < stages - 1) {
        ++m_stage;
        rebuildField();
        showStage();
        return;
    }
    commit();
}

void CheckIn::back() {
    if (m_stage == 0) return;
    --m_stage;
    rebuildField();
    showStage();
}

void CheckIn::commit() {
    if (!m_model) return;
    QPointer<Model> model = m_model;
    // The model took the commit when it started saving now or, without a vault to write to
    // (the demo), applied it at once. A commit refused while another one saves does neither.
    const bool wasSaving = model->saving();
    // Shared with the callback, which may run after this function has returned; a reference to a
    // local would dangle by then.
    auto applied = std::make_shared<bool>(false);
    model->commit(model->weeklyEntries(m_record), L("Итоги сохранены"), false,
                  [applied] { *applied = true; });
    // Closed only once the model took the commit: a refused one leaves the review open at its
    // stage with every answer typed.
    if (*applied || (!wasSaving && model->saving())) model->setPanel(std::nullopt);
}

void CheckIn::rebuildField() {
    // A new field for every stage, so neither the cursor nor the scrolling carries over.
    if (m_input) {
        // Deletion has to wait: Return in this very field leads here through eventFilter, so the
        // field may still be handling its key event. It is hidden at once so that two fields never
        // show together.
        m_input->hide();
        m_input->deleteLater();
    }
    m_field = new QPlainTextEdit(this);
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setTabChangesFocus(true);
    m_field->setPlaceholderText(L("Можно оставить пустым"));
    // Filled before textChanged is connected, so loading an answer does not count as typing.
    m_field->setPlainText(answer());
    m_field->moveCursor(QTextCursor::End);
    m_field->installEventFilter(this);
    QPlainTextEdit* field = m_field;
    connect(field, &QPlainTextEdit::textChanged, this, [this, field] {
        // A replaced field lives until the event loop deletes it; a late signal from it must not
        // write its text under the new stage's key.
        if (field != m_field) return;
        setAnswer(field->toPlainText());
        fitLines(field);
    });
    m_column->insertWidget(m_column->indexOf(m_promises) + 1, m_field);
    m_input = formInput(m_field);
    fitLines(m_field);
    // Before the first show there is nothing to focus; showEvent does it then.
    if (isVisible()) m_field->setFocus();
}

void CheckIn::showStage() {
    m_bar->setValue(m_stage + 1);
    m_back->setVisible(m_stage > 0);
    rebuildLists();
    sync();
}

// Each list belongs to one stage and is empty at the others, so moving on also clears what the
// previous stage showed.
void CheckIn::rebuildLists() {
    // The lists are read afresh when their stage shows; they hold no typed text.
    for (QWidget* old : m_days->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete old;
    const QStringList lines = m_stage == 0 ? dayLines() : QStringList();
    for (const QString& line : lines) {
        // One line each: a long line ends in an ellipsis rather than being cut at the edge.
        auto* label = new ClampedLabel(line, 1, m_days);
        sub(label);
        m_days->layout()->addWidget(label);
    }
    m_days->setVisible(!lines.isEmpty());

    const QList<Entry> open = m_stage == 1 ? promises() : QList<Entry>();
    // takeWidget hands the old list back to the caller, who must delete it; on the first run it is
    // null, which delete accepts.
    delete m_promises->takeWidget();
    m_promises->setVisible(!open.isEmpty());
    if (open.isEmpty()) return;
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const Entry& task : open) {
        // When a task is both stuck and promised, the stuck symbol wins.
        const QString symbol =
            task.stuck() ? QStringLiteral("arrow.uturn.forward") : QStringLiteral("person");
        auto* row = new SymbolLabel(
            symbol, task.title() + QStringLiteral("  ") + task.get(Key::person), list);
        sub(row);
        rows->addWidget(row, 0, Qt::AlignLeft);
    }
    // The rows are in the layout before this call because a scroll area does not show a layout
    // added afterwards. The area then owns the list, which was created without a parent.
    m_promises->setWidget(list);
    // As high as its rows, up to the limit; more rows scroll.
    m_promises->setFixedHeight(
        std::min(PanelSizes::checkInPromiseHeight, list->sizeHint().height()));
}

// Runs on a change of language as well as of stage, so it touches the field's placeholder but
// never the typed answer.
void CheckIn::sync() {
    m_progress->setText(progressText(m_stage));
    m_prompt->setText(prompts()[m_stage]);
    m_hint->setText(hints()[m_stage]);
    if (m_field) m_field->setPlaceholderText(L("Можно оставить пустым"));
    m_cancel->setText(L("Отмена"));
    m_back->setText(L("Назад"));
    m_primary->setText(m_stage < stages - 1 ? L("Дальше") : L("Сохранить итоги"));
}

QList<ClampedLabel*> CheckIn::dayLineLabels() const {
    // isHidden tells whether the list itself was hidden, so the answer is right even before the
    // window is on screen.
    if (m_days->isHidden()) return {};
    return m_days->findChildren<ClampedLabel*>(Qt::FindDirectChildrenOnly);
}

QScrollArea* CheckIn::promiseArea() const {
    return m_promises->isHidden() ? nullptr : m_promises;
}

QList<SymbolLabel*> CheckIn::promiseRows() const {
    if (m_promises->isHidden() || !m_promises->widget()) return {};
    return m_promises->widget()->findChildren<SymbolLabel*>(Qt::FindDirectChildrenOnly);
}

bool CheckIn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const bool plainReturn = isPlainReturn(static_cast<QKeyEvent*>(event));
        // Return is the review's default action; Shift or Alt with it starts a new line, which
        // the record keeps as a blank.
        if (plainReturn) {
            // The click may replace m_field, so nothing may use it afterwards; returning true
            // keeps the Return from also typing a line break.
            m_primary->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CheckIn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first stage's field takes the keyboard as the later ones do when they appear.
    if (m_field && !m_field->hasFocus()) m_field->setFocus();
}
