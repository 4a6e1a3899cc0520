// The follow helper: one sync per turn of the event loop for the fields, language, settings and
// look a view names.
#include "model/Follower.h"

#include "language/AppLanguage.h"
#include "model/ActiveModel.h"
#include "model/Defaults.h"
#include "model/Look.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Dispatches what is already queued and returns without waiting for more. A sync put off by a
// change therefore runs inside this call, which is why the tests check their counters on both
// sides of it.
void nextTurn() {
    QCoreApplication::processEvents();
}

} // namespace

TEST(Follower, SyncsOncePerTurnForTheFieldsItFollows) {
    struct Case {
        const char* name;
        Follower::Fields fields;
        std::function<void(Model&)> change;
        // The count expected after exactly one turn, checked against the callback's own counter
        // and against `syncs()`.
        int syncs;
    };
    const Case cases[] = {
        {"several followed fields in one turn",
         {Model::Field::page, Model::Field::busy},
         [](Model& m) {
             // Three changes, two of them to the same field, must merge into one sync.
             m.setPage(Page::week);
             m.setBusy(true);
             m.setPage(Page::inbox);
         },
         1},
        {"a field not followed", {Model::Field::page}, [](Model& m) { m.setRemaining(10); }, 0},
        {"a value assigned again",
         {Model::Field::page},
         [](Model& m) { m.setPage(Page::today); },
         0},
        {"every field but the countdown", Follower::Fields::allBut({Model::Field::remaining}),
         [](Model& m) {
             // This field is masked out, so the one sync expected is owed to the toast.
             m.setRemaining(10);
             m.setToast(QStringLiteral("Готово"));
         },
         1},
        {"none followed", {}, [](Model& m) { m.setPage(Page::week); }, 0},
    };
    // A new model per case keeps the rows independent. The row that assigns a value again relies
    // on it: its 0 holds because a new model's page is already `today`.
    for (const Case& c : cases) {
        Model model;
        // Declared before the follower and so destroyed after it. A Qt parent that went first
        // would try to delete a child living on the stack.
        QObject owner;
        int synced = 0;
        Follower follower(&owner, [&] { ++synced; });
        follower.follow(&model, c.fields);
        c.change(model);
        // Catches a sync run straight from a setter, which the count after the turn could not tell
        // from a deferred one.
        EXPECT_EQ(synced, 0) << c.name << ": a sync ran before the turn ended";
        nextTurn();
        EXPECT_EQ(synced, c.syncs) << c.name;
        EXPECT_EQ(follower.syncs(), c.syncs) << c.name;
    }
}

TEST(Follower, ChangesOfTheNextTurnSyncAgain) {
    Model model;
    int synced = 0;
    Follower follower(nullptr, [&] { ++synced; });
    follower.follow(&model, {Model::Field::page});
    model.setPage(Page::week);
    // Ending the turn between the changes keeps them from merging: 1 + 1 gives the 2 expected
    // below.
    nextTurn();
    model.setPage(Page::inbox);
    nextTurn();
    EXPECT_EQ(synced, 2);
}

TEST(Follower, FollowingAnotherModelLeavesTheFirst) {
    Model first;
    Model second;
    int synced = 0;
    Follower follower(nullptr, [&] { ++synced; });
    follower.follow(&first, {Model::Field::page});
    // A second `follow` replaces the model instead of adding one.
    follower.follow(&second, {Model::Field::page});
    first.setPage(Page::week);
    nextTurn();
    EXPECT_EQ(synced, 0) << "the model left behind still asked for syncs";
    second.setPage(Page::week);
    nextTurn();
    EXPECT_EQ(synced, 1);
    EXPECT_EQ(follower.model(), &second);

    // Following null detaches: the change to `second` below leaves the count at 1, even with a
    // field still named.
    follower.follow(nullptr, {Model::Field::page});
    second.setPage(Page::inbox);
    nextTurn();
    EXPECT_EQ(synced, 1);
}

TEST(Follower, FlushRunsAPendingSyncNowAndCancelDropsIt) {
    Model model;
    int synced = 0;
    Follower follower(nullptr, [&] { ++synced; });
    follower.follow(&model, {Model::Field::page});

    follower.flush();
    EXPECT_EQ(synced, 0) << "flush ran a sync nobody asked for";
    model.setPage(Page::week);
    // Runs the pending sync at once and uses up the request, so the turn that follows finds
    // nothing to do.
    follower.flush();
    EXPECT_EQ(synced, 1);
    nextTurn();
    EXPECT_EQ(synced, 1) << "the flushed sync ran again on the next turn";

    model.setPage(Page::inbox);
    // Only the request is dropped. The page has still changed, but the count stays at 1.
    follower.cancel();
    nextTurn();
    EXPECT_EQ(synced, 1);
}

TEST(Follower, OtherSignalsAskForTheSameOneSync) {
    Model model;
    int synced = 0;
    Follower follower(nullptr, [&] { ++synced; });
    follower.follow(&model, {Model::Field::page});
    QObject other;
    // Adds a signal from an object that is not a model. Its request joins the one the page change
    // makes, so the total is 1 and not 2.
    follower.also(&other, &QObject::objectNameChanged);
    other.setObjectName(QStringLiteral("a"));
    model.setPage(Page::week);
    nextTurn();
    EXPECT_EQ(synced, 1);
}

