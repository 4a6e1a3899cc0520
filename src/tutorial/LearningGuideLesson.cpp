// The lesson pane of the tutorial browser.
#include "tutorial/LearningGuideLesson.h"

#include "design/Color.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/KeyNames.h"
#include "design/Landscape.h"
#include "design/Surface.h"
#include "design/ThemedPalette.h"
#include "design/TutorialSizes.h"
#include "tutorial/Lesson.h"
#include "tutorial/LessonText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Builds the lesson pane as one scrolling column and refills the same widgets for each lesson
// instead of rebuilding them. A click on an answer leaves as the `answered` signal; the button
// looks and the feedback change when present() is called with that answer. present() compares the
// lesson id and answer with those of its previous call to decide whether to scroll. The answer
// buttons have no layout of their own: one width test decides both the height they ask for and
// where they are put.
LearningGuideAnswers::LearningGuideAnswers(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int i = 0; i < 2; ++i) {
        m_buttons[i] = new FormAction(QString(), FormDesign::secondary, this);
        m_buttons[i]->setAutoDefault(false);
    }
}

// The test counts the gap and is inclusive: with buttons 120 and 150 wide and a gap of 10, a width
// of 280 gives one row and 279 stacks them. heightForWidth() and place() both use it, so the
// height reserved matches the arrangement drawn.
bool LearningGuideAnswers::fitsInRow(int width) const {
    return m_buttons[0]->sizeHint().width() + TutorialSizes::answersRowSpacing +
               m_buttons[1]->sizeHint().width() <=
           width;
}

// With heights 30 and 44 and a column gap of 8, a row needs 44 and a stack 82.
int LearningGuideAnswers::heightForWidth(int width) const {
    const int a = m_buttons[0]->sizeHint().height();
    const int b = m_buttons[1]->sizeHint().height();
    return fitsInRow(width) ? std::max(a, b) : a + TutorialSizes::answersColumnSpacing + b;
}

// The preferred size is the one-row arrangement, while minimumSizeHint() describes the stacked
// one, so a layout may squeeze the widget below the row width.
QSize LearningGuideAnswers::sizeHint() const {
    const QSize a = m_buttons[0]->sizeHint();
    const QSize b = m_buttons[1]->sizeHint();
    return {a.width() + TutorialSizes::answersRowSpacing + b.width(),
            std::max(a.height(), b.height())};
}

QSize LearningGuideAnswers::minimumSizeHint() const {
    const QSize a = m_buttons[0]->sizeHint();
    const QSize b = m_buttons[1]->sizeHint();
    return {std::max(a.width(), b.width()),
            a.height() + TutorialSizes::answersColumnSpacing + b.height()};
}

void LearningGuideAnswers::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Works from the present width(), so the size must be settled first. The buttons are not
// stretched: in a row both start at the top, even when their heights differ.
void LearningGuideAnswers::place() {
    const QSize a = m_buttons[0]->sizeHint();
    const QSize b = m_buttons[1]->sizeHint();
    m_buttons[0]->setGeometry(QRect(QPoint(0, 0), a));
    if (fitsInRow(width()))
        m_buttons[1]->setGeometry(
            QRect(QPoint(a.width() + TutorialSizes::answersRowSpacing, 0), b));
    else
        m_buttons[1]->setGeometry(
            QRect(QPoint(0, a.height() + TutorialSizes::answersColumnSpacing), b));
}

LearningGuideLesson::LearningGuideLesson(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so long paragraphs wrap; with the horizontal bar
    // off, anything wider could not be reached by a scroll bar.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, TutorialSizes::lessonTrailingRoom, 0);
    column->setSpacing(TutorialSizes::lessonSpacing);

    m_header = new Landscape(false, TutorialSizes::lessonHeaderHeight, true, content);
    m_title = new QLabel;
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(systemFont(TutorialSizes::lessonTitlePoints, QFont::DemiBold));
    m_header->setContent(m_title);
    column->addWidget(m_header);

    m_reason = new LessonText(content);
    m_action = new LessonText(content);
    m_detail = new LessonText(content);
    setForeground(m_detail, Color::muted);
    column->addWidget(m_reason);
    column->addWidget(m_action);
    column->addWidget(m_detail);

    auto* block = new Surface(Color::greenInk.opacity(TutorialSizes::lessonQuestionOpacity),
                              FormDesign::radius, content);
    block->layout()->setContentsMargins(
        TutorialSizes::lessonQuestionPadding, TutorialSizes::lessonQuestionPadding,
        TutorialSizes::lessonQuestionPadding, TutorialSizes::lessonQuestionPadding);
    auto* inner = new QWidget(block);
    auto* questionColumn = new QVBoxLayout(inner);
    questionColumn->setContentsMargins(0, 0, 0, 0);
    questionColumn->setSpacing(TutorialSizes::lessonQuestionSpacing);
    m_question = new LessonText(inner);
    m_answers = new LearningGuideAnswers(inner);
    for (int i = 0; i < 2; ++i)
        connect(m_answers->button(i), &QAbstractButton::clicked, this,
                [this, i] { emit answered(i); });
    // The room below the feedback belongs to this box rather than to the column, so hiding the box
    // removes the text and its margin together.
    m_resultBox = new QWidget(inner);
    auto* resultLayout = new QVBoxLayout(m_resultBox);
    resultLayout->setContentsMargins(0, 0, 0, TutorialSizes::lessonBelowResult);
    m_result = new LessonText(m_resultBox);
    setForeground(m_result, Color::greenInk);
    resultLayout->addWidget(m_result);
    m_resultBox->hide();
    questionColumn->addWidget(m_question);
    questionColumn->addWidget(m_answers);
    questionColumn->addWidget(m_resultBox);
    block->layout()->addWidget(inner);
    column->addWidget(block);
    // Takes up the spare height, so a short lesson stays at the top instead of being spread over
    // the pane.
    column->addStretch(1);
    setWidget(content);
    // Must come after all five texts exist, since applyFonts() dereferences each of them. The
    // title is not among them and keeps its own fixed size.
    applyFonts();
}

