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
    // nothing. A text of the other kind that the box's own search does not find (English
    // typed into the Chinese box) is searched as what it is: the result line names the kind
    // searched and its tooltip says why.
    void search(const QString& text, bool english, int32_t mode);

    // The visible columns sized to their texts: "编号" and "英文" as wide as their widest
    // text (never below their design widths, "英文" at most half the grid), "中文" the rest
    // of the grid or its widest text, whichever is wider.
    void fitColumns();

private:
    QString startText() const;
    QString endText() const;

    LibraryBrowser& browser_;
    Controls c_;
    bool timePrefixes_;
    QString resultTip_; // labLoadData's own tooltip, back after a search that needs no note
};

} // namespace lexi
