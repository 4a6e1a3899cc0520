// The quick capture panel.
#include "panels/Quick.h"

#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/Modifiers.h"
#include "design/SidebarIcon.h"
#include "language/L.h"
#include "model/CommitTaken.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "panels/PanelKeys.h"
#include "storage/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Takes one line of text and commits it as a new task. Typing runs sync(), which enables the save
// button once clean() leaves something of the line. The button and Return in the field both lead
// to save(), which tests the line again because Return does not pass through the button's enabled
// state. unsaved() builds the same kind of record from the field without writing it.
std::optional<Entry> Quick::unsaved() const {
    const QString text = clean(m_field->text());
    if (text.isEmpty()) return std::nullopt;
    return Entry(Kind::task, text);
}

Quick::Quick(Model* m, QWidget* parent) : QWidget(parent), m_model(m) {
    auto* column = formColumn(this);

    auto* heading = new QHBoxLayout;
    m_icon = new SidebarIcon(Page::inbox, this);
    heading->addWidget(m_icon);
    m_title = new QLabel(this);
    m_title->setFont(FormDesign::title());
    heading->addWidget(m_title, 1);
    column->addLayout(heading);

    m_field = new QLineEdit(this);
    m_field->setFrame(false);
    column->addWidget(m_field);
    formInput(m_field);

    auto* row = new QHBoxLayout;
    m_caption = new QLabel(this);
    sub(m_caption);
    row->addWidget(m_caption);
    row->addStretch(1);
    m_cancel = new FormAction(QString(), FormDesign::secondary, this);
    // Cancel gives up the default role, which leaves Return to the save button, and takes Escape
    // instead.
    setNoKeyRole(m_cancel);
    setCancelAction(m_cancel);
    row->addWidget(m_cancel);
    m_save = new FormAction(QString(), FormDesign::primary, this);
    setDefaultAction(m_save);
    row->addWidget(m_save);
    column->addLayout(row);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(std::nullopt);
    });
    connect(m_save, &QPushButton::clicked, this, &Quick::save);
    // Return reaches both the field and the default button; the second finds the panel closed.
    connect(m_field, &QLineEdit::returnPressed, this, &Quick::save);
    connect(m_field, &QLineEdit::textChanged, this, &Quick::sync);
    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    sync();
}

void Quick::syncTexts() {
    m_title->setText(L("Во Входящие"));
    m_field->setPlaceholderText(L("Что пришло в голову?"));
    m_caption->setText(L("Решить можно позже."));
    m_cancel->setText(L("Отмена"));
    m_save->setText(L("Записать"));
}

void Quick::sync() {
    syncTexts();
    m_save->setEnabled(!clean(m_field->text()).isEmpty());
}

// Moves the focus to the field on the first show; later shows leave it where the user had put it.
void Quick::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_focused) return;
    m_focused = true;
    m_field->setFocus(Qt::OtherFocusReason);
}

void Quick::save() {
    if (!m_model || !m_model->panel()) return;
    const QString text = clean(m_field->text());
    if (text.isEmpty()) return;
    if (m_model->saving()) return;
    const Entry record(Kind::task, text);
    Model* model = m_model;
    // The panel is copied before the commit so it can be compared afterwards. From here on the
    // code works with locals and touches no member.
    const Panel shown = *model->panel();
    // The panel closes only once the model has taken the record, so a refusal keeps the line.
    if (!commitTaken(*model, {record}, L("Во Входящих"))) return;
    // If another panel has been opened during the commit, it stays open.
    if (model->panel() == shown) model->setPanel(std::nullopt);
}
