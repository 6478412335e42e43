// An exFAT file system as a learner's USB stick has it, for the tests of what such a stick does
// differently (letter case in names, change times that follow the modification time): an image
// made with mkfs.exfat, mounted by the kernel's driver where it has one, else through FUSE
// (exfat-fuse on a loop device). Where neither can be had (not root, no loop device, no FUSE,
// no tools) it says why, and the test skips with that reason.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <unistd.h>

namespace lexitest {

class ExfatMount {
public:
    explicit ExfatMount(const QString& folder)
        : image_(folder + "/stick.img"), at_(folder + "/stick") {
        if (::getuid() != 0) {
            reason_ = "mounting an exFAT image needs root";
            return;
        }
        QFile image(image_);
        if (!image.open(QIODevice::WriteOnly) || !image.resize(32 << 20)) {
            reason_ = "cannot make the image";
            return;
        }
        image.close();
        QString out;
        if (!run("mkfs.exfat", {image_}, &out)) {
            reason_ = "mkfs.exfat (Debian's exfatprogs) cannot make the image: " + out;
            return;
        }
        QDir().mkpath(at_);
        QString kernel, fuse;
        if (run("mount", {"-t", "exfat", "-o", "loop", image_, at_}, &kernel)) {
            mounted_ = true;
            return;
        }
        QString device;
        if (!run("losetup", {"-f", "--show", image_}, &device)) {
            reason_ = "the kernel cannot mount exFAT (" + kernel.trimmed() +
                      ") and no loop device for FUSE: " + device.trimmed();
            return;
        }
        loop_ = device.trimmed();
        if (run("mount.exfat-fuse", {loop_, at_}, &fuse)) {
            mounted_ = true;
            return;
        }
        reason_ = "the kernel cannot mount exFAT (" + kernel.trimmed() +
                  ") nor can FUSE (exfat-fuse: " + fuse.trimmed() + ")";
    }
    ~ExfatMount() {
        // A file still open there keeps it busy: then it goes when the last one closes.
        if (mounted_ && !run("umount", {at_}, nullptr))
            run("umount", {"-l", at_}, nullptr);
        if (!loop_.isEmpty())
            run("losetup", {"-d", loop_}, nullptr);
    }
    ExfatMount(const ExfatMount&) = delete;
    ExfatMount& operator=(const ExfatMount&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return at_; }
    QString reason() const { return reason_; }

private:
    static bool run(const QString& program, const QStringList& arguments, QString* output) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForStarted(10000)) {
            if (output)
                *output = program + " is not installed";
            return false;
        }
        const bool ended = p.waitForFinished(30000);
        if (output)
            *output = QString::fromLocal8Bit(p.readAll());
        return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QString image_, at_, loop_, reason_;
    bool mounted_ = false;
};

} // namespace lexitest
