// The first-day form and the commit that starts (or plans) a day.
#include "day/FirstDay.h"

#include "day/FirstHint.h"
#include "day/InboxPicker.h"
#include "day/MorningBridge.h"
#include "design/Disclosure.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormInput.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/TextBlock.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "model/Limits.h"
#include "model/Model.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Takes an intention and a first task for the day shown and turns them into records when the day
// is started or planned. The text lives in the model's draft maps under the day's key: typing goes
// through store() into the maps, and sync() copies them back into the fields, so changing the date
// brings up that day's own drafts. Return in the task field, the start button and a picked inbox
// entry all lead to submit(), which commits what records() builds. The drafts are dropped only in
// the callback handed to the commit.
QLabel* groupLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Qt's default format guesses, so text that looks like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Counts the tasks marked as main. The kind test lets records() pass its own list, which also
// holds the day entry.
qsizetype countMains(const QList<Entry>& records) {
    return std::count_if(records.begin(), records.end(),
                         [](const Entry& e) { return e.kind() == Kind::task && e.main(); });
}

} // namespace

// Builds the form from top to bottom and connects it, then calls sync(), which supplies the texts
// left empty here, such as the header label and the start button's title.
FirstDay::FirstDay(Model* model, QWidget* parent) : QWidget(parent), m_model(model) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    m_header = new Landscape(false, 156, false, this);
    auto* content = new QWidget;
    auto* headerColumn = new QVBoxLayout(content);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(6);
    m_label = groupLabel(QString(), content);
    m_title = groupLabel(L("На что оставить время?"), content);
    m_title->setWordWrap(true);
    headerColumn->addWidget(m_label);
    headerColumn->addWidget(m_title);
    m_header->setContent(content);
    page->addWidget(m_header);

    m_bridge = new MorningBridge(model, this);
    page->addWidget(m_bridge);
    m_hint = new FirstHint(model,
                           L("Заполните одно из двух полей или оба. Нажмите «Начать день», чтобы "
                             "сохранить запись на Mac."),
                           this);
    page->addWidget(m_hint);

    auto* intentionGroup = new QVBoxLayout;
    intentionGroup->setSpacing(6);
    m_intentionLabel = groupLabel(L("Как вы хотите провести этот день?"), this);
    m_intention = new QLineEdit(this);
    m_intention->setPlaceholderText(L("Например, спокойно поужинать с семьёй"));
    intentionGroup->addWidget(m_intentionLabel);
    intentionGroup->addWidget(m_intention);
    page->addLayout(intentionGroup);
    formInput(m_intention);

    auto* taskGroup = new QVBoxLayout;
    taskGroup->setSpacing(6);
    m_taskLabel = groupLabel(L("Какое одно дело поможет?"), this);
    m_task = new QLineEdit(this);
    m_task->setPlaceholderText(L("Например, отправить макет до обеда"));
    m_taskHint = textBlock(this);
    m_taskHint->setText(L("Начните с малого. Если нужно, позже добавите ещё два дела."));
    setInheritedForeground(m_taskHint, secondaryOpacity);
    taskGroup->addWidget(m_taskLabel);
    taskGroup->addWidget(m_task);
    taskGroup->addWidget(m_taskHint);
    page->addLayout(taskGroup);
    formInput(m_task);

    auto* buttons = new QHBoxLayout;
    m_start = new FormAction(QString(), FormDesign::primary, this);
    m_pick = new FormAction(L("Выбрать из Входящих"), FormDesign::secondary, this);
    buttons->addWidget(m_start);
    buttons->addWidget(m_pick);
    buttons->addStretch(1);
    page->addLayout(buttons);
    m_picker = new InboxPicker(model, this);

    m_memory = new Disclosure(L("Что запомнилось неделю назад"), this);
    setInheritedForeground(m_memory, secondaryOpacity);
    m_memoryText = textBlock(m_memory, true);
    m_memoryText->setContentsMargins(0, 6, 0, 6);
    m_memory->content()->addWidget(m_memoryText);
    page->addWidget(m_memory);

    // textEdited fires for the user's typing but not for setText(), so the writes sync() makes to
    // the fields do not come back into store().
    connect(m_intention, &QLineEdit::textEdited, this,
            [this](const QString& t) { store(true, t); });
    connect(m_task, &QLineEdit::textEdited, this, [this](const QString& t) { store(false, t); });
    // Return in the intention only moves on to the task.
    connect(m_intention, &QLineEdit::returnPressed, this, [this] { m_task->setFocus(); });
    connect(m_task, &QLineEdit::returnPressed, this, [this] { submit(); });
    connect(m_start, &QPushButton::clicked, this, [this] { submit(); });
    connect(m_pick, &QPushButton::clicked, this, [this] { m_picker->open(m_pick); });
    // A pick submits at once, and whatever is typed in the two fields is committed together with
    // the picked entry.
    connect(m_picker, &InboxPicker::picked, this,
            [this](const Entry& capture) { submit(capture); });
    sync();
}

void FirstDay::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    layout()->setSpacing(int(size.sectionGap()));
    m_header->setBandHeight(size.hero());
    m_label->setFont(size.font(14, QFont::DemiBold));
    m_title->setFont(displayFont(21 * size.unit()));
    m_bridge->setMetrics(size);
    m_hint->setMetrics(size);
    m_intentionLabel->setFont(size.font(14, QFont::DemiBold));
    m_taskLabel->setFont(size.font(14, QFont::DemiBold));
    // The size goes to the FormInput around each field, found as the field's parent. A field with
    // another parent is passed over, since qobject_cast then gives null.
    for (QLineEdit* field : {m_intention, m_task})
        if (auto* input = qobject_cast<FormInput*>(field->parentWidget())) input->setSize(size);
    m_taskHint->setFont(size.font(14));
    m_memory->setFont(size.font(14));
    m_memoryText->setFont(size.font(14));
}

