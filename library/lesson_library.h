// cDBLesson: the lesson catalogue, the lesson map, and the words of one lesson.
#pragma once

#include "library/word_objects.h"

#include <QString>
#include <vector>

class cDBLesson {
public:
    // Records 1..n of the catalogue, n its rounded record count; the last entry lies past the
    // end of the file and is empty, which callers drop with every entry without a group.
    std::vector<cWordLesson> LoadWordLesson(const QString& spWordLessFile) const;

    // The lesson's first run of map records, in file order.
    std::vector<cWordLessonMap> LoadLessonMap(const QString& spLessonMapFile,
                                              int32_t lLessonID) const;

    // The lesson's words in map order. Reads only the records the lesson needs.
    std::vector<cAWord> LoadLessonAllWord(const QString& spLessonMapFile,
                                          const QString& spMainIndexFile,
                                          const QString& spChineseFile,
                                          const QString& spEnglishFile, int32_t lLessonID) const;

private:
    // One try of the loads above; intact is false when a file was written while it was read.
    std::vector<cWordLessonMap> lessonMapRun(const QString& spLessonMapFile, int32_t lLessonID,
                                             bool& intact) const;
    std::vector<cAWord> lessonWords(const QString& spLessonMapFile, const QString& spMainIndexFile,
                                    const QString& spChineseFile, const QString& spEnglishFile,
                                    int32_t lLessonID, bool& intact) const;
};
