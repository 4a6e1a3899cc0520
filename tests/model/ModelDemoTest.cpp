// The demo and practice runs: the sample journal at 17:35, where a practice runs, leaving it,
// the next morning, and sample texts following the interface language.
#include "ModelFixture.h"

#include "language/AppLanguage.h"
#include "storage/Text.h"

#include "model/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fixture;

namespace {

// The system time the runs start from: a Wednesday. (Made on demand: nothing may ask the
// calendar for the time zone before the test program has set it.)
Date start() {
    // The clock reads 09:41 while the demo runs at 17:35, so a check can tell a time taken from
    // the clock from one the demo sets.
    return at("2025-03-12", 9, 41);
}

// Pins both clocks to the same moment. No check in this suite depends on when it is run, and the
// demo's day is derived from 12 March 2025.
void useClock(Model& m) {
    m.clock = [] { return start(); };
    m.systemClock = [] { return start(); };
}

// Looks for the first row with exactly this title. The rows are kept in a local list so that both
// iterators belong to the same container, and the match is returned as a copy, which stays usable
// after a later commit changes the model.
std::optional<Entry> titled(const Model& m, const QString& title) {
    const QList<Entry> rows = m.rows();
    const auto it = std::find_if(rows.cbegin(), rows.cend(),
                                 [&](const Entry& e) { return e.title() == title; });
    if (it == rows.cend()) return std::nullopt;
    return *it;
}

// A missing title is reported with EXPECT, since gtest's ASSERT macros cannot be used in a
// function that returns a value. The caller then goes on with an empty Entry, so its own checks on
// the fields usually fail as well; the first failure names the title.
Entry require(const Model& m, const char* title) {
    const auto e = titled(m, s(title));
    EXPECT_TRUE(e) << title;
    return e.value_or(Entry());
}

// The language is shared by the whole process. Tests that switch it use this fixture, because
// other tests look samples up by their Russian titles and would not find them if English stayed
// set.
struct Language : ::testing::Test {
    void TearDown() override { AppLanguage::shared().setCode(s("ru")); }
};

} // namespace

