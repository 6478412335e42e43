#include "library/order_check_marks.h"

#include "library/file_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <atomic>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace lexi {

namespace {

// First line of the file; a later program whose search order differs changes the number, so
// the marks of an older order are not taken for its own.
constexpr char kMarksHeader[] = "lexipet order checks 1";
constexpr int kMostMarks = 64; // the oldest go first: one library folder needs two
constexpr qint64 kMostMarksBytes = 64 * 1024;

std::atomic<int64_t> marksSettleNs{3'000'000'000};

QByteArray markLine(const OrderCheckMark& m) {
    QByteArray out = m.kind + ' ' + QByteArray::number(qint64(m.entries));
    for (const FileIdentity* f : {&m.words, &m.order})
        out += ' ' + QByteArray::number(f->device) + ' ' + QByteArray::number(f->inode) + ' ' +
               QByteArray::number(f->size) + ' ' + QByteArray::number(f->mtimeNs) + ' ' +
               QByteArray::number(f->ctimeNs);
    return out;
}

// A line as markLine writes it: a kind, then eleven numbers.
bool wellFormed(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 12 || fields[0].isEmpty())
        return false;
    for (qsizetype k = 1; k < fields.size(); ++k) {
        bool ok = false;
        fields[k].toLongLong(&ok);
        if (!ok)
            fields[k].toULongLong(&ok); // a device or inode number past the signed range
        if (!ok)
            return false;
    }
    return true;
}

// The file's marks, as lines; a file that is not a marks file holds none, a damaged line
// counts for nothing. Only a file of this user's that no one else can write is believed: a
// line in anyone else's could name any pair.
QList<QByteArray> readMarks(const QString& path) {
    QFile f;
    if (path.isEmpty() || !openRegularFile(f, path) || f.size() > kMostMarksBytes)
        return {};
    struct stat st {};
    if (::fstat(f.handle(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0)
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (lines.isEmpty() || lines.takeFirst() != kMarksHeader)
        return {};
    lines.removeIf([](const QByteArray& l) { return !wellFormed(l); });
    return lines;
}

bool settledFor(const FileIdentity& f, int64_t checkStartNs) {
    return f.size >= 0 && f.ctimeNs <= checkStartNs - marksSettleNs.load();
}

} // namespace

QString orderCheckMarksPath() {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty() || !QDir::isAbsolutePath(home))
            return {};
        cache = home + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(cache + QStringLiteral("/lexipet/order-checks"));
}

bool hasOrderCheckMark(const QString& marksPath, const OrderCheckMark& mark) {
    if (mark.words.size < 0 || mark.order.size < 0)
        return false;
    return readMarks(marksPath).contains(markLine(mark));
}

bool addOrderCheckMark(const QString& marksPath, const OrderCheckMark& mark, int64_t checkStartNs) {
    if (marksPath.isEmpty() || mark.kind.isEmpty() || mark.kind.contains(' ') ||
        !settledFor(mark.words, checkStartNs) || !settledFor(mark.order, checkStartNs))
        return false;
    QList<QByteArray> marks = readMarks(marksPath);
    const QByteArray added = markLine(mark);
    marks.removeAll(added);
    marks.append(added);
    while (marks.size() > kMostMarks)
        marks.removeFirst();
    if (!QDir().mkpath(QFileInfo(marksPath).absolutePath()))
        return false;
    // Two processes writing at once: the later file wins and the other's mark is checked again.
    // Owner-only, whatever was there: marks in a file others can write are not believed.
    return replaceFileContents(marksPath, kMarksHeader + ('\n' + marks.join('\n')) + '\n', nullptr,
                               FileAccess::OwnerOnly);
}

void setOrderCheckSettleNs(int64_t ns) {
    marksSettleNs.store(ns);
}

namespace {

QMutex probeMutex;
std::function<int64_t(int)>& fileSystemTypeProbe() {
    static std::function<int64_t(int)> probe;
    return probe;
}

} // namespace

bool changeTimeKept(int64_t type) {
    switch (type) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // XFS
    case 0x9123683E: // Btrfs
    case 0xF2F52010: // F2FS
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
    case 0x2FC12FC1: // ZFS
    case 0xCA451A4E: // bcachefs
    case 0x3153464A: // JFS
    case 0x52654973: // ReiserFS
    case 0x3434:     // NILFS
    case 0x794C7630: // overlay (its layers' own times)
    case 0x73717368: // SquashFS (read-only)
    case 0xE0F5E1E2: // EROFS (read-only)
    case 0x9660:     // ISO 9660 (read-only)
        return true;
    default:
        return false;
    }
}

int64_t fileSystemTypeOf(int fd) {
    {
        QMutexLocker lock(&probeMutex);
        if (fileSystemTypeProbe())
            return fileSystemTypeProbe()(fd);
    }
    struct statfs fs {};
    if (fd < 0 || ::fstatfs(fd, &fs) != 0)
        return -1;
    return int64_t(static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul);
}

bool stampsKeptFor(int fd) {
    return changeTimeKept(fileSystemTypeOf(fd));
}

void setFileSystemTypeProbe(std::function<int64_t(int)> probe) {
    QMutexLocker lock(&probeMutex);
    fileSystemTypeProbe() = std::move(probe);
}

} // namespace lexi
