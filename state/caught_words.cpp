#include "state/caught_words.h"

#include "knowledge/knowledge.h"
#include "state/app_globals.h"
#include "state/knowledge_notices.h"
#include "wordlists/lesson_import.h"
#include "wordlists/library_words.h"

namespace lexi {

QString caughtWordsLesson() {
    return QStringLiteral("生词本");
}

CaughtWord catchWord(const QString& text) {
    AppGlobals& g = app();
    const std::shared_ptr<cKnowledge> knowledge = g.knowledge;
    if (g.CurrentUser.Number <= 0 || !knowledge)
        return {false, QStringLiteral("乐词仔中还没有用户登录,生词没有加入.请先在乐词仔中登录.")};
    if (text.trimmed().isEmpty())
        return {false, QStringLiteral("没有选中的文字,生词没有加入.请先在别的程序中选中一个英文"
                                      "单词,或者在命令后面写上单词.")};
    WordLibrary library(LibraryPaths::fromCatalogue(catalogue()));
    if (!library.ok())
        return {false, library.error()};
    // Written at once only when the word is all there is to write: the learner's other
    // changes wait for the learner's own save or the question at the end.
    const bool otherChanges = knowledge->bNeedSave();
    const ImportOutcome outcome = addCaughtWord(*knowledge, library, text, caughtWordsLesson());
    if (!outcome.ok)
        return {false, outcome.message};
    CaughtWord caught{true, outcome.message};
    if (outcome.added > 0 || outcome.lessonMade) {
        emit knowledgeNotices().lessonsChanged();
        if (otherChanges)
            caught.message +=
                QStringLiteral("(知识库中还有别的改变没有保存,退出乐词仔时会问是否保存.)");
        else if (!knowledge->Save())
            caught.message += QStringLiteral("(没有写入文件,退出乐词仔时会问是否保存.)");
    }
    return caught;
}

} // namespace lexi
