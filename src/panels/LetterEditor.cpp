// The letter editor: its field, its buttons and the removal confirmation.
#include "panels/LetterEditor.h"
#include "model/Follower.h"

#include "design/EscapeKey.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/KeyNames.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/TextBlock.h"
#include "design/TextFit.h"
#include "language/L.h"
#include "model/Model.h"
#include "model/Unsaved.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {}

// Edits a copy of a day record in m_day, while m_given keeps the record as it was opened, so that
// unsaved() can compare the two. Typing passes through edited() into m_day, and sync() then weighs
// that text against the model's letter from current() to set the Save and removal buttons. The
// Save button, Return and a confirmed removal all end in save(), which closes the panel and then
// commits.
std::optional<Entry> LetterEditor::unsaved() const {
    return unsavedChange(m_given, m_day);
}

LetterEditor::LetterEditor(Model* model, const Entry& day, QWidget* parent)
    : QWidget(parent), m_model(model), m_day(day), m_given(day) {
    auto* column = formColumn(this);
    m_title = new QLabel(this);
    m_title->setFont(FormDesign::title());
    column->addWidget(m_title);
    m_explanation = textBlock(this);
    sub(m_explanation);
    column->addWidget(m_explanation);

    m_field = new QPlainTextEdit(this);
    m_field->setPlainText(day.get(Key::toSelf));
    m_field->moveCursor(QTextCursor::End);
    m_field->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the buttons instead of typing a tab character into the letter.
    m_field->setTabChangesFocus(true);
    // The field would take Return as a line break; the filter sees the key first and turns it into
    // Save.
    m_field->installEventFilter(this);
    column->addWidget(m_field);
    formInput(m_field);

    auto* row = new QHBoxLayout;
    m_cancel = new FormAction(QString(), FormDesign::secondary, this);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(std::nullopt);
    });
    m_remove = new PlainButton(QString(), this);
    secondaryLink(m_remove);
    connect(m_remove, &QPushButton::clicked, this, [this] { askRemoval(); });
    m_save = new FormAction(QString(), FormDesign::primary, this);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_save->isEnabled()) save(clean(m_day.get(Key::toSelf)));
    });
    row->addWidget(m_cancel);
    row->addWidget(m_remove);
    row->addStretch(1);
    row->addWidget(m_save);
    column->addLayout(row);

    // Escape works from any child with the focus and clicks Cancel, so both ways of leaving run
    // the same code.
    escapeShortcut(this, Qt::WidgetWithChildrenShortcut, [this] { m_cancel->click(); });
    // Connected after the stored letter was put in, so that filling the field does not count as an
    // edit. The height and the buttons are therefore set by hand below.
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] { edited(); });
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(model, {Model::Field::snap, Model::Field::saving});
    m_follower->followLanguage();
    fitHeight();
    sync();
}

void LetterEditor::syncTexts() {
    m_title->setText(L("Записка себе"));
    m_explanation->setText(
        L("Она появится в начале следующего дня, даже если вы вернётесь после паузы."));
    m_field->setPlaceholderText(L("Например, начни утро с прогулки к реке"));
    m_cancel->setText(L("Отмена"));
    m_remove->setText(L("Убрать записку"));
    m_save->setText(L("Сохранить"));
}

// Reads the letter from the model at each call, not from m_given, so a change made elsewhere
// counts. It is empty when the day is no longer found or the model is gone.
QString LetterEditor::current() const {
    if (!m_model) return QString();
    const std::optional<Entry> day = m_model->find(m_day.id());
    return day ? day->get(Key::toSelf) : QString();
}

void LetterEditor::edited() {
    // The record keeps one line: a typed line break is stored, and shown, as a space.
    keepOneLine(m_field);
    // Read back after keepOneLine(), so m_day receives the text without line breaks.
    m_day.set(Key::toSelf, m_field->toPlainText());
    fitHeight();
    sync();
}

void LetterEditor::fitHeight() {
    // Grows with the text from three to six lines; more lines scroll inside.
    fitLines(m_field, minLines, maxLines);
}

void LetterEditor::sync() {
    syncTexts();
    const QString text = clean(m_day.get(Key::toSelf));
    // With "a" stored, typing "ab" enables Save, while "a" or an emptied field disables it.
    // Emptying the field is not a way to remove the letter; that goes through the removal button,
    // which depends on the stored letter and not on the typed one.
    m_save->setEnabled(!text.isEmpty() && text != current());
    m_remove->setVisible(!current().isEmpty());
}

void LetterEditor::askRemoval() {
    // One confirmation at a time. The dialog deletes itself on closing, which sets this QPointer
    // to null and lets the next request open a new one.
    if (m_confirm) return;
    m_confirm = new QMessageBox(QMessageBox::Warning, L("Убрать записку из этого дня?"),
                                L("Убрать записку из этого дня?"), QMessageBox::NoButton, this);
    m_confirm->setWindowModality(Qt::WindowModal);
    m_confirm->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* remove = m_confirm->addButton(L("Убрать записку"), QMessageBox::DestructiveRole);
    QPushButton* cancel = m_confirm->addButton(L("Отмена"), QMessageBox::RejectRole);
    // Return and Escape both lead to Cancel, so the letter is removed only by choosing that
    // button.
    m_confirm->setDefaultButton(cancel);
    m_confirm->setEscapeButton(cancel);
    // Saved once the dialog has closed, so no handler of the dialog runs in a closed panel.
    connect(remove, &QPushButton::clicked, this,
            [this] { QTimer::singleShot(0, this, [this] { save(QString()); }); });
    // Returns at once; the outcome arrives through the button's signal.
    m_confirm->open();
}

void LetterEditor::save(const QString& text) {
    if (!m_model) return;
    Entry copy = m_day;
    copy.set(Key::toSelf, text);
    // The panel closes first: a refused commit loses nothing the snapshot had, and a failed
    // write keeps the copy as the problem's draft.
    QPointer<Model> model = m_model;
    // From here on only the locals are used, because closing the panel may delete this editor and
    // its members. The callback checks its QPointer, as the model may be gone by the time it runs.
    model->setPanel(std::nullopt);
    model->commit({copy}, QString(), false, [model] {
        if (model) model->setFoldedMorning(QString());
    });
}

void LetterEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_field->setFocus();
}

bool LetterEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const bool plainReturn = isPlainReturn(static_cast<QKeyEvent*>(event));
        if (plainReturn) {
            // Return is the panel's default action: it saves a new or changed letter only.
            if (m_save->isEnabled()) m_save->click();
            // Return is consumed even while Save is disabled, so it never reaches the field as a
            // line break.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
