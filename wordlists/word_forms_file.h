// "wordForms.zorq": inflected forms of the library's words (ran, running, runs → run), from the
// dictionary source's inflection column, written by the library builder beside the seven
// library files and read by the word-list matcher. Our own format, not one of the design's:
//
//   offset 0   8 bytes   signature "LexiForm"
//   offset 8   32-bit    format version, 1
//   offset 12  32-bit    record count n
//   offset 16  n records of 34 bytes:
//              0   text(30)  the form, lower case, GBK, space padded (as a headword field)
//              30  32-bit    English number of its base word
//
// Integers are little-endian. Records are sorted by the form field's bytes (unsigned); a form
// with several bases has one record each, the preferred base first. Forms that are headwords of
// the library themselves are left out: a list word that is one matches directly. A file whose
// length is not 16 + 34 n, whose signature or version differ, or whose records are out of order
// or carry an empty form or a base below 1 is refused whole.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace lexi {

inline constexpr char kWordFormsFileName[] = "wordForms.zorq";

struct WordFormsLayout {
    static constexpr int kHeaderSize = 16;
    static constexpr char kSignature[] = "LexiForm"; // 8 bytes, no terminator stored
    static constexpr int kSignatureWidth = 8, kVersion = 8, kCount = 12;
    static constexpr int32_t kCurrentVersion = 1;
    static constexpr int kRecordSize = 34;
    static constexpr int kForm = 0, kFormWidth = 30, kBase = 30;
};

struct WordForm {
    QString form;     // lowered when written
    int32_t base = 0; // English number
};

// The file's bytes; forms are lowered, and records sorted (stably, so the order given among
// one form's bases is kept). Forms empty, longer than the field or not storable in GBK are left
// out.
QByteArray wordFormsFile(const std::vector<WordForm>& forms);

class WordForms {
public:
    // False with the reason (in Chinese) for a missing, damaged or foreign file; the object is
    // then empty.
    bool load(const QString& path, QString* error = nullptr);
    bool parse(QByteArray bytes, QString* error = nullptr);

    // The English numbers of the bases of the form (given lowered), preferred first.
    std::vector<int32_t> basesOf(const QString& loweredForm) const;
    int32_t count() const { return count_; }

private:
    const char* record(int32_t i) const;

    QByteArray bytes_;
    int32_t count_ = 0;
};

} // namespace lexi
