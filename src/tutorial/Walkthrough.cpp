// The example day: four steps of view state, faded one into the next.
#include "tutorial/Walkthrough.h"
#include "design/TutorialSizes.h"
#include "model/Follower.h"

#include "design/Accessibility.h"
#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/EscapeKey.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/SymbolView.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Model.h"
#include "storage/Text.h"
#include "tutorial/TutorialButtons.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// Leads through a practice day in four steps. The pages are built once and stacked in one column,
// and outside a fade only the page of m_step is shown. Typing and clicking write m_task, m_done or
// m_note, after which sync() derives the texts, visibility and enabled states from these fields.
// Both keyboard and buttons move through advance(), which changes m_step, calls sync() and lets
// transition() swap the pages, with endFade() cleaning up. The model is read for the welcome state
// and written only on leaving. The builders must all run before the first sync(), which uses their
// widgets without checking for null.
QLabel* paragraph(QWidget* parent, bool muted = false) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (muted) setForeground(label, Color::muted);
    return label;
}

QVBoxLayout* column(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The closing step belongs to no part of the day. It gets an empty string, which is not seen
// because sync() hides the step line there.
QString partOf(int step) {
    switch (step) {
    case 0:
        return L("Утро");
    case 1:
        return L("День");
    case 2:
        return L("Вечер");
    default:
        return {};
    }
}

// The default branch is the closing step, whose title is a statement instead of a question.
QString titleOf(int step) {
    switch (step) {
    case 0:
        return L("Что сегодня важно?");
    case 1:
        return L("Как отметить сделанное?");
    case 2:
        return L("Что хочется запомнить?");
    default:
        return L("День Ильвара завершён");
    }
}

// sync() asks only for steps below lastStep, so the default branch stands for step 2, the evening.
QString nextOf(int step) {
    switch (step) {
    case 0:
        return L("Начать день");
    case 1:
        return L("Перейти к вечеру");
    default:
        return L("Сохранить итог");
    }
}

} // namespace

// The sample task is there from the start, so the first step can be left without typing. It is the
// user's text from then on: a change of language renews the labels in sync() but leaves m_task as
// it is.
Walkthrough::Walkthrough(Model* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_task(L("Купить яблоки по дороге домой")) {
    QVBoxLayout* layout = column(this, int(FormDesign::gap));
    layout->addWidget(buildTop());
    layout->addWidget(buildHeader());
    layout->addWidget(buildPages());
    m_footnote = paragraph(this, true);
    layout->addWidget(m_footnote);
    layout->addWidget(buildBar());

    // Escape goes through the close button's click, so key and mouse share one path to
    // closePanel().
    escapeShortcut(this, Qt::WindowShortcut, [this] { m_close->click(); });
    // Qt treats Return and the keypad's Enter as two different keys, so each needs a shortcut of
    // its own. The window context lets them work while a text field has the focus.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WindowShortcut);
        connect(enter, &QShortcut::activated, this, &Walkthrough::pressDefault);
    }

    m_follower = new Follower(this, [this] { sync(); });
    // The text of the finish button depends on showWelcome, so a change of that field has to run
    // sync() again.
    m_follower->follow(model, {Model::Field::showWelcome});
    m_follower->followLanguage();
    // The first page is chosen here by hand; later transition() touches only the two pages taking
    // part in a change.
    for (int i = 0; i <= lastStep; ++i)
        m_pages[i]->setVisible(i == m_step);
    sync();
}

QWidget* Walkthrough::buildTop() {
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    m_topics = tutorialLink(top);
    m_topics->setSymbol(QStringLiteral("list.bullet"));
    m_close = tutorialLink(top);
    row->addWidget(m_topics);
    row->addStretch(1);
    row->addWidget(m_close);
    connect(m_topics, &QAbstractButton::clicked, this, &Walkthrough::topicsRequested);
    connect(m_close, &QAbstractButton::clicked, this, &Walkthrough::closePanel);
    return top;
}

QWidget* Walkthrough::buildHeader() {
    m_header = new Landscape(false, TutorialSizes::walkthroughHeaderHeight, false, this);
    auto* content = new QWidget;
    QVBoxLayout* lines = column(content, TutorialSizes::walkthroughHeaderSpacing);
    m_stepLine = new QLabel(content);
    m_stepLine->setTextFormat(Qt::PlainText);
    m_stepLine->setFont(FormDesign::label());
    m_title = new QLabel(content);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(FormDesign::title());
    lines->addWidget(m_stepLine);
    lines->addWidget(m_title);
    m_header->setContent(content);
    return m_header;
}

