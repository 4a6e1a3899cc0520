// What the program shares with every desktop application here: Qt's own dialogs in the
// interface language, the command line's answers, and message boxes sized to their text.
#include "shell/AppTestSupport.h"

#include "shell/CommandLine.h"
#include "shell/QtTranslations.h"
#include "updates/UpdatesFeed.h"

#include "design/FilePanelLocale.h"

#include <QAbstractProxyModel>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

using namespace app_test;

// Checks Qt's dialogs, locale and message boxes against the interface language, then the command
// line and the update failure texts as plain functions. The panel and message box tests create a
// QtDesktop of their own instead of using the fixture's recording one, so real windows appear and
// are found among the application's top-level widgets. They reject those windows before ending,
// which keeps them from staying open into later tests. The language tests hold a QtTranslations
// object throughout and switch through AppLanguage. The last two tests have no fixture, so nothing
// resets the settings or language around them.
class DesktopConventionsTest : public AppTest {};

// Collects the captions of all push buttons at any depth below the dialog. The mnemonic mark is
// removed, so "&Cancel" compares as "Cancel"; text() returns a copy, which leaves the button
// itself unchanged.
QStringList buttonTexts(QWidget* dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>())
        if (!button->text().isEmpty()) texts << button->text().remove(u'&');
    return texts;
}

TEST_F(DesktopConventionsTest, QtsOwnDialogsSpeakTheInterfaceLanguageAndFollowASwitch) {
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    QtTranslations translations;
    // A missing catalogue ends the test here instead of showing up below as wrong button captions.
    ASSERT_EQ(translations.installed(), QStringLiteral("ru"))
        << "Qt's Russian catalogue (qt6-translations-l10n) is not installed";
    QFileDialog dialog(nullptr);
    // A native dialog would have no QPushButton children to read, so Qt's widget version is
    // forced.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    EXPECT_TRUE(buttonTexts(&dialog).contains(QStringLiteral("Отмена")))
        << buttonTexts(&dialog).join(u',').toStdString();

    AppLanguage::shared().setCode(QStringLiteral("en"));
    // The dialog was built before the switch and learns of it through events, so they must run
    // before its captions are read again.
    QApplication::processEvents();
    // Qt's source texts are already English, so that language needs no catalogue.
    EXPECT_TRUE(translations.installed().isEmpty());
    EXPECT_TRUE(buttonTexts(&dialog).contains(QStringLiteral("Cancel")))
        << buttonTexts(&dialog).join(u',').toStdString();

    // Switching back shows that the catalogue can be installed again after it was removed.
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    QApplication::processEvents();
    EXPECT_TRUE(buttonTexts(&dialog).contains(QStringLiteral("Отмена")));
}

TEST_F(DesktopConventionsTest, FilePanelsStartInTheHomeFolder) {
    // Kept so that the check below can tell whether opening the panel moved the process's working
    // folder.
    const QString started = QDir::currentPath();
    QtDesktop desktop;
    // The call has to return while the panel is still open, because the next step searches for it.
    desktop.chooseFolder(nullptr, QStringLiteral("Открыть папку"), {});
    auto* panel = QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w)) return d;
        // The cast gives both return statements the type QFileDialog*, which the deduction of the
        // lambda's return type requires.
        return static_cast<QFileDialog*>(nullptr);
    }();
    ASSERT_TRUE(panel);
    // Canonical paths resolve symbolic links, so a home folder reached through a link still
    // compares equal.
    EXPECT_EQ(QDir(panel->directory()).canonicalPath(), QDir::home().canonicalPath());
    EXPECT_EQ(QDir::currentPath(), started);
    // Titled with the program's own text, not Qt's.
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Открыть папку"));
    panel->reject();
    QApplication::processEvents();
}

