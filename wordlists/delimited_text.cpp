/*
 * Parses and writes separator-delimited records with RFC 4180 quoting. splitDelimited walks the
 * text once, character by character, and tracks the 1-based line so each record notes where it
 * starts, even when quoted fields span lines. quoteField and joinRecord write text that it reads
 * back as the same fields.
 */
#include "wordlists/delimited_text.h"

namespace lexi {

DelimitedRecords splitDelimited(const QString& text, QChar separator, QChar commentPrefix) {
    DelimitedRecords out;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int line = 1;
    // Moves past one line break at pos (\n, \r\n or \r); false when there is none.
    const auto lineBreak = [&](qsizetype& p) {
        // A \r\n pair counts as one break and so does a lone \r, so each line ending advances the
        // line count by exactly one.
        if (text[p] == u'\r') {
            ++p;
            if (p < n && text[p] == u'\n')
                ++p;
            return true;
        }
        if (text[p] == u'\n') {
            ++p;
            return true;
        }
        return false;
    };
    while (pos < n) {
        const int start = line;
        // Only a prefix at the very start of a record marks a comment, and the whole line is
        // skipped.
        if (!commentPrefix.isNull() && text[pos] == commentPrefix) {
            while (pos < n && !lineBreak(pos))
                ++pos;
            ++line;
            continue;
        }
        DelimitedRecord record;
        record.line = start;
        QString field;
        bool fieldStart = true, quoted = false, ended = false;
        while (pos < n && !ended) {
            const QChar c = text[pos];
            if (quoted) {
                if (c == u'"') {
                    if (pos + 1 < n && text[pos + 1] == u'"') {
                        field += c;
                        pos += 2;
                    } else {
                        quoted = false;
                        ++pos;
                    }
                    continue;
                }
                // A break of any kind inside quotes is stored as \n and still counted, so later
                // records keep their true line numbers.
                if (lineBreak(pos)) {
                    field += u'\n';
                    ++line;
                    continue;
                }
                field += c;
                ++pos;
                continue;
            }
            // A quote opens a quoted field only as the field's first character: in ab"c the quote
            // is kept as text.
            if (c == u'"' && fieldStart) {
                quoted = true;
                fieldStart = false;
                ++pos;
            } else if (c == separator) {
                record.fields << field;
                field.clear();
                fieldStart = true;
                ++pos;
            } else if (lineBreak(pos)) {
                ++line;
                ended = true;
            } else {
                field += c;
                fieldStart = false;
                ++pos;
            }
        }
        // The partial record is dropped and the records before it are kept.
        if (quoted) {
            out.unclosedQuote = start;
            return out;
        }
        // The last field is always added, so a blank line gives a record with one empty field,
        // while a final line break adds no record.
        record.fields << field;
        out.records.push_back(std::move(record));
    }
    return out;
}

QString quoteField(const QString& field, QChar separator, QChar commentPrefix) {
    const bool quote = field.contains(separator) || field.contains(u'"') || field.contains(u'\n') ||
                       field.contains(u'\r') ||
                       (!commentPrefix.isNull() && field.startsWith(commentPrefix));
    if (!quote)
        return field;
    QString q = field;
    // Example: the field say "hi" becomes "say ""hi""" once the outer quotes are added.
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString joinRecord(const QStringList& fields, QChar separator, QChar commentPrefix) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& f : fields)
        quoted << quoteField(f, separator, commentPrefix);
    return quoted.join(separator);
}

} // namespace lexi