// An index in m_pages is the step number, so the order of these assignments must match the cases
// in canAdvance(), titleOf() and the other switches.
QWidget* Walkthrough::buildPages() {
    m_stage = new QWidget(this);
    m_stage->setMinimumHeight(TutorialSizes::walkthroughContentMinimum);
    // With a fixed vertical policy the stage keeps to its size hint. Hidden pages do not count in
    // a layout, so that hint follows the page shown, but never goes below the minimum set above.
    m_stage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QVBoxLayout* stack = column(m_stage, 0);
    m_pages[0] = buildMorning();
    m_pages[1] = buildDay();
    m_pages[2] = buildEvening();
    m_pages[3] = buildClosing();
    for (QWidget* page : m_pages)
        stack->addWidget(page, 0, Qt::AlignTop);
    // Takes up the spare height when a page is lower than the stage's minimum, so the page stays
    // at the top.
    stack->addStretch(1);
    return m_stage;
}

QWidget* Walkthrough::buildMorning() {
    auto* page = new QWidget(m_stage);
    QVBoxLayout* layout = column(page, TutorialSizes::walkthroughContentSpacing);
    m_morningText = paragraph(page);
    m_taskField = new QLineEdit(m_task, page);
    layout->addWidget(m_morningText);
    layout->addWidget(new FormInput(m_taskField, WorkspaceSize{}, page));
    m_morningHint = paragraph(page, true);
    layout->addWidget(m_morningHint);
    // Any edit of the task opens it again, so a changed task is never shown as done.
    connect(m_taskField, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The text must be stored before sync() runs, since sync() reads the field m_task and not
        // the line edit.
        m_task = text;
        m_done = false;
        sync();
    });
    return page;
}

QWidget* Walkthrough::buildDay() {
    auto* page = new QWidget(m_stage);
    QVBoxLayout* layout = column(page, TutorialSizes::walkthroughContentSpacing);
    m_dayLine = paragraph(page);
    m_taskRow = new WalkthroughTaskRow(page);
    layout->addWidget(m_dayLine);
    layout->addWidget(m_taskRow);
    // The row does not flip itself. The click changes m_done here, and sync() hands the new state
    // back through setTask() and enables or disables the next button.
    connect(m_taskRow, &QAbstractButton::clicked, this, [this] {
        m_done = !m_done;
        sync();
    });
    return page;
}

QWidget* Walkthrough::buildEvening() {
    auto* page = new QWidget(m_stage);
    QVBoxLayout* layout = column(page, TutorialSizes::walkthroughContentSpacing);
    m_eveningText = paragraph(page);
    m_noteField = new QLineEdit(page);
    m_sample = tutorialLink(page);
    layout->addWidget(m_eveningText);
    layout->addWidget(new FormInput(m_noteField, WorkspaceSize{}, page));
    layout->addWidget(m_sample, 0, Qt::AlignLeft);
    // textChanged also fires for setText(), so the sample sentence takes the same route as typing:
    // it lands in m_note, disables the sample button and enables the next one.
    connect(m_noteField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_note = text;
        sync();
    });
    connect(m_sample, &QAbstractButton::clicked, this, [this] {
        // Only ever fills an empty note; the button is disabled once there is text.
        if (clean(m_note).isEmpty())
            m_noteField->setText(L("Тимша сам разложил яблоки в форме. Получилось целое солнце."));
    });
    return page;
}

QWidget* Walkthrough::buildClosing() {
    auto* page = new QWidget(m_stage);
    QVBoxLayout* layout = column(page, TutorialSizes::walkthroughContentSpacing);
    auto* taskLine = new QWidget(page);
    auto* row = new QHBoxLayout(taskLine);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TutorialSizes::walkthroughLabelSpacing);
    // The mark can be fixed as done. Steps go forward one at a time and each time through
    // canAdvance(), so the closing step is reached only with m_done true, and editing the task on
    // the way back means ticking it again.
    m_closingMark = new SymbolView(QStringLiteral("checkmark.circle.fill"), Color::greenInk,
                                   Symbols::side(FormDesign::body()), taskLine);
    m_closingTask = new ClampedLabel(QString(), 2, taskLine);
    row->addWidget(m_closingMark, 0, Qt::AlignTop);
    row->addWidget(m_closingTask, 1);
    m_closingNote = new ClampedLabel(QString(), 3, page);
    QFont italic = FormDesign::body();
    italic.setItalic(true);
    m_closingNote->setFont(italic);
    m_closingText = paragraph(page);
    layout->addWidget(taskLine);
    layout->addWidget(m_closingNote);
    layout->addWidget(m_closingText);
    return page;
}

