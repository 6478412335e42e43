/*
 * Turns parsed CSV rows into the bytes of the seven library files and the word-forms file, then
 * writes them. buildLibrary gives each kept row the next word number and shares one Chinese record
 * among words with equal meaning text. It then derives the main, English and Chinese indexes and
 * splits each exam book's word list into lessons. recordFile lays out every record file with an
 * all-zero record 0, so record n starts at n times the record size. writeLibrary writes the files
 * in kLibraryFileNames order, then the word forms, then the search orders built from the English
 * and Chinese files just written.
 */
#include "tools/lexitool/library_builder.h"

#include "library/file_utils.h"
#include "library/library_records.h"
#include "library/text_codec.h"
#include "library/word_files.h"
#include "tools/lexitool/meaning.h"
#include "tools/lexitool/transcription.h"
#include "wordlists/word_forms_file.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace lexitool {

// writeLibrary pairs these names with its contents array by position and uses indexes 2 and 3 for
// the English and Chinese files. Reordering this list changes which bytes are written under which
// name.
const std::array<const char*, 7> kLibraryFileNames{
    "Lesson.zorq", "LessonMap.zorq", "wordEnglish.zorq", "wordChinese.zorq",
    "mIndex.zorq", "eIndex.zorq",    "cIndex.zorq"};

namespace {

// Pairs a word's book data with the number of the Chinese record holding its meaning.
struct Word {
    BookWord book;
    int32_t chinese = 0;
};

// Record 0 of every file stays all zero: the placeholder.
template <typename T, typename Writer>
QByteArray recordFile(int recordSize, const std::vector<T>& records, Writer write) {
    // The file has records.size()+1 slots: 3 records of size 40 give 160 bytes, with records at
    // offsets 40, 80 and 120. Multiplying in qsizetype avoids int overflow on large files.
    QByteArray bytes(qsizetype(recordSize) * qsizetype(records.size() + 1), '\0');
    for (size_t i = 0; i < records.size(); ++i)
        write(bytes.data() + qsizetype(recordSize) * qsizetype(i + 1), records[i]);
    return bytes;
}

// Takes the smaller positive rank of frq and bnc: frq 0 and bnc 1200 give 1200. With neither
// ranked it gives INT_MAX, which sorts after every ranked word.
int rankOf(const SourceWord& r) {
    int best = INT_MAX;
    for (int v : {r.frq, r.bnc})
        if (v > 0)
            best = std::min(best, v);
    return best;
}

// ECDICT's exchange column: "0:good/1:t/..." names the base form of an inflected word.
QString lemmaOf(const QString& exchange) {
    // The first "0:" part wins: "p:ran/0:run" gives "run".
    for (const QString& part : exchange.split('/', Qt::SkipEmptyParts))
        if (part.startsWith(QLatin1String("0:")))
            return part.mid(2).trimmed();
    return {};
}

// The inflected forms the exchange column lists ("p:ran/d:run/i:running/3:runs"); "0:" and "1:"
// describe the word itself as a form of another, not its own forms.
QStringList formsOf(const QString& exchange) {
    QStringList forms;
    for (const QString& part : exchange.split('/', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(':');
        // Parts without a colon are ignored.
        if (colon < 0 || part.startsWith(QLatin1String("0:")) ||
            part.startsWith(QLatin1String("1:")))
            continue;
        // One part may list several forms separated by commas. Each is cleaned and lower-cased,
        // and added once per word.
        for (const QString& form : part.mid(colon + 1).split(',', Qt::SkipEmptyParts))
            if (const QString f = lexi::cleanText(form.trimmed()).toLower();
                !f.isEmpty() && !forms.contains(f))
                forms << f;
    }
    return forms;
}

// One record per form and base that is no headword of the library, the bases of a form in
// order of frequency (the word the learner most likely meant first), then by number.
QByteArray wordForms(const std::vector<SourceWord>& rows, const std::vector<int32_t>& numbers,
                     int& kept) {
    // Only kept rows' headwords count, compared lower-cased, so a form spelled like any kept
    // headword gets no record.
    QSet<QString> headwords;
    for (size_t i = 0; i < rows.size(); ++i)
        if (numbers[i] > 0)
            headwords.insert(lexi::cleanText(rows[i].word).toLower());
    struct Candidate {
        QString form;
        int rank;
        int32_t base;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Skipped rows neither add forms nor serve as bases.
        if (numbers[i] <= 0)
            continue;
        for (const QString& form : formsOf(rows[i].exchange))
            if (!headwords.contains(form))
                candidates.push_back({form, rankOf(rows[i]), numbers[i]});
    }
    // With rank first, a form shared by base 12 (rank 300) and base 7 (rank 900) lists base 12
    // first. The stable sort keeps row order among candidates with equal rank and base.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return std::tie(a.rank, a.base) < std::tie(b.rank, b.base);
    });
    std::vector<lexi::WordForm> forms;
    forms.reserve(candidates.size());
    for (const Candidate& c : candidates)
        forms.push_back({c.form, c.base});
    const QByteArray bytes = lexi::wordFormsFile(forms);
    // The count comes from the bytes wordFormsFile produced, after its header.
    kept = int((bytes.size() - lexi::WordFormsLayout::kHeaderSize) /
               lexi::WordFormsLayout::kRecordSize);
    return bytes;
}

