// The plain-system-call walks the scan is measured against.
#include "RawWalk.h"

#include "platform/PosixFile.h"
#include "storage/Kind.h"

#include <atomic>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {
// The scan's own split: one part up to this many names, eight above.
constexpr size_t kOneWorkerLimit = 256;
constexpr size_t kWorkers = 8;

// closedir closes the descriptor it was given, hence the dup: the caller still needs `dirFd` for
// its files. Both share one read position, so a second call on the same descriptor would not start
// at the beginning.
std::vector<std::string> recordNames(int dirFd) {
    std::vector<std::string> names;
    DIR* dir = ::fdopendir(::dup(dirFd));
    if (!dir) return names;
    while (const dirent* item = ::readdir(dir)) {
        const size_t n = std::strlen(item->d_name);
        if (n >= 3 && item->d_name[0] != '.' && std::strcmp(item->d_name + n - 3, ".md") == 0)
            names.emplace_back(item->d_name, n);
    }
    ::closedir(dir);
    return names;
}

// A file that cannot be opened, a symbolic link included, counts as 0 bytes. `buffer` must not be
// empty, or the first read would return 0.
qint64 readOne(int dirFd, const char* name, std::vector<char>& buffer) {
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        total += n;
    }
    ::close(fd);
    return total;
}

// Takes every `step`-th name from `first` on. With 300 names and eight workers, workers 0 to 3 get
// 38 names and the rest 37.
qint64 walkShare(int dirFd, const std::vector<std::string>& names, size_t first, size_t step,
                 RawMode mode) {
    std::vector<char> buffer(1 << 16);
    qint64 total = 0;
    for (size_t i = first; i < names.size(); i += step) {
        struct stat status {};
        if (::fstatat(dirFd, names[i].c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        // Files and bytes go into one sum: two files of 100 bytes give 2 for lstat and 202 for
        // read.
        ++total;
        if (mode == RawMode::read) total += readOne(dirFd, names[i].c_str(), buffer);
    }
    return total;
}
} // namespace

qint64 rawWalk(const QString& root, RawMode mode) {
    qint64 total = 0;
    for (Kind kind : Kind::allCases()) {
        const int dirFd = ::open(nativePath(root + u'/' + kind.rawValue()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dirFd < 0) continue;
        const std::vector<std::string> names = recordNames(dirFd);
        // 256 names stay on the calling thread; 257 start the workers.
        if (names.size() <= kOneWorkerLimit) {
            total += walkShare(dirFd, names, 0, 1, mode);
        } else {
            std::atomic<qint64> shared{0};
            std::vector<std::thread> workers;
            for (size_t k = 0; k < kWorkers; ++k)
                workers.emplace_back(
                    [&, k] { shared += walkShare(dirFd, names, k, kWorkers, mode); });
            // The workers use `names`, `shared` and `dirFd` by reference, so all must finish
            // before the sum is read and the folder closed.
            for (std::thread& worker : workers)
                worker.join();
            total += shared;
        }
        ::close(dirFd);
    }
    return total;
}

// Runs on the calling thread with one buffer for all files.
qint64 rawRead(const QList<QByteArray>& paths) {
    std::vector<char> buffer(1 << 16);
    qint64 total = 0;
    for (const QByteArray& path : paths)
        total += readOne(AT_FDCWD, path.constData(), buffer);
    return total;
}

} // namespace bench
