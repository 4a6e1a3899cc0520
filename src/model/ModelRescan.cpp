// Keeping the snapshot current after changes made outside the program: a quiet period folds a
// burst of requests into one rescan, which is installed only if no commit wrote meanwhile.
#include "model/Model.h"

#include "platform/FreeMemory.h"
#include "platform/SerialQueue.h"
#include "storage/Disk.h"

void Model::schedule() {
    if (m_refreshWork) *m_refreshWork = true;
    auto cancelled = std::make_shared<bool>(false);
    m_refreshWork = cancelled;
    after(refreshDelay, [self = QPointer<Model>(this), cancelled] {
        if (*cancelled || !self) return;
        self->m_refreshWork.reset();
        self->refresh();
    });
}

void Model::refresh() {
    if (!m_disk || m_demo || m_showWelcome) return;
    if (m_busy || m_saving) {
        setRefreshNeeded(true);
        return;
    }
    const QString generation = m_generation;
    const std::shared_ptr<Disk> disk = m_disk;
    setBusy(true);
    SerialQueue::io().post([this, port = m_receiver.port(), disk, generation] {
        try {
            const Snapshot snapshot = disk->scan();
            const TaskIndex index(snapshot);
            port.post([this, disk, generation, snapshot, index] {
                rescanned(disk, generation, snapshot, index);
            });
        } catch (const std::exception& error) {
            port.post([this, text = explain(error)] { rescanFailed(text); });
        }
    });
}

void Model::rescanned(const std::shared_ptr<Disk>& disk, const QString& generation,
                      const Snapshot& snapshot, const TaskIndex& index) {
    setBusy(false);
    if (disk == m_disk) {
        if (generation == m_generation) {
            replace(snapshot, index);
            // The tables of the snapshot just replaced are freed by now; their pages go back
            // to the system, off this thread.
            SerialQueue::io().post([] { returnFreeMemory(); });
        } else {
            // A commit wrote while this scan ran, so its result is dropped; the scan may have
            // seen an outside change the commit did not, which must not stay hidden.
            setRefreshNeeded(true);
        }
    }
    if (m_refreshNeeded) {
        setRefreshNeeded(false);
        schedule();
    }
}

void Model::rescanFailed(const ErrorText& text) {
    setBusy(false);
    if (m_problems.isEmpty()) fail(text);
}
