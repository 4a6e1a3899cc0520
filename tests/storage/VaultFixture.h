#pragma once
// A temporary vault folder for the storage tests, and helpers to look at failures.

#include "platform/FileError.h"
#include "platform/VolumeCheck.h"
#include "storage/Disk.h"
#include "storage/Entry.h"
#include "storage/VaultError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace vault_test {

/// A volume check that answers what the test says.
struct FakeVolumes : VolumeCheck {
    explicit FakeVolumes(bool isRemote) : isRemote(isRemote) {}
    bool remote(const QString&) const override { return isRemote; }
    bool isRemote;
};

/// The message of the VaultError `f` throws; a marker text when it throws something else.
inline QString vaultMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const VaultError& e) {
        return e.errorDescription();
    } catch (const std::exception& e) {
        return QStringLiteral("<other error: %1>").arg(QString::fromUtf8(e.what()));
    }
    return QStringLiteral("<no error>");
}

/// The names in a folder, hidden ones included, sorted.
inline QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class VaultTest : public ::testing::Test {
  protected:
    QString path(const QString& relative) const { return m_dir.path() + '/' + relative; }
    QString vault() const { return m_dir.path(); }

    /// Writes a record file at `relative` and returns the record as the reader sees it.
    Entry putRecord(const QString& relative, const QString& title, const QString& body = {}) {
        Entry e(Kind::note, title);
        e.path = relative;
        e.body = body;
        const QByteArray bytes = e.encoded();
        testing_support::writeFile(path(relative), bytes);
        return *Entry::read(relative, bytes);
    }

    QTemporaryDir m_dir;
};

} // namespace vault_test
