// The tutorial panel: the lesson browser and its quick mode, the example day.
#include "tutorial/LearningGuide.h"
#include "design/TutorialSizes.h"
#include "model/Follower.h"

#include "design/Color.h"
#include "design/Divider.h"
#include "design/EscapeKey.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/SettingsLink.h"
#include "design/ThemedPalette.h"
#include "design/WorkspaceSize.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "model/Model.h"
#include "tutorial/LearningGuideLesson.h"
#include "tutorial/LearningGuideTopics.h"
#include "tutorial/Lesson.h"
#include "tutorial/TutorialButtons.h"
#include "tutorial/Walkthrough.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Settings key holding the id of the open lesson. index() reads it, select() writes it and the
// follower listens to it, so the stored value decides which lesson is shown, not a member of this
// class.
const QString kLesson = QStringLiteral("lesson");
// Used by index() when no lesson has been stored yet.
const QString kFirstLesson = QStringLiteral("map");

// The columns leave this much of the screen to the rest of the sheet, within these bounds.

} // namespace

// The widgets must exist before the first sync(), which sets text and visibility on them without
// null checks. After that, whatever the follower watches leads back to the same sync().
LearningGuide::LearningGuide(Model* model, QWidget* parent) : QWidget(parent), m_model(model) {
    build();
    using F = Model::Field;
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(model, {F::showWelcome, F::demo, F::focusPath, F::busy, F::saving});
    m_follower->followLanguage();
    m_follower->followSettings({kLesson, Defaults::zoomKey});
    // The height of the columns is derived from the screen's available area, so a change there
    // needs a sync() as well.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_follower->also(screen, &QScreen::availableGeometryChanged);
    sync();
    // The list shows the stored lesson's row once it has been laid out.
    QTimer::singleShot(0, m_topics, &LearningGuideTopics::revealCurrent);
}

// Takes the reserve off the screen height, then clamps the rest; the upper bound is applied last.
// If the reserve were 300 and the bounds 400 and 700, a height of 900 would give 600, 600 would
// give 400 and 1200 would give 700. No known screen height means a fixed fallback.
int LearningGuide::columnsHeight(std::optional<double> screenHeight) {
    if (!screenHeight) return TutorialSizes::guideColumnsWithoutScreen;
    const double h = std::min(std::max(*screenHeight - TutorialSizes::guideScreenReserve,
                                       double(TutorialSizes::guideColumnsMinimum)),
                              double(TutorialSizes::guideColumnsMaximum));
    // Drops any fraction, so the result does not exceed the computed height.
    return int(h);
}

// Follows the workspace zoom but sets a floor under it, so a small zoom does not shrink the lesson
// text below the minimum.
double LearningGuide::textSize(int zoom) {
    return std::max(WorkspaceSize::points(zoom), TutorialSizes::guideLessonTextMinimum);
}

// The lesson is stored by id rather than by position, so reordering the lessons keeps the reader's
// place. An id that is no longer known falls back to position 0.
qsizetype LearningGuide::index() const {
    const QString saved = Defaults::shared().value(kLesson, kFirstLesson).toString();
    return Lesson::indexOf(saved).value_or(0);
}

// Puts the browser and the holder of the example day into one layout; setQuick() shows one and
// hides the other. Texts are left to sync(), so that a change of language can set them again.
void LearningGuide::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_browser = new QWidget(this);
    m_browser->setFixedWidth(TutorialSizes::learningGuideBrowserWidth);
    auto* column = new QVBoxLayout(m_browser);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(TutorialSizes::learningGuideSpacing);
    column->addWidget(buildHeader());

    m_columns = new QWidget(m_browser);
    auto* row = new QHBoxLayout(m_columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TutorialSizes::learningGuideColumnSpacing);
    m_topics = new LearningGuideTopics(m_columns);
    m_pane = new LearningGuideLesson(m_columns);
    row->addWidget(m_topics);
    row->addWidget(new Divider(Qt::Vertical, m_columns));
    // The stretch gives the lesson pane the width left over by the topic list and the divider.
    row->addWidget(m_pane, 1);
    m_topics->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    column->addWidget(m_columns);
    column->addWidget(buildBar());
    layout->addWidget(m_browser);

    // The list and the pane only report what was clicked. select() and choose() change the state,
    // and sync() then pushes it back to both.
    connect(m_topics, &LearningGuideTopics::chosen, this, &LearningGuide::select);
    connect(m_pane, &LearningGuideLesson::answered, this, &LearningGuide::choose);

    // Stays empty and hidden until setQuick(true) puts a Walkthrough into its layout.
    m_quickHolder = new QWidget(this);
    m_quickHolder->setFixedWidth(TutorialSizes::learningGuideQuickWidth);
    auto* quick = new QVBoxLayout(m_quickHolder);
    quick->setContentsMargins(0, TutorialSizes::learningGuideQuickMargin, 0,
                              TutorialSizes::learningGuideQuickMargin);
    quick->setSpacing(0);
    m_quickHolder->hide();
    layout->addWidget(m_quickHolder);

    // "Закрыть" carries the cancel key; the shortcut sleeps while the browser is hidden.
    escapeShortcut(m_browser, Qt::WindowShortcut, [this] { m_close->click(); });
}

