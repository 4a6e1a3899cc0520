// Copies that go again unless a commit keeps them.
#include "model/Attached.h"

#include "platform/SerialQueue.h"
#include "storage/Disk.h"

AttachedCopies::AttachedCopies(std::shared_ptr<Disk> disk, QStringList names)
    : m_disk(std::move(disk)), m_names(std::move(names)) {}

AttachedCopies::~AttachedCopies() {
    if (m_kept || m_names.isEmpty() || !m_disk) return;
    SerialQueue::io().post([disk = m_disk, names = m_names] {
        for (const QString& name : names) {
            try {
                disk->detach(name);
            } catch (const std::exception&) {
                // A copy that cannot be removed stays where it is.
            }
        }
    });
}
