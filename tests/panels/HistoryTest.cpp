// The version history panel: what it lists and how it labels it, the preview, the mark of the
// version shown, the lines for a version that shows nothing and for a failure, and a version
// taken back through the editor's save.
#include "shell/AppTestSupport.h"

#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "panels/History.h"
#include "shell/PanelView.h"
#include "shell/RootSheet.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

using namespace app_test;

// Runs the history panel against a vault on disk and a live model. SetUp writes one record and
// opens the vault; most tests then drop version files into that record's history folder, build a
// History and drive it through its buttons. Listing and reading finish later, so listed() has to
// come before versions() is used, and click() before the preview is looked at. Restoring goes
// through the model's current panel: the button puts an edit panel there, and the file changes
// only after commit().
class HistoryTest : public VaultTest {
  protected:
    /// The record on disk, as the model has it.
    Entry current;

    // The record is written before the vault opens, so the model loads it from disk, and `current`
    // is taken from the model's snapshot, not from the local `e`. The helpers below depend on it:
    // its uid names the history folder.
    void SetUp() override {
        VaultTest::SetUp();
        Entry e = makeTask(QStringLiteral("Письмо"));
        e.body = QStringLiteral("Текущий текст\n");
        put(e);
        openVault();
        current = journal->snap().rows.value(e.path);
    }
    QString historyFolder() const { return path(QStringLiteral("История/") + current.uid()); }
    /// A version file put into the record's history folder by hand.
    void putVersion(const QString& name, const QByteArray& bytes) {
        testing_support::writeFile(historyFolder() + u'/' + name, bytes);
    }
    /// The bytes of an earlier state of the record, with its own title and body.
    QByteArray older(const QString& title, const QString& uid = QString()) const {
        // Starts from a copy of `current`, so the uid matches the live record unless another is
        // given. older("A") has the title A and the body "A — старый текст", so a test can tell
        // which version was read.
        Entry e = current;
        e.setTitle(title);
        e.body = title + QStringLiteral(" — старый текст\n");
        if (!uid.isEmpty()) e.set(QStringLiteral("uid"), uid);
        return e.encoded();
    }
    static QStringList names(const QStringList& versions) {
        QStringList out;
        for (const QString& v : versions)
            out << QFileInfo(v).fileName();
        return out;
    }
    QString versionPath(const History& h, const QString& name) const {
        for (const QString& v : h.versions())
            if (QFileInfo(v).fileName() == name) return v;
        return QString();
    }
    /// Waits until the model has listed the versions.
    static bool listed(const History& h) {
        // True also when listing failed: it tells only that loading has ended, so a test checks
        // error() for itself.
        return waitUntil([&] { return !h.loading(); });
    }
    /// Clicks a version's button and waits until the model has read it.
    static bool click(const History& h, const QString& version) {
        PlainButton* button = h.versionButton(version);
        if (!button) return false;
        button->click();
        // A failed read ends the wait too, so true does not mean there is a preview.
        return waitUntil([&] { return !h.reading(); });
    }
};

