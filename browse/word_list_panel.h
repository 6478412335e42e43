// The left-hand word grid of the knowledge managers with its three status labels: loading a
// system lesson into it (GetCurLessWordList), filling it (FillWordGrid) and the text searches.
// The main program's time labels say "开始时间:" and "结束时间:" before the time; Lexivault's
// show the bare time.
#pragma once

#include "library/word_objects.h"

#include <QString>
#include <vector>

class QLabel;
class QTableView;

namespace lexi {

class LibraryBrowser;
class WordListModel;

class WordListPanel {
public:
    struct Controls {
        QTableView* grid = nullptr;
        WordListModel* model = nullptr;
        QLabel* labLoadData = nullptr;
        QLabel* labStartTime = nullptr;
        QLabel* labEndTime = nullptr;
    };
    WordListPanel(LibraryBrowser& browser, Controls controls, bool timePrefixes);

    // All words of a system lesson.
    void GetCurLessWordList(int32_t iLessID);
    void FillWordGrid(std::vector<cAWord> words);
    // The English or Chinese search in a match mode; an empty text (after trimming) does
    // nothing.
    void search(const QString& text, bool english, int32_t mode);

private:
    QString startText() const;
    QString endText() const;

    LibraryBrowser& browser_;
    Controls c_;
    bool timePrefixes_;
};

} // namespace lexi