TEST(Follower, NoSyncOnceTheOwnerIsGone) {
    Model model;
    int synced = 0;
    // On the heap, so that the owner can go while a sync is still pending. The counter and the
    // model outlive it.
    auto* owner = new QObject;
    auto* follower = new Follower(owner, [&] { ++synced; });
    follower->follow(&model, {Model::Field::page});
    model.setPage(Page::week);
    delete owner;
    nextTurn();
    EXPECT_EQ(synced, 0);
}

// The mask has a bit for each field only while `fieldCount` counts every one of them.
TEST(Follower, FieldCountCoversEveryField) {
    const QMetaEnum meta = QMetaEnum::fromType<Model::Field>();
    // Fatal on a mismatch, because the loops below use the two counts as one range.
    ASSERT_EQ(meta.keyCount(), Model::fieldCount);
    for (int i = 0; i < meta.keyCount(); ++i)
        EXPECT_LT(meta.value(i), Model::fieldCount) << meta.key(i);
    const Follower::Fields all = Follower::Fields::allBut({});
    for (int i = 0; i < Model::fieldCount; ++i)
        EXPECT_TRUE(all.contains(Model::Field(i))) << meta.key(i);
}

namespace {

// Leaves the interface language as the test found it.
struct LanguageKept {
    // Read when the guard is built, so the guard has to stand before the first language switch.
    // The destructor puts the code back even when a fatal assertion leaves the test early.
    QString code = AppLanguage::shared().code();
    ~LanguageKept() { AppLanguage::shared().setCode(code); }
};

// Gives a code that differs from the current one, so setting it is a real change: "en" gives "ru",
// anything else gives "en".
QString otherLanguage() {
    return AppLanguage::shared().code() == QStringLiteral("en") ? QStringLiteral("ru")
                                                                : QStringLiteral("en");
}

} // namespace

TEST(Follower, EverySourceInOneTurnAsksForOneSync) {
    // Declared first and destroyed last: by the time the language is restored, the follower is
    // gone and cannot be asked for another sync.
    LanguageKept kept;
    Model model;
    int synced = 0;
    Follower follower(nullptr, [&] { ++synced; });
    follower.follow(&model, {Model::Field::page});
    follower.followLanguage();
    follower.followSettings({Defaults::zoomKey});
    follower.followLook();

    model.setPage(Page::week);
    AppLanguage::shared().setCode(otherLanguage());
    Defaults::shared().setZoom(Defaults::shared().zoom() + 1);
    Look::shared().announce();
    EXPECT_EQ(synced, 0);
    nextTurn();
    EXPECT_EQ(synced, 1);
}

TEST(Follower, EachSourceAloneAsksOnlyWhenFollowed) {
    LanguageKept kept;
    struct Case {
        const char* name;
        std::function<void(Follower&)> follow;
        std::function<void()> change;
        int syncs;
    };
    // These lambdas read the shared state when called, not when the table is built. Two rows
    // switch the language, and the second must start from what the first left: "en" to "ru", then
    // back to "en".
    const auto zoomUp = [] { Defaults::shared().setZoom(Defaults::shared().zoom() + 1); };
    const auto switchLanguage = [] { AppLanguage::shared().setCode(otherLanguage()); };
    const auto announce = [] { Look::shared().announce(); };
    const Case cases[] = {
        {"language followed", [](Follower& f) { f.followLanguage(); }, switchLanguage, 1},
        {"language not followed", [](Follower& f) { f.followLook(); }, switchLanguage, 0},
        {"setting followed", [](Follower& f) { f.followSettings({Defaults::zoomKey}); }, zoomUp, 1},
        {"other setting", [](Follower& f) { f.followSettings({Defaults::tipsKey}); }, zoomUp, 0},
        {"every setting", [](Follower& f) { f.followAllSettings(); }, zoomUp, 1},
        {"look followed", [](Follower& f) { f.followLook(); }, announce, 1},
        {"look not followed", [](Follower& f) { f.followLanguage(); }, announce, 0},
        {"motion setting is part of the look", [](Follower& f) { f.followLook(); },
         [] { Defaults::shared().set(Defaults::motionKey, !Defaults::shared().motion()); }, 1},
    };
    for (const Case& c : cases) {
        int synced = 0;
        // A new follower per row, so that sources followed in one row do not carry over to the
        // next. None is given a model, as these sources work without one.
        Follower follower(nullptr, [&] { ++synced; });
        c.follow(follower);
        c.change();
        nextTurn();
        EXPECT_EQ(synced, c.syncs) << c.name;
    }
}

TEST(Follower, TheActiveModelIsFollowedAcrossAPracticeRun) {
    Model journal;
    ActiveModel active(&journal);
    int synced = 0;
    Follower follower(nullptr, [&] { ++synced; });
    // Takes the `ActiveModel` itself, not the model it currently shows, so the follower can move
    // when the current one changes.
    follower.follow(active, {Model::Field::page});
    EXPECT_EQ(follower.model(), &journal);

    journal.setPractice(std::make_unique<Model>());
    nextTurn();
    // Fatal, since the checks below mean nothing unless the current model is now a different one.
    ASSERT_NE(active.current(), &journal);
    EXPECT_EQ(follower.model(), active.current());
    EXPECT_EQ(synced, 1) << "the switch to the practice model brought no sync";

    journal.setPage(Page::week);
    nextTurn();
    EXPECT_EQ(synced, 1) << "the journal model still asks while the practice model shows";
    // The field named for the journal applies to the practice model too, without another call to
    // `follow`.
    active.current()->setPage(Page::week);
    nextTurn();
    EXPECT_EQ(synced, 2);
}
