/*
 * Writes a debug log, one line per call, to a file that is replaced each time it is opened.
 * write_file stamps each line with the time of day and does nothing while no log is open. The file
 * is opened unbuffered, so every line reaches the file as it is written.
 */
#include "app/debug_log.h"

#include <QFile>
#include <QTime>

namespace {

QFile& logFile() {
    static QFile file;
    return file;
}

void writeLine(const QString& line) {
    QFile& file = logFile();
    // Unbuffered: the lines must survive a crash, which is what a debug log is for.
    const QByteArray bytes = (line + u'\n').toUtf8();
    file.write(bytes);
}

} // namespace

namespace lexi::debuglog {

bool open(const QString& path, const QString& firstLine) {
    close();
    // A previous log at that path is removed, so every open starts a new file.
    QFile::remove(path);
    QFile& file = logFile();
    file.setFileName(path);
    // On failure the log stays closed and write_file goes on doing nothing.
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
    // Without an open log the text is dropped, so callers need not check first.
    if (!lexi::debuglog::isOpen())
        return;
    writeLine(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" -- ") +
              text);
}