// Reads the draft for the model's current date, not the text in the field; a day without a draft,
// or a missing model, gives an empty string.
QString FirstDay::intention() const {
    return m_model ? m_model->draftIntent().value(m_model->date().key()) : QString();
}

QString FirstDay::first() const {
    return m_model ? m_model->draftTask().value(m_model->date().key()) : QString();
}

// Judged on cleaned text, so a field holding only what clean() removes counts as empty.
bool FirstDay::empty() const {
    return clean(intention()).isEmpty() && clean(first()).isEmpty();
}

// Writes one field's text into the matching draft map; the flag chooses intention or task. The map
// is copied, changed under one key and set back whole, so the drafts of other days are kept.
void FirstDay::store(bool intention, const QString& text) {
    if (!m_model) return;
    const QString key = m_model->date().key();
    // Every keystroke keeps the whole text under the day shown; an emptied field stays as "".
    Model::TextMap drafts = intention ? m_model->draftIntent() : m_model->draftTask();
    drafts.insert(key, text);
    intention ? m_model->setDraftIntent(drafts) : m_model->setDraftTask(drafts);
    sync();
}

// Brings the form in line with the model's date, drafts and settings. It runs after each keystroke
// as well, so it must not disturb a field being edited.
void FirstDay::sync() {
    if (!m_model) return;
    const Model& m = *m_model;
    const QString key = m.date().key();
    const QString nowKey = m.now().key();
    const bool guidance = Defaults::shared().guidance();
    const bool tips = Defaults::shared().tips();

    m_label->setText(key == nowKey ? L("Намерение дня") : L("План дня"));
    m_bridge->sync();
    const bool firstDay = m.firstJournalDay();
    // The two hints exclude each other: with guidance on, the first journal day shows the fuller
    // hint and later days the short one under the task. With guidance off neither shows.
    m_hint->setVisible(guidance && firstDay);
    m_taskHint->setVisible(guidance && !firstDay);

    // setText() would move the cursor to the end and drop the undo history, so it is called only
    // on a real difference. While typing, the draft already equals the field and nothing is
    // written.
    if (m_intention->text() != intention()) m_intention->setText(intention());
    if (m_task->text() != first()) m_task->setText(first());

    // Relies on day keys sorting in date order: a key greater than today's is a future day, which
    // is planned instead of started.
    m_start->setText(nowKey < key ? L("Сохранить план") : L("Начать день"));
    m_start->setEnabled(!empty() && !m.saving());
    m_pick->setVisible(m.inboxCount() >= 1);
    if (m_picker->isVisible()) m_picker->sync();

    // The memory gives way to a return after a pause and to a morning letter. The reflection is
    // looked up only when the earlier tests pass, and having none hides the section like the other
    // cases.
    const auto memory =
        tips && !m.returnAfterPause() && !m.morningLetter() ? m.lastWeekReflection() : std::nullopt;
    m_memory->setVisible(memory.has_value());
    if (memory) m_memoryText->setText(*memory);
}

// Builds the list to commit: the day first, then the typed task if there is one, then the picked
// entry. It works on copies and assumes a model, which submit() has checked.
QList<Entry> FirstDay::records(const std::optional<Entry>& capture) const {
    const Model& m = *m_model;
    const QString key = m.date().key();
    Entry day = m.day();
    // The body is replaced even when the draft is empty, which can happen when only a capture or a
    // task is submitted.
    day.body = clean(intention());
    // Set for a future day only; otherwise the flag stays as the day's record has it.
    if (m.now().key() < key) day.setFlag(Key::planned, true);
    QList<Entry> records{day};

    const QList<Entry> tasks = m.tasks();
    const QString title = clean(first());
    if (!title.isEmpty()) {
        Entry task(Kind::task, title);
        // The typed task becomes main while the day has a free main place; after that it is added
        // as an ordinary task.
        if (countMains(tasks) < Limits::mainTasks) task.setMain(true);
        task.set(Key::date, key);
        records.append(task);
    }
    if (capture) {
        Entry picked = *capture;
        // A plain assignment: putting a capture on a day is no move.
        picked.set(Key::date, key);
        // The records built so far are counted too, since the typed task may just have taken the
        // last place. With a limit of 3 and two mains on the day, the typed task makes three, and
        // 2 + 1 < 3 fails, so the capture is not marked.
        if (countMains(tasks) + countMains(records) < Limits::mainTasks) picked.setMain(true);
        records.append(picked);
    }
    return records;
}

void FirstDay::submit(const std::optional<Entry>& capture) {
    if (!m_model) return;
    // These tests repeat those behind the start button's enabled state, because Return in the task
    // field and a pick do not pass through the button. A capture is enough by itself, even with
    // both fields empty.
    if (empty() && !capture) return;
    if (m_model->saving()) return;
    // Taken by value now, because the model may show another day by the time the callback runs.
    const QString key = m_model->date().key();
    // The callback holds a guarded pointer to the model and not the form, so it does not depend on
    // this widget still existing and does nothing if the model is gone.
    QPointer<Model> model = m_model;
    m_model->commit(records(capture), QString(), false, [model, key] {
        // Only this day's drafts: text typed meanwhile for other days stays.
        if (!model) return;
        // The maps are read again here instead of being captured at submit; setting back older
        // copies would undo edits made in between.
        Model::TextMap intent = model->draftIntent();
        Model::TextMap task = model->draftTask();
        intent.remove(key);
        task.remove(key);
        model->setDraftIntent(intent);
        model->setDraftTask(task);
    });
}
