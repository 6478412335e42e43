/*
 * Reads a word list from bytes. The size is checked first, the text is decoded by decodeListText,
 * and it is split into lines. The format is guessed from the lines unless the options fix it.
 * Plain text takes every line as a word. CSV, TSV and the flashcard export go through
 * readDelimited, which splits records, picks the word column by name, number or header, and hands
 * each field to takeWord. A field either becomes an entry or is listed as a problem. readWordList
 * then clears partial results when the whole file was refused, and it refuses a file that gave no
 * word. readWordListFile adds the existence, folder, size and read checks in front.
 */
#include "wordlists/list_reader.h"

#include "wordlists/delimited_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace lexi {

namespace {

constexpr int kSampleLines = 50; // lines looked at to tell CSV, TSV and plain text apart

QString tooBig(qint64 size) {
    // The size rounded up, so a file just past the limit never shows as the limit itself.
    const qint64 tenths = (size * 10 + 1024 * 1024 - 1) / (1024 * 1024);
    // For a file one byte past 16 MB, tenths is 161, so the message shows 16.1 MB against the 16
    // MB limit.
    return QStringLiteral("文件太大(%1.%2 MB):单词表最多%3 MB,文件没有读入。")
        .arg(tenths / 10)
        .arg(tenths % 10)
        .arg(kMaxListFileBytes / (1024 * 1024));
}

WordListRead refused(const QString& message) {
    WordListRead r;
    r.message = message;
    return r;
}

// A word field as the matcher takes it: trimmed, invisible marks left out.
QString cleanField(QString field) {
    // These marks are removed anywhere in the field, not only at its ends.
    field.remove(QChar(0xFEFF));
    field.remove(QChar(0x200B));
    return field.trimmed();
}

// Column names that say "the word is here", compared case-insensitively.
bool namesWordColumn(const QString& name) {
    static const QStringList names{
        QStringLiteral("word"),       QStringLiteral("words"),      QStringLiteral("english"),
        QStringLiteral("en"),         QStringLiteral("front"),      QStringLiteral("term"),
        QStringLiteral("headword"),   QStringLiteral("vocabulary"), QStringLiteral("vocab"),
        QStringLiteral("expression"), QStringLiteral("单词"),       QStringLiteral("英文"),
        QStringLiteral("英语"),       QStringLiteral("词汇"),       QStringLiteral("生词")};
    // A header cell with surrounding spaces or invisible marks still matches.
    return names.contains(cleanField(name), Qt::CaseInsensitive);
}

QStringList lines(const QString& text) {
    // All three line-break conventions split lines. A trailing break leaves a final empty line,
    // which guessFormat skips and takeWord ignores.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

// "#separator:tab" and the like: a header line of the flashcard trainers' export.
const QRegularExpression& headerLine() {
    // The key starts with a letter and holds letters and spaces; the lazy match lets spaces before
    // the colon fall outside it. The value is everything after the first colon: "#tags column: 4"
    // gives key "tags column" and value " 4".
    static const QRegularExpression re(QStringLiteral("^#\\s*([A-Za-z][A-Za-z ]*?)\\s*:(.*)$"));
    return re;
}

// Only the first non-blank line can mark the flashcard export. The counts are of lines that
// contain each character, not of occurrences, over at most 50 non-blank lines. csvSeparator is
// written only when the result is Csv.
ListFormat guessFormat(const QStringList& all, QChar& csvSeparator) {
    int commas = 0, semicolons = 0, tabs = 0, sampled = 0;
    for (const QString& line : all) {
        if (line.trimmed().isEmpty())
            continue;
        if (sampled == 0 && headerLine().match(line).hasMatch())
            return ListFormat::Flashcard;
        tabs += line.contains(u'\t');
        commas += line.contains(u',');
        semicolons += line.contains(u';');
        if (++sampled == kSampleLines)
            break;
    }
    if (tabs > 0)
        return ListFormat::Tsv;
    // Most lines must hold the separator: a plain list with one phrase "by the way, ..." is no
    // CSV.
    if (std::max(commas, semicolons) * 2 >= sampled && std::max(commas, semicolons) > 0) {
        csvSeparator = semicolons > commas ? QChar(u';') : QChar(u',');
        return ListFormat::Csv;
    }
    return ListFormat::PlainText;
}

QChar csvSeparatorOf(const QStringList& all) {
    QChar separator = u',';
    // When the lines do not look like CSV, the separator stays ','.
    guessFormat(all, separator);
    return separator;
}

// Anki's names for its separators, or the character itself.
QChar separatorFrom(const QString& value) {
    const QString v = value.trimmed().toLower();
    static const std::pair<const char*, char16_t> named[] = {{"tab", u'\t'},      {"comma", u','},
                                                             {"semicolon", u';'}, {"space", u' '},
                                                             {"pipe", u'|'},      {"colon", u':'}};
    for (const auto& [name, c] : named)
        if (v == QLatin1String(name))
            return QChar(c);
    // A tab value is tested before trimming, because trimming would remove the tab itself; any
    // other single character after trimming, such as "|", is taken as it is. Anything else returns
    // a null QChar, which readHeaders replaces with a tab.
    if (value == QStringLiteral("\t") || value.trimmed().size() == 1)
        return value == QStringLiteral("\t") ? QChar(u'\t') : value.trimmed()[0];
    return {};
}

// The text of an HTML field: tags and sound references left out, the usual entities decoded.
QString plainFromHtml(QString s) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression sounds(QStringLiteral("\\[sound:[^\\]]*\\]"));
    static const QRegularExpression numeric(QStringLiteral("&#(x[0-9A-Fa-f]+|[0-9]+);"));
    // Tags and sound references are removed before entities are decoded, so "&lt;b&gt;" becomes a
    // literal "<b>" instead of being removed.
    s.remove(tags).remove(sounds);
    QString out;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(s).sliced(last, m.capturedStart() - last);
        const QString n = m.captured(1);
        bool ok = false;
        const uint code = n.startsWith(u'x') ? n.mid(1).toUInt(&ok, 16) : n.toUInt(&ok);
        // A numeric entity that parses to 0, or to a value past U+10FFFF, is dropped without
        // replacement: "&#233;" gives é, and "&#0;" gives nothing.
        if (ok && code > 0 && code <= 0x10FFFF)
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        last = m.capturedEnd();
    }
    out += QStringView(s).sliced(last);
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // "&amp;" is replaced last, so "&amp;lt;" ends as "&lt;" and not "<".
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

void takeWord(WordListRead& r, int line, const QString& raw) {
    const QString word = cleanField(raw);
    // Empty fields are skipped without being listed as a problem; over-long ones are listed with
    // their line.
    if (word.isEmpty())
        return;
    if (word.size() > kMaxWordFieldChars) {
        r.problems.push_back(
            {line,
             QStringLiteral("第%1行的单词有%2个字符,太长了(词库中的单词最多30个字节),没有读入。")
                 .arg(line)
                 .arg(word.size())});
        return;
    }
    r.entries.push_back({line, word});
}

// The flashcard export's header lines: what they say about the body.
struct FlashcardHeaders {
    QChar separator;
    bool html = false;
    QStringList columns;
    // Collected from any key ending in " column" whose value is a positive integer, for example
    // "#deck column:3".
    std::vector<int> metaColumns; // guid, note type, deck and tags columns (1-based)
};

FlashcardHeaders readHeaders(const QStringList& all) {
    FlashcardHeaders h;
    QString columnsValue;
    for (const QString& line : all) {
        // Only the leading run of '#' lines is read. A '#' line that is not key:value is passed
        // over, and a repeated key overwrites the earlier one.
        if (!line.startsWith(u'#'))
            break;
        const auto m = headerLine().match(line);
        if (!m.hasMatch())
            continue; // a comment
        const QString key = m.captured(1).simplified().toLower();
        const QString value = m.captured(2);
        if (key == QLatin1String("separator"))
            h.separator = separatorFrom(value);
        else if (key == QLatin1String("html"))
            h.html = value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (key == QLatin1String("columns"))
            columnsValue = value;
        else if (key.endsWith(QLatin1String(" column")))
            if (const int n = value.trimmed().toInt(); n > 0)
                h.metaColumns.push_back(n);
    }
    if (h.separator.isNull())
        h.separator = u'\t';
    // The columns are split only after the whole header is read, so a "#columns:" line placed
    // before "#separator:" still splits with the right separator.
    if (!columnsValue.isNull())
        for (const QString& name : columnsValue.split(h.separator))
            h.columns << name.trimmed();
    return h;
}

int findColumn(const QStringList& names, const QString& wanted) {
    // Returns the 1-based position of the first matching name, or 0 when none matches.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(cleanField(wanted), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

void readDelimited(WordListRead& r, const QString& text, const ListReadOptions& options,
                   const FlashcardHeaders* headers) {
    const DelimitedRecords split =
        splitDelimited(text, r.separator, headers ? QChar(u'#') : QChar());
    // unclosedQuote holds the line of the open quote, and any nonzero value refuses the whole
    // file.
    if (split.unclosedQuote != 0) {
        r.ok = false;
        r.message = QStringLiteral("第%1行的引号没有配对(从那里到文件末尾都会成为一个字段),"
                                   "文件没有读入。")
                        .arg(split.unclosedQuote);
        return;
    }
    std::size_t first = 0;
    if (headers) {
        r.columnNames = headers->columns;
    } else if (!split.records.empty()) {
        const QStringList& row = split.records.front().fields;
        // In CSV and TSV the first record is a header when a column name was asked for or any of
        // its cells names a word column; it is then kept out of the words. The flashcard export
        // takes its names from "#columns:" and skips no row.
        const bool named =
            !options.columnName.isEmpty() || std::any_of(row.cbegin(), row.cend(), namesWordColumn);
        if (named) {
            r.headerRow = true;
            for (const QString& f : row)
                r.columnNames << cleanField(f);
            first = 1;
        }
    }
    // The column is chosen by name first, then by number, then automatically.
    if (!options.columnName.isEmpty()) {
        r.column = findColumn(r.columnNames, options.columnName);
        if (r.column == 0) {
            r.ok = false;
            r.message =
                QStringLiteral("没有名为“%1”的列(文件的列:%2),文件没有读入。")
                    .arg(cleanField(options.columnName),
                         r.columnNames.isEmpty() ? QStringLiteral("无列名")
                                                 : r.columnNames.join(QStringLiteral("、")));
            return;
        }
    } else if (options.column > 0) {
        r.column = options.column;
    } else {
        r.column = 0;
        for (qsizetype i = 0; i < r.columnNames.size() && r.column == 0; ++i)
            if (namesWordColumn(r.columnNames[i]))
                r.column = int(i) + 1;
        // This takes the first column not listed as metadata: with metaColumns {1, 2} it picks
        // column 3. Without headers it is column 1.
        for (int c = 1; r.column == 0; ++c)
            if (!headers || std::find(headers->metaColumns.begin(), headers->metaColumns.end(),
                                      c) == headers->metaColumns.end())
                r.column = c;
    }
    for (std::size_t i = first; i < split.records.size(); ++i) {
        const DelimitedRecord& rec = split.records[i];
        // A blank line splits into one empty field and is skipped without a problem.
        if (rec.fields.size() == 1 && cleanField(rec.fields[0]).isEmpty())
            continue; // a blank line
        // A row too short for the chosen column is listed with its field count and skipped.
        if (rec.fields.size() < r.column) {
            r.problems.push_back({rec.line, QStringLiteral("第%1行只有%2列,没有第%3列。")
                                                .arg(rec.line)
                                                .arg(rec.fields.size())
                                                .arg(r.column)});
            continue;
        }
        const QString& field = rec.fields[r.column - 1];
        // HTML is stripped only when the header said "#html:true".
        takeWord(r, rec.line, headers && headers->html ? plainFromHtml(field) : field);
    }
}

} // namespace

QString formatName(ListFormat format) {
    switch (format) {
    case ListFormat::Auto:
        return QStringLiteral("自动");
    case ListFormat::PlainText:
        return QStringLiteral("纯文本");
    case ListFormat::Csv:
        return QStringLiteral("CSV");
    case ListFormat::Tsv:
        return QStringLiteral("TSV");
    case ListFormat::Flashcard:
        return QStringLiteral("抽认卡导出");
    }
    return {};
}

WordListRead readWordList(QByteArrayView bytes, const ListReadOptions& options) {
    if (bytes.size() > kMaxListFileBytes)
        return refused(tooBig(bytes.size()));
    const DecodedText decoded = decodeListText(bytes);
    if (!decoded.ok)
        return refused(decoded.message);
    WordListRead r;
    r.ok = true;
    r.encoding = decoded.encoding;
    const QStringList all = lines(decoded.text);
    QChar csvSeparator = options.csvSeparator;
    r.format = options.format;
    if (r.format == ListFormat::Auto) {
        QChar guessed = u',';
        r.format = guessFormat(all, guessed);
        // A separator given in the options is kept even when the format is guessed; the guessed
        // one fills it only when it is null. A Csv format given explicitly without a separator
        // gets one from csvSeparatorOf.
        if (csvSeparator.isNull())
            csvSeparator = guessed;
    }
    switch (r.format) {
    case ListFormat::Auto:
    case ListFormat::PlainText:
        r.column = 0;
        // Every line counts, including lines starting with '#', and line numbers are the split
        // index plus one.
        for (qsizetype i = 0; i < all.size(); ++i)
            takeWord(r, int(i) + 1, all[i]);
        break;
    case ListFormat::Csv:
        r.separator = csvSeparator.isNull() ? csvSeparatorOf(all) : csvSeparator;
        readDelimited(r, decoded.text, options, nullptr);
        break;
    case ListFormat::Tsv:
        r.separator = u'\t';
        readDelimited(r, decoded.text, options, nullptr);
        break;
    case ListFormat::Flashcard: {
        const FlashcardHeaders headers = readHeaders(all);
        r.separator = headers.separator;
        readDelimited(r, decoded.text, options, &headers);
        break;
    }
    }
    if (!r.ok) {
        // A refusal from readDelimited drops any partial entries and problems, so a result with ok
        // false never carries words.
        r.entries.clear();
        r.problems.clear();
        return r;
    }
    if (r.entries.empty()) {
        r.ok = false;
        // When no word was taken, the message quotes only the first problem's reason.
        r.message = r.problems.empty()
                        ? QStringLiteral("文件中没有单词,没有读入。")
                        : QStringLiteral("文件中没有可以读入的单词:") + r.problems.front().reason;
    }
    return r;
}

WordListRead readWordListFile(const QString& path, const ListReadOptions& options) {
    // Existence, folder and size are checked from the file's metadata before it is opened.
    const QFileInfo info(path);
    if (!info.exists())
        return refused(QStringLiteral("找不到文件“%1”。").arg(path));
    if (info.isDir())
        return refused(QStringLiteral("“%1”是文件夹,不是单词表文件。").arg(path));
    if (info.size() > kMaxListFileBytes)
        return refused(tooBig(info.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("不能读文件“%1”:%2").arg(path, file.errorString()));
    // One byte more than allowed: a file that grew since it was measured is still refused
    // without being read whole.
    const QByteArray bytes = file.read(kMaxListFileBytes + 1);
    // A read error after opening is also refused. Bytes past the limit reach readWordList, whose
    // own size check refuses them.
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("不能读文件“%1”:%2").arg(path, file.errorString()));
    return readWordList(bytes, options);
}

} // namespace lexi