QWidget* LearningGuide::buildHeader() {
    auto* header = new QWidget(m_browser);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_example = tutorialAction(FormDesign::primary, header);
    m_example->setSymbol(QStringLiteral("play.circle"));
    m_hint = new QLabel(header);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setFont(systemFont(TutorialSizes::learningGuideHintPoints));
    setForeground(m_hint, Color::muted);
    m_close = tutorialLink(header);
    row->addWidget(m_example);
    row->addWidget(m_hint);
    row->addStretch(1);
    row->addWidget(m_close);
    connect(m_example, &QAbstractButton::clicked, this, [this] { setQuick(true); });
    connect(m_close, &QAbstractButton::clicked, this, &LearningGuide::closePanel);
    return header;
}

// Creates every button the bar can need, once; sync() then shows the ones that the plan for the
// current lesson asks for.
QWidget* LearningGuide::buildBar() {
    auto* bar = new QWidget(m_browser);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TutorialSizes::learningGuideSpacing);
    m_back = tutorialLink(bar);
    m_settings = tutorialAction(FormDesign::secondary, bar);
    m_create = tutorialAction(FormDesign::secondary, bar);
    m_section = tutorialLink(bar);
    m_practice = tutorialAction(FormDesign::secondary, bar);
    m_main = tutorialAction(FormDesign::primary, bar);
    row->addWidget(m_back, 0, Qt::AlignVCenter);
    // Keeps "Назад" at the left and the rest at the right, even while "Назад" is hidden.
    row->addStretch(1);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(m_settings), static_cast<QWidget*>(m_create),
                       static_cast<QWidget*>(m_section), static_cast<QWidget*>(m_practice),
                       static_cast<QWidget*>(m_main)})
        row->addWidget(w, 0, Qt::AlignVCenter);

    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (const qsizetype i = index(); i > 0) select(i - 1);
    });
    connect(m_settings, &QAbstractButton::clicked, this, [] { SettingsLink::shared().open(); });
    connect(m_create, &QAbstractButton::clicked, this, &LearningGuide::createJournal);
    connect(m_section, &QAbstractButton::clicked, this, &LearningGuide::openSection);
    connect(m_practice, &QAbstractButton::clicked, this, &LearningGuide::requestPractice);
    connect(m_main, &QAbstractButton::clicked, this, &LearningGuide::pressMain);
    return bar;
}

// Worked out afresh on each call. sync() draws from it and pressMain() acts on it, so both follow
// the same rules for lesson, answer and model state. Without a model the plan uses a default
// context.
LearningGuideBar LearningGuide::bar() const {
    const LearningGuideBar::Context context =
        m_model ? LearningGuideBar::Context::of(*m_model) : LearningGuideBar::Context{};
    return LearningGuideBar::plan(index(), m_answer, context);
}

