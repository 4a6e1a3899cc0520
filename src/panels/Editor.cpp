// The record editor: its rows by kind, and the fields that write into the card's copy.
#include "panels/Editor.h"

#include "design/BodyFit.h"
#include "design/Color.h"
#include "design/Desktop.h"
#include "design/FormAction.h"
#include "design/FormCheck.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/Glyph.h"
#include "design/Modifiers.h"
#include "design/PanelSizes.h"
#include "design/PlainButton.h"
#include "design/ShownText.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "language/NumberForms.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "model/Unsaved.h"
#include "panels/PanelKeys.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kTitle = QStringLiteral("title");
// What a frameless line edit keeps around its text (Qt's two pixels a side and the cursor).
constexpr int kLineEditMargins = 6;

/// The date picker's format in `locale`: its short date with the year in full
/// ("02.01.2027", "1/2/2027").
QString datePickerFormat(const QLocale& locale) {
    // A short format such as "dd.MM.yy" becomes "dd.MM.yyyy". The check comes first because
    // replacing "yy" inside an existing "yyyy" would double it to eight letters.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// For these kinds build shows the title as a label and creates no m_title, which is why other
// methods test that pointer before using it.
bool hasFixedTitle(Kind kind) {
    return kind == Kind::week || kind == Kind::season || kind == Kind::year || kind == Kind::day;
}

// Unlike hasFixedTitle this leaves out the day, so a day gets neither the results field nor the
// period's label over its body.
bool isPeriod(Kind kind) {
    return kind == Kind::week || kind == Kind::season || kind == Kind::year;
}

bool archivable(Kind kind) {
    return kind == Kind::task || kind == Kind::project || kind == Kind::note || kind == Kind::goal;
}

// Goes through the day's text key instead of a moment in time, so no time zone can shift the date.
// The picker's handler returns the same way.
QDate toQDate(const Date& date) {
    return QDate::fromString(date.key(), QStringLiteral("yyyy-MM-dd"));
}

/// The editor's text as stored: block breaks as line feeds, every other character as typed.
QString storedText(const QPlainTextEdit* edit) {
    // toRawText keeps no-break spaces, which toPlainText would turn into ordinary ones. It also
    // leaves Qt's own separators in place, hence the replacements below.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

// m_entry is the working copy that the fields write into, while m_given stays as it came for
// unsaved() to compare with. The widgets must exist before sync first runs, since it sets their
// texts and states without creating any.
Editor::Editor(Model* m, const Entry& entry, QWidget* parent)
    : QWidget(parent), m_model(m), m_entry(entry), m_given(entry), m_opened(entry.id()),
      m_planned(!entry.get(Key::date).isEmpty()) {
    m_goal.selected = entry.get(Key::goal);
    const std::optional<Date> planned = Date::parse(entry.get(Key::date));
    // An unplanned task still needs a day for its picker to show, so today is used, by the model's
    // clock when it has one. This alone does not plan the task: m_planned was set from the
    // record's own date field.
    m_date = planned ? *planned : (m && m->systemClock ? m->systemClock() : Date::now());
    build();
    m_follower = new Follower(this, [this] { sync(); });
    // These are the changes made elsewhere that alter what the editor shows, such as the list of
    // projects or the demo state. Each one runs the whole sync again.
    m_follower->follow(
        m, {Model::Field::snap, Model::Field::projects, Model::Field::disk, Model::Field::demo});
    m_follower->followLanguage();
    sync();
}

std::optional<Entry> Editor::unsaved() const {
    return unsavedChange(m_given, m_entry);
}

Editor::~Editor() = default;

// Creates the rows from top to bottom. Widgets that belong to some kinds only stay null for the
// rest, so code added to sync or syncTexts has to test them first.
void Editor::build() {
    const Kind kind = m_entry.kind();
    auto* column = formColumn(this);

    // 1. Header.
    auto* header = new QHBoxLayout;
    m_heading = new QLabel(this);
    m_heading->setFont(FormDesign::title());
    m_history = new PlainButton(QString(), this);
    secondaryLink(m_history);
    connect(m_history, &QPushButton::clicked, this, [this] {
        // The history panel receives the working copy, with the edits made so far, and not the
        // record as it was opened.
        if (m_model && !m_copying) m_model->setPanel(Panel(Panel::history, m_entry));
    });
    m_reveal = new Glyph(
        QStringLiteral("folder"), QString(),
        [this] {
            // A refused path shows nothing.
            if (const auto file = m_model ? m_model->location(m_entry.path) : std::nullopt)
                Desktop::shared().revealFile(*file);
        },
        this);
    header->addWidget(m_heading);
    header->addStretch(1);
    header->addWidget(m_history);
    header->addWidget(m_reveal);
    column->addLayout(header);

    // 2. Title.
    if (hasFixedTitle(kind)) {
        m_fixedTitle = new QLabel(shownPart(m_entry.title()), this);
        m_fixedTitle->setTextFormat(Qt::PlainText);
        sub(m_fixedTitle);
        column->addWidget(m_fixedTitle);
    } else {
        m_title = new QLineEdit(this);
        m_title->setFrame(false);
        m_title->setText(m_entry.get(kTitle));
        // textEdited reports only what the user types, so setting the text from code never writes
        // back into the record.
        connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) {
            m_entry.setTitle(text);
            sync();
        });
        column->addWidget(m_title);
        formInput(m_title);
    }

    // 3. Task block.
    if (kind == Kind::task) column->addWidget(buildTaskBlock());

    // 4. Results of a period.
    if (isPeriod(kind)) {
        m_review = new QPlainTextEdit(this);
        m_review->setFrameShape(QFrame::NoFrame);
        m_review->setTabChangesFocus(true);
        m_review->setPlainText(m_entry.get(Key::review));
        connect(m_review, &QPlainTextEdit::textChanged, this, [this] {
            // A front-matter value keeps one line: a typed line break is stored as a space.
            const QString text = storedText(m_review);
            if (text.contains(u'\n')) {
                // setPlainText moves the cursor to the start, so its position is kept and put
                // back. Each line break becomes exactly one space, so positions still match: "a",
                // break, "b" with the cursor at 3 becomes "a b" with the cursor at 3.
                const int position = m_review->textCursor().position();
                // Without the blocker, setPlainText would emit textChanged and enter this handler
                // again from within itself.
                const QSignalBlocker block(m_review);
                QString flat = text;
                m_review->setPlainText(flat.replace(u'\n', u' '));
                QTextCursor cursor = m_review->textCursor();
                cursor.setPosition(std::min(position, int(flat.size())));
                m_review->setTextCursor(cursor);
            }
            // Read again from the field, because `text` still holds the line breaks when the
            // branch above has run.
            m_entry.set(Key::review, storedText(m_review));
            fitReview();
        });
        column->addWidget(m_review);
        m_reviewBox = formInput(m_review);
        fitReview();
    }

    // 5. Goal block.
    if (kind == Kind::goal) column->addWidget(buildGoalBlock());

    // 6. Goal of a project.
    if (kind == Kind::project) {
        // The widget edits m_goal in place through the pointer; its signal then copies the
        // selection into the record, which is the part that unsaved() can see.
        m_projectGoal = new ProjectGoal(m_model, &m_goal, this);
        connect(m_projectGoal, &ProjectGoal::edited, this,
                [this] { m_entry.set(Key::goal, m_goal.selected); });
        column->addWidget(m_projectGoal);
    }

    // 7, 8. Body.
    m_bodyLabel = new QLabel(this);
    sub(m_bodyLabel);
    column->addWidget(m_bodyLabel);
    m_body = new QPlainTextEdit(this);
    m_body->setFrameShape(QFrame::NoFrame);
    // A body too large for the field to stay quick shows its beginning, not to be edited; the
    // record keeps the whole body, and a save writes it as it was.
    const bool editable = bodyEditable(m_entry.body);
    // Set before textChanged is connected, so showing the body, or only its beginning, does not
    // write it back to the record.
    m_body->setPlainText(editable ? m_entry.body : bodyBeginning(m_entry.body));
    m_body->setReadOnly(!editable);
    m_body->setFixedHeight(kind == Kind::note ? PanelSizes::editorNoteBodyHeight
                                              : PanelSizes::editorBodyHeight);
    // Read back only once typed in, so an untouched body keeps every byte it had.
    connect(m_body, &QPlainTextEdit::textChanged, this, [this] {
        // A read-only field holds just the beginning of the body; storing that would cut off the
        // rest.
        if (m_body->isReadOnly()) return;
        m_entry.body = storedText(m_body);
        sync();
    });
    column->addWidget(m_body);
    formInput(m_body);
    m_bodyNote = new QLabel(this);
    m_bodyNote->setWordWrap(true);
    m_bodyNote->setTextFormat(Qt::PlainText);
    sub(m_bodyNote);
    // Decided once as the editor opens: a body that grows while it is being typed stays editable
    // and the note stays hidden.
    m_bodyNote->setVisible(!editable);
    column->addWidget(m_bodyNote);

    // 9. Attachments; 10. warning; 11. buttons.
    column->addWidget(buildAttachments());
    m_warningLabel = new QLabel(this);
    m_warningLabel->setWordWrap(true);
    m_warningLabel->setTextFormat(Qt::PlainText);
    // The callout style: a point under the body text.
    QFont callout = FormDesign::body();
    callout.setPointSizeF(callout.pointSizeF() - 1);
    m_warningLabel->setFont(callout);
    setThemedRole(m_warningLabel, QPalette::WindowText, Color::warning);
    column->addWidget(m_warningLabel);
    column->addWidget(buildButtons());
}