TEST(Demo, APracticeFromTheWelcomeScreenHoldsEverySample) {
    // Preferences outlive a single model, so the key is removed before the model is made.
    prefs().remove(s("tips"));
    Model m;
    useClock(m);
    // Starting takes two steps: the request is stored first, and beginRequestedPractice then
    // consumes it. The stored request is gone afterwards, whether the practice ran or was refused.
    m.setRequestedPractice(Model::PracticeRequest{s("lesson-goals"), Page::season});
    m.beginRequestedPractice();

    EXPECT_FALSE(m.requestedPractice());
    EXPECT_FALSE(m.practice()) << "runs in the journal model itself";
    EXPECT_TRUE(m.demo());
    EXPECT_FALSE(m.showWelcome());
    EXPECT_EQ(m.practiceID(), s("lesson-goals"));
    EXPECT_EQ(Page::Value(m.page()), Page::season);
    // now() moves to the demo's evening, but date(), the day being shown, keeps the clock's time
    // of 09:41. Compare such values by day key when the time of day does not matter.
    EXPECT_EQ(m.now(), at("2025-03-12", 17, 35));
    EXPECT_EQ(m.date(), start());
    // The anchor is the Monday of the shown week with the time of day kept: Wednesday the 12th
    // minus two days gives the 10th, still at 09:41.
    EXPECT_EQ(m.anchor(), at("2025-03-10", 9, 41));
    // A practice holds 15 samples, while startDemo gives 9. A sample added to the practice changes
    // this number here and in the other practice tests.
    EXPECT_EQ(m.rows().size(), 15);
    // Each sample must look like a record already stored: its original text is present and equals
    // what it encodes to now. A fresh sample therefore carries no unsaved difference.
    for (const Entry& e : m.rows()) {
        EXPECT_TRUE(e.original) << e.path.toStdString();
        EXPECT_EQ(*e.original, e.encoded());
    }

    const Entry today = m.day();
    EXPECT_EQ(today.path, s("Дни/2025-03-12.md"));
    EXPECT_EQ(today.body, s("В шесть закрыть ноутбук и испечь яблочный пирог с Тимшей."));
    // The stop time is counted in minutes from midnight: 18 * 60 = 1080, which is the six o'clock
    // named in the day's text.
    EXPECT_EQ(today.get(s("stop")), s("1080"));
    EXPECT_TRUE(today.started());
    EXPECT_TRUE(m.isIlvarDay());

    const Entry release = require(m, "Ombrina Day");
    const Entry family = require(m, "Семья");
    const Entry kitchen = require(m, "Семейная кухня");
    const Entry dinners = require(m, "Четыре семейных ужина");
    EXPECT_EQ(release.body, s("Собрать первый выпуск"));
    EXPECT_EQ(family.body, s("Оставлять время друг для друга"));
    // Links between samples hold the uid of the target rather than its title, so they still
    // resolve when titles change with the language.
    EXPECT_EQ(kitchen.get(s("goal")), dinners.uid());
    EXPECT_EQ(dinners.get(s("period")), s("Сезоны"));
    // Both the season goal and the weekly one below are dated to the Monday of the example week,
    // the same day as the anchor.
    EXPECT_EQ(dinners.get(s("date")), s("2025-03-10"));
    EXPECT_EQ(dinners.get(s("target")), s("4"));
    EXPECT_EQ(dinners.get(s("value")), s("1"));
    const Entry recipe = require(m, "Выбрать рецепт к пятнице");
    EXPECT_EQ(recipe.get(s("period")), s("Недели"));
    EXPECT_EQ(recipe.get(s("date")), s("2025-03-10"));

    // The day: three main tasks, two done, the open one now working toward the season goal.
    const QList<Entry> tasks = m.tasks();
    EXPECT_EQ(std::count_if(tasks.cbegin(), tasks.cend(), [](const Entry& t) { return t.main(); }),
              3);
    EXPECT_EQ(std::count_if(tasks.cbegin(), tasks.cend(),
                            [](const Entry& t) { return t.main() && t.done(); }),
              2);
    EXPECT_EQ(require(m, "Купить яблоки по дороге домой").get(s("project")), kitchen.uid());
    EXPECT_EQ(require(m, "Отправить макет Юне").get(s("project")), release.uid());

    // The day stops at minute 1080 and 17:35 is minute 17 * 60 + 35 = 1055, which leaves 25.
    EXPECT_EQ(m.minutesLeft(), 25);
    // ASSERT is needed here because the next line dereferences the optional.
    ASSERT_TRUE(m.suggestion());
    EXPECT_EQ(m.suggestion()->title(), s("Разобрать правки к тексту"));

    EXPECT_EQ(m.inboxCount(), 2);
    const Entry menu = require(m, "Составить меню");
    EXPECT_TRUE(menu.stuck());
    EXPECT_EQ(menu.get(s("date")), s("2025-03-13"));
    EXPECT_EQ(menu.get(s("person")), s("Семья"));
    EXPECT_EQ(menu.get(s("project")), kitchen.uid());
    EXPECT_EQ(m.companion().promises.size(), 1);
    EXPECT_FALSE(require(m, "Летний пикник").active());
    EXPECT_EQ(require(m, "Яблочный пирог бабушки").body,
              s("Яблоки, корица, мука и немного терпения."));
    EXPECT_FALSE(m.firstJournalDay());
    EXPECT_FALSE(m.lastWeekReflection());
}

