#pragma once
// Where the view tests save renders for a reviewer to look at.

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace testing_support {

/// The path of `name` in renders/`folder` next to the test program (renders/ itself for an
/// empty `folder`), the folder made if missing; a run from any folder writes into the build.
inline QString renderPath(const QString& folder, const QString& name) {
    QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
    if (!folder.isEmpty()) path += u'/' + folder;
    QDir().mkpath(path);
    return path + u'/' + name;
}

} // namespace testing_support