// An empty result keeps the headword. The checks run in this order, so only the first failing
// reason is reported.
QString skipReason(const QString& headword) {
    if (headword.isEmpty())
        return QStringLiteral("empty headword");
    if (!lexi::gbkCanHold(headword))
        return QStringLiteral("headword not in GBK");
    // Length is measured in GBK bytes against the English record's word field, so a two-byte
    // character counts twice.
    if (lexi::gbkEncode(headword).size() > lexi::EnglishRecordLayout::kWordWidth)
        return QStringLiteral("headword longer than 30 bytes");
    return {};
}

// "第3课/共15课 (201-300)": where the learner is in the book, and which of its words.
QString lessonName(int lesson, int lessons, int first, int last) {
    return QStringLiteral("第%1课/共%2课 (%3-%4)").arg(lesson).arg(lessons).arg(first).arg(last);
}

} // namespace

LibraryFiles buildLibrary(const std::vector<SourceWord>& rows, BuildSummary& summary) {
    summary = {};
    summary.rows = int(rows.size());
    std::vector<Word> words;
    std::vector<cWordEnglish> english;
    std::vector<cWordChinese> chinese;
    QHash<QString, int32_t> chineseNumbers;
    std::vector<int32_t> numbers; // each row's English number, 0 for a row skipped
    numbers.reserve(rows.size());
    for (const SourceWord& r : rows) {
        const QString headword = lexi::cleanText(r.word);
        const QString reason = skipReason(headword);
        // Kept rows get consecutive numbers from 1, while a skipped row gets 0 and consumes no
        // number.
        numbers.push_back(reason.isEmpty() ? int32_t(words.size() + 1) : 0);
        if (!reason.isEmpty()) {
            summary.skipped += QStringLiteral("%1: %2").arg(r.word, reason);
            continue;
        }
        Word w;
        w.book.number = int32_t(words.size() + 1);
        w.book.headword = headword;
        const QString meaning = libraryMeaning(r.translation);
        auto found = chineseNumbers.constFind(meaning);
        // Chinese records are numbered by first appearance, and later rows with the same meaning
        // text reuse that number.
        if (found == chineseNumbers.cend()) {
            chinese.push_back({int32_t(chinese.size() + 1), meaning});
            found = chineseNumbers.insert(meaning, chinese.back().lIndex);
        }
        w.chinese = *found;
        // Unranked words get INT_MAX, which puts them last in their exam books.
        w.book.rank = rankOf(r);
        w.book.tags = r.tag.split(' ', Qt::SkipEmptyParts);
        w.book.lemma = lemmaOf(r.exchange);
        english.push_back({w.book.number, headword, transcriptionCode(r.phonetic)});
        words.push_back(std::move(w));
    }
    summary.words = int(words.size());
    summary.meanings = int(chinese.size());

    // The main index is dense and ends with one placeholder after the last word, which no
    // lesson can reach.
    std::vector<cWordIndex> main;
    // Main record k holds word k: its main and English numbers are equal, followed by its Chinese
    // number.
    for (const Word& w : words)
        main.push_back({w.book.number, w.book.number, w.chinese});
    // The stable sort keeps word order among words that share a Chinese number.
    std::vector<cWordIndex> byChinese = main;
    std::stable_sort(
        byChinese.begin(), byChinese.end(),
        [](const cWordIndex& a, const cWordIndex& b) { return a.lCindex < b.lCindex; });
    const std::vector<cWordIndex> byEnglish = main; // English number = main number
    // The placeholder is appended after both copies are made, so only the main index has it; the
    // other two hold exactly one record per word.
    main.push_back({int32_t(words.size() + 1), 0, 0});

    // One group per exam book, lessons of about kLessonSize words.
    std::vector<BookWord> bookWords;
    for (const Word& w : words)
        bookWords.push_back(w.book);
    const auto books = examBookWords(bookWords);
    std::vector<cWordLesson> lessons;
    std::vector<cWordLessonMap> map;
    for (size_t b = 0; b < kExamBooks.size(); ++b) {
        const std::vector<int32_t>& book = books[b];
        // A book with no words gets no lessons, so lesson numbers do not follow book positions;
        // the stored b+1 does.
        if (book.empty())
            continue;
        const int n = int(book.size());
        // The count is n divided by kLessonSize, rounded, and at least 1: n = 2.4 × kLessonSize
        // gives 2 lessons.
        const int count = std::max(1, int(std::lround(double(n) / kLessonSize)));
        for (int j = 0; j < count; ++j) {
            // Boundaries j·n/count spread the words evenly: n=250 and count=3 give 0–83, 83–166
            // and 166–250, lessons of 83, 83 and 84 words. qint64 keeps j·n from overflowing.
            const int first = int(qint64(j) * n / count), last = int(qint64(j + 1) * n / count);
            const int32_t number = int32_t(lessons.size() + 1);
            // The name shows 1-based positions first+1 to last, for example "(84-166)" for the
            // second lesson above.
            lessons.push_back({number, lessonName(j + 1, count, first + 1, last),
                               QString::fromUtf8(kExamBooks[b].group), int32_t(b + 1),
                               int32_t(j + 1)});
            // Each word of the book gets one map record, so a word listed in two books appears
            // twice.
            for (int k = first; k < last; ++k)
                map.push_back({book[k], number});
        }
    }
    summary.lessons = int(lessons.size());

    using namespace lexi;
    LibraryFiles f;
    f.lesson = recordFile(LessonRecordLayout::kSize, lessons, writeLessonRecord);
    f.lessonMap = recordFile(LessonMapRecordLayout::kSize, map, writeLessonMapRecord);
    f.english = recordFile(EnglishRecordLayout::kSize, english, writeEnglishRecord);
    f.chinese = recordFile(ChineseRecordLayout::kSize, chinese, writeChineseRecord);
    f.mainIndex = recordFile(IndexRecordLayout::kSize, main, writeIndexRecord);
    f.englishIndex = recordFile(IndexRecordLayout::kSize, byEnglish, writeIndexRecord);
    f.chineseIndex = recordFile(IndexRecordLayout::kSize, byChinese, writeIndexRecord);
    // wordForms writes its record count straight into summary.forms.
    f.wordForms = wordForms(rows, numbers, summary.forms);
    return f;
}