// The buttons for all steps share one row and sync() picks those to show. The stretch keeps the
// back button at the left and the others at the right.
QWidget* Walkthrough::buildBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TutorialSizes::walkthroughBarSpacing);
    m_back = tutorialAction(FormDesign::secondary, bar);
    m_next = tutorialAction(FormDesign::primary, bar);
    m_lessons = tutorialLink(bar);
    m_finish = tutorialAction(FormDesign::primary, bar);
    row->addWidget(m_back, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_next, 0, Qt::AlignVCenter);
    row->addWidget(m_lessons, 0, Qt::AlignVCenter);
    row->addWidget(m_finish, 0, Qt::AlignVCenter);
    connect(m_back, &QAbstractButton::clicked, this, [this] { advance(-1); });
    // The same condition as in pressDefault(), so a click and the Return key obey one rule.
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (canAdvance()) advance(+1);
    });
    connect(m_lessons, &QAbstractButton::clicked, this, &Walkthrough::topicsRequested);
    connect(m_finish, &QAbstractButton::clicked, this, &Walkthrough::finish);
    return bar;
}

// Texts are judged after clean(), the same form that sync() displays. The closing step returns
// false because nothing follows it; there pressDefault() calls finish() instead.
bool Walkthrough::canAdvance() const {
    switch (m_step) {
    case 0:
        return !clean(m_task).isEmpty();
    case 1:
        return m_done;
    case 2:
        return !clean(m_note).isEmpty();
    default:
        return false;
    }
}

// The animation pointer doubles as the flag: transition() sets it and endFade() clears it.
bool Walkthrough::fading() const {
    return m_fade != nullptr;
}

// May run at any time and any number of times after construction. It sets only the placeholders of
// the line edits, never their text, so it cannot set off textChanged and call itself in a loop.
void Walkthrough::sync() {
    // The cleaned copies are for display and checks only. m_task and m_note keep what was typed,
    // so the fields are not changed under the user's hands.
    const QString task = clean(m_task);
    const QString note = clean(m_note);

    m_topics->setText(L("Все темы"));
    m_close->setText(L("Закрыть пример"));
    // The evening and the closing step, 2 and 3, have the night header.
    m_header->setNight(m_step > 1);
    // The line counts from one: m_step 1 gives "Шаг 2 из 3  ·  День". On the closing step the
    // number would be 4 of 3, so the line is hidden.
    m_stepLine->setVisible(m_step < lastStep);
    m_stepLine->setText(L("Шаг %@ из 3", QString::number(m_step + 1)) + QStringLiteral("  ·  ") +
                        partOf(m_step));
    m_title->setText(titleOf(m_step));
    m_title->setAccessibleName(titleOf(m_step));

    m_morningText->setText(
        L("Ильвар хочет вечером испечь пирог с сыном. Для этого нужны яблоки. Начните с одного "
          "дела."));
    m_taskField->setPlaceholderText(L("Главное дело"));
    m_morningHint->setText(L("Оставьте пример или впишите своё дело и нажмите «Начать день»."));

    m_dayLine->setText(m_done ? L("Готово. Галочка означает, что дело сделано. Ещё одно нажатие "
                                  "вернёт его в список.")
                              : L("Представьте, что дело сделано. Нажмите на кружок слева от "
                                  "него."));
    m_taskRow->setTask(task, m_done);

    m_eveningText->setText(
        L("Напишите одну строку о вечере или нажмите «Подставить пример Ильвара»."));
    m_noteField->setPlaceholderText(L("Одна строка о дне"));
    m_sample->setText(L("Подставить пример Ильвара"));
    m_sample->setEnabled(note.isEmpty());

    m_closingTask->setText(task);
    m_closingNote->setText(note);
    m_closingText->setText(
        L("Свои записи вы сможете найти по дате. Пропущенные дни заполнять не нужно."));
    m_footnote->setText(L("Это тренировка. Ничего из примера не попадёт в ваш дневник."));

    m_back->setText(L("Назад"));
    m_back->setVisible(m_step > 0);
    m_next->setVisible(m_step < lastStep);
    if (m_step < lastStep) m_next->setText(nextOf(m_step));
    m_next->setEnabled(canAdvance());
    m_lessons->setText(L("К обучению"));
    m_lessons->setVisible(m_step == lastStep);
    // m_model is a QPointer and turns null when the model is destroyed; the button then falls back
    // to the plain return text.
    const bool welcome = m_model && m_model->showWelcome();
    m_finish->setText(welcome ? L("Создать дневник…") : L("Вернуться"));
    m_finish->setVisible(m_step == lastStep);
}

