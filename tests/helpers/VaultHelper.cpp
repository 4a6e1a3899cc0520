// The second process of the reliability tests: a writer that is killed at random moments, and an
// outside editor that changes record files while the test writes them through the disk.
#include "HelperRecords.h"

#include "platform/PosixFile.h"
#include "storage/Disk.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <random>
#include <time.h>
#include <unistd.h>

namespace {

void say(int fd, const QByteArray& line) {
    const QByteArray whole = line + '\n';
    if (::write(fd, whole.constData(), size_t(whole.size())) != whole.size()) std::_Exit(3);
}

/// Writes new records and replacements until it is killed, saying "B k v" before the write of
/// version v of slot k and "E k v" once it returned.
[[noreturn]] void crashWriter(const QString& vault, quint64 seed, int slotCount) {
    std::mt19937_64 rng(seed);
    Disk disk(vault);
    disk.scan();
    for (;;) {
        const int k = int(rng() % quint64(slotCount));
        const QString path = helper_records::path(k);
        Entry next;
        qint64 version = 0;
        if (disk.cache().rows.contains(path)) {
            const Entry& current = disk.cache().rows[path];
            version = current.get(QStringLiteral("version")).toLongLong() + 1;
            next = helper_records::record(k, version);
            next.original = current.original;
        } else {
            next = helper_records::record(k, 0);
        }
        const QByteArray numbers = QByteArray::number(k) + ' ' + QByteArray::number(version);
        say(1, "B " + numbers);
        disk.write(next);
        say(1, "E " + numbers);
    }
}

bool writeAll(int fd, const QByteArray& bytes) {
    return ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

/// Changes the slotCount' files the ways other programs do, logging each change after it is made:
/// "W k seq how" for a write of editor version seq, "D k seq" for a deletion.
void editor(const QString& vault, quint64 seed, int operations, int slotCount, const QString& log) {
    std::mt19937_64 rng(seed);
    const int logFd = ::open(nativePath(log).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (logFd < 0) std::_Exit(4);
    for (qint64 seq = 1; seq <= operations; ++seq) {
        const int k = int(rng() % quint64(slotCount));
        const QByteArray target = nativePath(vault + u'/' + helper_records::path(k));
        const QByteArray bytes = helper_records::bytes(k, seq, QStringLiteral("editor"));
        // Which of its own versions it finds there (0: none of them), so the test can tell a
        // version it replaced itself from one the disk replaced.
        qint64 seen = 0;
        if (const std::optional<QByteArray> current = readIfPresent(QFile::decodeName(target))) {
            const std::optional<Entry> e = Entry::read(helper_records::path(k), *current);
            if (e && e->get(QStringLiteral("writer")) == QLatin1String("editor"))
                seen = e->get(QStringLiteral("version")).toLongLong();
        }
        const QByteArray numbers =
            QByteArray::number(k) + ' ' + QByteArray::number(seq) + ' ' + QByteArray::number(seen);
        switch (rng() % 4) {
        case 0: { // saved in place, as some editors do
            const int fd = ::open(target.constData(), O_WRONLY | O_TRUNC);
            if (fd < 0) break;
            const bool ok = writeAll(fd, bytes);
            ::close(fd);
            if (ok) say(logFd, "W " + numbers + " in-place");
            break;
        }
        case 1: { // saved to a temporary file and moved over the old one
            const QByteArray temp = target.left(target.lastIndexOf('/')) + "/.editor-save.tmp";
            const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) break; // no folder yet
            const bool ok = writeAll(fd, bytes);
            ::close(fd);
            if (ok && ::rename(temp.constData(), target.constData()) == 0)
                say(logFd, "W " + numbers + " rename");
            break;
        }
        case 2:
            if (::unlink(target.constData()) == 0) say(logFd, "D " + numbers);
            break;
        case 3: { // a new file where none is
            const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) break;
            const bool ok = writeAll(fd, bytes);
            ::close(fd);
            if (ok) say(logFd, "W " + numbers + " create");
            break;
        }
        }
        // A pause of up to half a millisecond between changes, so they fall at every point of
        // the other side's writes.
        const timespec pause{0, long(rng() % 500000)};
        ::nanosleep(&pause, nullptr);
    }
    ::close(logFd);
}

} // namespace

int main(int argc, char** argv) {
    try {
        const QByteArray mode = argc > 1 ? argv[1] : "";
        if (mode == "crash-writer" && argc == 5)
            crashWriter(QFile::decodeName(argv[2]), std::strtoull(argv[3], nullptr, 10),
                        std::atoi(argv[4]));
        if (mode == "editor" && argc == 7) {
            editor(QFile::decodeName(argv[2]), std::strtoull(argv[3], nullptr, 10),
                   std::atoi(argv[4]), std::atoi(argv[5]), QFile::decodeName(argv[6]));
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stdout, "X %s\n", e.what());
        std::fflush(stdout);
        return 2;
    }
    std::fprintf(stderr, "usage: VaultHelper crash-writer VAULT SEED SLOTS\n"
                         "       VaultHelper editor VAULT SEED OPERATIONS SLOTS LOG\n");
    return 1;
}