TEST_F(DesktopConventionsTest, QtsLocaleFollowsTheInterfaceLanguageInEveryWidget) {
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    QtTranslations translations;
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    QCalendarWidget calendar; // made before the switch
    QDateEdit field(QDate(2027, 1, 2));
    QFileDialog panel(nullptr);
    // Only the panel is registered by hand; the calendar and the date field are expected to follow
    // the switch without such a call.
    followInterfaceLocale(&panel);

    struct Row {
        const char* code;
        QLocale::Language language;
        const char* january;
        const char* folder;
    };
    // The test starts in Russian, so these rows cover a switch away and a switch back.
    const Row rows[] = {{"en", QLocale::English, "january", "Folder"},
                        {"ru", QLocale::Russian, "январь", "Папка"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        AppLanguage::shared().setCode(QString::fromLatin1(row.code));
        // No events are processed between the switch and these checks, so the new locale must be
        // in place in existing widgets by the time setCode returns.
        EXPECT_EQ(QLocale().language(), row.language);
        EXPECT_EQ(calendar.locale().language(), row.language);
        EXPECT_EQ(field.locale().language(), row.language);
        // Lower case keeps the comparison independent of how the locale data capitalises a month's
        // name.
        EXPECT_EQ(calendar.locale().standaloneMonthName(1).toLower(),
                  QString::fromUtf8(row.january));
        // The panel's date column is written in the interface's locale, not the system's.
        QAbstractProxyModel* files = panel.proxyModel();
        ASSERT_NE(files, nullptr);
        // Column 3 of QFileSystemModel is the modification date and column 2, read below, is the
        // type. The index is found in the source model and then mapped, because the text under
        // test is what the proxy returns.
        const QModelIndex home =
            static_cast<QFileSystemModel*>(files->sourceModel())->index(QDir::homePath(), 3);
        const QModelIndex shown = files->mapFromSource(home);
        // Read anew for each row, close to the comparison, since the home folder's modification
        // time can change while the test runs.
        const QDateTime modified = QFileInfo(QDir::homePath()).lastModified();
        EXPECT_EQ(files->data(shown).toString(),
                  QLocale(row.language).toString(modified, QLocale::ShortFormat));
        EXPECT_EQ(files->data(shown.siblingAtColumn(2)).toString(), QString::fromUtf8(row.folder));
    }
}

TEST_F(DesktopConventionsTest, AMessageBoxIsAsWideAsItsSentenceNeeds) {
    QtDesktop desktop;
    // Like the folder panel, the question must leave its box open on return; the test then finds
    // it and closes it without choosing an answer.
    desktop.ask(
        nullptr, QStringLiteral("Начать в этой папке?"),
        QStringLiteral("Здесь нет записей Ombrina Day. В выбранной папке появятся подпапки с "
                       "Markdown-файлами. Другие файлы останутся на месте."),
        {QStringLiteral("Начать"), QStringLiteral("Отмена")}, {});
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w)) box = b;
    ASSERT_TRUE(box);
    // Layout has to settle first, because the label's width is measured below.
    QApplication::processEvents();
    // This is the object name Qt itself gives the label inside QMessageBox, so a Qt that names it
    // differently fails at the assertion that follows.
    auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_TRUE(informative);
    const int lineHeight = informative->fontMetrics().lineSpacing();
    // Allows three lines at the label's real width. With a line spacing of 18 the limit is 54, and
    // a fourth line would need 72.
    EXPECT_LE(informative->heightForWidth(informative->width()), 3 * lineHeight)
        << "the sentence wraps into many short lines at " << box->width() << " px";
    EXPECT_GT(box->width(), 300);
    box->reject();
    QApplication::processEvents();
}