bool writeLibrary(const LibraryFiles& files, const QString& dir, QString& error) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir)) {
        error = QStringLiteral("cannot make the folder %1").arg(dir);
        return false;
    }
    const std::array<const QByteArray*, 7> contents{
        &files.lesson,    &files.lessonMap,    &files.english,     &files.chinese,
        &files.mainIndex, &files.englishIndex, &files.chineseIndex};
    for (size_t i = 0; i < contents.size(); ++i) {
        const QString path = QDir(dir).filePath(QLatin1String(kLibraryFileNames[i]));
        // A failure stops here, and files already written keep their new contents.
        if (!lexi::replaceFileContents(path, *contents[i])) {
            error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    // The search order files are built from the English and Chinese files, so that step must come
    // after the loop has written them.
    const QDir out(dir);
    if (const QString path = out.filePath(QLatin1String(lexi::kWordFormsFileName));
        !lexi::replaceFileContents(path, files.wordForms)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // The sorted orders the text searches use, so the first search needs no sort.
    if (!lexi::writeWordOrderFiles(out.filePath(QLatin1String(kLibraryFileNames[2])),
                                   out.filePath(QLatin1String(kLibraryFileNames[3])))) {
        error = QStringLiteral("cannot write the search order files in %1").arg(dir);
        return false;
    }
    return true;
}

} // namespace lexitool
