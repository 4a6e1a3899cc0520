// The recovery sheet: one problem after another, each with its own notice; a draft back in the
// editor, saved separately without replacing anything, or given up.
#include "shell/AppTestSupport.h"

#include "design/ErrorDetails.h"
#include "design/FormAction.h"
#include "design/PanelSizes.h"
#include "design/PlainButton.h"
#include "model/ActiveModel.h"
#include "panels/Recovery.h"
#include "platform/FileError.h"
#include "shell/Root.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <cerrno>

namespace {

using namespace app_test;

// Covers what becomes of a write that failed. Model::fail queues a problem, with or without a
// draft, and the sheet shows the first one. Giving up, going back to the editor or writing a copy
// each take that problem off the queue. Some tests use a Root, which moves on to the next problem
// by itself after an event loop turn. Others hold a Recovery alone and call setProblem by hand.
// Save panels are recorded by the test desktop and answered later through done().
class RecoveryTest : public AppTest {
  protected:
    // The draft exists only in memory and is never put on disk, which is the state after a failed
    // write.
    Entry draft(const QString& title) {
        Entry e = makeTask(title, {{QStringLiteral("date"), QStringLiteral("2025-03-12")}});
        e.body = QStringLiteral("Мой текст, который не должен пропасть.\n");
        return e;
    }
    QTemporaryDir folder;
};

TEST_F(RecoveryTest, TwoFailedWritesInARow) {
    Model m;
    m.setShowWelcome(false);
    m.fail(QStringLiteral("Первая ошибка"), draft(QStringLiteral("Первое")));
    m.fail(QStringLiteral("Вторая ошибка"), draft(QStringLiteral("Второе")));
    ActiveModel active(&m);
    Root root(active);
    Recovery* sheet = root.recovery();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->messageLabel()->text(), QStringLiteral("Первая ошибка"));
    EXPECT_EQ(sheet->pathLabel()->text(), m.problems()[0].draft->path);
    EXPECT_EQ(sheet->draftText()->toPlainText(),
              QString::fromUtf8(m.problems()[0].draft->encoded()));
    EXPECT_EQ(sheet->draftText()->height(), PanelSizes::recoveryDraftHeight);
    EXPECT_EQ(sheet->lastButton()->text(), QStringLiteral("Отказаться от моих изменений"));
    sheet->lastButton()->click();
    QApplication::processEvents(); // the root takes up the change on the next turn
    ASSERT_EQ(m.problems().size(), 1);
    EXPECT_EQ(root.recovery()->messageLabel()->text(), QStringLiteral("Вторая ошибка"));
    root.recovery()->lastButton()->click();
    QApplication::processEvents(); // the root takes up the change on the next turn
    EXPECT_TRUE(m.problems().isEmpty());
    EXPECT_EQ(root.recovery(), nullptr);
}

TEST_F(RecoveryTest, AProblemWithoutADraftOffersOnlyClose) {
    Model m;
    Recovery sheet(&m);
    m.fail(QStringLiteral("Не удалось обновить папку"));
    // No root is watching this model, so the problem is handed to the sheet directly.
    sheet.setProblem(m.problems().first());
    EXPECT_FALSE(sheet.pathLabel()->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.saveCopyButton()->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.backButton()->isVisibleTo(&sheet));
    // The same button gives up a draft in the other case. With nothing to lose it only says close.
    EXPECT_EQ(sheet.lastButton()->text(), QStringLiteral("Закрыть"));
    for (FormAction* button : {sheet.saveCopyButton(), sheet.backButton(), sheet.lastButton()})
        EXPECT_FALSE(button->autoDefault()); // no key settles a problem
}

TEST_F(RecoveryTest, TheSystemsWordsWaitBehindShowDetails) {
    Model m;
    Recovery sheet(&m);
    m.fail(FileError(folder.path() + QStringLiteral("/v6"), ENOENT));
    m.fail(QStringLiteral("Без подробностей"));
    sheet.setProblem(m.problems().first());
    ErrorDetails* details = sheet.details();
    const QString system = FileError(QString(), ENOENT).systemMessage();
    EXPECT_FALSE(sheet.messageLabel()->text().contains(system));
    ASSERT_TRUE(details->isVisibleTo(&sheet));
    EXPECT_EQ(details->toggle()->text(), QStringLiteral("Показать подробности"));
    EXPECT_FALSE(details->text()->isVisibleTo(&sheet));
    details->toggle()->click();
    EXPECT_TRUE(details->text()->isVisibleTo(&sheet));
    EXPECT_TRUE(details->text()->text().contains(system));
    EXPECT_EQ(details->toggle()->text(), QStringLiteral("Скрыть подробности"));
    // A problem with nothing behind it shows no button.
    sheet.setProblem(m.problems()[1]);
    EXPECT_FALSE(details->isVisibleTo(&sheet));
}

TEST_F(RecoveryTest, BackToTheDraftOpensTheEditorOnIt) {
    Model m;
    const Entry e = draft(QStringLiteral("Черновик"));
    m.fail(QStringLiteral("Ошибка"), e);
    Recovery sheet(&m);
    sheet.setProblem(m.problems().first());
    sheet.backButton()->click();
    // Handing the draft to the editor settles the problem. The panel must hold the whole draft, as
    // it is then the only place that has it.
    EXPECT_TRUE(m.problems().isEmpty());
    ASSERT_TRUE(m.panel());
    EXPECT_EQ(*m.panel(), Panel(Panel::edit, e));
}

