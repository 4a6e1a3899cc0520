// The toast's lifetime and identity, its undo records, and the problems waiting for the user.
#include "ModelVaultFixture.h"

#include "platform/FileError.h"
#include "storage/VaultError.h"

#include <cerrno>
#include <cstddef>
#include <new>

using namespace model_test;

TEST_F(ModelTest, TheToastGoesSixSecondsAfterTheLastInfo) {
    const Entry record = makeTask(QStringLiteral("дело"));
    model->info(QStringLiteral("первый"), {record});
    timers.advance(4);
    model->info(QStringLiteral("второй"), {record});
    timers.advance(2.5); // the first toast's timer has fired
    EXPECT_EQ(model->toast(), QStringLiteral("второй"));
    timers.advance(3.4);
    EXPECT_EQ(model->toast(), QStringLiteral("второй"));
    timers.advance(0.2);
    EXPECT_TRUE(model->toast().isEmpty());
    // The undo records outlive the toast until the next one.
    EXPECT_EQ(model->undo(), QList<Entry>{record});
    model->info(QStringLiteral("третий"));
    EXPECT_TRUE(model->undo().isEmpty());
}

// The toast's timer outlives its model. A model made afterwards in the same storage, showing a
// toast of the same identity, is not the one the timer was set by and keeps its toast.
TEST_F(ModelTest, ATimerOfAGoneModelDoesNothing) {
    alignas(Model) std::byte storage[sizeof(Model)];
    auto* gone = new (storage) Model;
    timers.attach(*gone);
    gone->info(QStringLiteral("тост"));
    const QString notice = gone->noticeID();
    gone->~Model();

    auto* next = new (storage) Model;
    next->setNoticeID(notice);
    next->setToast(QStringLiteral("другой"));
    ASSERT_EQ(timers.waiting(), 1u);
    timers.advance(Model::toastSeconds);
    EXPECT_EQ(timers.waiting(), 0u) << "the timer ran";
    EXPECT_EQ(next->toast(), QStringLiteral("другой"));
    next->~Model();
}

TEST_F(ModelTest, ProblemsQueueUpWithTheirMessagesAndDrafts) {
    const Entry draft = makeTask(QStringLiteral("черновик"));
    model->fail(VaultError(QStringLiteral("первая")), draft);
    model->fail(FileError(QStringLiteral("/нет/файла"), ENOENT));
    model->fail(std::runtime_error("третья"));
    ASSERT_EQ(model->problems().size(), 3);
    EXPECT_EQ(model->problems()[0].message, QStringLiteral("первая"));
    EXPECT_EQ(model->problems()[0].draft, draft);
    EXPECT_TRUE(model->problems()[1].message.contains(QStringLiteral("/нет/файла")));
    EXPECT_FALSE(model->problems()[1].draft);
    // The system's words, and an unknown error's, only behind the details.
    EXPECT_FALSE(
        model->problems()[1].message.contains(FileError(QString(), ENOENT).systemMessage()));
    EXPECT_TRUE(
        model->problems()[1].details.contains(FileError(QString(), ENOENT).systemMessage()));
    EXPECT_FALSE(model->problems()[2].message.contains(QStringLiteral("третья")));
    EXPECT_EQ(model->problems()[2].details, QStringLiteral("третья"));
    EXPECT_NE(model->problems()[0].id, model->problems()[1].id);
}

TEST(Toast, OnTheRealClockItStaysTheWholeSixSeconds) {
    // Qt makes long single-shot delays coarse unless told otherwise, and a coarse timer may run
    // up to 5% early.
    Model m;
    QElapsedTimer shown;
    shown.start();
    m.info(QStringLiteral("тост"));
    ASSERT_TRUE(waitUntil([&] { return m.toast().isEmpty(); }));
    EXPECT_GE(shown.elapsed(), qint64(Model::toastSeconds * 1000));
}
