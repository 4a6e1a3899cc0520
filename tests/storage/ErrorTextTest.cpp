// The one table from a kind of failure to the sentence the user reads, in both languages: each
// names the file or folder, says what to do, and keeps the system's words out of the message.
#include "VaultFixture.h"

#include "language/AppLanguage.h"
#include "language/L.h"
#include "platform/FileError.h"
#include "storage/ErrorText.h"
#include "storage/VaultError.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace {

// Ties a system error code to its kind and to a fragment expected in the sentence for each
// language.
struct Row {
    const char* name;
    int code;
    ErrorKind kind;
    const char* russian; ///< a word the Russian sentence holds
    const char* english; ///< a word the English sentence holds
};

// EACCES and EPERM lead to the same kind, and EBUSY stands for the codes that fall under the
// general sentence.
const Row kRows[] = {
    {"missing", ENOENT, ErrorKind::missing, "не найден", "not found"},
    {"read-only", EROFS, ErrorKind::readOnly, "только для чтения", "read-only"},
    {"full disk", ENOSPC, ErrorKind::diskFull, "не осталось места", "no space"},
    {"quota", EDQUOT, ErrorKind::quota, "квота", "quota"},
    {"no permission", EACCES, ErrorKind::noPermission, "Нет прав", "permission"},
    {"not permitted", EPERM, ErrorKind::noPermission, "Нет прав", "permission"},
    {"not a folder", ENOTDIR, ErrorKind::notAFolder, "а не через папку", "not a folder"},
    {"is a folder", EISDIR, ErrorKind::isAFolder, "папка, а не файл", "folder, not a file"},
    {"exists", EEXIST, ErrorKind::exists, "уже существует", "already exists"},
    {"link", ELOOP, ErrorKind::link, "символическая ссылка", "symbolic link"},
    {"name too long", ENAMETOOLONG, ErrorKind::nameTooLong, "слишком длинное", "too long"},
    {"too many open files", EMFILE, ErrorKind::tooManyOpen, "слишком много файлов",
     "too many files"},
    {"I/O error", EIO, ErrorKind::io, "Диск не смог", "could not read or write"},
    {"other", EBUSY, ErrorKind::other, "Попробуйте снова", "Try again"},
};

// The language is state shared by the whole program, so every test here puts it back to Russian on
// the way out, also after a failed check; otherwise later tests could run in English.
class ErrorTextTest : public ::testing::Test {
  protected:
    void TearDown() override { AppLanguage::shared().setCode(QStringLiteral("ru")); }
};

TEST_F(ErrorTextTest, EveryKindReadsAsASentenceNamingTheFileInBothLanguages) {
    // Lies under the home folder, so the message shows it with "~" while the details keep the full
    // path.
    const QString file = QDir::homePath() + QStringLiteral("/Журнал/Дела/Полить.md");
    const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    // Collects the messages of both languages to count the distinct ones at the end.
    QSet<QString> seen;
    for (const Row& row : kRows) {
        EXPECT_EQ(errorKind(row.code), row.kind) << row.name;
        // Made before the language is chosen, so the sentence has to take its language when
        // errorText() runs.
        const FileError error(file, row.code);
        const QString system = QString::fromUtf8(std::strerror(row.code));
        for (const char* code : {"ru", "en"}) {
            AppLanguage::shared().setCode(QString::fromLatin1(code));
            // The second letter tells "en" from "ru".
            const bool english = code[1] == 'n';
            const ErrorText text = errorText(error);
            const std::string label = std::string(row.name) + " in " + code;
            EXPECT_TRUE(text.message.contains(QStringLiteral("~/Журнал/Дела/Полить.md")))
                << label << ": " << text.message.toStdString();
            // Case is ignored because a fragment may open its sentence with a capital.
            EXPECT_TRUE(text.message.contains(
                QString::fromUtf8(english ? row.english : row.russian), Qt::CaseInsensitive))
                << label << ": " << text.message.toStdString();
            EXPECT_TRUE(text.message.endsWith(u'.')) << label;
            // The system's words only behind the details.
            EXPECT_FALSE(text.message.contains(system)) << label;
            EXPECT_TRUE(text.details.contains(system)) << label;
            EXPECT_TRUE(text.details.contains(file)) << label;
            if (english) {
                QString rest = text.message;
                // The file's own name is Cyrillic and is taken out first; what remains of the
                // path, "~/" and ".md", cannot trip the check for untranslated words.
                rest.remove(QStringLiteral("Журнал/Дела/Полить"));
                EXPECT_FALSE(rest.contains(cyrillic)) << label << ": " << rest.toStdString();
            }
            // With 14 rows and two of them sharing a sentence, 13 messages are left per language,
            // 26 in all.
            seen.insert(text.message);
        }
    }
    // EPERM and EACCES share one sentence; every other kind has its own, in each language.
    EXPECT_EQ(seen.size(), 2 * (std::size(kRows) - 1));
}

TEST_F(ErrorTextTest, WhatFailedComesFirstAndTheProgramsOwnMessagesStayAsTheyAre) {
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        // Built inside the loop, after the language is set, because L() translates the summary
        // here and the error then carries it as finished text.
        const FileError save(QStringLiteral("/v/Дела/x.md"), ENOSPC,
                             L("Не удалось сохранить файл «%1».").arg(QStringLiteral("Дела/x.md")));
        const ErrorText text = errorText(save);
        // The message is the summary followed by the sentence for the kind, with the system's
        // wording left out.
        EXPECT_TRUE(text.message.startsWith(save.summary())) << code;
        EXPECT_TRUE(text.message.contains(
            errorSentence(ErrorKind::diskFull, QStringLiteral("/v/Дела/x.md"))))
            << code;
        EXPECT_FALSE(text.message.contains(QString::fromUtf8(std::strerror(ENOSPC)))) << code;

        // A VaultError already speaks to the user, so its text passes through unchanged and there
        // is nothing to put in the details.
        const ErrorText own = errorText(VaultError(L("Недопустимый путь.")));
        EXPECT_EQ(own.message, L("Недопустимый путь.")) << code;
        EXPECT_TRUE(own.details.isEmpty()) << code;

        // An exception of any other type has text not meant for the user: it goes to the details
        // whole, and the message does without it.
        const ErrorText foreign = errorText(std::runtime_error("bad_alloc somewhere"));
        EXPECT_FALSE(foreign.message.contains(QStringLiteral("bad_alloc"))) << code;
        EXPECT_EQ(foreign.details, QStringLiteral("bad_alloc somewhere")) << code;
    }
}

TEST_F(ErrorTextTest, PathsOutsideTheHomeFolderAreShownWhole) {
    EXPECT_EQ(shownPath(QDir::homePath()), QStringLiteral("~"));
    EXPECT_EQ(shownPath(QDir::homePath() + QStringLiteral("/v6")), QStringLiteral("~/v6"));
    EXPECT_EQ(shownPath(QStringLiteral("/media/диск/v6")), QStringLiteral("/media/диск/v6"));
    // Begins with the same characters as the home folder but is its neighbour: with a home of
    // /home/a this is /home/ax/v6. The prefix may be shortened only where it ends at a slash or at
    // the end of the path.
    EXPECT_EQ(shownPath(QDir::homePath() + QStringLiteral("x/v6")),
              QDir::homePath() + QStringLiteral("x/v6"));
}

} // namespace