// The Russian text itself is the translation key. If a sample's wording changes by even one
// character, its entry must change with it. "Ombrina Day" is not listed because it reads the same
// in both languages.
TEST(Demo, EverySampleTextHasAnEnglishEntry) {
    const auto& english = AppLanguage::translations();
    int keys = 0;
    for (const char* key :
         {"В шесть закрыть ноутбук и испечь яблочный пирог с Тимшей.", "Собрать первый выпуск",
          "Семья", "Оставлять время друг для друга", "Купить яблоки по дороге домой",
          "Отправить макет Юне", "Согласовать выпуск с редактором", "Разобрать правки к тексту",
          "Позвонить в мастерскую", "Идея для обложки", "Четыре семейных ужина", "Семейная кухня",
          "Яблочный пирог бабушки", "Яблоки, корица, мука и немного терпения.", "Летний пикник",
          "Составить меню", "Выбрать рецепт к пятнице"}) {
        EXPECT_TRUE(english.contains(s(key))) << key;
        ++keys;
    }
    // Guards the list above: a text dropped from it would otherwise go unnoticed, as the loop
    // would simply check less.
    EXPECT_EQ(keys, 17);
}

TEST_F(Language, UntouchedSamplesFollowTheLanguageEditedOnesStay) {
    // The language is set before the practice starts, so the samples are created in English and
    // the first switch below goes from English to Russian.
    AppLanguage::shared().setCode(s("en"));
    Model m;
    useClock(m);
    m.startPractice();
    const auto& english = AppLanguage::translations();
    const QString apples = english.value(s("Купить яблоки по дороге домой"));
    const QString call = english.value(s("Позвонить в мастерскую"));
    // value() gives an empty string for an unknown key, and the lookups by title below would then
    // be meaningless.
    ASSERT_FALSE(apples.isEmpty());
    Entry edited = require(m, apples.toUtf8().constData());
    EXPECT_EQ(require(m, "Ombrina Day").body, english.value(s("Собрать первый выпуск")));
    EXPECT_EQ(m.day().body,
              english.value(s("В шесть закрыть ноутбук и испечь яблочный пирог с Тимшей.")));

    // This row gets a title of the user's own, so later language switches have to leave it alone.
    edited.setTitle(s("Купить груши"));
    m.commit({edited});
    Entry capture = require(m, call.toUtf8().constData());
    // Only a field other than the text changes here. The title is still the sample's, so it must
    // keep following the language.
    capture.set(s("done"), s("yes"));
    m.commit({capture}, s("Готово"), true);
    // After both commits the undo list holds one record, the capture as it was before, still under
    // its English title.
    ASSERT_EQ(m.undo().size(), 1);
    EXPECT_EQ(m.undo()[0].title(), call);

    AppLanguage::shared().setCode(s("ru"));
    // The new language code is set first, since updateSampleLanguage brings the sample texts to
    // the language in force when it is called.
    m.updateSampleLanguage();
    EXPECT_TRUE(titled(m, s("Купить груши"))) << "the user's own title stays";
    // The renamed row must not return under its sample title, nor may a second copy of that sample
    // appear beside it.
    EXPECT_FALSE(titled(m, s("Купить яблоки по дороге домой")));
    EXPECT_TRUE(titled(m, s("Позвонить в мастерскую")));
    EXPECT_TRUE(titled(m, s("Семейная кухня")));
    EXPECT_TRUE(titled(m, s("Четыре семейных ужина")));
    const Entry release = require(m, "Ombrina Day");
    EXPECT_EQ(release.body, s("Собрать первый выпуск"));
    EXPECT_EQ(m.day().body, s("В шесть закрыть ноутбук и испечь яблочный пирог с Тимшей."));
    // The title of a day is its date key, which is no translatable text and has to come through
    // the switch unchanged.
    EXPECT_EQ(m.day().title(), m.day().dayKey());
    ASSERT_EQ(m.undo().size(), 1);
    EXPECT_EQ(m.undo()[0].title(), s("Позвонить в мастерскую")) << "the undo record follows too";
    // The count stays at 15 because texts are replaced within their rows; no row is added or lost
    // by a switch.
    EXPECT_EQ(m.rows().size(), 15);

    // Switching back shows that the texts follow in both directions and that the edited title is
    // still kept after a second pass.
    AppLanguage::shared().setCode(s("en"));
    m.updateSampleLanguage();
    EXPECT_TRUE(titled(m, s("Купить груши")));
    EXPECT_TRUE(titled(m, apples) == std::nullopt);
    EXPECT_TRUE(titled(m, call));
    EXPECT_TRUE(titled(m, s("Ombrina Day")));
}