TEST_F(HistoryTest, ListsLabelsAndPreviews) {
    // The number before the dash is milliseconds since 1970 in UTC. 1710000000000 is 16:00:00 UTC
    // on 9 March 2024 and is labelled 17:00:00, so the expected labels hold for a local zone one
    // hour ahead of UTC. B is 1000 ms later, hence 17:00:01, and C is 86400000 ms after A, hence
    // the same time on 10 March.
    const QString a = QStringLiteral("1710000000000-A.md");
    const QString b = QStringLiteral("1710000001000-B.md");
    const QString c = QStringLiteral("1710086400000-C.md");
    const QString folder = QStringLiteral("1710000005000-папка.md");
    struct File {
        QString name;
        QByteArray bytes; ///< empty: a folder of that name, which cannot be read as a file
    };
    // One row: the files to create, the list expected, the versions clicked in order and the state
    // after the last click. A row that leaves out the last two members expects no marked version
    // and no unreadable line.
    struct Case {
        const char* what;
        QList<File> files;
        QStringList listed; ///< newest first
        QStringList labels;
        QStringList clicks;
        QString previewTitle; ///< after the clicks; empty for no preview
        bool error;
        QString selected = {};   ///< the version marked after the clicks; empty for none
        QString unreadable = {}; ///< the line in the preview's place; empty for none
    };
    const QString noRecord = QStringLiteral("Эту версию не прочитать: в ней нет заголовка записи.");
    const QString notUtf8 = QStringLiteral("Эту версию не прочитать: она не в кодировке UTF-8.");
    // Two kinds of failure are kept apart. A version that cannot be read at all (the folder rows)
    // sets the error line and leaves the earlier mark and preview alone, and a later good read
    // does not clear that error. A file that reads but holds no usable record is marked, shows a
    // line in place of the preview and sets no error. In the row that is not UTF-8 only the body
    // is damaged: byte CF opens a two-byte sequence and F0 cannot continue it.
    const Case cases[] = {
        {"no history folder", {}, {}, {}, {}, {}, false},
        {"three versions, newest first",
         {{a, older("A")}, {c, older("C")}, {b, older("B")}},
         {c, b, a},
         {QStringLiteral("10 марта 2024, 17:00:00"), QStringLiteral("9 марта 2024, 17:00:01"),
          QStringLiteral("9 марта 2024, 17:00:00")},
         {b},
         QStringLiteral("B"),
         false,
         b},
        {"a name starting with letters",
         {{QStringLiteral("ручная-копия.md"), older("Ручная")}},
         {QStringLiteral("ручная-копия.md")},
         {QStringLiteral("1 января 1970, 01:00:00")},
         {QStringLiteral("ручная-копия.md")},
         QStringLiteral("Ручная"),
         false,
         QStringLiteral("ручная-копия.md")},
        {"only Markdown files",
         {{a, older("A")}, {QStringLiteral("1710000009000-A.txt"), older("T")}},
         {a},
         {QStringLiteral("9 марта 2024, 17:00:00")},
         {},
         {},
         false},
        {"an unreadable version keeps the earlier preview",
         {{a, older("A")}, {folder, {}}},
         {folder, a},
         {QStringLiteral("9 марта 2024, 17:00:05"), QStringLiteral("9 марта 2024, 17:00:00")},
         {a, folder},
         QStringLiteral("A"),
         true,
         a},
        {"a later successful read keeps the error line",
         {{a, older("A")}, {folder, {}}},
         {folder, a},
         {QStringLiteral("9 марта 2024, 17:00:05"), QStringLiteral("9 марта 2024, 17:00:00")},
         {folder, a},
         QStringLiteral("A"),
         true,
         a},
        {"a version that is no record says so in the preview's place",
         {{a, "просто текст без заголовка"}},
         {a},
         {QStringLiteral("9 марта 2024, 17:00:00")},
         {a},
         {},
         false,
         a,
         noRecord},
        {"a version that is not UTF-8 says so in the preview's place",
         {{a, older("A").replace("A — старый", "\xcf\xf0\xe8 — старый")}},
         {a},
         {QStringLiteral("9 марта 2024, 17:00:00")},
         {a},
         {},
         false,
         a,
         notUtf8},
        {"a record read after one that shows nothing takes the line's place",
         {{a, "просто текст"}, {b, older("B")}},
         {b, a},
         {QStringLiteral("9 марта 2024, 17:00:01"), QStringLiteral("9 марта 2024, 17:00:00")},
         {a, b},
         QStringLiteral("B"),
         false,
         b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one record and one history folder, so the files of the previous row must
        // go first. The first row creates nothing, which leaves the folder absent.
        QDir(historyFolder()).removeRecursively();
        for (const File& f : c.files) {
            if (f.bytes.isEmpty())
                QDir().mkpath(historyFolder() + u'/' + f.name);
            else
                putVersion(f.name, f.bytes);
        }
        History h(journal.get(), current);
        // Nothing is said about the versions before the model has listed them.
        EXPECT_FALSE(h.emptyLabel()->isVisibleTo(&h));
        ASSERT_TRUE(listed(h));
        EXPECT_EQ(names(h.versions()), c.listed);
        // The panel is never shown here, so isVisible() would be false throughout; isVisibleTo(&h)
        // asks whether the label would appear if `h` were shown.
        EXPECT_EQ(h.emptyLabel()->isVisibleTo(&h), c.listed.isEmpty());
        EXPECT_EQ(h.emptyLabel()->text(), QStringLiteral("Пока нет предыдущих версий"));
        QStringList labels;
        for (const QString& v : h.versions())
            labels << h.versionButton(v)->text();
        EXPECT_EQ(labels, c.labels);
        EXPECT_FALSE(h.restoreButton()->isEnabled());
        EXPECT_FALSE(h.previewText()->isVisibleTo(&h));
        for (const QString& name : c.clicks)
            ASSERT_TRUE(click(h, versionPath(h, name)));
        EXPECT_EQ(QFileInfo(h.selected()).fileName(), c.selected);
        // Checks each button, so a mark left behind on an earlier version is caught too. In the
        // row that clicks `a` and then `b`, `b` alone may carry the check mark.
        for (const QString& v : h.versions())
            EXPECT_EQ(h.versionButton(v)->symbol(),
                      v == h.selected() ? QStringLiteral("checkmark") : QString())
                << v.toStdString();
        EXPECT_EQ(h.unreadable(), c.unreadable);
        EXPECT_EQ(h.unreadableLabel()->isVisibleTo(&h), !c.unreadable.isEmpty());
        EXPECT_EQ(h.unreadableLabel()->text(), c.unreadable);
        if (c.previewTitle.isEmpty()) {
            EXPECT_FALSE(h.preview());
        } else {
            ASSERT_TRUE(h.preview());
            EXPECT_EQ(h.preview()->title(), c.previewTitle);
            EXPECT_EQ(h.preview()->path, current.path); // read back under the record's path
            EXPECT_TRUE(h.previewText()->isVisibleTo(&h));
            // The preview text is the entire encoded record, not the body alone.
            EXPECT_EQ(h.previewText()->toPlainText(), QString::fromUtf8(h.preview()->encoded()));
        }
        // Restore depends on the preview and not on the mark: a version with no record header is
        // marked, yet the button stays disabled.
        EXPECT_EQ(h.restoreButton()->isEnabled(), h.preview().has_value());
        EXPECT_EQ(h.error().isEmpty(), !c.error);
        EXPECT_EQ(h.errorLabel()->text(), h.error());
    }
}

// Calls the static label() with bare file names, without a panel. A name with no leading number
// counts as 0, so the empty name gives 01:00:00 local time on 1 January 1970; "12.md" is 12 ms
// later and shows the same second.
TEST_F(HistoryTest, LabelsFollowTheInterfaceLanguage) {
    struct Case {
        const char* language;
        const char* name;
        const char* label;
    } const cases[] = {
        {"ru", "1710000000000-x.md", "9 марта 2024, 17:00:00"},
        {"en", "1710000000000-x.md", "March 9, 2024, 5:00:00 PM"},
        {"en", "12.md", "January 1, 1970, 1:00:00 AM"},
        {"ru", "", "1 января 1970, 01:00:00"},
    };
    for (const Case& c : cases) {
        AppLanguage::shared().setCode(QString::fromLatin1(c.language));
        EXPECT_EQ(History::label(QString::fromUtf8(c.name)), QString::fromUtf8(c.label))
            << c.language << " " << c.name;
    }
}

TEST_F(HistoryTest, FollowsTheInterfaceLanguageWhileOpen) {
    putVersion(QStringLiteral("1710000000000-A.md"), older("A"));
    // B is the newer one and has no header, so first() is B and its click brings up the unreadable
    // line. The switch to English must then rewrite a message already in place, along with the
    // buttons and dates.
    putVersion(QStringLiteral("1710000001000-B.md"), "без заголовка");
    History h(journal.get(), current);
    ASSERT_TRUE(listed(h));
    ASSERT_TRUE(click(h, h.versions().first()));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    ASSERT_TRUE(waitUntil([&] { return h.restoreButton()->text() == QStringLiteral("Restore"); }));
    EXPECT_EQ(h.unreadableLabel()->text(),
              QStringLiteral("This version cannot be read: it has no record header."));
    EXPECT_EQ(h.titleLabel()->text(), QStringLiteral("History · Письмо"));
    EXPECT_EQ(h.backButton()->text(), QStringLiteral("Back"));
    EXPECT_EQ(h.versionButton(h.versions().last())->text(),
              QStringLiteral("March 9, 2024, 5:00:00 PM"));
}

TEST_F(HistoryTest, TitleBackAndNoVault) {
    History h(journal.get(), current);
    EXPECT_EQ(h.titleLabel()->text(), QStringLiteral("История · Письмо"));
    EXPECT_EQ(h.backButton()->text(), QStringLiteral("Назад"));
    EXPECT_EQ(h.restoreButton()->text(), QStringLiteral("Восстановить"));
    // No button carries a key: Escape belongs to the sheet.
    EXPECT_FALSE(h.backButton()->autoDefault());
    EXPECT_FALSE(h.restoreButton()->autoDefault());
    journal->setPanel(Panel(Panel::history, current));
    h.backButton()->click();
    EXPECT_EQ(journal->panel(), Panel(Panel::edit, current));

    // The file exists on disk for this record, so the empty list below comes from the model having
    // no vault and not from a lack of versions.
    putVersion(QStringLiteral("1710000000000-A.md"), older("A"));
    Model demo; // no disk: nothing listed, nothing read
    History without(&demo, current);
    ASSERT_TRUE(listed(without));
    EXPECT_TRUE(without.versions().isEmpty());
    EXPECT_TRUE(without.emptyLabel()->isVisibleTo(&without));
    EXPECT_TRUE(without.error().isEmpty());
}

// A missing folder counts as having no versions and gives no error, but a plain file at that path
// is reported as a failure. The list is empty either way, so the empty label shows together with
// the error line.
TEST_F(HistoryTest, AFolderThatCannotBeListedShowsWhyAndStaysUsable) {
    // A file where the record's history folder should be.
    testing_support::writeFile(historyFolder(), "не папка");
    History h(journal.get(), current);
    ASSERT_TRUE(listed(h));
    EXPECT_TRUE(h.versions().isEmpty());
    EXPECT_FALSE(h.error().isEmpty());
    EXPECT_EQ(h.errorLabel()->text(), h.error());
    EXPECT_TRUE(h.emptyLabel()->isVisibleTo(&h));
    journal->setPanel(Panel(Panel::history, current));
    h.backButton()->click();
    EXPECT_EQ(journal->panel(), Panel(Panel::edit, current));
}

TEST_F(HistoryTest, RestoreThenSaveKeepsTheRecordsIdentityAndTheReplacedFile) {
    // A copy put there by hand with another uid: the record must stay where its history is.
    const QString stranger = QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    putVersion(QStringLiteral("1710000000000-A.md"), older("Старое письмо", stranger));
    // These bytes serve twice: to show that Restore writes nothing, and to recognise the replaced
    // file in the history at the end.
    const QByteArray before = testing_support::readFile(path(current.path));

    History h(journal.get(), current);
    ASSERT_TRUE(listed(h));
    ASSERT_EQ(h.versions().size(), 1);
    ASSERT_TRUE(click(h, h.versions().first()));
    ASSERT_TRUE(h.preview());
    h.restoreButton()->click();
    ASSERT_TRUE(journal->panel());
    ASSERT_EQ(journal->panel()->kind(), Panel::edit);
    // A copy, because the panel holding the entry is cleared below before the save. Title and body
    // come from the old version; uid, path and `original` stay those of the current record.
    const Entry restored = *journal->panel()->entry();
    EXPECT_EQ(restored.title(), QStringLiteral("Старое письмо"));
    EXPECT_EQ(restored.body, QStringLiteral("Старое письмо — старый текст\n"));
    EXPECT_EQ(restored.uid(), current.uid());
    EXPECT_EQ(restored.path, current.path);
    EXPECT_EQ(restored.original, current.original);
    // Nothing is written before the editor saves.
    EXPECT_EQ(testing_support::readFile(path(current.path)), before);

    // The editor's save.
    journal->setPanel(std::nullopt);
    journal->commit({restored});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(journal->problems().isEmpty());
    const QByteArray now = testing_support::readFile(path(current.path));
    const std::optional<Entry> written = Entry::read(current.path, now);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->body, restored.body);
    EXPECT_EQ(written->uid(), current.uid());
    EXPECT_FALSE(QDir(path(QStringLiteral("История/") + stranger)).exists());
    // The replaced file is the newest version now.
    History again(journal.get(), journal->snap().rows.value(current.path));
    ASSERT_TRUE(listed(again));
    // The two are the copy put there by hand and the file the save replaced. The newest comes
    // first, so first() is the replaced one and must equal the bytes read at the start.
    ASSERT_EQ(again.versions().size(), 2);
    EXPECT_EQ(testing_support::readFile(again.versions().first()), before);
}