void LearningGuideLesson::setTextSize(double points) {
    if (points == m_textSize) return;
    m_textSize = points;
    applyFonts();
}

void LearningGuideLesson::applyFonts() {
    m_reason->setFont(systemFont(m_textSize));
    m_action->setFont(systemFont(m_textSize, QFont::Medium));
    m_detail->setFont(systemFont(m_textSize));
    m_question->setFont(systemFont(m_textSize, QFont::DemiBold));
    m_result->setFont(systemFont(m_textSize));
}

void LearningGuideLesson::present(const Lesson& lesson, std::optional<int> answer) {
    // Both flags must be worked out before the shown id and answer are overwritten below. The same
    // id with other texts, as after a language change, is not a new lesson and keeps the scroll
    // position.
    const bool newLesson = lesson.id != m_shownID;
    // Presenting a lesson with answer 0 twice scrolls to the result once; changing to answer 1
    // scrolls again, and clearing the answer does not.
    const bool newResult = answer && (newLesson || answer != m_shownAnswer);
    m_shownID = lesson.id;
    m_shownAnswer = answer;

    m_header->setNight(lesson.id == QLatin1String("evening"));
    m_title->setText(keyNames(lesson.title));
    m_title->setAccessibleName(lesson.title);
    m_reason->setText(keyNames(lesson.reason));
    m_action->setText(keyNames(lesson.action));
    m_detail->setText(keyNames(lesson.detail));
    m_question->setText(keyNames(lesson.question));
    for (int i = 0; i < 2; ++i) {
        FormAction* button = m_answers->button(i);
        // value() yields an empty choice for a missing position, so a short list gives a blank
        // button instead of an out-of-range read.
        button->setText(keyNames(lesson.choices.value(i).label));
        // An empty `answer` equals neither 0 nor 1, so both buttons then get the secondary look
        // and are unchecked.
        button->setLook(answer == i ? FormDesign::primary : FormDesign::secondary);
        // The chosen answer reads as selected.
        button->setCheckable(true);
        // A checkable button toggles itself when clicked, so the state is set from `answer` on
        // each call rather than left to the click.
        button->setChecked(answer == i);
    }
    // The new labels change the size hints, which the surrounding layout has to be told about.
    m_answers->updateGeometry();
    // The pane often keeps its size from lesson to lesson; the buttons take their new widths.
    m_answers->place();
    m_result->setText(answer ? keyNames(lesson.choices.value(*answer).result) : QString());
    m_resultBox->setVisible(answer.has_value());

    if (newLesson) scrollToTop();
    // Runs after the top scroll above and once control is back in the event loop, because the
    // result box has only just been shown. With `this` as context, the call is dropped if the pane
    // is destroyed first.
    if (newResult) QTimer::singleShot(0, this, &LearningGuideLesson::scrollToResult);
}

void LearningGuideLesson::scrollToTop() {
    verticalScrollBar()->setValue(0);
}

void LearningGuideLesson::scrollToResult() {
    // The answer may have been cleared between the scheduling and this call.
    if (!m_resultBox->isVisible()) return;
    // Lay the column out at its new height first, so the result's place is known.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint bottom = m_resultBox->mapTo(widget(), QPoint(0, m_resultBox->height()));
    QScrollBar* bar = verticalScrollBar();
    // Puts the box's lower edge on the viewport's: a bottom at 900 in a viewport 600 high scrolls
    // to 300. A bottom at 400 would give -200 and is clamped to the bar's minimum.
    bar->setValue(std::clamp(bottom.y() - viewport()->height(), bar->minimum(), bar->maximum()));
}