TEST(Demo, RequestsThatCannotRunNowAreDropped) {
    // Stores a request, tries to start it and checks that it is gone. Each case below then only
    // has to show that nothing else happened.
    const auto request = [](Model& m) {
        m.setRequestedPractice(Model::PracticeRequest{s("lesson"), Page::inbox});
        m.beginRequestedPractice();
        EXPECT_FALSE(m.requestedPractice());
    };
    {
        // A journal open in the workspace with a focus running.
        Model m;
        useClock(m);
        m.setShowWelcome(false);
        install(m, {task("Дело", {{"date", "2025-03-12"}})});
        m.focus(m.rows().first());
        // Taken after the focus has started, so the comparison covers only what the refused
        // request could have changed.
        const auto before = m.rows();
        request(m);
        EXPECT_FALSE(m.practice());
        EXPECT_FALSE(m.demo());
        EXPECT_EQ(m.rows(), before);
        // The request named the inbox, so staying on the focus page shows that a refused practice
        // does not navigate either.
        EXPECT_EQ(Page::Value(m.page()), Page::focus);
        // With the focus ended, the obstacle is gone. A second begin still does nothing, because
        // the request was cleared when it was refused and not kept for later.
        m.endFocus();
        m.beginRequestedPractice();
        EXPECT_FALSE(m.practice()) << "the dropped request is not retried";
    }
    // Each pass makes a new model with just one of the two flags set. The model is on the welcome
    // screen, where a practice would otherwise start, so the flag alone accounts for the refusal.
    for (bool busy : {true, false}) {
        Model m;
        useClock(m);
        busy ? m.setBusy(true) : m.setSaving(true);
        request(m);
        EXPECT_FALSE(m.demo());
        EXPECT_TRUE(m.showWelcome());
    }
}

TEST(Demo, APracticeBesideAnOpenJournalLeavesItUntouched) {
    // With a journal open, the practice runs in a second Model that the journal hands out through
    // practice(), and practice->journal() points back to it. From the welcome screen the same
    // request runs in the journal model itself and practice() stays empty.
    Model journal;
    useClock(journal);
    journal.setShowWelcome(false);
    install(journal, {task("Моё дело", {{"date", "2025-03-12"}})});
    // The page, date and draft are set to values that differ from the practice's own, so anything
    // leaking back into the journal would show in the checks at the end.
    journal.go(Page::inbox);
    journal.setDate(day("2025-03-01"));
    journal.setDraftCapture(s("набросок"));
    const Snapshot snap = journal.snap();

    journal.setRequestedPractice(Model::PracticeRequest{s("lesson"), Page::projects});
    journal.beginRequestedPractice();
    Model* practice = journal.practice();
    ASSERT_TRUE(practice);
    EXPECT_EQ(practice->journal(), &journal);
    EXPECT_TRUE(practice->demo());
    EXPECT_EQ(practice->practiceID(), s("lesson"));
    EXPECT_EQ(Page::Value(practice->page()), Page::projects);
    EXPECT_EQ(practice->rows().size(), 15);
    EXPECT_EQ(practice->now(), at("2025-03-12", 17, 35));

    // A second request while the practice runs is dropped.
    journal.setRequestedPractice(Model::PracticeRequest{s("other"), Page::today});
    journal.beginRequestedPractice();
    EXPECT_EQ(journal.practice(), practice);
    EXPECT_EQ(practice->practiceID(), s("lesson"));

    // A real change is committed in the practice, so the unchanged snapshot below means more than
    // that nothing was done.
    Entry done = practice->tasks().first();
    done.set(s("done"), s("yes"));
    practice->commit({done});
    // Leaving makes journal.practice() empty, so the pointer taken above is not used after this
    // call.
    practice->leaveDemo();
    EXPECT_FALSE(journal.practice());
    EXPECT_EQ(journal.snap(), snap);
    EXPECT_EQ(Page::Value(journal.page()), Page::inbox);
    EXPECT_EQ(journal.date().key(), s("2025-03-01"));
    EXPECT_EQ(journal.draftCapture(), s("набросок"));
    EXPECT_FALSE(journal.demo());
}