TEST_F(HistoryTest, RestoreThenCancelLeavesTheFileAlone) {
    putVersion(QStringLiteral("1710000000000-A.md"), older("Старое"));
    const QByteArray before = testing_support::readFile(path(current.path));
    History h(journal.get(), current);
    ASSERT_TRUE(listed(h));
    ASSERT_TRUE(click(h, h.versions().first()));
    h.restoreButton()->click();
    ASSERT_EQ(journal->panel()->kind(), Panel::edit);
    journal->setPanel(std::nullopt); // the editor closed without saving
    ASSERT_TRUE(settle());
    EXPECT_EQ(testing_support::readFile(path(current.path)), before);
    // A save would have added the replaced file here, as in the test above; one file means only
    // the version put there by hand.
    EXPECT_EQ(QDir(historyFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(HistoryTest, HostedForTheHistoryPanel) {
    PanelView view(journal.get(), Panel(Panel::history, current));
    auto* h = qobject_cast<History*>(view.content());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->entry(), current);
}

TEST_F(HistoryTest, RendersWithVersionsInBothThemesAndLanguages) {
    // Scroll bars and frames take the application palette, as in the running program.
    Appearance::shared().paintApplication();
    putVersion(QStringLiteral("1710000000000-A.md"), older("Первое письмо"));
    putVersion(QStringLiteral("1710086400000-B.md"), older("Второе письмо"));
    putVersion(QStringLiteral("1710172800000-C.md"), older("Третье письмо"));
    for (const char* language : {"ru", "en"}) {
        for (int theme : {1, 2}) {
            AppLanguage::shared().setCode(QString::fromLatin1(language));
            Appearance::shared().setTheme(theme);
            // In a sheet, as the window shows it, for its background.
            RootSheet sheet(nullptr);
            auto* view = new PanelView(journal.get(), Panel(Panel::history, current));
            sheet.setContent(view);
            auto* h = qobject_cast<History*>(view->content());
            ASSERT_NE(h, nullptr);
            ASSERT_TRUE(listed(*h));
            ASSERT_EQ(h->versions().size(), 3);
            // The newest comes first, so index 1 is B, the middle of three, and the picture has an
            // unmarked version on either side of the marked one.
            ASSERT_TRUE(click(*h, h->versions()[1]));
            ASSERT_TRUE(h->preview());
            sheet.show();
            EXPECT_TRUE(render(&sheet, QStringLiteral("history-%1-%2")
                                           .arg(QLatin1String(language))
                                           .arg(theme == 1 ? "light" : "dark")));
        }
    }
}

} // namespace
