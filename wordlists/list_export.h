// A custom lesson, or the familiarity table, written out for other programs: UTF-8 CSV with a
// byte-order mark (so a Chinese spreadsheet program opens it as UTF-8), or the tab-separated
// text the flashcard trainers import, with its "#separator:tab", "#html:false", "#columns:" and
// "#tags column:" header lines. Each row: the word, its transcription in IPA, its meaning, the
// familiarity count (familiarity table only) and the exam books that list it (the tags).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class cKnowledge;

namespace lexi {

class WordLibrary;

enum class ExportFormat { Csv, Flashcard };

struct ExportRow {
    QString word;
    QString ipa;
    QString meaning;
    QString books;  // exam books, separated by spaces
    int count = -1; // familiarity count; -1 in a lesson
};

struct ExportRows {
    std::vector<ExportRow> rows;
    int missing = 0; // stored word numbers the library does not hold (left out)
};

// The words of list Sys1 of lesson lesonIndex (1..LessonCount), in lesson order.
ExportRows lessonRows(const cKnowledge& knowledge, int32_t lessonIndex, WordLibrary& library);
// The familiarity records of kind 0, in table order.
ExportRows familiarityRows(const cKnowledge& knowledge, WordLibrary& library);

// The file's bytes. withCount adds the familiarity column.
QByteArray exportBytes(const std::vector<ExportRow>& rows, ExportFormat format, bool withCount);

struct ExportOutcome {
    bool ok = false;
    QString message; // the reason, or what was written
    int rows = 0;
    int missing = 0;
};

// Writes the file whole (a temporary file renamed over the old one: a full disk leaves the old
// file as it was).
ExportOutcome exportLesson(const cKnowledge& knowledge, int32_t lessonIndex, WordLibrary& library,
                           ExportFormat format, const QString& path);
ExportOutcome exportFamiliarity(const cKnowledge& knowledge, WordLibrary& library,
                                ExportFormat format, const QString& path);

} // namespace lexi
