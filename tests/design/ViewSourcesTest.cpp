// The page and panel folders only show and ask: they include no storage or platform header but
// the receiver that brings results back, and no file API of Qt, the C library or the system.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

/// The folders of views above the model.
const char* const kViewFolders[] = {"day", "panels", "sections", "tutorial", "settings", "records"};

/// What a view's source must not hold, each with the reason shown when it does.
struct Rule {
    // Searched for anywhere in one line of code at a time, so a pattern can't lean on text from
    // the line before or after it.
    QRegularExpression pattern;
    const char* why;
};

// The list is built on the first call and reused for every line scanned, since compiling the
// patterns again each time would be wasted work. The look-behind before `::` is what separates a
// global call from a member's definition: in `fd(::open(name` the character before the colons is a
// bracket, so it matches, while in `Search::open(` it is a letter, so it does not. A call through
// `->` or a dot has no `::` at all.
const QList<Rule>& rules() {
    static const QList<Rule> all = {
        {QRegularExpression(
             QStringLiteral(R"re(#\s*include\s*"platform/(?!Receiver\.h")[^"]*")re")),
         "a platform header other than Receiver.h"},
        {QRegularExpression(QStringLiteral(R"re(#\s*include\s*"storage/Disk)re")),
         "the vault's storage object"},
        {QRegularExpression(QStringLiteral(
             R"re(\bQ(File|FileInfo|Dir|DirIterator|SaveFile|TemporaryFile|TemporaryDir|LockFile|StorageInfo|FileSystemWatcher)\b)re")),
         "a Qt file class"},
        {QRegularExpression(QStringLiteral(
             R"re(#\s*include\s*<(fcntl\.h|unistd\.h|sys/stat\.h|dirent\.h|stdio\.h|cstdio|fstream|filesystem)>)re")),
         "a file API header"},
        {QRegularExpression(QStringLiteral(
             R"re(((?<![\w:>])::|\bstd::)(open|openat|read|write|close|stat|lstat|fstat|fstatat|unlink|unlinkat|rename|renameat|mkdir|mkdirat|rmdir|opendir|readdir|fopen|realpath|access)\s*\()re")),
         "a file call of the system or the C library"},
        // The standard library's std::remove is an algorithm; the C library's is called bare.
        {QRegularExpression(QStringLiteral(R"re((?<![\w:>])::remove\s*\()re")),
         "a file call of the C library"},
        {QRegularExpression(
             QStringLiteral(R"re(\bstd::(filesystem|ifstream|ofstream|fstream)\b)re")),
         "a file API of the standard library"},
    };
    return all;
}

/// The reasons `line` breaks the rules; none for a clean line.
QStringList broken(const QString& line) {
    QStringList out;
    // A rule adds its reason once however often it matches, but a line can break several rules and
    // then gets a reason for each, in the order of the list.
    for (const Rule& rule : rules())
        if (rule.pattern.match(line).hasMatch()) out << QString::fromLatin1(rule.why);
    return out;
}

} // namespace

// Tries the patterns on sample lines first, so that an empty result from the scan below means the
// views obey the rules and not that the patterns match nothing.
TEST(ViewSources, TheRulesTellFileWorkFromLookAlikes) {
    const struct {
        const char* line;
        bool flagged;
    } cases[] = {
        {"#include \"platform/SerialQueue.h\"", true},
        {"#include \"platform/AtomicFile.h\"", true},
        {"#include \"storage/Disk.h\"", true},
        {"#include <QFileInfo>", true},
        {"    QFile::remove(path);", true},
        {"    const QDir folder(root);", true},
        {"#include <sys/stat.h>", true},
        {"    Fd fd(::open(name, O_RDONLY));", true},
        {"    if (::unlink(path) != 0) return;", true},
        {"    ::remove(path);", true},
        {"    std::filesystem::exists(path);", true},
        {"#include \"platform/Receiver.h\"", false},
        {"#include \"storage/Entry.h\"", false},
        {"void Search::open(const Entry& result) {", false},
        {"void InboxPicker::open(QWidget* anchor) {", false},
        {"    window()->close();", false},
        {"    m_picker->open(m_pick);", false},
        {"    if (m_model) open(*m_model, m_entry);", false},
        {"    const QString dir = QStringLiteral(\"Вложения\");", false},
        {"    std::remove_if(rows.begin(), rows.end(), pred);", false},
        {"    rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());", false},
    };
    // Only whether some rule matched is compared, not which one. The sample is printed on failure
    // because the loop gives no other hint of the row.
    for (const auto& c : cases)
        EXPECT_EQ(!broken(QString::fromUtf8(c.line)).isEmpty(), c.flagged) << c.line;
}

TEST(ViewSources, ViewsTouchNoFileAndKnowNothingOfStorageOrPlatform) {
    // Iterating over a folder that does not exist yields nothing and raises no error, so this
    // count is what keeps a wrong source root from passing as a scan without finds.
    int files = 0;
    QStringList found;
    for (const char* folder : kViewFolders) {
        const QString root = QStringLiteral(OMBRINA_SOURCE_DIR "/") + QLatin1String(folder);
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile source(it.next());
            // An unreadable file ends the test here, because skipping it would leave its lines
            // unchecked.
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
            ++files;
            const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Comments may speak of files.
                const QString code = lines[i].section(QStringLiteral("//"), 0, 0);
                // sizeof counts the literal's closing null, which makes up for the slash after the
                // root, so the reported path is relative. With a root of "/src" it is 5, and
                // "/src/day/A.cpp" is cut to "day/A.cpp".
                for (const QString& why : broken(code))
                    found << QStringLiteral("%1:%2: %3")
                                 .arg(source.fileName().mid(int(sizeof(OMBRINA_SOURCE_DIR))))
                                 .arg(i + 1)
                                 .arg(why);
            }
        }
    }
    EXPECT_GT(files, 0);
    // Finds are gathered over all folders and printed together, so one run shows every line to
    // change.
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}
