#include "library/debug_log.h"

#include "library/text_codec.h"

#include <QFile>
#include <QTime>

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
    QFile& file = logFile();
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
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
