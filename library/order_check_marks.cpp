#include "library/order_check_marks.h"

#include "library/file_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <atomic>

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
// counts for nothing.
QList<QByteArray> readMarks(const QString& path) {
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() > kMostMarksBytes)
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
    return replaceFileContents(marksPath, kMarksHeader + ('\n' + marks.join('\n')) + '\n');
}

void setOrderCheckSettleNs(int64_t ns) {
    marksSettleNs.store(ns);
}

} // namespace lexi
