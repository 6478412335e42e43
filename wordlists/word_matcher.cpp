/*
 * Matches each word of a read list against the library in three steps and gathers the outcomes
 * into a report. matchWord first rejects text that cannot be a library word, then tries the
 * library's English words, then the bases from the inflected forms. Otherwise it leaves the match
 * as not found, with a reason. matchWordList runs it for each entry in list order and copies in
 * the reader's skipped lines and the library's forms problem. The report's counts, summary and
 * not-found list are derived from the words each time they are asked for.
 */
#include "wordlists/word_matcher.h"

#include "library/file_utils.h"
#include "library/library_records.h"
#include "library/text_codec.h"

namespace lexi {

// Scans all the words on each call; summary calls it three times.
int MatchReport::count(WordMatch::Kind kind) const {
    return int(std::count_if(words.begin(), words.end(),
                             [kind](const WordMatch& w) { return w.kind == kind; }));
}

QStringList MatchReport::notFoundWords() const {
    QStringList out;
    for (const WordMatch& w : words)
        if (w.kind == WordMatch::Kind::NotFound)
            out << w.text;
    return out;
}

QString MatchReport::summary() const {
    QString s = QStringLiteral("读入%1个单词:%2个在词库中,%3个按原形找到,%4个没有找到")
                    .arg(words.size())
                    .arg(count(WordMatch::Kind::Matched))
                    .arg(count(WordMatch::Kind::ByBaseForm))
                    .arg(count(WordMatch::Kind::NotFound));
    if (!skipped.empty())
        s += QStringLiteral(";%1行没有读入").arg(skipped.size());
    return s;
}

QString normalisedWord(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).simplified();
}

WordMatch matchWord(WordLibrary& library, int line, const QString& text) {
    WordMatch m;
    m.line = line;
    m.text = text;
    const QString word = normalisedWord(text);
    // A word that is blank, outside GBK, or wider than the English word field cannot equal any
    // stored word, so it is refused before the library is searched.
    if (word.isEmpty()) {
        m.reason = QStringLiteral("空白");
        return m;
    }
    if (!gbkCanHold(word)) {
        m.reason = QStringLiteral("有词库中没有的字符");
        return m;
    }
    if (gbkEncode(word).size() > EnglishRecordLayout::kWordWidth) {
        m.reason =
            QStringLiteral("比词库中最长的单词(%1个字节)还长").arg(EnglishRecordLayout::kWordWidth);
        return m;
    }
    // A library word counts only when it has at least one main number. One without is passed over,
    // and if none qualifies the base-form step is tried.
    for (const cWordEnglish& e : library.englishWordsOf(word)) {
        std::vector<int32_t> mains = library.mainNumbersOf(e.lEindex);
        if (mains.empty())
            continue;
        m.kind = WordMatch::Kind::Matched;
        m.lEindex = e.lEindex;
        m.mainNumbers = std::move(mains);
        m.headword = e.sEnglish;
        return m;
    }
    // A null forms() skips base forms entirely; the report's formsProblem carries the reason.
    if (const WordForms* forms = library.forms()) {
        // Forms are stored lowered, so the word is lowered first. Bases are tried in preferred
        // order, and the first with main numbers and an English record is taken.
        for (int32_t base : forms->basesOf(word.toLower())) {
            std::vector<int32_t> mains = library.mainNumbersOf(base);
            const auto english = library.english(base);
            if (mains.empty() || !english)
                continue;
            m.kind = WordMatch::Kind::ByBaseForm;
            m.lEindex = base;
            m.mainNumbers = std::move(mains);
            m.headword = english->sEnglish;
            return m;
        }
    }
    m.reason = QStringLiteral("词库中没有");
    return m;
}

MatchReport matchWordList(WordLibrary& library, const WordListRead& list) {
    MatchReport report;
    report.skipped = list.problems;
    report.formsProblem = library.formsProblem();
    report.words.reserve(list.entries.size());
    for (const ListEntry& e : list.entries)
        report.words.push_back(matchWord(library, e.line, e.word));
    return report;
}

bool saveNotFoundWords(const MatchReport& report, const QString& path, QString* error) {
    QString text;
    // Each not-found word is followed by a newline; with none, an empty file is written.
    for (const QString& w : report.notFoundWords())
        text += w + u'\n';
    return replaceFileContents(path, text.toUtf8(), error);
}

} // namespace lexi
