#pragma once
// The inotify watches of one vault: the folder itself and each kind folder in it. Made on any
// thread (adding a watch to a folder of many thousand files takes the kernel milliseconds),
// then handed to the monitor that reads their events.

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class Inotify;

struct VaultWatches {
    /// Stands for the system refusing to watch the kind folder it names (for tests).
    using Refuse = std::function<bool(const QString& folder)>;

    /// Watches the vault at `root` and every kind folder in it. With no instance or no watch on
    /// the folder itself, `inotify` stays empty.
    static VaultWatches start(const QString& root, Refuse refuse = {});

    VaultWatches();
    VaultWatches(VaultWatches&&) noexcept;
    VaultWatches& operator=(VaultWatches&&) noexcept;
    ~VaultWatches();

    /// Watches one kind folder, by its name; a refusal leaves it among `unwatched`.
    void watchKindFolder(const QString& folder);
    /// Watches every kind folder there is now.
    void watchAllKindFolders();
    /// Drops every watch and the instance.
    void clear();

    QString root;                     ///< absolute, links resolved
    std::unique_ptr<Inotify> inotify; ///< empty when the system refused to watch
    int rootWatch = -1;
    QHash<int, QString> folderWatches; ///< watch → kind folder name
    QSet<QString> unwatched;           ///< kind folders the system refused to watch
    Refuse refuse;
};
