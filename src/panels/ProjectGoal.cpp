// The goal chooser of a project: the list of goals, the new-goal form, and their captions.
#include "panels/ProjectGoal.h"

#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/Modifiers.h"
#include "design/PanelSizes.h"
#include "design/PlainButton.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Edits one shared GoalChoice through two alternative blocks: a picker of existing goals, and a
// form with a period and a title for a new one. What the user does goes from a widget's signal
// into the choice, followed by edited(). sync() runs the other way, from the choice and the model
// into the widgets, and shows the block that `creating` selects. The follower calls sync() again
// when the model's snap or date or the language changes, so sync() must be harmless to repeat
// while the user is typing.
const std::array<Kind, 3> kPeriods = {Kind::week, Kind::season, Kind::year};

// Joins title T and period label P as "T · P"; a goal that is not active becomes "T · P · Архив".
QString goalLabel(const Entry& goal) {
    QString label = goal.title() + QStringLiteral(" · ") + goal.goalPeriodLabel();
    if (!goal.active()) label += QStringLiteral(" · ") + L("Архив");
    return label;
}

/// Puts `items` (label, value) into `box` unless it holds them already, then selects `value`.
void fill(QComboBox* box, const QList<std::pair<QString, QString>>& items, const QString& value) {
    // Rebuilding a box moves its current index. Unblocked, that would run the handlers below,
    // which would write the first row's value into the choice and report an edit nobody made.
    const QSignalBlocker block(box);
    // The sizes are compared first, which also keeps items[i] in range. An equal list is left
    // alone, so a routine refresh does not rebuild the box.
    bool same = box->count() == items.size();
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i) == items[i].first && box->itemData(i).toString() == items[i].second;
    if (!same) {
        box->clear();
        for (const auto& [label, data] : items)
            box->addItem(label, data);
    }
    // findData() gives -1 for a value that is not listed; max() turns that into row 0.
    box->setCurrentIndex(std::max(0, box->findData(value)));
}
} // namespace

ProjectGoal::ProjectGoal(Model* m, GoalChoice* choice, QWidget* parent)
    : QWidget(parent), m_model(m), m_choice(choice) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PanelSizes::projectGoalRowSpacing);

    m_choosing = new QWidget(this);
    auto* choosing = new QVBoxLayout(m_choosing);
    choosing->setContentsMargins(0, 0, 0, 0);
    choosing->setSpacing(PanelSizes::projectGoalRowSpacing);
    auto* pickRow = new QHBoxLayout;
    m_pickerLabel = new QLabel(m_choosing);
    m_picker = new QComboBox(m_choosing);
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_picker->setMinimumContentsLength(12);
    pickerLook(m_picker);
    m_new = new PlainButton(QString(), m_choosing);
    m_new->setSymbol(QStringLiteral("plus"));
    secondaryLink(m_new);
    pickRow->addWidget(m_pickerLabel);
    pickRow->addWidget(m_picker, 1);
    pickRow->addWidget(m_new, 0);
    pickRow->addStretch(0);
    choosing->addLayout(pickRow);
    m_hint = new QLabel(m_choosing);
    m_hint->setWordWrap(true);
    sub(m_hint);
    choosing->addWidget(m_hint);
    column->addWidget(m_choosing);

    m_creating = new QWidget(this);
    auto* creating = new QVBoxLayout(m_creating);
    creating->setContentsMargins(0, 0, 0, 0);
    creating->setSpacing(PanelSizes::projectGoalRowSpacing);
    auto* periodRow = new QHBoxLayout;
    m_periodLabel = new QLabel(m_creating);
    m_period = new QComboBox(m_creating);
    m_period->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pickerLook(m_period);
    m_cancel = new PlainButton(QString(), m_creating);
    secondaryLink(m_cancel);
    periodRow->addWidget(m_periodLabel);
    periodRow->addWidget(m_period);
    periodRow->addStretch(1);
    periodRow->addWidget(m_cancel);
    creating->addLayout(periodRow);
    m_title = new QLineEdit(m_creating);
    m_title->setFrame(false);
    m_title->setText(choice->title);
    creating->addWidget(m_title);
    formInput(m_title);
    m_note = new QLabel(m_creating);
    m_note->setWordWrap(true);
    sub(m_note);
    creating->addWidget(m_note);
    column->addWidget(m_creating);

    connect(m_picker, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box reports -1 when no row is current, and that must not overwrite the linked
        // goal.
        if (index < 0) return;
        m_choice->selected = m_picker->itemData(index).toString();
        emit edited();
        // The hint depends on the selection, and the offered goals are asked for with the selected
        // uid, so both are renewed.
        sync();
    });
    connect(m_new, &QPushButton::clicked, this, [this] {
        m_choice->creating = true;
        emit edited();
        sync();
        // Focus comes after sync(), because until then the form with this field is still hidden.
        m_title->setFocus();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // The typed title and the period stay for the next time the form opens.
        m_choice->creating = false;
        emit edited();
        sync();
    });
    connect(m_period, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0 || index >= int(kPeriods.size())) return;
        // The row number works as an index because fillPeriods() adds the rows in the order of
        // kPeriods with nothing before them: row 2 is Kind::year. No sync() follows, since nothing
        // else shown depends on the period.
        m_choice->period = kPeriods[size_t(index)];
        emit edited();
    });
    // textEdited reports the user's typing but not setText(), so the setText() in sync() does not
    // come back as an edit.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_choice->title = text;
        emit edited();
    });

    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(m, {Model::Field::snap, Model::Field::date});
    m_follower->followLanguage();
    sync();
}