TEST(Demo, LeavingTheDemoInTheModelItselfShowsTheWelcomeScreen) {
    Model m;
    useClock(m);
    m.startPractice();
    // Practice ID, draft, panel and focus are all filled in first; otherwise the checks for empty
    // values after leaving would prove nothing.
    m.setPracticeID(s("lesson"));
    m.setDraftCapture(s("текст"));
    m.setPanel(Panel(Panel::walkthrough));
    m.focus(m.tasks().first());
    const Date now = m.now();
    m.leaveDemo();
    EXPECT_FALSE(m.demo());
    EXPECT_TRUE(m.showWelcome());
    EXPECT_TRUE(m.rows().isEmpty());
    EXPECT_TRUE(m.taskList().isEmpty());
    EXPECT_EQ(m.inboxCount(), 0);
    EXPECT_TRUE(m.practiceID().isEmpty());
    EXPECT_TRUE(m.draftCapture().isEmpty());
    EXPECT_FALSE(m.panel());
    EXPECT_FALSE(m.hasFocus());
    EXPECT_FALSE(m.deadline());
    EXPECT_TRUE(m.toast().isEmpty());
    // Leaving does not set the time back: now() stays where the demo had it. The example day must
    // therefore end because the demo has ended, not because the time has changed.
    EXPECT_EQ(m.now(), now);
    EXPECT_FALSE(m.isIlvarDay()) << "no example day outside the demo";

    // A journal that runs no demo has nothing to leave.
    Model open;
    useClock(open);
    open.setShowWelcome(false);
    install(open, {task("Дело")});
    // Outside a demo the call must have no effect. If it ran the same reset, the open journal
    // would lose its row and show the welcome screen.
    open.leaveDemo();
    EXPECT_FALSE(open.showWelcome());
    EXPECT_EQ(open.rows().size(), 1);
}

// nextDemoMorning returns without a word when it may not run, so each refusal is seen by now()
// staying at the evening. The obstacles are tried one after another: day still open, focus
// running, example day not shown.
TEST(Demo, TheNextMorningComesOnlyAfterTheExampleDayIsClosed) {
    Model m;
    useClock(m);
    m.startDemo();
    EXPECT_EQ(m.rows().size(), 9);
    const Date evening = m.now();
    m.nextDemoMorning();
    EXPECT_EQ(m.now(), evening) << "the day is still open";

    Entry closing = m.day();
    closing.set(s("toSelf"), s("Испечь ещё один"));
    // eveningEntries turns the edited day into the entries that close it; committing them is what
    // puts the model to rest. The note to oneself goes in here and comes back in the morning
    // letter.
    m.commit(m.eveningEntries(closing, {}));
    ASSERT_TRUE(m.isResting());

    m.focus(m.tasks().first());
    // Returning from the focus leaves it running, so the refusal below comes from the focus itself
    // and not from the page being shown.
    m.returnFromFocus();
    m.nextDemoMorning();
    EXPECT_EQ(m.now(), evening) << "a focus runs";
    m.endFocus();

    m.setDate(day("2025-03-05"));
    m.setPanel(std::nullopt);
    m.go(Page::inbox);
    m.nextDemoMorning();
    EXPECT_EQ(m.now(), evening) << "the example day is not shown";

    // No date is set here, though 5 March was chosen above: going to the today page is enough for
    // the morning to come.
    m.go(Page::today);
    m.nextDemoMorning();
    EXPECT_EQ(m.now(), at("2025-03-13", 8, 0));
    // The shown day moves along with the time, from the 12th to the 13th, which also ends the
    // example day.
    EXPECT_EQ(m.date(), m.now());
    EXPECT_FALSE(m.isIlvarDay());
    ASSERT_TRUE(m.morningLetter());
    EXPECT_EQ(m.morningLetter()->get(s("toSelf")), s("Испечь ещё один"));

    // Goes back to the closed example day to offer the call its earlier setting again. The time
    // must stay at 08:00 on the 13th.
    m.change(day("2025-03-12"));
    m.nextDemoMorning();
    EXPECT_EQ(m.now(), at("2025-03-13", 8, 0)) << "the morning came once";
}

