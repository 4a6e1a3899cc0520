// Making a folder the model's vault: picking or creating it, opening it in the background,
// the season start record, the folder watcher, and archiving old inbox captures.
#include "model/Model.h"

#include "language/L.h"
#include "model/Defaults.h"
#include "model/Dialogs.h"
#include "model/Rescue.h"
#include "platform/FileError.h"
#include "platform/FreeMemory.h"
#include "platform/ProcessActivity.h"
#include "platform/SerialQueue.h"
#include "storage/Disk.h"
#include "storage/IndexAsRead.h"
#include "storage/Keys.h"
#include "storage/VaultMonitor.h"
#include "storage/VaultWatches.h"

#include <QFile>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace {
const QString kSeasonStart = QStringLiteral("Сезоны/Начало.md");
}

/// What an open hands from the storage queue to the main thread.
struct Model::Opened {
    std::shared_ptr<Disk> disk;
    Date anchor;
    Snapshot snapshot;
    TaskIndex index;
    Date start;
    std::shared_ptr<VaultWatches> watches;
    QList<Entry> rescued; ///< what the last run kept unsaved for this vault
};

void Model::choose(bool create) {
    if (m_journal || !dialogs) return;
    const QPointer<Model> self(this);
    if (create) {
        dialogs->chooseNewFolder(L("Новая папка для записей"), QStringLiteral("Ombrina Day"),
                                 L("Создать"), [self](std::optional<QString> location) {
                                     if (self && location) self->createFolder(*location);
                                 });
        return;
    }
    dialogs->chooseFolder(L("Открыть папку"), [self](std::optional<QString> location) {
        if (self && location) self->open(*location, false);
    });
}

void Model::createFolder(const QString& location) {
    // Only the folder itself: a missing parent is the user's mistake, not ours to make up.
    const QByteArray name = QFile::encodeName(location);
    if (::mkdir(name.constData(), 0777) != 0) {
        const int code = errno;
        fail(FileError(location, code));
        return;
    }
    open(location, true);
}

void Model::open(const QString& folder, bool first) {
    if (m_saving || m_busy) return;
    setBusy(true);
    const Date start = clock();
    const bool rescues = !m_journal;
    SerialQueue::io().post([this, port = m_receiver.port(), folder, first, start, rescues] {
        try {
            auto disk = std::make_shared<Disk>(folder);
            // The folder watches are added while the vault is read: a watch on a folder of many
            // thousand files takes the kernel milliseconds, which neither the reading nor the
            // main thread need wait for. A change made while the vault is read is then told too.
            auto watches = std::make_shared<VaultWatches>();
            std::optional<std::jthread> watching;
            try {
                watching.emplace(
                    [&watches, root = disk->root()] { *watches = VaultWatches::start(root); });
            } catch (const std::system_error&) {
                *watches = VaultWatches::start(disk->root());
            }
            // The task index of each kind folder is made as soon as the folder is in, while
            // the folders after it are still being read.
            IndexAsRead folderIndexes;
            Snapshot snapshot = disk->scan(
                [&folderIndexes](QList<Entry>&& rows) { folderIndexes.add(std::move(rows)); });
            bool added = false;
            Date anchor = start.monday();
            const auto season = snapshot.rows.constFind(kSeasonStart);
            const auto stored = season != snapshot.rows.constEnd()
                                    ? Date::parse(season->get(Key::date))
                                    : std::nullopt;
            if (stored) {
                anchor = *stored;
            } else {
                Entry record(Kind::season, L("Начало сезонов"), QStringLiteral("Начало"));
                record.set(Key::date, anchor.key());
                // Runs on the main thread while this queue waits for the answer.
                if (snapshot.rows.isEmpty() && !first &&
                    !port.ask([this](std::function<void(bool)> answer) {
                        askToStart(std::move(answer));
                    })) {
                    port.post([this] { setBusy(false); });
                    return;
                }
                ProcessActivity writing(L("Сохранение Markdown"));
                const Entry written = disk->write(record);
                snapshot.rows.insert(written.path, written);
                added = true;
            }
            // The folders' indexes make the whole index only when they hold every row of the
            // snapshot: a folder where two names gave one path, or the season record written,
            // leaves them short of it.
            TaskIndex folders = folderIndexes.take();
            const bool whole =
                !added && folderIndexes.rows() > 0 && folderIndexes.rows() == snapshot.rows.size();
            TaskIndex index = whole ? std::move(folders) : TaskIndex(snapshot);
            QList<Entry> rescued = rescues ? Rescue::load(disk->root()) : QList<Entry>();
            watching.reset();
            port.post([this, opened = Opened{disk, anchor, snapshot, index, start, watches,
                                             rescued}] { install(opened); });
            // Leftovers of writes cut short are settled once the vault is in, before any write
            // this queue takes: they are no records, so the reading passes them by, and looking
            // for them lists every kind folder again, which would hold up the first page. One
            // that cannot be settled waits for the next open and never keeps the vault from
            // opening; what was settled shows in a rescan (the count of leftovers kept apart).
            int settled = 0;
            try {
                settled = disk->settleLeftovers();
            } catch (const std::exception&) {
            }
            if (settled > 0) port.post([this] { schedule(); });
            // What the reading and the indexing left free goes back to the system.
            returnFreeMemory();
        } catch (const std::exception& error) {
            port.post([this, text = explain(error)] {
                setBusy(false);
                fail(text);
            });
        }
    });
}

void Model::askToStart(std::function<void(bool)> answer) {
    if (!dialogs) return; // dropping the answer declines
    const QString informative =
        L("Здесь нет записей Ombrina Day. В выбранной папке появятся подпапки с Markdown-файлами. "
          "Другие файлы останутся на месте.");
    dialogs->ask(L("Начать в этой папке?"), informative, {L("Начать"), L("Отмена")},
                 [answer](int button) { answer(button == 0); });
}

void Model::install(const Opened& opened) {
    setBusy(false);
    setDisk(opened.disk);
    setRoot(opened.disk->root());
    clearDrafts();
    setAnchor(opened.anchor);
    replace(opened.snapshot, opened.index);
    setPracticeID(QString());
    setDemo(false);
    setShowWelcome(false);
    setPage(Page::today);
    setDate(opened.start);
    setFocusPath(QString());
    setDeadline(std::nullopt);
    setToast(QString());
    setUndo({});
    setSelectedProject(QString());
    Defaults::shared().setVault(opened.disk->root());
    watch(opened.watches);
    if (prefs().value(QStringLiteral("autoArchive"), false).toBool())
        archiveOldCaptures(opened.start);
    setNow(opened.start);
    setFocusFinished(false);
    offerRescued(opened.rescued);
}

void Model::archiveOldCaptures(const Date& start) {
    QList<Entry> taken = oldCaptures(start);
    if (taken.isEmpty()) return;
    for (Entry& capture : taken)
        capture.setArchived(true);
    commit(taken, L("В архиве: ") + QString::number(taken.size()), true);
}

void Model::watch(std::shared_ptr<VaultWatches> prepared) {
    if (m_monitor) m_monitor->stop();
    setMonitor(nullptr);
    if (!m_root || m_demo) return;
    std::shared_ptr<const OwnWrites> own = m_disk ? m_disk->ownWrites() : nullptr;
    const auto report = [this] { schedule(); };
    setMonitor(prepared ? std::make_unique<VaultMonitor>(std::move(*prepared), this, report, own)
                        : std::make_unique<VaultMonitor>(*m_root, this, report, own));
}
