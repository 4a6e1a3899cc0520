// Reading picked Markdown files into new notes: titles, file names, encoding and size checks.
#include "storage/MarkdownImport.h"
#include "storage/ErrorText.h"

#include "storage/VaultFixture.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace vault_test;

namespace {

// Writes the bytes as given, so a case can hold invalid UTF-8. The path is good only while `dir`
// lives, since QTemporaryDir removes its folder when destroyed.
QString put(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.path() + u'/' + name;
    testing_support::writeFile(path, bytes);
    return path;
}

} // namespace

TEST(MarkdownImport, TitleIsTheFileNameWithoutItsExtension) {
    // Only the last suffix goes: "архив.2024.markdown" keeps ".2024". A leading dot starts a name,
    // not a suffix, so ".plan" stays whole while ".plan.md" loses its ".md".
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/home/u/Поездка.md", "Поездка"},
        {"/home/u/без расширения", "без расширения"},
        {"/home/u/архив.2024.markdown", "архив.2024"},
        {"/home/u/.plan.md", ".plan"},
        {"/home/u/.plan", ".plan"},
        {"relative.txt", "relative"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkdownImport::title(QString::fromUtf8(c.path)), QString::fromUtf8(c.title))
            << c.path;
}

TEST(MarkdownImport, NotesFromAnyFileNameGetVisibleSafeRecordFiles) {
    // The two long titles pass 255 bytes in different ways: 300 "x" take 300 bytes in UTF-8, 300
    // "я" take 600.
    const QString titles[] = {
        QStringLiteral(".plan"),    QStringLiteral("..."), QStringLiteral(". . скрытая"),
        QStringLiteral("a/b\\c:d"), QString(300, u'я'),    QString(300, u'x'),
    };
    for (const QString& title : titles) {
        const Entry note(Kind::note, title);
        const QString name = note.path.section(u'/', -1);
        EXPECT_TRUE(note.path.startsWith(QStringLiteral("Заметки/"))) << note.path.toStdString();
        // The one slash is the folder's own; a slash kept from "a/b\c:d" would put the note in a
        // subfolder.
        EXPECT_EQ(note.path.count(u'/'), 1) << note.path.toStdString();
        EXPECT_FALSE(name.startsWith(u'.')) << note.path.toStdString();
        EXPECT_FALSE(name.contains(u'\\') || name.contains(u':')) << note.path.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".md"))) << note.path.toStdString();
        // Counted in UTF-8 bytes, not characters, as Linux file systems limit a name: 255 "я"
        // would already be 510 bytes.
        EXPECT_LE(name.toUtf8().size(), 255) << note.path.toStdString();
        EXPECT_EQ(note.title(), title); // the title itself is kept as the user's file named it
    }
}

TEST(MarkdownImport, ReadsTheWholeTextExactly) {
    QTemporaryDir dir;
    // A header, a CRLF and trailing blank lines together: the header must stay in the text, and no
    // line ending may be changed or trimmed.
    const QByteArray withHeader = "---\ntitle: \"чужой\"\n---\r\nТекст\n\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"header.md", withHeader}, {"empty.md", QByteArray()}, {"bom.md", "\xEF\xBB\xBFstart"}};
    for (const auto& c : cases) {
        const QString path = put(dir, QString::fromUtf8(c.name), c.bytes);
        // QString::fromUtf8 skips a leading byte order mark, so "bom.md" is expected to read as
        // "start".
        EXPECT_EQ(MarkdownImport::read(path), QString::fromUtf8(c.bytes)) << c.name;
    }
}

TEST(MarkdownImport, AReadableFileBecomesAnUnsavedNote) {
    QTemporaryDir dir;
    const Entry note = MarkdownImport::note(put(dir, QStringLiteral("хорошая.md"), "да\n"));
    EXPECT_EQ(note.title(), QStringLiteral("хорошая"));
    EXPECT_EQ(note.body, QStringLiteral("да\n"));
    EXPECT_EQ(note.kind(), Kind::note);
    // `original` stays unset although the text came from a file, because that file is not the
    // note's own record.
    EXPECT_FALSE(note.original);
}

TEST(MarkdownImport, UnreadableFilesAreRefusedWithTheirName) {
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/нет.md");
    const QString folder = dir.path() + QStringLiteral("/папка.md");
    // The folder's name ends in ".md", so only its type can get it refused.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Opening a pipe for reading would wait for a writer that never comes.
    const QString pipe = dir.path() + QStringLiteral("/труба.md");
    // Mode 0600 lets the owner read the pipe, so permissions cannot be the reason for the refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* what;
        QString path;
        QString message; ///< empty: the system's own message, which names the path
    } cases[] = {
        {"another encoding", put(dir, QStringLiteral("cp1251.md"), QByteArray("\xcf\xf0\xe8")),
         QStringLiteral("Файл «cp1251.md» не в кодировке UTF-8.")},
        {"an overlong UTF-8 form", put(dir, QStringLiteral("overlong.md"), QByteArray("\xc0\xaf")),
         QStringLiteral("Файл «overlong.md» не в кодировке UTF-8.")},
        {"a folder", folder, QStringLiteral("«папка.md» не обычный файл.")},
        {"a pipe", pipe, QStringLiteral("«труба.md» не обычный файл.")},
        {"a missing file", missing, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        try {
            // When nothing is thrown, `message` stays empty and the check after the catch fails as
            // well.
            MarkdownImport::note(c.path);
            ADD_FAILURE() << "imported";
        } catch (const std::exception& error) {
            message = errorText(error).message;
        }
        // The system's wording can vary, so only the full path is looked for; the other messages
        // are compared whole and name just the file.
        if (c.message.isEmpty())
            EXPECT_TRUE(message.contains(c.path)) << message.toStdString();
        else
            EXPECT_EQ(message, c.message);
    }
}

TEST(MarkdownImport, FilesPastTheSizeLimitAreRefusedAndTheLimitItselfIsRead) {
    QTemporaryDir dir;
    // Resizing an empty file sets its exact length without building the content in memory. The
    // checks are EXPECT because ASSERT cannot be used in a lambda that returns a value.
    auto sized = [&](const QString& name, qint64 size) {
        const QString path = dir.path() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size)); // zero bytes: valid UTF-8
        return path;
    };
    // Each zero byte decodes to one UTF-16 unit, so the text's length equals the file's size in
    // bytes.
    EXPECT_EQ(
        MarkdownImport::read(sized(QStringLiteral("ровно.md"), MarkdownImport::maxBytes)).size(),
        MarkdownImport::maxBytes);
    // One byte past the limit is enough to be refused, which together with the check above fixes
    // the bound as inclusive.
    EXPECT_EQ(vaultMessage([&] {
                  MarkdownImport::read(
                      sized(QStringLiteral("больше.md"), MarkdownImport::maxBytes + 1));
              }),
              QStringLiteral("Файл «больше.md» больше 10 МБ и не импортируется."));
}
