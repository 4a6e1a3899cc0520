// The practice strip: when it shows, its guidance rules in their order on the practice's sample
// data, its two buttons, and no room taken outside a practice.
#include "tutorial/PracticeHint.h"

#include "TutorialFixture.h"
#include "design/PlainButton.h"
#include "tutorial/Lesson.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace tutorial_test;

namespace {

/// Changes a record of the running sample as a view would, through the model.
void change(Model& model, const QString& title, const char* key, const QString& value) {
    // `titled` hands back a copy of the record, so the edit in `set` reaches the model only
    // through the `commit` below.
    auto record = titled(model, title);
    // A failed ASSERT returns from this helper only; the calling step carries on, and its line
    // comparison then runs against an unchanged model.
    ASSERT_TRUE(record) << title.toStdString();
    record->set(QString::fromLatin1(key), value);
    model.commit({*record});
}

// The id must name an existing lesson, as the result of `find` is dereferenced unchecked. The text
// comes in the language set at the time of the call, Russian unless a test switches it.
QString practiceLine(const char* id) {
    return Lesson::find(QString::fromLatin1(id))->practice;
}

/// The strip on its own, laid out at a reading pane's width.
std::unique_ptr<PracticeHint> shown(Model* model) {
    auto hint = std::make_unique<PracticeHint>(model);
    // The width is fixed at 700 and the height comes from the strip's own size hint, as no layout
    // surrounds it here.
    hint->resize(700, hint->sizeHint().height());
    hint->show();
    settle();
    return hint;
}

// Expected whenever the practice is on a page other than its lesson's. It is a fixed Russian
// literal, so it only matches while the interface language is Russian.
const QString kElsewhere = QString::fromUtf8("Только пример. Изменения не сохраняются.");

class Strip : public TutorialTest {};

} // namespace