QWidget* Editor::buildTaskBlock() {
    m_taskBlock = new QWidget(this);
    auto* block = new QVBoxLayout(m_taskBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(int(FormDesign::gap));

    auto* first = new QHBoxLayout;
    m_plan = new FormCheck(QString(), m_taskBlock);
    // Set before toggled is connected: the handler calls sync, which needs widgets of this block
    // that do not exist yet.
    m_plan->setChecked(m_planned);
    // The check changes only m_planned and, through sync, whether the picker and the main check
    // can be used. It leaves the record's date field alone.
    connect(m_plan, &QCheckBox::toggled, this, [this](bool on) {
        m_planned = on;
        sync();
    });
    m_datePicker = new QDateEdit(toQDate(m_date), m_taskBlock);
    m_datePicker->setCalendarPopup(true);
    pickerLook(m_datePicker);
    connect(m_datePicker, &QDateEdit::dateChanged, this, [this](QDate day) {
        // A day that does not parse leaves m_date at its former value.
        if (const auto parsed = Date::parse(day.toString(QStringLiteral("yyyy-MM-dd"))))
            m_date = *parsed;
        sync();
    });
    m_main = new FormCheck(QString(), m_taskBlock);
    m_main->setChecked(m_entry.main());
    connect(m_main, &QCheckBox::toggled, this, [this](bool on) {
        m_entry.set(Key::main, on ? QStringLiteral("yes") : QString());
        sync();
    });
    m_minutes = new QLineEdit(m_taskBlock);
    m_minutes->setFrame(false);
    bind(m_minutes, QStringLiteral("minutes"));
    m_minutesUnit = new QLabel(m_taskBlock);
    sub(m_minutesUnit);
    first->addWidget(m_plan);
    first->addWidget(m_datePicker);
    first->addWidget(m_main);
    first->addStretch(1);
    FormInput* minutes = formInput(m_minutes);
    // The width belongs to the box around the field, not to the field itself; syncTexts reaches
    // the same box through parentWidget and may widen it.
    minutes->setFixedWidth(PanelSizes::editorMinutesWidth);
    first->addWidget(minutes);
    first->addWidget(m_minutesUnit);
    block->addLayout(first);

    m_person = new QLineEdit(m_taskBlock);
    m_person->setFrame(false);
    bind(m_person, QStringLiteral("person"));
    block->addWidget(m_person);
    formInput(m_person);

    auto* projectRow = new QHBoxLayout;
    m_projectLabel = new QLabel(m_taskBlock);
    m_project = new QComboBox(m_taskBlock);
    m_project->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pickerLook(m_project);
    connect(m_project, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means that no item is chosen, as when the record's project is not in the list.
        // Ignoring it keeps the link from being overwritten with an empty one.
        if (index < 0) return;
        // The item's data is the project's uid, and it is empty for the first item, so choosing
        // that one removes the link.
        m_entry.set(Key::project, m_project->itemData(index).toString());
        sync();
    });
    projectRow->addWidget(m_projectLabel);
    projectRow->addWidget(m_project);
    projectRow->addStretch(1);
    block->addLayout(projectRow);

    m_inboxHint = new QLabel(m_taskBlock);
    sub(m_inboxHint);
    block->addWidget(m_inboxHint);
    return m_taskBlock;
}

