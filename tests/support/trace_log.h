// Opens the debug log in a temporary folder so a test can read back the trace lines it caused.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace lexitest {

class TraceLog {
public:
    TraceLog();  // opens a fresh log
    ~TraceLog(); // closes it
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    // The lines written since opening, without their "hh:mm:ss -- " stamps.
    QStringList lines() const;

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace lexitest
