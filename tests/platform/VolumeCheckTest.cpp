// Telling network and cloud volumes from local ones.
#include "platform/VolumeCheck.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/sysmacros.h>

TEST(VolumeCheck, NamesNetworkAndCloudTypes) {
    for (const char* type :
         {"nfs", "nfs4", "cifs", "smb3", "afs", "ceph", "9p", "fuse.sshfs", "fuse.rclone",
          "fuse.glusterfs", "davfs", "fuse.s3fs", "fuse.gvfsd-fuse"})
        EXPECT_TRUE(LinuxVolumeCheck::remoteType(type)) << type;
    // A "fuse." prefix alone does not make a type remote, as fuse.ntfs-3g shows; a bare "fuse" and
    // an empty type also count as local.
    for (const char* type : {"ext4", "btrfs", "xfs", "tmpfs", "overlay", "vfat", "fuseblk",
                             "fuse.ntfs-3g", "fuse", "", "zfs"})
        EXPECT_FALSE(LinuxVolumeCheck::remoteType(type)) << type;
    EXPECT_TRUE(LinuxVolumeCheck::remoteMagic(0x6969));
    EXPECT_TRUE(LinuxVolumeCheck::remoteMagic(0xFF534D42));
    EXPECT_FALSE(LinuxVolumeCheck::remoteMagic(0xEF53));     // ext4
    EXPECT_FALSE(LinuxVolumeCheck::remoteMagic(0x65735546)); // FUSE: decided by its sub-type
}

TEST(VolumeCheck, FindsTheMountOfADevice) {
    // Lines in the form of /proc/self/mountinfo: the third field is the device, and the type
    // follows the lone "-". The optional fields before it number one, two or none here, so the
    // type has no fixed column.
    const QByteArray table =
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "40 22 0:45 / /mnt/remote rw,nosuid,nodev master:3 shared:7 - fuse.sshfs me@host: rw\n"
        "41 22 0:46 / /mnt/share rw - nfs4 server:/export rw,vers=4.2\n"
        "42 22 0:46 /sub /mnt/again rw - nfs4 server:/export rw,vers=4.2\n";
    EXPECT_EQ(LinuxVolumeCheck::mountType(table, makedev(8, 2)), "ext4");
    EXPECT_EQ(LinuxVolumeCheck::mountType(table, makedev(0, 45)), "fuse.sshfs");
    // Two lines carry device 0:46, the second for a subfolder mounted elsewhere; both give the
    // same type.
    EXPECT_EQ(LinuxVolumeCheck::mountType(table, makedev(0, 46)), "nfs4");
    // An unlisted device gives an empty type, as do malformed or blank lines.
    EXPECT_EQ(LinuxVolumeCheck::mountType(table, makedev(0, 47)), "");
    EXPECT_EQ(LinuxVolumeCheck::mountType("garbage\n\n1 2\n", makedev(8, 2)), "");
}

TEST(VolumeCheck, TemporaryFolderIsLocal) {
    QTemporaryDir dir;
    EXPECT_FALSE(VolumeCheck::system()->remote(dir.path()));
    // A path that does not exist throws instead of passing for local.
    EXPECT_ANY_THROW(VolumeCheck::system()->remote(dir.path() + "/missing"));
}
