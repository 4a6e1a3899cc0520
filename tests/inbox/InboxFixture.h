#pragma once
// A journal model on a temporary vault with captures written as the test needs them, and the
// inbox page shown on it.

#include "shell/AppTestSupport.h"

#include "inbox/InboxView.h"
#include "support/Typing.h"

#include <QDirIterator>
#include <QKeyEvent>

namespace inbox_test {

using namespace app_test;

/// A capture (a task without date and project) created on `created`.
inline Entry capture(const QString& title, const QString& created, const QString& body = {}) {
    Entry e(Kind::task, title);
    e.set(QStringLiteral("created"), created);
    e.body = body;
    return e;
}

using testing_support::typeText;

class InboxTest : public VaultTest {
  protected:
    /// The day key `days` before today: captures older than three weeks are archived on open.
    QString ago(int days) const { return start.plus(-days).key(); }
    /// The vault-relative paths of the files in a kind's folder.
    QStringList files(Kind kind) const {
        QStringList out;
        QDirIterator it(path(kind.rawValue()), {QStringLiteral("*.md")}, QDir::Files);
        while (it.hasNext()) {
            it.next();
            out << kind.rawValue() + u'/' + it.fileName();
        }
        out.sort();
        return out;
    }
    QByteArray bytes(const QString& relative) const {
        return testing_support::readFile(path(relative));
    }
    /// The record as the file now holds it.
    Entry onDisk(const QString& relative) const {
        return Entry::read(relative, bytes(relative)).value_or(Entry());
    }
    std::unique_ptr<InboxView> page(const WorkspaceSize& size = {1200, 800, 0}) {
        auto view = std::make_unique<InboxView>(journal.get());
        view->setMetrics(size);
        view->resize(int(size.primary()), 900);
        view->show();
        QApplication::processEvents();
        return view;
    }
    /// Lets the followers of the model run.
    static void turn() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

} // namespace inbox_test
