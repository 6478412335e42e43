/*
 * Turns a lesson's word list or the familiarity records into export rows, renders them as CSV or
 * flashcard-trainer text, and writes the file. lessonRows and familiarityRows look up each stored
 * number in the WordLibrary and count the ones it lacks as missing. exportBytes builds the bytes,
 * and the unnamed write helper saves them through replaceFileContents and composes the message.
 * exportLesson and exportFamiliarity check the lesson number and the library before any row is
 * read.
 */
#include "wordlists/list_export.h"

#include "knowledge/knowledge.h"
#include "library/file_utils.h"
#include "wordlists/delimited_text.h"
#include "wordlists/ipa_transcription.h"
#include "wordlists/library_words.h"

namespace lexi {

namespace {

// A book's name as one tag: the trainers separate tags by spaces.
QString tagsOf(const QStringList& books) {
    // Spaces inside a name become underscores, and the names are then joined by single spaces:
    // ["CET 4", "GRE"] gives "CET_4 GRE".
    QStringList tags;
    for (const QString& b : books)
        tags << QString(b).replace(u' ', u'_');
    return tags.join(u' ');
}

ExportRow rowOf(const cAWord& w, const QStringList& books) {
    // The count starts at -1; familiarityRows overwrites it, and lesson rows keep it.
    return {w.sEnglish, transcriptionIpa(w.sABC), w.sChinese, tagsOf(books), -1};
}

ExportOutcome write(const ExportRows& rows, ExportFormat format, bool withCount,
                    const QString& path, const QString& what) {
    // rows and missing are filled before the write, so a failed write still reports them; ok stays
    // false until the file is replaced.
    ExportOutcome out;
    out.rows = int(rows.rows.size());
    out.missing = rows.missing;
    QString error;
    if (!replaceFileContents(path, exportBytes(rows.rows, format, withCount), &error)) {
        out.message = QStringLiteral("导出失败,文件“%1”没有写成:%2").arg(path, error);
        return out;
    }
    out.ok = true;
    out.message = QStringLiteral("%1的%2个单词已导出到“%3”").arg(what).arg(out.rows).arg(path);
    if (rows.missing > 0)
        out.message += QStringLiteral(";%1个单词词库中没有,没有导出").arg(rows.missing);
    return out;
}

} // namespace

ExportRows lessonRows(const cKnowledge& knowledge, int32_t lessonIndex, WordLibrary& library) {
    ExportRows out;
    // Positions run from 1 to KnowLedgeCount of list 0, and each holds a main number; rows.size()
    // plus missing always equals the list's length.
    for (int32_t i = 1; i <= knowledge.KnowLedgeCount(lessonIndex, 0); ++i) {
        const int32_t main = knowledge.KnowLedgeData(lessonIndex, i, 0);
        if (const auto w = library.word(main))
            out.rows.push_back(rowOf(*w, library.booksOf(main)));
        else
            ++out.missing;
    }
    return out;
}

ExportRows familiarityRows(const cKnowledge& knowledge, WordLibrary& library) {
    ExportRows out;
    for (const cWordIKnow& r : knowledge.GetWordIKnowLedge(0)) {
        const auto w = library.wordOfEnglish(r.lWordID);
        if (!w) {
            ++out.missing;
            continue;
        }
        // A word without a main number (lIndex 0 or less) gets no books instead of a lookup.
        ExportRow row = rowOf(*w, w->lIndex > 0 ? library.booksOf(w->lIndex) : QStringList());
        row.count = r.lCount;
        out.rows.push_back(std::move(row));
    }
    return out;
}

QByteArray exportBytes(const std::vector<ExportRow>& rows, ExportFormat format, bool withCount) {
    QString text;
    const QChar separator = format == ExportFormat::Csv ? QChar(u',') : QChar(u'\t');
    // The trainers skip lines that start with '#': such a field is quoted.
    const QChar comment = format == ExportFormat::Flashcard ? QChar(u'#') : QChar();
    const auto line = [&](QStringList fields) {
        text += joinRecord(fields, separator, comment) + QStringLiteral("\r\n");
    };
    if (format == ExportFormat::Csv) {
        QStringList header{QStringLiteral("英文"), QStringLiteral("音标"), QStringLiteral("中文")};
        if (withCount)
            header << QStringLiteral("熟悉程度");
        header << QStringLiteral("词书");
        line(header);
    } else {
        QStringList columns{QStringLiteral("word"), QStringLiteral("ipa"),
                            QStringLiteral("meaning")};
        if (withCount)
            columns << QStringLiteral("familiarity");
        columns << QStringLiteral("tags");
        // The header lines end in a bare "\n". The tags column is the last one, so its 1-based
        // number is the column count: 4 for a lesson, 5 with the familiarity column.
        text += QStringLiteral("#separator:tab\n#html:false\n#columns:") + columns.join(u'\t') +
                QStringLiteral("\n#tags column:%1\n").arg(columns.size());
    }
    for (const ExportRow& r : rows) {
        QStringList fields{r.word, r.ipa, r.meaning};
        if (withCount)
            fields << QString::number(r.count);
        fields << r.books;
        line(fields);
    }
    // Rows were ended with "\r\n"; the flashcard text is brought to "\n" throughout, while CSV
    // keeps "\r\n".
    if (format == ExportFormat::Flashcard)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QByteArray bytes = text.toUtf8();
    if (format == ExportFormat::Csv)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

ExportOutcome exportLesson(const cKnowledge& knowledge, int32_t lessonIndex, WordLibrary& library,
                           ExportFormat format, const QString& path) {
    // The lesson number is checked before the library, so an unknown lesson is reported even when
    // the library is not usable; both refusals report zero rows and zero missing.
    if (lessonIndex < 1 || lessonIndex > knowledge.LessonCount())
        return {false, QStringLiteral("没有这个课程,没有导出。"), 0, 0};
    if (!library.ok())
        return {false, library.error(), 0, 0};
    return write(lessonRows(knowledge, lessonIndex, library), format, false, path,
                 QStringLiteral("课程“%1”").arg(knowledge.LessonName(lessonIndex)));
}

ExportOutcome exportFamiliarity(const cKnowledge& knowledge, WordLibrary& library,
                                ExportFormat format, const QString& path) {
    if (!library.ok())
        return {false, library.error(), 0, 0};
    return write(familiarityRows(knowledge, library), format, true, path,
                 QStringLiteral("单词熟悉程度表"));
}

} // namespace lexi
