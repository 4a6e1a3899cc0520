#pragma once
// Helpers of the application's view tests: a recording desktop, a clean look and settings, a
// journal model on a temporary vault, and renders for a reviewer.

#include "model/ModelVaultFixture.h"

#include "design/Accessibility.h"
#include "design/Appearance.h"
#include "design/Desktop.h"
#include "language/AppLanguage.h"
#include "model/Defaults.h"
#include "shell/Application.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

namespace app_test {

using model_test::FakeDialogs;
using model_test::FakeTimers;
using model_test::makeTask;
using model_test::QueueBlocker;
using model_test::waitUntil;

/// Records what the views ask of the desktop; panels and alerts wait until the test answers.
struct FakeDesktop : Desktop {
    QList<QUrl> opened;
    QStringList folders;
    struct Question {
        QString message;
        QString informative;
        QStringList buttons;
        std::function<void(int)> done;
    };
    QList<Question> questions;
    struct SavePanel {
        QString title;
        QString name;
        std::function<void(std::optional<QString>)> done;
    };
    QList<SavePanel> savePanels;
    QList<std::function<void(std::optional<QString>)>> folderPanels;
    QStringList revealed;
    QList<std::function<void(QStringList)>> filePanels;
    QList<std::function<void(std::optional<QString>)>> filePanel;

    void openUrl(const QUrl& url) override { opened << url; }
    void openFolder(const QString& path) override { folders << path; }
    void revealFile(const QString& path) override { revealed << path; }
    void chooseOpenFiles(QWidget*, const QStringList&,
                         std::function<void(QStringList)> done) override {
        filePanels.append(std::move(done));
    }
    void chooseOpenFile(QWidget*, const QStringList&,
                        std::function<void(std::optional<QString>)> done) override {
        filePanel.append(std::move(done));
    }
    void chooseSaveFile(QWidget*, const QString& title, const QString& name, const QString&,
                        std::function<void(std::optional<QString>)> done) override {
        savePanels.append({title, name, std::move(done)});
    }
    void chooseFolder(QWidget*, const QString&,
                      std::function<void(std::optional<QString>)> done) override {
        folderPanels.append(std::move(done));
    }
    void ask(QWidget*, const QString& message, const QString& informative,
             const QStringList& buttons, std::function<void(int)> done) override {
        questions.append({message, informative, buttons, std::move(done)});
    }
};

/// Settings isolated, the light look with motion allowed, English off, a recording desktop.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::isolateSettings();
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        QSettings().clear();
        OmbrinaDay::registerDefaults();
        Appearance::shared().setTheme(1);
        Accessibility::shared().setReduceMotion(false);
        desktop = std::make_shared<FakeDesktop>();
        Desktop::replace(desktop);
    }
    void TearDown() override {
        Desktop::replace(nullptr);
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        Appearance::shared().setTheme(1);
        Accessibility::shared().setReduceMotion(false);
        SerialQueue::io().drain();
        QApplication::processEvents();
    }

    std::shared_ptr<FakeDesktop> desktop;
};

/// A journal model on a temporary vault, with a stopped clock and hand-driven delays.
class VaultTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        start = Date::now();
        journal = std::make_unique<Model>();
        journal->dialogs = dialogs;
        journal->clock = [this] { return start; };
        timers.attach(*journal);
    }
    void TearDown() override {
        journal.reset();
        AppTest::TearDown();
    }
    QString vault() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.path() + '/' + relative; }
    /// Writes a record's file as another program would and returns it as a scan reads it.
    Entry put(const Entry& record) {
        const QByteArray bytes = record.encoded();
        testing_support::writeFile(path(record.path), bytes);
        return *Entry::read(record.path, bytes);
    }
    void openVault() {
        journal->open(vault(), true);
        ASSERT_TRUE(waitUntil([&] { return !journal->busy(); }));
        ASSERT_FALSE(journal->showWelcome());
    }
    bool settle() {
        return waitUntil([&] { return !journal->busy() && !journal->saving(); });
    }

    QTemporaryDir m_dir;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    FakeTimers timers;
    Date start;
    std::unique_ptr<Model> journal;
};

/// Sends a key press and release to the widget that has the focus in `window`'s window.
inline void key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

/// Where renders for a reviewer go, inside the build folder.
inline QString renderFolder() {
    // Next to the test program, so a run from any folder writes into the build folder.
    const QString folder = QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("app-renders"));
    QDir().mkpath(folder);
    return folder;
}

/// Renders `widget` (laid out at its size) to `name`.png in the render folder.
inline bool render(QWidget* widget, const QString& name) {
    widget->ensurePolished();
    QApplication::processEvents();
    const QPixmap shot = widget->grab();
    return !shot.isNull() && shot.save(renderFolder() + '/' + name + QStringLiteral(".png"));
}

} // namespace app_test
