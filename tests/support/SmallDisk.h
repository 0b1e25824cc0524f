// A small disk of the test's own, for writes that fail for want of space as on a clinic's full disk: a
// tmpfs of 1 MB and room for 64 files, mounted on a temporary folder in a mount namespace of the test's
// thread, so nobody else sees it.
// Mounting needs the right to (root with CAP_SYS_ADMIN, as the tests run in CI); without it available()
// is false and why() says so, for the test to skip.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace yz::testing {

class SmallDisk {
public:
    SmallDisk() {
        if (!mountPoint_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        static const QString privateNamespace = OwnMountNamespace();
        if (!privateNamespace.isEmpty()) {
            why_ = privateNamespace;
            return;
        }
        const QByteArray where = QFile::encodeName(mountPoint_.path());
        const QByteArray options = "size=1024k,nr_inodes=64,mode=0700";
        if (::mount("yz-small-disk", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
            why_ = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(mountPoint_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    const QString& why() const { return why_; }
    QString path() const { return mountPoint_.path(); }
    QString File(const QString& name) const { return QDir(path()).filePath(name); }

    // Takes up the room left, but for `keptKilobytes`, with a file of its own.
    void Fill(int keptKilobytes = 0) {
        QFile filler(File(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        if (keptKilobytes > 0)
            filler.resize(std::max<qint64>(0, filler.size() - qint64(keptKilobytes) * 1024));
    }
    // Takes up the room for new files too, with empty files of its own.
    void FillFileTable() {
        for (int i = 0;; ++i) {
            QFile slot(File(QStringLiteral(".slot%1").arg(i)));
            if (!slot.open(QIODevice::WriteOnly))
                return;
        }
    }

private:
    // Moves this thread into a mount namespace of its own whose mounts reach no other (once per
    // program); "" when done, else why not.
    static QString OwnMountNamespace() {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mount --make-rprivate: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    QTemporaryDir mountPoint_;
    QString why_;
    bool mounted_ = false;
};

} // namespace yz::testing
