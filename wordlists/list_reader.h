// Reading a learner's word list: plain text (one word a line), CSV or TSV with a chosen column,
// or the flashcard trainers' text export with its "#key:value" header lines (#separator,
// #html, #columns, #tags column, ...). Bad input (not text, empty, too big, mixed encodings, a
// quote that never closes) is refused whole with the reason; lines that hold no usable word are
// listed, and the rest is read.
#pragma once

#include "wordlists/text_decoding.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace lexi {

enum class ListFormat { Auto, PlainText, Csv, Tsv, Flashcard };

// "纯文本", "CSV", "TSV", "抽认卡导出".
QString formatName(ListFormat format);

// Files above this size are refused before they are read: a list of 10 000 words is about
// 100 KB, so this leaves room for lists with long meanings beside their words.
constexpr qint64 kMaxListFileBytes = 16 * 1024 * 1024;
// A field longer than this is no word (the library's headwords have at most 30 bytes): its line
// is listed instead of read.
constexpr int kMaxWordFieldChars = 100;

struct ListReadOptions {
    ListFormat format = ListFormat::Auto;
    // The word's column, 1-based; 0: the column the header names a word column ("word", "英文",
    // "Front", ...), else the first (the flashcard export's guid, note type, deck and tags
    // columns left aside).
    int column = 0;
    // A column found by its name in the header (the first row, or the "#columns:" line); takes
    // the place of column.
    QString columnName;
    // The CSV separator; null: ',' or ';', whichever the file's lines hold.
    QChar csvSeparator;
};

struct ListEntry {
    int line = 0; // 1-based line of the file
    QString word; // the field as the list has it, trimmed
};

struct ListProblem {
    int line = 0;
    QString reason;
};

struct WordListRead {
    bool ok = false;
    QString message; // why nothing was read, when !ok
    TextEncoding encoding = TextEncoding::Utf8;
    ListFormat format = ListFormat::PlainText; // what the file was read as
    QChar separator;                           // of CSV, TSV and the flashcard export
    int column = 0;                            // the word's column (1-based); 0 for plain text
    QStringList columnNames;                   // from the header row or "#columns:"
    bool headerRow = false;                    // the first row named the columns
    std::vector<ListEntry> entries;
    std::vector<ListProblem> problems; // lines read but not taken
};

WordListRead readWordList(QByteArrayView bytes, const ListReadOptions& options = {});
// Refuses a file larger than kMaxListFileBytes without reading it.
WordListRead readWordListFile(const QString& path, const ListReadOptions& options = {});

} // namespace lexi
