// Records of delimited text (RFC 4180: a field that starts with a quote runs to the closing
// quote, doubled quotes inside, separators and line breaks included), read and written.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace lexi {

struct DelimitedRecord {
    int line = 0; // 1-based line the record starts on
    QStringList fields;
};

struct DelimitedRecords {
    std::vector<DelimitedRecord> records;
    // The line of a quoted field that never closes (the rest of the text would be one field);
    // 0 when every quote closes.
    int unclosedQuote = 0;
};

// Splits text into records. Lines that start with commentPrefix (when not null) are left out,
// as the flashcard trainers' exports treat them. A quote inside an unquoted field is text.
DelimitedRecords splitDelimited(const QString& text, QChar separator, QChar commentPrefix = {});

// A field as RFC 4180 writes it: quoted when it holds the separator, a quote or a line break
// (or starts with the comment prefix, so a reader that skips comments still sees it).
QString quoteField(const QString& field, QChar separator, QChar commentPrefix = {});
QString joinRecord(const QStringList& fields, QChar separator, QChar commentPrefix = {});

} // namespace lexi
