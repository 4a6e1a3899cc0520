#pragma once
// Tells whether a folder lies on a network or cloud volume, where a vault must not live.

#include <QByteArray>
#include <QString>

#include <memory>

class VolumeCheck {
  public:
    virtual ~VolumeCheck() = default;
    /// True when `path` is known to lie on a network or cloud file system; an unknown type
    /// counts as local. Throws FileError when the volume cannot be examined.
    virtual bool remote(const QString& path) const = 0;

    /// The check for the system the program runs on.
    static std::shared_ptr<const VolumeCheck> system();
};

/// Linux: the file-system type from statfs, and the type in the mount table (which also names
/// the sub-type of a FUSE mount, such as "fuse.sshfs").
class LinuxVolumeCheck : public VolumeCheck {
  public:
    bool remote(const QString& path) const override;

    /// True for the statfs magic numbers of network file systems.
    static bool remoteMagic(qint64 magic);
    /// True for mount-table type names of network and cloud file systems ("nfs4", "fuse.rclone").
    static bool remoteType(const QByteArray& type);
    /// The type of the last mount of `device` in text of the form of /proc/self/mountinfo;
    /// empty when no mount matches.
    static QByteArray mountType(const QByteArray& mountinfo, quint64 device);
};
