// The tutorial browser's bottom bar: which buttons each lesson offers on the welcome screen, in
// a journal, in a journal with a focus running and inside a practice run.
#include "tutorial/LearningGuideBar.h"

#include "TutorialFixture.h"
#include "tutorial/Lesson.h"

using namespace tutorial_test;
using Bar = LearningGuideBar;

namespace {

// Fields not named here keep their defaults, so each context differs from the plain journal in one
// flag.
const Bar::Context kWelcome{.showWelcome = true};
const Bar::Context kJournal{};
const Bar::Context kFocus{.hasFocus = true};
const Bar::Context kPractice{.demo = true};

/// The middle group written short: "S" the settings link, "C" creating a journal, "O" the
/// section button, "P" the practice button, "" nothing; then "/", then the main button: "next",
/// "create" or "return".
QString shorthand(const Bar& bar) {
    // Whether the practice button is enabled is not part of the shorthand, so tests check that
    // apart. With both buttons and a plain next step the result is "OP/next"; with neither button
    // it is "/next", as for the files lesson inside a practice.
    QString middle;
    switch (bar.middle) {
    case Bar::Middle::settings:
        middle = QStringLiteral("S");
        break;
    case Bar::Middle::create:
        middle = QStringLiteral("C");
        break;
    case Bar::Middle::buttons:
        if (bar.openSection) middle += u'O';
        if (bar.practice) middle += u'P';
        break;
    }
    // The enum's close is written "return". Whatever is left becomes "jump", which no row of the
    // table below expects, so a jump without an answer shows up there as a mismatch.
    const char* main = bar.main == Bar::Main::next     ? "next"
                       : bar.main == Bar::Main::create ? "create"
                       : bar.main == Bar::Main::close  ? "return"
                                                       : "jump";
    return middle + u'/' + QString::fromLatin1(main);
}

class GuideBar : public TutorialTest {};

} // namespace

TEST_F(GuideBar, OneTableOverLessonAndContext) {
    struct Row {
        const char* id;
        const char* welcome;
        const char* journal;
        const char* focus;
        const char* practice;
    };
    // Rows stand in the order of Lesson::all(), one for each lesson, so a lesson that is added or
    // moved needs its row at the same place. Across the columns, a running focus takes the "P"
    // away, while the welcome screen and a practice take the "O" away.
    const Row rows[] = {
        {"map", "P/next", "OP/next", "O/next", "P/next"},
        {"intent", "P/next", "OP/next", "O/next", "P/next"},
        {"tasks", "P/next", "OP/next", "O/next", "P/next"},
        {"capture", "P/next", "OP/next", "O/next", "P/next"},
        {"focus", "P/next", "OP/next", "O/next", "P/next"},
        {"promise", "P/next", "OP/next", "O/next", "P/next"},
        {"evening", "P/next", "OP/next", "O/next", "P/next"},
        {"week", "P/next", "OP/next", "O/next", "P/next"},
        {"year", "P/next", "OP/next", "O/next", "P/next"},
        {"season", "P/next", "OP/next", "O/next", "P/next"},
        {"project", "P/next", "OP/next", "O/next", "P/next"},
        {"notes", "P/next", "OP/next", "O/next", "P/next"},
        {"review", "P/next", "OP/next", "O/next", "P/next"},
        {"restart", "P/next", "OP/next", "O/next", "P/next"},
        {"archive", "P/next", "OP/next", "O/next", "P/next"},
        {"files", "C/next", "O/next", "O/next", "/next"},
        {"settings", "S/create", "S/return", "S/return", "S/return"},
    };
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        // Checked before the loop because rows is indexed by lesson number: with more lessons than
        // rows, rows[i] would read past the array.
        ASSERT_EQ(std::size(rows), size_t(Lesson::all().size()));
        for (qsizetype i = 0; i < Lesson::all().size(); ++i) {
            const Row& row = rows[i];
            // Stops at the first lesson out of order, since later rows would then be compared with
            // the wrong lessons.
            ASSERT_EQ(Lesson::all()[i].id, QString::fromLatin1(row.id));
            const std::pair<const Bar::Context*, const char*> contexts[] = {
                {&kWelcome, row.welcome},
                {&kJournal, row.journal},
                {&kFocus, row.focus},
                {&kPractice, row.practice}};
            for (const auto& [context, expected] : contexts) {
                // No answer is passed, so the plan depends on the lesson's place and the context
                // alone.
                const Bar bar = Bar::plan(i, std::nullopt, *context);
                EXPECT_EQ(shorthand(bar), QString::fromLatin1(expected))
                    << code << " " << row.id << " welcome=" << context->showWelcome
                    << " demo=" << context->demo << " focus=" << context->hasFocus;
                EXPECT_EQ(bar.back, i > 0) << row.id;
                // The target is compared only where the main button moves on, from lesson 0 to 1
                // and so on up to 15 to 16. The last lesson creates a journal or returns instead,
                // so it has no following index to check.
                if (bar.main == Bar::Main::next) {
                    EXPECT_EQ(bar.target, i + 1);
                }
                if (bar.practice) {
                    EXPECT_TRUE(bar.practiceEnabled);
                    EXPECT_EQ(bar.practiceLabel,
                              context->demo ? L("В примере") : L("Попробуйте в примере"));
                }
            }
        }
    }
}