void ProjectGoal::syncTexts() {
    m_pickerLabel->setText(L("Цель"));
    m_new->setText(L("Новая цель"));
    m_hint->setText(L("По желанию свяжите проект с целью недели, сезона или года."));
    m_periodLabel->setText(L("Период"));
    m_cancel->setText(L("Отменить создание"));
    m_title->setPlaceholderText(L("Какого результата хотите достичь?"));
    m_note->setText(L("Цель появится в выбранном периоде после сохранения проекта."));
}

void ProjectGoal::fillPicker() {
    // The model is held by a QPointer and may be gone; the list is then empty, but a linked goal
    // still gets its row.
    const QList<Entry> offered =
        m_model ? m_model->offeredGoals(m_choice->selected) : QList<Entry>();
    const QString& selected = m_choice->selected;
    // With nothing offered and nothing linked, "Без цели" would be the sole choice, so the picker
    // hides. A linked goal keeps it visible, so the link can still be removed.
    const bool shown = !offered.isEmpty() || !selected.isEmpty();
    m_pickerLabel->setVisible(shown);
    m_picker->setVisible(shown);
    if (!shown) return;
    QList<std::pair<QString, QString>> items{{L("Без цели"), QString()}};
    const bool found = std::any_of(offered.begin(), offered.end(),
                                   [&](const Entry& g) { return g.uid() == selected; });
    // A linked uid missing from the offer gets a row of its own. Without it fill() would fall back
    // to row 0 and show the project as having no goal. With goals a and b offered and x linked,
    // the rows are none, x, a, b, and row 1 is selected.
    if (!selected.isEmpty() && !found) items.append({L("Цель не найдена"), selected});
    for (const Entry& goal : offered)
        items.append({goalLabel(goal), goal.uid()});
    fill(m_picker, items, selected);
}

void ProjectGoal::fillPeriods() {
    QList<std::pair<QString, QString>> items;
    for (Kind kind : kPeriods) {
        const QString key = m_model ? m_model->goalKey(kind) : QString();
        items.append({Entry::periodLabel(kind, key), kind.rawValue()});
    }
    fill(m_period, items, m_choice->period.rawValue());
}

// Fills just the block being shown; the handlers that switch blocks call sync(), so the other is
// filled when its turn comes.
void ProjectGoal::sync() {
    syncTexts();
    m_choosing->setVisible(!m_choice->creating);
    m_creating->setVisible(m_choice->creating);
    if (m_choice->creating) {
        fillPeriods();
        // setText() moves the cursor to the end, so an unchanged title is not set again under the
        // user's hands.
        if (m_title->text() != m_choice->title) m_title->setText(m_choice->title);
    } else {
        fillPicker();
        m_hint->setVisible(m_choice->selected.isEmpty());
    }
}
