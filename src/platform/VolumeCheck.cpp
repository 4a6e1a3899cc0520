// Tells whether a folder lies on a network or cloud volume, where a vault must not live.
#include "platform/VolumeCheck.h"

#include "platform/FileError.h"
#include "platform/PosixFile.h"

#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace {
// Network file systems that the kernel itself serves, by their statfs magic number.
constexpr qint64 kRemoteMagic[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x00C36400, // Ceph
    0x01021997, // 9P
    0x73757245, // Coda
    0x564C,     // NCP
    0x0BD00BD0, // Lustre
    0x47504653, // GPFS
    0x20030528, // OrangeFS
    0x19830326, // BeeGFS
};

// Network and cloud file systems by their mount-table name; FUSE mounts appear as
// "fuse.<name>" and are compared by the name after the prefix.
const char* const kRemoteTypes[] = {
    "nfs",
    "nfs4",
    "cifs",
    "smb3",
    "smbfs",
    "smb",
    "afs",
    "ceph",
    "cephfs",
    "ceph-fuse",
    "9p",
    "coda",
    "ncpfs",
    "ncp",
    "lustre",
    "gpfs",
    "orangefs",
    "pvfs2",
    "beegfs",
    "sshfs",
    "rclone",
    "davfs",
    "davfs2",
    "glusterfs",
    "s3fs",
    "gcsfuse",
    "goofys",
    "curlftpfs",
    "gvfsd-fuse",
    "onedriver",
    "google-drive-ocamlfuse",
    "moosefs",
    "mfs",
    "juicefs",
    "seaweedfs",
    "kbfs",
    "ipfs",
    "smbnetfs",
    "fusesmb",
    "webdavfs",
    "ftpfs",
};

QByteArray readMountTable() {
    Fd fd(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return {};
    try {
        return readAll(fd.get(), QStringLiteral("/proc/self/mountinfo"));
    } catch (const FileError&) {
        return {};
    }
}
} // namespace

std::shared_ptr<const VolumeCheck> VolumeCheck::system() {
    static const auto check = std::make_shared<const LinuxVolumeCheck>();
    return check;
}

bool LinuxVolumeCheck::remote(const QString& path) const {
    const QByteArray native = nativePath(path);
    struct statfs volume {};
    if (::statfs(native.constData(), &volume) != 0) throwFileError(path);
    if (remoteMagic(qint64(quint32(volume.f_type)))) return true;
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) throwFileError(path);
    // The mount table is only a second opinion: when it cannot be read, the type is unknown.
    return remoteType(mountType(readMountTable(), status.st_dev));
}

bool LinuxVolumeCheck::remoteMagic(qint64 magic) {
    for (qint64 m : kRemoteMagic)
        if (m == magic) return true;
    return false;
}

bool LinuxVolumeCheck::remoteType(const QByteArray& type) {
    QByteArray name = type;
    for (const char* prefix : {"fuse.", "fuseblk."})
        if (name.startsWith(prefix)) name = name.mid(qsizetype(qstrlen(prefix)));
    for (const char* remote : kRemoteTypes)
        if (name == remote) return true;
    return false;
}

QByteArray LinuxVolumeCheck::mountType(const QByteArray& mountinfo, quint64 device) {
    const QByteArray wanted =
        QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    QByteArray type;
    for (const QByteArray& line : mountinfo.split('\n')) {
        // id parent major:minor root mount-point options [optional fields] - type source ...
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3 || fields[2] != wanted) continue;
        const qsizetype dash = fields.indexOf(QByteArray("-"), 6);
        if (dash > 0 && dash + 1 < fields.size()) type = fields[dash + 1];
    }
    return type;
}
