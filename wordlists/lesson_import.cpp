#include "wordlists/lesson_import.h"

#include "knowledge/knowledge.h"

namespace lexi {

ImportOutcome importIntoLesson(cKnowledge& knowledge, const MatchReport& report,
                               const ImportTarget& target) {
    ImportOutcome out;
    const int found =
        report.count(WordMatch::Kind::Matched) + report.count(WordMatch::Kind::ByBaseForm);
    if (found == 0) {
        out.message = QStringLiteral("单词表中没有一个单词在词库中找到,课程没有改变。");
        return out;
    }
    int32_t index = target.lessonIndex;
    if (index != 0) {
        if (index < 1 || index > knowledge.LessonCount()) {
            out.message = QStringLiteral("没有这个课程,单词没有加入。");
            return out;
        }
    } else {
        // Checked before anything is added, so a refused name changes nothing.
        const QString reason = knowledge.CheckLessonName(target.newLesson);
        if (!reason.isEmpty()) {
            out.message = reason;
            return out;
        }
        index = knowledge.AddLesson(target.newLesson, &out.message);
        if (index == 0)
            return out;
        out.lessonMade = true;
    }
    out.ok = true;
    out.lessonIndex = index;
    for (const WordMatch& w : report.words) {
        if (w.kind == WordMatch::Kind::NotFound)
            continue;
        bool added = false;
        for (int32_t main : w.mainNumbers)
            added = knowledge.AddKnowLedge(index, 0, main) > 0 || added;
        added ? ++out.added : ++out.duplicates;
    }
    out.message =
        QStringLiteral("课程“%1”加入%2个单词,%3个已经在课程中(或在单词表中重复)没有再加入。")
            .arg(knowledge.LessonName(index))
            .arg(out.added)
            .arg(out.duplicates);
    return out;
}

} // namespace lexi
