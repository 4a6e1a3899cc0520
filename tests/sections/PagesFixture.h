#pragma once
// A journal model on a temporary vault for the section pages' tests, with a recording desktop
// whose file panels answer as the test says.

#include "design/Desktop.h"
#include "model/Model.h"
#include "platform/SerialQueue.h"
#include "sections/Sections.h"
#include "shell/ShellFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <memory>

namespace pages_test {

using namespace shell_test;

/// Records what the pages ask of the desktop; the open-files panel answers with `files`, the
/// one-file panel with `file`.
struct PanelDesktop : Desktop {
    QStringList folders;
    QStringList files;
    std::optional<QString> file;
    QList<QStringList> filters;
    /// The filters of each one-file panel, in order.
    QList<QStringList> fileFilters;

    void openUrl(const QUrl&) override {}
    void openFolder(const QString& path) override { folders << path; }
    void revealFile(const QString& path) override { folders << path; }
    void chooseSaveFile(QWidget*, const QString&, const QString&, const QString&,
                        std::function<void(std::optional<QString>)> done) override {
        done(std::nullopt);
    }
    void chooseFolder(QWidget*, const QString&,
                      std::function<void(std::optional<QString>)> done) override {
        done(std::nullopt);
    }
    void chooseOpenFiles(QWidget*, const QStringList& shown,
                         std::function<void(QStringList)> done) override {
        filters << shown;
        done(files);
    }
    void chooseOpenFile(QWidget*, const QStringList& shown,
                        std::function<void(std::optional<QString>)> done) override {
        fileFilters << shown;
        done(file);
    }
    void ask(QWidget*, const QString&, const QString&, const QStringList&,
             std::function<void(int)> done) override {
        done(-1);
    }
};

class PagesTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Desktop::replace(desktop);
    }
    void TearDown() override {
        host.reset();
        model.reset();
        SerialQueue::io().drain();
        Desktop::replace(nullptr);
    }

    QString vault() const { return m_dir->path(); }

    /// Writes the records (and any other files, by vault-relative path) into a fresh vault and
    /// opens it.
    void open(const QList<Entry>& records,
              const QList<std::pair<QString, QByteArray>>& files = {}) {
        host.reset();
        model.reset();
        SerialQueue::io().drain();
        m_dir = std::make_unique<QTemporaryDir>();
        for (const Entry& e : records)
            testing_support::writeFile(vault() + u'/' + e.path, e.encoded());
        for (const auto& [path, bytes] : files)
            testing_support::writeFile(vault() + u'/' + path, bytes);
        model = std::make_unique<Model>();
        model->clock = [] { return friday(); };
        model->systemClock = [] { return friday(); };
        model->setShowWelcome(false);
        model->open(vault(), true);
        ASSERT_TRUE(waitUntil([this] { return !model->busy() && model->disk(); }, 10000));
        settle();
    }

    /// The section host of a page of `on` (the vault's model when none), shown at a fixed size.
    Sections* show(Page page, Model* on = nullptr) {
        host.reset();
        if (!on) on = model.get();
        on->go(page);
        host = std::make_unique<Sections>(on);
        host->setMetrics(WorkspaceSize{1200, 800, 0});
        host->resize(720, 900);
        host->show();
        settle();
        return host.get();
    }

    /// Waits until no open, rescan or commit runs.
    bool idle() {
        const bool done = waitUntil([this] { return !model->busy() && !model->saving(); }, 10000);
        settle();
        return done;
    }

    QByteArray bytes(const QString& relative) const {
        return testing_support::readFile(vault() + u'/' + relative);
    }

    /// The Markdown files under a vault folder, by vault-relative path.
    QStringList filesIn(const QString& folder) const {
        QStringList found;
        QDirIterator it(vault() + u'/' + folder, {QStringLiteral("*")},
                        QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext())
            found << it.next().mid(vault().size() + 1);
        found.sort();
        return found;
    }

    std::shared_ptr<PanelDesktop> desktop = std::make_shared<PanelDesktop>();
    std::unique_ptr<QTemporaryDir> m_dir = std::make_unique<QTemporaryDir>();
    std::unique_ptr<Model> model;
    std::unique_ptr<Sections> host;
};

/// The page widget of type T inside a host.
template <typename T> T* pageIn(Sections* host) {
    return host->findChild<T*>();
}

} // namespace pages_test
