/*
 * Adds matched words to a lesson of a knowledge base. importIntoLesson checks the target before
 * changing anything, makes a lesson only when the index is 0, then adds each matched word's main
 * entries. addCaughtWord cuts a word from caught text, matches it against the library, and passes
 * it through importIntoLesson into the named lesson, whether found or made.
 */
#include "wordlists/lesson_import.h"

#include "knowledge/knowledge.h"

#include <algorithm>

namespace lexi {

ImportOutcome importIntoLesson(cKnowledge& knowledge, const MatchReport& report,
                               const ImportTarget& target) {
    ImportOutcome out;
    // Words matched through a base form count as found; only NotFound words are left out.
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
        // AddLesson returns 0 on failure and leaves its reason in out.message, with ok still
        // false.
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
        // Each list entry counts once: a word with no new main entry, or with no main entries at
        // all, counts as a duplicate.
        added ? ++out.added : ++out.duplicates;
    }
    out.message =
        QStringLiteral("课程“%1”加入%2个单词,%3个已经在课程中(或在单词表中重复)没有再加入。")
            .arg(knowledge.LessonName(index))
            .arg(out.added)
            .arg(out.duplicates);
    return out;
}

QString wordFromSelection(const QString& text) {
    const QString t = normalisedWord(text);
    qsizetype begin = 0, end = t.size();
    const auto edge = [](QChar c) { return !c.isLetterOrNumber(); };
    // Trims every character that is neither a letter nor a digit from both ends, so quotes and a
    // trailing comma around a word go.
    while (begin < end && edge(t[begin]))
        ++begin;
    while (end > begin && edge(t[end - 1]))
        --end;
    const QString word = t.mid(begin, end - begin);
    // Text such as "42" or "--" holds no letter and gives an empty word.
    if (word.size() > kMaxWordFieldChars ||
        std::none_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); }))
        return {};
    return word;
}

ImportOutcome addCaughtWord(cKnowledge& knowledge, WordLibrary& library, const QString& text,
                            const QString& lessonName, WordMatch* match) {
    const QString word = wordFromSelection(text);
    MatchReport report;
    if (word.isEmpty()) {
        if (match)
            *match = {};
        ImportOutcome out;
        out.message = QStringLiteral("“%1”不是一个单词,没有加入。").arg(text.simplified().left(40));
        return out;
    }
    report.words.push_back(matchWord(library, 1, word));
    if (match)
        *match = report.words.front();
    if (report.words.front().kind == WordMatch::Kind::NotFound) {
        ImportOutcome out;
        out.message = QStringLiteral("词库中没有“%1”,没有加入。").arg(word);
        return out;
    }
    const int32_t existing = knowledge.FindLessonByName(lessonName);
    ImportOutcome out =
        importIntoLesson(knowledge, report, {existing, existing ? QString() : lessonName});
    if (out.ok) {
        const WordMatch& m = report.words.front();
        const QString what = m.kind == WordMatch::Kind::ByBaseForm
                                 ? QStringLiteral("“%1”(%2的原形)").arg(m.headword, word)
                                 : QStringLiteral("“%1”").arg(m.headword);
        // On success the import's summary is replaced by a message about this one word; on failure
        // importIntoLesson's reason stays.
        out.message =
            out.added > 0
                ? QStringLiteral("%1已加入“%2”。").arg(what, knowledge.LessonName(out.lessonIndex))
                : QStringLiteral("%1已经在“%2”中。")
                      .arg(what, knowledge.LessonName(out.lessonIndex));
    }
    return out;
}

} // namespace lexi
