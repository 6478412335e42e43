/*
 * Opens the process's debug log at a new path in a temporary folder for the object's lifetime. It
 * reads the log back as GBK text, drops the title and blank lines, and checks and removes each
 * line's time stamp.
 */
#include "tests/support/trace_log.h"

#include "library/debug_log.h"
#include "library/text_codec.h"
#include "tests/support/library_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace lexitest {

// dir_ is declared before path_, so it already exists when path_ is built from it.
TraceLog::TraceLog() : path_(dir_.path() + "/Debuglog.txt") {
    EXPECT_TRUE(lexi::debuglog::open(path_, "test log"));
}

TraceLog::~TraceLog() {
    lexi::debuglog::close();
}

QStringList TraceLog::lines() const {
    static const QRegularExpression stamp("^\\d\\d:\\d\\d:\\d\\d -- ");
    QStringList out;
    const QStringList all = lexi::gbkDecode(readBytes(path_)).split('\n');
    for (qsizetype i = 1; i < all.size(); ++i) { // line 0 is the log's title
        if (all[i].isEmpty())
            continue;
        QString line = all[i];
        EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
        out << line.remove(stamp);
    }
    return out;
}

} // namespace lexitest
