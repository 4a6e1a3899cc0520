// What the user reads when the disk refuses: the sentence of the failure's kind in the interface
// language, naming the file or folder, with the system's words only behind the details.
#include "ModelVaultFixture.h"

#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "platform/FileError.h"
#include "storage/ErrorText.h"
#include "storage/VaultMonitor.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

using namespace model_test;

namespace {

// Puts the shared language back to Russian before the base fixture tears down, even when a test
// stops halfway through its loop.
class FailureText : public ModelTest {
  protected:
    void TearDown() override {
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        ModelTest::TearDown();
    }
};

TEST_F(FailureText, AFailedSaveSaysWhatFailedAndWhyWithoutTheSystemsWords) {
    // This record is stored only to learn the folder its kind is kept in, which the test then
    // replaces with a file.
    const Entry kept = put(makeTask(QStringLiteral("есть")));
    const QString folder = QFileInfo(path(kept.path)).absolutePath();
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        // In the second pass the folder is already gone; Qt's removeRecursively also returns true
        // for a directory that does not exist.
        ASSERT_TRUE(QDir(folder).removeRecursively()) << code;
        ASSERT_TRUE(QDir().mkpath(folder)) << code;
        put(kept);
        openVault();
        // Without the monitor, the swap of the folder below is not noticed by itself, and the save
        // is the only source of a problem.
        model->setMonitor(nullptr);
        model->setProblems({});
        // The kind folder becomes a file: the save's path runs through a file.
        ASSERT_TRUE(QDir(folder).removeRecursively()) << code;
        testing_support::writeFile(folder, "не папка");
        const Entry draft = makeTask(QStringLiteral("новое дело"));
        model->save(draft);
        ASSERT_TRUE(settle()) << code;
        ASSERT_EQ(model->problems().size(), 1) << code;
        const Problem& problem = model->problems()[0];
        // Taken from the same error code the save runs into, ENOTDIR, so the comparison holds
        // whatever language the system words its errors in.
        const QString system = FileError(QString(), ENOTDIR).systemMessage();
        EXPECT_TRUE(problem.message.startsWith(
            L("Не удалось сохранить файл «%1».").arg(problem.draft->path)))
            << code << ": " << problem.message.toStdString();
        EXPECT_TRUE(problem.message.contains(
            errorSentence(ErrorKind::notAFolder, shownPath(path(problem.draft->path)))))
            << code << ": " << problem.message.toStdString();
        EXPECT_FALSE(problem.message.contains(system)) << code;
        EXPECT_TRUE(problem.details.startsWith(system)) << code;
        // The refused save keeps the entry in the problem, so the user's text is not lost.
        EXPECT_EQ(problem.draft->title(), draft.title()) << code;
        // The file must go, or mkpath could not create the folder in the next pass.
        ASSERT_TRUE(QFile::remove(folder)) << code;
    }
}

TEST_F(FailureText, AMissingRememberedVaultIsNamedInTheInterfaceLanguage) {
    // This subfolder is never created, so opening the remembered vault fails with ENOENT.
    const QString gone = vault() + QStringLiteral("/v6");
    Defaults::shared().setVault(gone);
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        // Each language gets a new model, since the sentence is put together when the opening
        // fails.
        auto fresh = std::make_unique<Model>();
        fresh->openLastVault();
        ASSERT_TRUE(waitUntil([&] { return !fresh->busy(); })) << code;
        ASSERT_EQ(fresh->problems().size(), 1) << code;
        const Problem& problem = fresh->problems()[0];
        EXPECT_EQ(problem.message, errorSentence(ErrorKind::missing, shownPath(gone))) << code;
        EXPECT_TRUE(problem.details.contains(FileError(QString(), ENOENT).systemMessage())) << code;
        EXPECT_TRUE(problem.details.contains(gone)) << code;
        EXPECT_FALSE(fresh->root()) << code;
    }
}

} // namespace