// Steps of one case build on each other: each acts on the model as the previous step left it, so
// reordering them changes what is expected. Leaving the lesson's page comes last in a case because
// the "elsewhere" line wins over the others from then on.
TEST_F(Strip, GuidanceRulesInTheirOrderOnTheSampleData) {
    // Each step changes the running practice and names the line the strip must show then.
    struct Step {
        // Printed with the lesson id when a comparison fails, to tell the steps of a case apart.
        const char* what;
        std::function<void(Model&)> act;
        QString line;
    };
    struct Case {
        const char* lesson;
        Page::Value page;
        std::vector<Step> steps;
    };
    const QString projectLine = s("Сверху цель, ниже дела проекта. Измените дело здесь и найдите "
                                  "его на той же дате в «Сегодня».");
    // Matches one value, not a threshold: the goal at 1 gives the practice line, 2 gives this one,
    // and 3 gives the practice line again. The value is compared as text, so " 2" with its leading
    // space does not count.
    const QString seasonDone =
        s("Два ужина из четырёх. Теперь видно, сколько уже удалось сделать.");
    const QString eveningDone =
        s("Оставьте записку и нажмите «Утро Ильвара». Посмотрите, что встретит вас завтра.");
    // Depends on no main task being left open, not on how many are done. Two of three done gives
    // the practice line, three of three gives this one, and zero main tasks also gives this one.
    const QString mapDone =
        s("Главное сделано. Теперь можно записать итог или оставить время себе.");
    const QString archiveDone =
        s("Запись снова доступна в заметках. Попробуйте найти её через ⌘K.");
    // Appears once the first of the two captures is dealt with, by a date or by archiving, and
    // stays when the second goes too.
    const QString captureDone =
        s("Во Входящих стало свободнее. Найдите запись там, куда вы её отправили.");
    const QString dinners = s("Четыре семейных ужина");

    const Case cases[] = {
        {"project",
         Page::projects,
         {{"on the projects page, no project open", [](Model&) {}, practiceLine("project")},
          {"a project opened",
           [](Model& m) { m.setSelectedProject(titled(m, s("Семейная кухня"))->uid()); },
           projectLine},
          {"today", [](Model& m) { m.go(Page::today); }, kElsewhere}}},
        {"season",
         Page::season,
         {{"the goal at 1 of 4", [](Model&) {}, practiceLine("season")},
          {"changed to 2", [&](Model& m) { change(m, dinners, "value", s("2")); }, seasonDone},
          {"changed on to 3", [&](Model& m) { change(m, dinners, "value", s("3")); },
           practiceLine("season")},
          {"\"2\" only as exactly that text",
           [&](Model& m) { change(m, dinners, "value", s(" 2")); }, practiceLine("season")},
          {"another page", [](Model& m) { m.go(Page::week); }, kElsewhere}}},
        {"evening",
         Page::today,
         {{"the working day", [](Model&) {}, practiceLine("evening")},
          {"the day closed", [](Model& m) { m.commit(m.eveningEntries(m.day(), {})); },
           eveningDone}}},
        {"map",
         Page::today,
         {{"two of three main tasks done", [](Model&) {}, practiceLine("map")},
          {"the last main task ticked off",
           [](Model& m) {
               // Only open main tasks are toggled, since toggling a done one would reopen it, as
               // the next step does on purpose.
               for (const Entry& t : m.tasks())
                   if (t.main() && !t.done()) m.toggle(t);
           },
           mapDone},
          {"ticked on again",
           [](Model& m) { m.toggle(*titled(m, L("Купить яблоки по дороге домой"))); },
           practiceLine("map")},
          {"no main task at all",
           [](Model& m) {
               // The edited copies are gathered first and committed together, so the model goes
               // from one open main task to none in a single change.
               QList<Entry> changed;
               for (Entry t : m.tasks()) {
                   t.set(QStringLiteral("main"), QString());
                   changed << t;
               }
               m.commit(changed);
           },
           mapDone}}},
        {"archive",
         Page::archive,
         {{"the picnic archived", [](Model&) {}, practiceLine("archive")},
          {"the picnic brought back",
           [](Model& m) { change(m, L("Летний пикник"), "archived", QString()); }, archiveDone},
          {"on the notes page", [](Model& m) { m.go(Page::notes); }, kElsewhere}}},
        {"capture",
         Page::inbox,
         {{"two captures", [](Model&) {}, practiceLine("capture")},
          {"one planned for today",
           [](Model& m) { change(m, L("Позвонить в мастерскую"), "date", m.date().key()); },
           captureDone},
          {"the other archived",
           [](Model& m) { change(m, L("Идея для обложки"), "archived", s("yes")); }, captureDone}}},
    };

    for (const Case& c : cases) {
        // A fresh model for each case keeps one lesson's edits out of the next. It is declared
        // before the strip, so the strip that points to it is destroyed first.
        auto model = practice(c.lesson, c.page);
        ASSERT_TRUE(model->demo());
        PracticeHint hint(model.get());
        for (const Step& step : c.steps) {
            step.act(*model);
            settle();
            const Lesson* lesson = PracticeHint::running(*model);
            ASSERT_NE(lesson, nullptr) << c.lesson;
            // The rule is checked on its own first, then through the widget. The widget's text has
            // passed through `keyNames`, which matters for lines with a shortcut such as ⌘K, so
            // the second expectation applies it too.
            EXPECT_EQ(PracticeHint::feedback(*lesson, *model), step.line)
                << c.lesson << ": " << step.what;
            EXPECT_EQ(hint.guidance()->text(), keyNames(step.line))
                << c.lesson << ": " << step.what;
        }
    }
}

TEST_F(Strip, LessonsWithoutADoneLineShowTheirPracticeLine) {
    for (const Lesson& lesson : Lesson::all()) {
        if (lesson.page == Page::folder) continue; // the folder lesson has no practice
        auto model = practice(lesson.id.toLatin1().constData(), lesson.page);
        const QString line = PracticeHint::feedback(lesson, *model);
        const bool hasDoneLine =
            QStringList{s("map"), s("archive")}.contains(lesson.id); // done at the start
        if (!hasDoneLine) {
            EXPECT_EQ(line, lesson.practice) << lesson.id.toStdString();
        }
        // Picks a page that is surely not the lesson's own: a lesson on `today` moves to `inbox`,
        // any other moves to `today`.
        model->go(lesson.page == Page::today ? Page::inbox : Page::today);
        EXPECT_EQ(PracticeHint::feedback(lesson, *model), kElsewhere) << lesson.id.toStdString();
    }
}