QWidget* Editor::buildGoalBlock() {
    m_goalBlock = new QWidget(this);
    auto* block = new QVBoxLayout(m_goalBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(int(FormDesign::gap));
    m_goalPeriod = new QLabel(m_goalBlock);
    sub(m_goalPeriod);
    block->addWidget(m_goalPeriod);
    auto* row = new QHBoxLayout;
    // The order matters: syncTexts gives labels and placeholders by index, so value must stay 0,
    // target 1 and unit 2.
    for (const char* key : {"value", "target", "unit"}) {
        auto* field = new QWidget(m_goalBlock);
        auto* fieldColumn = new QVBoxLayout(field);
        fieldColumn->setContentsMargins(0, 0, 0, 0);
        fieldColumn->setSpacing(6);
        auto* label = new QLabel(field);
        label->setFont(FormDesign::label());
        auto* edit = new QLineEdit(field);
        edit->setFrame(false);
        // The object name is what goalField searches by, so it has to equal the record's key.
        edit->setObjectName(QString::fromLatin1(key));
        bind(edit, QString::fromLatin1(key));
        fieldColumn->addWidget(label);
        fieldColumn->addWidget(edit);
        formInput(edit);
        row->addWidget(field, 1);
        m_goalFields.append({label, edit});
    }
    block->addLayout(row);
    return m_goalBlock;
}

QWidget* Editor::buildAttachments() {
    m_attachments = new QWidget(this);
    auto* row = new QHBoxLayout(m_attachments);
    row->setContentsMargins(0, 0, 0, 0);
    m_attach = new PlainButton(QString(), m_attachments);
    m_attach->setSymbol(QStringLiteral("paperclip"));
    secondaryLink(m_attach);
    connect(m_attach, &QPushButton::clicked, this, [this] { chooseFiles(); });
    m_fileCount = new QLabel(m_attachments);
    sub(m_fileCount);
    m_clearFiles = new PlainButton(QString(), m_attachments);
    secondaryLink(m_clearFiles);
    // Empties only the list of files chosen so far; no file on disk is touched.
    connect(m_clearFiles, &QPushButton::clicked, this, [this] {
        m_files.clear();
        sync();
    });
    m_folder = new PlainButton(QString(), m_attachments);
    secondaryLink(m_folder);
    // The folder's name is a literal and does not go through L, so it is the same in every
    // interface language.
    connect(m_folder, &QPushButton::clicked, this, [this] {
        // A refused path shows nothing.
        if (const auto folder =
                m_model ? m_model->location(QStringLiteral("Вложения")) : std::nullopt)
            Desktop::shared().openFolder(*folder);
    });
    row->addWidget(m_attach);
    row->addWidget(m_fileCount);
    row->addWidget(m_clearFiles);
    row->addWidget(m_folder);
    row->addStretch(1);
    return m_attachments;
}

QWidget* Editor::buildButtons() {
    // The buttons share one parent so that sync can disable them together while files are being
    // copied.
    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_cancel = new FormAction(QString(), FormDesign::secondary, m_buttons);
    setNoKeyRole(m_cancel);
    setCancelAction(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(std::nullopt);
    });
    m_archive = new PlainButton(QString(), m_buttons);
    secondaryLink(m_archive);
    connect(m_archive, &QPushButton::clicked, this, [this] { toggleArchive(); });
    m_save = new FormAction(QString(), FormDesign::primary, m_buttons);
    setDefaultAction(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    row->addWidget(m_cancel);
    row->addWidget(m_archive);
    row->addStretch(1);
    row->addWidget(m_save);
    return m_buttons;
}

// Ties a one-line field to a key of the record: the field is filled once, and from then on typing
// flows only from field to record. The key is captured by value because the connection outlives
// this call.
void Editor::bind(QLineEdit* field, const QString& key) {
    field->setText(m_entry.get(key));
    connect(field, &QLineEdit::textEdited, this, [this, key](const QString& text) {
        m_entry.set(key, text);
        sync();
    });
}

// The list is filled only for goals, so every other kind gets null, as does an unknown key.
QLineEdit* Editor::goalField(const QString& key) const {
    for (const auto& [label, edit] : m_goalFields)
        if (edit->objectName() == key) return edit;
    return nullptr;
}

// The height comes from an estimate of wrapped lines, each paragraph counting at least one. With a
// line spacing of 18 and a document margin of 4, three lines give 54 + 8 = 62; an empty field is
// still two lines high.
void Editor::fitReview() {
    // Grows with the text from two to four lines; more lines scroll inside.
    const QFontMetricsF fm(m_review->font());
    // Before the first layout the width may be zero, and it is a divisor below.
    const int width = std::max(1, m_review->viewport()->width());
    int lines = 0;
    for (QTextBlock block = m_review->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, int(std::ceil(fm.horizontalAdvance(block.text()) / width)));
    lines = std::clamp(lines, 2, 4);
    const int margins = int(m_review->document()->documentMargin() * 2);
    m_review->setFixedHeight(int(std::ceil(lines * fm.lineSpacing())) + margins);
}

// Kept apart from the rest of sync because it needs no model. All texts are set again on every
// run, which is how a change of language reaches an editor that is already open.
void Editor::syncTexts() {
    m_history->setText(L("История"));
    m_reveal->setTitle(L("Показать в Finder"));
    if (m_title) m_title->setPlaceholderText(L("Название"));
    if (m_taskBlock) {
        m_plan->setText(L("План"));
        m_main->setText(L("Главное"));
        m_minutes->setPlaceholderText(L("Минут"));
        // The field keeps its width unless its placeholder needs more in this language.
        const int placeholder =
            m_minutes->fontMetrics().horizontalAdvance(m_minutes->placeholderText()) +
            int(2 * FormInput::horizontalPadding) + kLineEditMargins;
        // If the box were normally 80 wide and a placeholder with its margins needed 96, it would
        // become 96; back in a language with a shorter word it returns to 80.
        m_minutes->parentWidget()->setFixedWidth(
            std::max(int(PanelSizes::editorMinutesWidth), placeholder));
        m_minutesUnit->setText(L("мин"));
        m_person->setPlaceholderText(L("Обещание кому (необязательно)"));
        m_projectLabel->setText(L("Проект"));
        m_inboxHint->setText(L("Останется во Входящих до разбора."));
        const QLocale locale(AppLanguage::locale());
        m_datePicker->setLocale(locale);
        // Worked out anew each time, since the order of day, month and year and the separators
        // depend on the locale.
        m_datePicker->setDisplayFormat(datePickerFormat(locale));
    }
    if (m_review)
        m_review->setPlaceholderText(L("Что получилось? Что оставить на следующий период?"));
    if (m_goalBlock) {
        // Runs parallel to the keys in buildGoalBlock: value, target, unit. A fourth field there
        // would read past the end of this array.
        const char* labels[] = {"Сейчас", "Цель", "Единица"};
        for (qsizetype i = 0; i < m_goalFields.size(); ++i)
            m_goalFields[i].first->setText(L(labels[i]));
        // The zeros are placeholders only; an empty value stays empty in the record.
        m_goalFields[0].second->setPlaceholderText(QStringLiteral("0"));
        m_goalFields[1].second->setPlaceholderText(QStringLiteral("0"));
        m_goalFields[2].second->setPlaceholderText(L("Например, ужинов"));
        // Comes after the labels have their texts, because it copies them for screen readers.
        for (const auto& [label, edit] : m_goalFields)
            edit->setAccessibleName(label->text());
    }
    const Kind kind = m_entry.kind();
    // A day is not a period here, so its body gets the general label at the end of the chain.
    m_bodyLabel->setText(kind == Kind::note ? L("Текст Markdown")
                         : isPeriod(kind)   ? L("Намерение периода")
                                            : L("Описание"));
    m_bodyNote->setText(L("Текст слишком велик для правки здесь: показано его начало, при "
                          "сохранении он останется как есть."));
    m_attach->setText(L("Прикрепить копию"));
    m_clearFiles->setText(L("Убрать"));
    m_folder->setText(L("Вложения в Finder"));
    m_cancel->setText(L("Отмена"));
}

// Brings every text, visibility and enabled state in line with the record and the model. It runs
// on almost every keystroke, so it must be cheap to repeat and must not set the text of a field
// being typed in. Without a model only the texts are updated.
void Editor::sync() {
    syncTexts();
    if (!m_model) return;
    const Kind kind = m_entry.kind();
    const bool demo = m_model->demo();
    const bool inbox = m_entry.inbox();
    // The quick-entry heading is for an inbox record that has no file yet; once it is on disk the
    // heading names its kind.
    m_heading->setText(inbox && !onDisk() ? L("Быстрая запись") : kind.singular());
    m_history->setVisible(onDisk() && !demo);
    m_history->setEnabled(!m_copying);
    m_reveal->setVisible(onDisk() && !demo);

    if (m_taskBlock) {
        m_datePicker->setEnabled(m_planned);
        m_main->setEnabled(m_planned);
        QList<std::pair<QString, QString>> items{{L("Без проекта"), QString()}};
        for (const Entry& project : m_model->projects())
            items.append({project.title(), project.uid()});
        // Clearing and refilling the box changes its index. Unblocked, that would store the first
        // item's empty uid, so the record would lose its project, and would call sync again from
        // inside itself.
        const QSignalBlocker block(m_project);
        // The box is refilled only when a title or uid differs, so ordinary typing elsewhere does
        // not rebuild it each time.
        bool same = m_project->count() == items.size();
        for (int i = 0; same && i < m_project->count(); ++i)
            same = m_project->itemText(i) == items[i].first &&
                   m_project->itemData(i).toString() == items[i].second;
        if (!same) {
            m_project->clear();
            for (const auto& [label, value] : items)
                m_project->addItem(label, value);
        }
        // A project that is not offered (archived, or gone) shows no choice, not "Без проекта":
        // the record keeps its link until another choice is made.
        m_project->setCurrentIndex(m_project->findData(m_entry.get(Key::project)));
        // Either a plan or a project takes the task out of the inbox, so the hint shows only while
        // both are missing.
        m_inboxHint->setVisible(!m_planned && m_entry.get(Key::project).isEmpty());
    }
    if (m_goalBlock) m_goalPeriod->setText(m_entry.goalPeriodLabel());
    if (m_projectGoal) m_projectGoal->setEnabled(!m_copying);

    m_attachments->setVisible(!demo);
    m_fileCount->setVisible(!m_files.isEmpty());
    m_fileCount->setText(countText(QStringLiteral("%@ файлов"), m_files.size()));
    m_clearFiles->setVisible(!m_files.isEmpty());
    // Looks for the relative link to the attachments folder in the body, so the button comes and
    // goes as such a link is typed or removed.
    m_folder->setVisible(m_entry.body.contains(QStringLiteral("../Вложения/")));

    m_warningLabel->setVisible(!m_warning.isEmpty());
    m_warningLabel->setText(m_warning);

    // Disabling the parent disables every button in it. Enabling m_save further down does not undo
    // this, since a child of a disabled widget stays disabled.
    m_buttons->setEnabled(!m_copying);
    m_archive->setVisible(onDisk() && archivable(kind));
    // The label names what a click will do, not the present state: an active record offers to be
    // archived, an archived one to be returned.
    m_archive->setText(m_entry.active() ? L("В архив") : L("Вернуть"));
    m_save->setText(m_copying ? L("Копирование…") : L("Сохранить"));
    // The title is tested after cleaning, so one that cleans to nothing cannot be saved.
    m_save->setEnabled(!clean(m_entry.get(kTitle)).isEmpty());
}

void Editor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Kinds with a fixed title have no title field, and for them the focus is left as Qt sets it.
    if (m_title) m_title->setFocus();
}

void Editor::chooseFiles() {
    // The choice arrives through a callback, and the editor may have been closed by then; the
    // guarded pointer is null in that case, where a captured `this` would dangle.
    QPointer<Editor> self(this);
    Desktop::shared().chooseOpenFiles(this, {}, [self](const QStringList& chosen) {
        if (!self || chosen.isEmpty()) return;
        // Adds to the files chosen earlier, so several rounds accumulate, and a file picked twice
        // is listed twice.
        self->m_files.append(chosen);
        self->sync();
    });
}

// Flips the archived field, "yes" for an active record and empty for an archived one, and then
// takes the same path as the save button. It acts on the working copy, so other edits typed before
// the click are part of what is submitted.
void Editor::toggleArchive() {
    m_entry.set(Key::archived, m_entry.active() ? QStringLiteral("yes") : QString());
    sync();
    submit();
}