TEST(WallClock, SkippedTimesMoveOnRepeatedOnesTakeTheFirst) {
    // Berlin's clocks jump from 02:00 to 03:00 on 30 March 2025 and fall back from 03:00 to
    // 02:00 on 26 October 2025.
    const auto spring = wallClock(day("2025-03-30"), 2, 30);
    ASSERT_TRUE(spring);
    EXPECT_EQ(qint64(spring->seconds()), qint64(at("2025-03-30", 3, 0).seconds()));
    EXPECT_EQ(spring->key(), s("2025-03-30"));
    // 02:30 comes twice on this day, first at 00:30 UTC and again at 01:30 UTC. The count of
    // seconds tells the two apart, which the hour and minute could not.
    const auto autumn = wallClock(day("2025-10-26"), 2, 30);
    ASSERT_TRUE(autumn);
    // 02:30 summer time is 00:30 UTC.
    EXPECT_EQ(qint64(autumn->seconds()), Q_INT64_C(1761438600));
    // An ordinary day for comparison: in winter time 17:35 is 16:35 UTC.
    EXPECT_EQ(qint64(wallClock(day("2025-03-12"), 17, 35)->seconds()), Q_INT64_C(1741797300));
}

// The example day's hint under its tasks: the time-limit card first, then the open tasks, then
// the evening once nothing is open; none once the evening review is offered or off that day.
TEST(Demo, TheExampleDayHintFollowsItsTasks) {
    prefs().remove(s("tips"));
    Model m;
    useClock(m);
    m.startDemo();
    EXPECT_EQ(m.demoHint(), Model::DemoHint::edits) << "45 minutes of edits, 25 left";

    // This local hides the fixture's day() function for the rest of the test, which is why the
    // other date below is reached with plus(-1).
    Entry day = m.day();
    // Dismissing is recorded on the day itself. It removes the suggestion, and the hint moves on
    // from the edits to ticking off tasks.
    day.set(s("dismiss"), s("yes"));
    m.commit({day});
    ASSERT_FALSE(m.suggestion());
    EXPECT_EQ(m.demoHint(), Model::DemoHint::tick);

    QList<Entry> done;
    // The loop works on copies, so the model sees nothing until the commit. Main tasks are passed
    // along unchanged, which leaves the open one open.
    for (Entry task : m.tasks()) {
        if (!task.main()) task.setDone(true);
        done.append(task);
    }
    m.commit(done);
    EXPECT_EQ(m.demoHint(), Model::DemoHint::tick) << "a main task is still open";

    QList<Entry> all;
    for (Entry task : m.tasks()) {
        task.setDone(true);
        all.append(task);
    }
    m.commit(all);
    QList<Entry> mains;
    for (const Entry& task : m.tasks())
        if (task.main()) mains.append(task);
    // Establishes the reason for the missing hint: with all tasks done and main ones among them,
    // the evening review can be offered.
    ASSERT_TRUE(m.canReflect(mains));
    EXPECT_EQ(m.demoHint(), Model::DemoHint::none) << "the evening review is offered";

    QList<Entry> plain;
    for (Entry task : m.tasks()) {
        // All tasks stay done but none is main any longer, so no review is offered and the hint
        // for the evening takes its place.
        task.setMain(false);
        plain.append(task);
    }
    m.commit(plain);
    EXPECT_EQ(m.demoHint(), Model::DemoHint::evening) << "nothing open, no main task";

    m.setDate(m.date().plus(-1));
    EXPECT_EQ(m.demoHint(), Model::DemoHint::none) << "another day";
    // Returns to the example day first, so that the last check depends on leaving the demo and not
    // on the other date.
    m.setDate(m.now());
    m.leaveDemo();
    EXPECT_EQ(m.demoHint(), Model::DemoHint::none) << "no demo";
}