TEST(CommandLineTest, AnswersHelpVersionUsageErrorsAndSaysWhenThereIsNoDisplay) {
    // These lookups stand in for the process environment, so the results don't depend on the
    // machine running the test. An empty result means the variable is not set.
    const auto none = [](const char*) { return QByteArray(); };
    const auto x11 = [](const char* name) {
        // Wrapping the name in QByteArray compares characters; comparing two plain char pointers
        // would compare addresses.
        return QByteArray(name) == "DISPLAY" ? QByteArray(":0") : QByteArray();
    };
    const auto offscreen = [](const char* name) {
        return QByteArray(name) == "QT_QPA_PLATFORM" ? QByteArray("offscreen") : QByteArray();
    };
    struct Row {
        const char* name;
        QStringList arguments;
        std::function<QByteArray(const char*)> env;
        bool answer;
        bool error;
        int status;
        const char* says;
    };
    const QString app = QStringLiteral("OmbrinaDay");
    // Status 0 goes with help, version and a normal start, 1 with a missing display and 2 with a
    // usage error. Arguments are judged before the display: "--bogus" without a display gives 2,
    // not 1, while the bare program name gives 1. A "-platform offscreen" argument makes up for a
    // missing DISPLAY, and its value is not taken for a file, though an "x.md" after it is.
    const Row rows[] = {
        {"version", {app, QStringLiteral("--version")}, none, true, false, 0, "Ombrina Day 0."},
        {"help", {app, QStringLiteral("--help")}, none, true, false, 0, "--version"},
        {"help names the program",
         {QStringLiteral("/usr/bin/OmbrinaDay"), QStringLiteral("--help")},
         none,
         true,
         false,
         0,
         "Usage: OmbrinaDay [options]"},
        {"help-all answers too",
         {app, QStringLiteral("--help-all")},
         x11,
         true,
         false,
         0,
         "Usage: OmbrinaDay"},
        {"no display", {app}, none, true, true, 1, "needs a graphical display"},
        {"X display", {app}, x11, false, false, 0, ""},
        {"platform named", {app}, offscreen, false, false, 0, ""},
        {"platform argument",
         {app, QStringLiteral("-platform"), QStringLiteral("offscreen")},
         none,
         false,
         false,
         0,
         ""},
        {"Qt's options with one or two dashes",
         {app, QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--reverse"),
          QStringLiteral("-qwindowgeometry=800x600")},
         x11,
         false,
         false,
         0,
         ""},
        {"unknown option",
         {app, QStringLiteral("--bogus")},
         x11,
         true,
         true,
         2,
         "OmbrinaDay: Unknown option 'bogus'.\nTry 'OmbrinaDay --help'"},
        {"unknown option without a display",
         {app, QStringLiteral("--bogus")},
         none,
         true,
         true,
         2,
         "Unknown option 'bogus'."},
        {"unknown letters", {app, QStringLiteral("-x")}, x11, true, true, 2, "Unknown option 'x'."},
        {"a file argument",
         {app, QStringLiteral("somefile.md")},
         x11,
         true,
         true,
         2,
         "Unexpected argument 'somefile.md'."},
        {"a file argument without a display",
         {app, QStringLiteral("somefile.md")},
         none,
         true,
         true,
         2,
         "Unexpected argument 'somefile.md'."},
        {"a Qt option's value is no argument",
         {app, QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("x.md")},
         none,
         true,
         true,
         2,
         "Unexpected argument 'x.md'."},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message; the checks are EXPECTs, so the remaining rows still
        // run.
        SCOPED_TRACE(row.name);
        const CommandLine command = CommandLine::read(row.arguments, row.env);
        EXPECT_EQ(command.answer, row.answer);
        EXPECT_EQ(command.error, row.error);
        EXPECT_EQ(command.status, row.status);
        EXPECT_TRUE(command.text.contains(QString::fromUtf8(row.says)))
            << command.text.toStdString();
    }
    // Qt's options are accepted but stay out of the program's own help.
    EXPECT_FALSE(CommandLine::read({app, QStringLiteral("--help")}, none)
                     .text.contains(QStringLiteral("platform")));
}

TEST(UpdateFailureTest, NetworkErrorsBecomeSentencesInTheInterfaceLanguage) {
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    // An unknown host is reported as a missing connection, whereas a refused connection and
    // missing content both count as the server being unavailable.
    EXPECT_EQ(FeedUpdater::failureText(QNetworkReply::HostNotFoundError),
              QStringLiteral("Нет подключения к сети. Проверьте подключение и попробуйте позже."));
    EXPECT_EQ(FeedUpdater::failureText(QNetworkReply::ConnectionRefusedError),
              QStringLiteral("Сервер обновлений сейчас недоступен. Попробуйте позже."));
    EXPECT_EQ(FeedUpdater::failureText(QNetworkReply::ContentNotFoundError),
              QStringLiteral("Сервер обновлений сейчас недоступен. Попробуйте позже."));
    // The same error now gives an English sentence, so the language is looked up at each call.
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_EQ(FeedUpdater::failureText(QNetworkReply::HostNotFoundError),
              QStringLiteral("There is no network connection. Check the connection and try again "
                             "later."));
    // Without a fixture there is no TearDown to restore the language, and tests run later in the
    // same process would otherwise start in English.
    AppLanguage::shared().setCode(QStringLiteral("ru"));
}

} // namespace
