#include "library/debug_log.h"

#include "library/file_utils.h"
#include "library/text_codec.h"

#include <QFile>
#include <QTime>
#include <unistd.h>

namespace {

QFile& logFile() {
    static QFile file;
    return file;
}

void writeLine(const QString& line) {
    QFile& file = logFile();
    // GBK like every text the program stores; unbuffered so the lines survive a crash.
    const QByteArray bytes = lexi::gbkEncode(line + u'\n');
    file.write(bytes);
}

} // namespace

namespace lexi::debuglog {

bool open(const QString& path, const QString& firstLine) {
    close();
    QFile::remove(path);
    // Written where it lies: never through a link or into a file with a second name.
    const int fd = openForWritingInPlace(path, true);
    QFile& file = logFile();
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                             QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    writeLine(firstLine);
    return true;
}

void close() {
    logFile().close();
}

bool isOpen() {
    return logFile().isOpen();
}

} // namespace lexi::debuglog

void write_file(const QString& text) {
    if (!lexi::debuglog::isOpen())
        return;
    writeLine(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" -- ") +
              text);
}