void Walkthrough::advance(int change) {
    // Focus is released while the old page is still visible. Hiding a focused field would make Qt
    // pass the focus on to another widget.
    if (QWidget* focused = focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    const int from = m_step;
    // Going back from step 0 gives -1, clamped to 0. The step is then unchanged and the method
    // returns without a fade or stepShown().
    m_step = std::clamp(m_step + change, 0, lastStep);
    if (m_step == from) return;
    sync();
    transition(from);
}

// Expects m_step to hold the new step already; `from` is the one being left.
void Walkthrough::transition(int from) {
    // A fade still running is finished first. If the user goes from step 0 to 1 and straight back,
    // this takes the half-transparent effect off page 1, so that its picture below is taken at
    // full strength.
    endFade();
    QWidget* old = m_pages[from];
    QWidget* shown = m_pages[m_step];
    if (!Accessibility::shared().animationsAllowed() || !isVisible()) {
        old->hide();
        shown->show();
        emit stepShown();
        return;
    }
    // The old content leaves as a picture laid over the new one, fading out while the new
    // content fades in.
    m_ghost = new QLabel(m_stage);
    // The picture and the geometry are taken before the page is hidden and the layout gives its
    // place to the new one.
    m_ghost->setPixmap(old->grab());
    m_ghost->setGeometry(old->geometry());
    old->hide();
    shown->show();
    m_ghost->show();
    m_ghost->raise();
    auto* ghostEffect = new QGraphicsOpacityEffect(m_ghost);
    m_ghost->setGraphicsEffect(ghostEffect);
    auto* shownEffect = new QGraphicsOpacityEffect(shown);
    // The new page starts fully transparent, so it does not flash up before the first value of the
    // animation arrives.
    shownEffect->setOpacity(0);
    shown->setGraphicsEffect(shownEffect);
    // endFade() needs the page that carries the effect. It cannot use m_step for this, because
    // advance() has already moved m_step on when a second change cuts the fade short.
    m_fadingTo = m_step;

    const Animation& curve = FormDesign::selection();
    m_fade = new QVariantAnimation(this);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(curve.milliseconds());
    m_fade->setEasingCurve(curve.curve);
    // The two opacities add up to 1: at t = 0.25 the ghost is at 0.75 and the new page at 0.25.
    // The lambda holds bare pointers to the effects, so the animation must be stopped before
    // either is deleted, as endFade() does.
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [ghostEffect, shownEffect](const QVariant& value) {
                const double t = value.toDouble();
                ghostEffect->setOpacity(1 - t);
                shownEffect->setOpacity(t);
            });
    connect(m_fade, &QVariantAnimation::finished, this, &Walkthrough::endFade);
    m_fade->start();
}

// Serves both the natural end of a fade and its interruption, and does nothing when none is
// running.
void Walkthrough::endFade() {
    if (!m_fade) return;
    QVariantAnimation* fade = m_fade;
    // Cleared first, so a nested call returns at the check above and fading() is already false
    // when stepShown() goes out.
    m_fade = nullptr;
    fade->stop();
    // This method may be running inside the animation's own finished signal, so the object must
    // outlive the call.
    fade->deleteLater();
    delete m_ghost;
    m_ghost = nullptr;
    // Removing the effect also deletes it, and the page is drawn directly again.
    if (m_fadingTo >= 0) m_pages[m_fadingTo]->setGraphicsEffect(nullptr);
    m_fadingTo = -1;
    emit stepShown();
}

// On a step that is not complete the key does nothing; on the closing step it acts as the finish
// button.
void Walkthrough::pressDefault() {
    if (m_step < lastStep) {
        if (canAdvance()) advance(+1);
        return;
    }
    finish();
}

void Walkthrough::finish() {
    if (!m_model) return;
    // Over the welcome screen the closing sheet goes on to creating a journal; elsewhere the
    // request is false and the panel only closes.
    m_model->setCreateAfterTour(m_model->showWelcome());
    // The panel is closed last, so the request is already in the model for whatever reacts to the
    // closing.
    m_model->setPanel(std::nullopt);
}

// Unlike finish(), leaves the create request in the model untouched.
void Walkthrough::closePanel() {
    if (m_model) m_model->setPanel(std::nullopt);
}