// Redraws everything from the stored lesson, the answer and the settings. It can be called at any
// time and repeated without harm.
void LearningGuide::sync() {
    const qsizetype shown = index();
    const Lesson& lesson = Lesson::all().at(shown);

    m_example->setText(L("Пример за минуту"));
    m_hint->setText(L("Выберите любую тему. Вернуться можно через «Справку»."));
    m_close->setText(L("Закрыть"));

    m_topics->sync(shown);
    // Going from lesson 2 to lesson 5 drops the answer, while a redraw of lesson 2 after a
    // language or zoom change keeps it. A negative m_shownIndex means no lesson has been drawn
    // yet. This has to precede present() and bar(), which both use the answer.
    if (shown != m_shownIndex && m_shownIndex >= 0) {
        // Whoever changed the stored lesson, an answer belongs to the lesson it was given for.
        m_answer.reset();
        QTimer::singleShot(0, m_topics, &LearningGuideTopics::revealCurrent);
    }
    m_shownIndex = shown;

    const QScreen* screen = QGuiApplication::primaryScreen();
    m_columns->setFixedHeight(columnsHeight(
        screen ? std::optional<double>(screen->availableGeometry().height()) : std::nullopt));
    m_pane->setTextSize(textSize(Defaults::shared().zoom()));
    m_pane->present(lesson, m_answer);

    const LearningGuideBar plan = bar();
    m_back->setText(L("Назад"));
    m_back->setVisible(plan.back);
    m_settings->setText(L("Открыть настройки"));
    // This button and the next depend on one value, plan.middle, so they are not visible together.
    m_settings->setVisible(plan.middle == LearningGuideBar::Middle::settings);
    m_create->setText(L("Создать дневник…"));
    m_create->setVisible(plan.middle == LearningGuideBar::Middle::create);
    m_section->setText(L("Открыть раздел"));
    m_section->setVisible(plan.openSection);
    // This label and the main button's come from the plan, since they vary with it; the others are
    // fixed phrases.
    m_practice->setText(plan.practiceLabel);
    m_practice->setVisible(plan.practice);
    m_practice->setEnabled(plan.practiceEnabled);
    m_main->setText(plan.mainLabel);
}

// Asking for the mode already in force does nothing, so a second Walkthrough is not made over the
// first.
void LearningGuide::setQuick(bool quick) {
    if (quick == m_quick) return;
    m_quick = quick;
    if (quick) {
        m_walkthrough = new Walkthrough(m_model, m_quickHolder);
        m_quickHolder->layout()->addWidget(m_walkthrough);
        connect(m_walkthrough, &Walkthrough::topicsRequested, this, [this] { setQuick(false); });
        m_browser->hide();
        m_quickHolder->show();
    } else {
        // The example day may be the sender of this request: it goes once its handler is done,
        // and the next one starts again at its first step.
        if (m_walkthrough) {
            // Deletion waits for the event loop, so the widget is hidden now and the pointer
            // cleared; walkthrough() returns null from here on.
            m_walkthrough->hide();
            m_walkthrough->deleteLater();
            m_walkthrough = nullptr;
        }
        m_quickHolder->hide();
        m_browser->show();
        sync();
    }
}

// Positions outside the lesson list are ignored and leave the lesson and the answer as they were.
void LearningGuide::select(qsizetype index) {
    if (index < 0 || index >= Lesson::all().size()) return;
    // Needed here as well as in sync(): choosing the open lesson again leaves the index unchanged,
    // so sync() would keep the old answer.
    m_answer.reset();
    const QString id = Lesson::all().at(index).id;
    if (Defaults::shared().value(kLesson).toString() != id)
        Defaults::shared().set(kLesson, id); // announces the change, which brings a sync
    // When the id was already stored nothing is announced, yet the cleared answer still has to be
    // drawn.
    sync();
}

// Accepts the two answers, 0 and 1. The answer is kept in memory only, and a later one replaces
// it.
void LearningGuide::choose(int answer) {
    if (answer < 0 || answer > 1) return;
    m_answer = answer;
    sync();
}

void LearningGuide::closePanel() {
    if (m_model) m_model->setPanel(std::nullopt);
}

// The plan is computed at the moment of the click. Jump and next differ in where the plan points,
// not in how they are carried out; without a target the click does nothing.
void LearningGuide::pressMain() {
    const LearningGuideBar plan = bar();
    switch (plan.main) {
    case LearningGuideBar::Main::jump:
    case LearningGuideBar::Main::next:
        if (plan.target) select(*plan.target);
        break;
    case LearningGuideBar::Main::create:
        createJournal();
        break;
    case LearningGuideBar::Main::close:
        closePanel();
        break;
    }
}

// Leaves the request, with the lesson's id and page, in the model before closing the panel; the
// practice is not started here.
void LearningGuide::requestPractice() {
    if (!m_model) return;
    const Lesson& lesson = Lesson::all().at(index());
    m_model->setRequestedPractice(Model::PracticeRequest{lesson.id, lesson.page});
    closePanel();
}

void LearningGuide::openSection() {
    if (!m_model) return;
    m_model->go(Lesson::all().at(index()).page);
    closePanel();
}

// Only sets a flag in the model and closes the panel; the journal is not created here.
void LearningGuide::createJournal() {
    if (!m_model) return;
    m_model->setCreateAfterTour(true);
    closePanel();
}

// Null while the lesson browser is shown.
Walkthrough* LearningGuide::walkthrough() const {
    return m_walkthrough;
}