TEST_F(GuideBar, ButtonLabels) {
    // The last lesson is the one whose main button depends on the context: on the welcome screen
    // it creates a journal, with one open it returns.
    const qsizetype last = Lesson::all().size() - 1;
    EXPECT_EQ(Bar::plan(0, std::nullopt, kJournal).mainLabel, s("Следующая тема"));
    EXPECT_EQ(Bar::plan(last, std::nullopt, kWelcome).mainLabel, s("Создать дневник…"));
    EXPECT_EQ(Bar::plan(last, std::nullopt, kJournal).mainLabel, s("Вернуться"));
    EXPECT_EQ(Bar::plan(0, std::nullopt, kWelcome).practiceLabel, s("Попробуйте в примере"));
    EXPECT_EQ(Bar::plan(0, std::nullopt, kPractice).practiceLabel, s("В примере"));
}

TEST_F(GuideBar, PracticeWaitsWhileTheModelOpensRescansOrSaves) {
    // Busy alone, saving alone and both together, spread over the welcome screen, a journal and a
    // practice. Lesson 1 offers the practice button in all three places, so a change can only come
    // from these two flags.
    for (const Bar::Context context :
         {Bar::Context{.showWelcome = true, .busy = true}, Bar::Context{.saving = true},
          Bar::Context{.demo = true, .busy = true, .saving = true}}) {
        const Bar bar = Bar::plan(1, std::nullopt, context);
        // The button stays in the bar and is only disabled, so the bar does not change its buttons
        // during a short save.
        EXPECT_TRUE(bar.practice);
        EXPECT_FALSE(bar.practiceEnabled);
    }
    // A focus inside a practice does not hide the button: the practice model runs it.
    EXPECT_TRUE(Bar::plan(1, std::nullopt, Bar::Context{.demo = true, .hasFocus = true}).practice);
}

TEST_F(GuideBar, TheFirstLessonsAnswerChoosesWhereToJump) {
    // The dereference needs both ids to exist; by the table above they are lessons 4 and 10.
    const qsizetype focus = *Lesson::indexOf(s("focus"));
    const qsizetype project = *Lesson::indexOf(s("project"));
    // Without an answer the first lesson leads to lesson 1 like the others; answer 0 leads to the
    // focus lesson and answer 1 to the project lesson.
    const std::pair<std::optional<int>, std::optional<qsizetype>> cases[] = {
        {std::nullopt, 1}, {0, focus}, {1, project}};
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        for (const auto& [answer, target] : cases) {
            const Bar bar = Bar::plan(0, answer, kWelcome);
            EXPECT_EQ(bar.target, target);
            if (answer) {
                EXPECT_EQ(bar.main, Bar::Main::jump);
                // The name is looked up after the language was set, so the label has to match in
                // both languages.
                EXPECT_EQ(bar.mainLabel, Lesson::all()[*target].name);
            } else {
                EXPECT_EQ(bar.main, Bar::Main::next);
            }
        }
    }
    // The loop ends in English, and the fixed labels below are Russian.
    AppLanguage::shared().setCode(s("ru"));
    EXPECT_EQ(Bar::plan(0, 0, kJournal).mainLabel, s("Фокус и время"));
    EXPECT_EQ(Bar::plan(0, 1, kJournal).mainLabel, s("Цели и проекты"));
    // An answer on another lesson changes nothing.
    EXPECT_EQ(Bar::plan(3, 0, kJournal).main, Bar::Main::next);
}

TEST_F(GuideBar, ContextIsReadFromTheModel) {
    auto onWelcome = welcome();
    EXPECT_EQ(shorthand(Bar::plan(0, std::nullopt, Bar::Context::of(*onWelcome))), s("P/next"));
    auto journalModel = openJournal();
    EXPECT_EQ(shorthand(Bar::plan(0, std::nullopt, Bar::Context::of(*journalModel))), s("OP/next"));
    // Setting the focus path is enough for the context to see a focus: the same model now loses
    // its practice button.
    journalModel->setFocusPath(journalModel->tasks().first().path);
    EXPECT_EQ(shorthand(Bar::plan(0, std::nullopt, Bar::Context::of(*journalModel))), s("O/next"));
    auto running = practice("map", Page::today);
    EXPECT_EQ(shorthand(Bar::plan(0, std::nullopt, Bar::Context::of(*running))), s("P/next"));
    // Saving leaves the practice button in place, so the enabled flag is read here instead of the
    // shorthand.
    running->setSaving(true);
    EXPECT_FALSE(Bar::plan(0, std::nullopt, Bar::Context::of(*running)).practiceEnabled);
}
