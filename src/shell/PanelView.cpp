// The panel host.
#include "shell/PanelView.h"

#include "language/L.h"
#include "model/Follower.h"

#include "design/FormDesign.h"
#include "model/Model.h"
#include "panels/CheckIn.h"
#include "panels/Editor.h"
#include "panels/HelpPanel.h"
#include "panels/History.h"
#include "panels/LetterEditor.h"
#include "panels/LimitChooser.h"
#include "panels/Quick.h"
#include "panels/Resolve.h"
#include "panels/Ritual.h"
#include "panels/Search.h"
#include "tutorial/LearningGuide.h"

#include <QVBoxLayout>

// The panel is copied into m_panel before build() reads it, so the view does not depend on the
// caller's object. The content is built once and never swapped here; another panel needs another
// PanelView.
PanelView::PanelView(Model* m, const Panel& panel, QWidget* parent)
    : QWidget(parent), m_model(m), m_panel(panel) {
    formDesign(this);
    setFixedWidth(panelWidth(panel));
    auto* column = new QVBoxLayout(this);
    const int inset = int(FormDesign::inset);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(int(FormDesign::gap));
    m_content = build();
    // The view comes from build() without a parent; adding it to the layout makes it a child of
    // this widget, so it is deleted and disabled together with it.
    column->addWidget(m_content);
    column->addStretch();
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(m, {Model::Field::saving});
    // Sets the first state, as a panel may be built while the model is already saving.
    sync();
}

int PanelView::panelWidth(const Panel& panel) {
    switch (panel.kind()) {
    case Panel::quick:
        return 480;
    case Panel::walkthrough:
        return 700;
    default:
        return 600;
    }
}

// Works without an instance, since the sheet's window title is set from the panel alone. Without
// an entry, the kinds titled by their record give an empty string, and the history falls back to
// its plain name.
QString PanelView::title(const Panel& panel) {
    const std::optional<Entry>& entry = panel.entry();
    switch (panel.kind()) {
    case Panel::edit:
        if (!entry) return QString();
        // A new capture is named as its card heads it.
        if (entry->inbox() && !entry->original) return L("Быстрая запись");
        // Reached by records that are not in the inbox and by inbox records that have an original,
        // so reopening a saved capture shows its kind.
        return entry->kind().singular();
    case Panel::letter:
        return L("Записка себе");
    case Panel::resolve:
    case Panel::limit:
        return entry ? entry->kind().singular() : QString();
    case Panel::history:
        return entry ? L("История · ") + entry->title() : L("История");
    case Panel::search:
        return L("Поиск");
    case Panel::morning:
        return L("Утро");
    case Panel::evening:
        return L("Итоги дня");
    case Panel::quick:
        return L("Быстрая запись");
    case Panel::weekly:
        return L("Обзор недели");
    case Panel::help:
        return L("Как пользоваться Ombrina Day");
    case Panel::walkthrough:
        return L("Пройти обучение");
    }
    return QString();
}

// Root hands this to the sheet before it sets the content. False is for the two panels where text
// is being written to a record.
bool PanelView::dismissable(const Panel& panel) {
    return panel.kind() != Panel::edit && panel.kind() != Panel::letter;
}

// Edit, letter, limit, history and resolve dereference the entry, so a panel of these kinds must
// carry one.
QWidget* PanelView::build() {
    switch (m_panel.kind()) {
    case Panel::edit:
        return new Editor(m_model, *m_panel.entry());
    case Panel::letter:
        return new LetterEditor(m_model, *m_panel.entry());
    case Panel::limit:
        return new LimitChooser(m_model, *m_panel.entry());
    case Panel::help:
        return new HelpPanel(m_model);
    case Panel::search:
        return new Search(m_model);
    case Panel::history:
        return new History(m_model, *m_panel.entry());
    case Panel::walkthrough:
        return new LearningGuide(m_model);
    case Panel::morning:
        // Morning and evening share one class and differ in the last argument. The day is read
        // once, when the panel is built.
        return new Ritual(m_model, m_model->day(), false);
    case Panel::evening:
        return new Ritual(m_model, m_model->day(), true);
    case Panel::quick:
        return new Quick(m_model);
    case Panel::resolve:
        return new Resolve(m_model, *m_panel.entry());
    case Panel::weekly:
        // The weekly panel brings no entry; its record is looked up in the model by the current
        // week's goal key.
        return new CheckIn(m_model, m_model->record(Kind::week, m_model->goalKey(Kind::week)));
    }
    // Every kind must return above. A kind added without its own case would arrive here, which is
    // undefined behaviour in a release build.
    Q_UNREACHABLE();
}

// Disabling this widget disables its children too. Enabling it again leaves alone those the panel
// has disabled itself.
void PanelView::sync() {
    // While a commit writes no control of a panel responds; the panel stays open.
    setEnabled(!m_model->saving());
}

// Tries the views that can hold a draft in turn, and at most one cast succeeds. Other views, or
// content already destroyed, give an empty list. A new panel with typed text needs its own branch
// here, or Root::unsaved() will miss its draft.
QList<Entry> PanelView::unsaved() const {
    std::optional<Entry> draft;
    if (const auto* editor = qobject_cast<const Editor*>(m_content.data()))
        draft = editor->unsaved();
    else if (const auto* letter = qobject_cast<const LetterEditor*>(m_content.data()))
        draft = letter->unsaved();
    else if (const auto* ritual = qobject_cast<const Ritual*>(m_content.data()))
        draft = ritual->unsaved();
    else if (const auto* review = qobject_cast<const CheckIn*>(m_content.data()))
        draft = review->unsaved();
    else if (const auto* quick = qobject_cast<const Quick*>(m_content.data()))
        draft = quick->unsaved();
    if (!draft) return {};
    return {*draft};
}