TEST_F(Strip, ShownOnlyInAPracticeAndTakesNoRoomOtherwise) {
    auto onWelcome = welcome();
    auto journalModel = openJournal();
    auto demoOnly = welcome();
    demoOnly->startDemo(); // the example day without a lesson
    // An id that no lesson has still starts the example day, so `demo()` is true here and the
    // strip must stay hidden all the same. Being in the example is not enough; a known lesson has
    // to be running.
    auto unknown = practice("retired-lesson", Page::today);
    ASSERT_TRUE(unknown->demo());
    for (Model* model : {onWelcome.get(), journalModel.get(), demoOnly.get(), unknown.get()}) {
        QWidget holder;
        auto* layout = new QVBoxLayout(&holder);
        // With margins and spacing at zero, the page's `y()` is 0 only if the strip above it takes
        // no height at all.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* hint = new PracticeHint(model, &holder);
        auto* page = new QLabel(s("Страница"), &holder);
        layout->addWidget(hint);
        layout->addWidget(page);
        holder.resize(600, 400);
        holder.show();
        settle();
        EXPECT_FALSE(hint->shown());
        EXPECT_FALSE(hint->isVisible());
        EXPECT_EQ(page->y(), 0) << "the page starts at the top";
    }

    // The counterpart in the same kind of layout: with a known lesson running, the strip does take
    // height.
    auto running = practice("tasks", Page::today);
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* hint = new PracticeHint(running.get(), &holder);
    layout->addWidget(hint);
    holder.resize(600, 400);
    holder.show();
    settle();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_GT(hint->height(), 0);
    EXPECT_EQ(hint->label()->text(), s("Учебный пример"));
    EXPECT_EQ(hint->tutorialButton()->text(), s("К обучению"));
    EXPECT_EQ(hint->guidance()->text(), practiceLine("tasks"));
}

TEST_F(Strip, TutorialButtonOpensTheTutorialOverThePractice) {
    auto model = practice("tasks", Page::today);
    auto hint = shown(model.get());
    click(hint->tutorialButton());
    ASSERT_TRUE(model->panel());
    EXPECT_EQ(model->panel()->kind(), Panel::walkthrough);
    EXPECT_TRUE(model->demo());
}

// Here the practice runs in the welcome model itself, so leaving it must empty that model's
// records and bring the welcome screen back.
TEST_F(Strip, LeavingAPracticeStartedFromTheWelcomeScreen) {
    auto model = practice("map", Page::today);
    auto hint = shown(model.get());
    EXPECT_EQ(hint->exitButton()->text(), s("Выйти из примера"));
    click(hint->exitButton());
    settle();
    EXPECT_TRUE(model->showWelcome());
    EXPECT_FALSE(model->demo());
    EXPECT_TRUE(model->rows().isEmpty());
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(Strip, LeavingAPracticeBesideAJournal) {
    auto journalModel = openJournal();
    journalModel->setRequestedPractice(Model::PracticeRequest{s("season"), Page::season});
    journalModel->beginRequestedPractice();
    // With a journal open the practice gets a model of its own, owned by the journal model; this
    // is a borrowed pointer that must not be used after the exit click below.
    Model* running = journalModel->practice();
    ASSERT_NE(running, nullptr);
    const qsizetype records = journalModel->rows().size();

    auto hint = shown(running);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->exitButton()->text(), s("В свой дневник"));
    click(hint->exitButton()); // releases the practice model
    EXPECT_EQ(journalModel->practice(), nullptr);
    // The strip outlives the practice model, so it must have let go of its pointer by the time the
    // click returns.
    EXPECT_EQ(hint->model(), nullptr);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(journalModel->rows().size(), records);
    EXPECT_FALSE(journalModel->demo());

    // The reading pane hands the strip the journal again: nothing to show there.
    hint->setModel(journalModel.get());
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(Strip, FollowsTheLanguage) {
    // Started on `today` although the lesson belongs to the season page, so the "elsewhere" line
    // shows first and the move below brings up the lesson's own line.
    auto model = practice("season", Page::today);
    PracticeHint hint(model.get());
    // Switched after the strip is built, so its existing texts have to be renewed in place.
    AppLanguage::shared().setCode(s("en"));
    testing_support::settle();
    EXPECT_EQ(hint.guidance()->text(), s("Only an example. Changes are not saved."));
    EXPECT_EQ(hint.exitButton()->text(), s("Leave the example"));
    model->go(Page::season);
    settle();
    EXPECT_EQ(hint.guidance()->text(), Lesson::find(s("season"))->practice);
    // The comparison above would also hold if both sides had stayed Russian; looking for the
    // Cyrillic letter "е" rules that out.
    EXPECT_FALSE(hint.guidance()->text().contains(QChar(0x0435))) << "no Russian left";
}