TEST_F(RecoveryTest, SavesTheDraftSeparatelyWithoutReplacingAnything) {
    Model m;
    const Entry e = draft(QStringLiteral("Черновик"));
    m.fail(QStringLiteral("Ошибка"), e);
    Recovery sheet(&m);
    sheet.setProblem(m.problems().first());

    // Cancelled: nothing happens.
    sheet.saveCopyButton()->click();
    ASSERT_EQ(desktop->savePanels.size(), 1);
    EXPECT_EQ(desktop->savePanels[0].name, QStringLiteral("Копия.md"));
    desktop->savePanels[0].done(std::nullopt);
    EXPECT_EQ(m.problems().size(), 1);

    // An existing file is left alone and the reason shows in place.
    const QString taken = folder.filePath(QStringLiteral("Копия.md"));
    testing_support::writeFile(taken, "чужой файл");
    sheet.saveCopyButton()->click();
    desktop->savePanels[1].done(taken);
    ASSERT_TRUE(waitUntil([&] { return !sheet.writing(); }));
    EXPECT_EQ(testing_support::readFile(taken), QByteArray("чужой файл"));
    EXPECT_EQ(m.problems().size(), 1);
    EXPECT_FALSE(sheet.notice().isEmpty());
    EXPECT_FALSE(sheet.noticeLabel()->isHidden());
    EXPECT_EQ(sheet.noticeLabel()->text(), sheet.notice());

    // Another name: the draft's file text is written there and the problem is settled.
    const QString fresh = folder.filePath(QStringLiteral("Моя версия.md"));
    sheet.saveCopyButton()->click();
    {
        // The model writes the copy on the storage queue; meanwhile no second copy starts.
        QueueBlocker blocker;
        desktop->savePanels[2].done(fresh);
        EXPECT_TRUE(sheet.writing());
        EXPECT_FALSE(sheet.saveCopyButton()->isEnabled());
        EXPECT_EQ(m.problems().size(), 1);
    }
    ASSERT_TRUE(waitUntil([&] { return m.problems().isEmpty(); }));
    EXPECT_EQ(testing_support::readFile(fresh), e.encoded());
    EXPECT_TRUE(m.problems().isEmpty());
}

TEST_F(RecoveryTest, ANoticeBelongsToTheProblemItWasMadeFor) {
    Model m;
    m.setShowWelcome(false);
    m.fail(QStringLiteral("Первая ошибка"), draft(QStringLiteral("Первое")));
    m.fail(QStringLiteral("Вторая ошибка"), draft(QStringLiteral("Второе")));
    ActiveModel active(&m);
    Root root(active);
    Recovery* sheet = root.recovery();
    ASSERT_NE(sheet, nullptr);
    const QString taken = folder.filePath(QStringLiteral("Копия.md"));
    testing_support::writeFile(taken, "занято");
    sheet->writeCopy(taken);
    ASSERT_TRUE(waitUntil([&] { return !sheet->writing(); }));
    ASSERT_FALSE(sheet->notice().isEmpty());
    sheet->lastButton()->click();
    QApplication::processEvents(); // the root takes up the change on the next turn
    ASSERT_EQ(root.recovery()->messageLabel()->text(), QStringLiteral("Вторая ошибка"));
    EXPECT_TRUE(root.recovery()->notice().isEmpty());
    EXPECT_TRUE(root.recovery()->noticeLabel()->isHidden());
}

TEST_F(RecoveryTest, APanelAnswerForAnEarlierProblemWritesNothing) {
    Model m;
    m.fail(QStringLiteral("Первая ошибка"), draft(QStringLiteral("Первое")));
    m.fail(QStringLiteral("Вторая ошибка"), draft(QStringLiteral("Второе")));
    Recovery sheet(&m);
    sheet.setProblem(m.problems().first());
    sheet.saveCopyButton()->click();
    // The first problem is settled another way while the save panel is still open.
    sheet.lastButton()->click();
    // The sheet now shows the second problem, while the open save panel was asked for the first.
    sheet.setProblem(m.problems().first());
    const QString target = folder.filePath(QStringLiteral("Копия.md"));
    // The late answer names a free path, so only the change of problem can keep the file from
    // being written. Otherwise the second draft could be saved under an answer meant for the
    // first, and its problem would be gone.
    desktop->savePanels[0].done(target);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(m.problems().size(), 1);
}

TEST_F(RecoveryTest, ACopyFinishingAfterItsProblemWasSettledSettlesNoOther) {
    Model m;
    m.fail(QStringLiteral("Первая ошибка"), draft(QStringLiteral("Первое")));
    m.fail(QStringLiteral("Вторая ошибка"), draft(QStringLiteral("Второе")));
    Recovery sheet(&m);
    sheet.setProblem(m.problems().first());
    const QString target = folder.filePath(QStringLiteral("Копия.md"));
    QSignalSpy done(&sheet, &Recovery::copyDone);
    {
        QueueBlocker blocker;
        sheet.writeCopy(target);
        // The first problem is given up while its copy is still being written.
        sheet.lastButton()->click();
        sheet.setProblem(m.problems().first());
    }
    ASSERT_TRUE(done.wait(5000));
    // The copy asked for is there; it settles nothing that came after its problem.
    EXPECT_TRUE(QFile::exists(target));
    ASSERT_EQ(m.problems().size(), 1);
    EXPECT_EQ(m.problems()[0].message, QStringLiteral("Вторая ошибка"));
    EXPECT_TRUE(sheet.notice().isEmpty());
}

} // namespace
