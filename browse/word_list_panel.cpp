/*
 * Loads a system lesson's words or a search's results into the word grid and keeps three labels in
 * step: the start time and a working message first, then the end time and how many words came.
 * Both paths fill rows through FillWordGrid, which replaces every row and then sizes the columns
 * with fitColumns. fitColumns measures only a few of the widest rows per column and splits the
 * grid's room among the number, English and Chinese columns.
 */
#include "browse/word_list_panel.h"

#include "browse/library_browser.h"
#include "browse/manager_controls.h"
#include "browse/search_text.h"
#include "browse/status_helpers.h"
#include "browse/word_list_model.h"
#include "knowledge/account_rules.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace lexi {

namespace {

// The read count is the grid's rows without the header: 120 words fill 121 grid rows and give
// "单词总数=120 读入=120".
QString countTip(size_t words, int gridRows) {
    return QStringLiteral("单词总数=") + QString::number(words) + QStringLiteral(" 读入=") +
           QString::number(gridRows - 1);
}

} // namespace

// The label's tooltip is read once, here, so search can put it back after a note.
WordListPanel::WordListPanel(LibraryBrowser& browser, Controls controls, bool timePrefixes)
    : browser_(browser), c_(controls), timePrefixes_(timePrefixes),
      resultTip_(c_.labLoadData->toolTip()) {}

QString WordListPanel::startText() const {
    return (timePrefixes_ ? QStringLiteral("开始时间:") : QString()) + clockText();
}

QString WordListPanel::endText() const {
    return (timePrefixes_ ? QStringLiteral("结束时间:") : QString()) + clockText();
}

void WordListPanel::GetCurLessWordList(int32_t iLessID) {
    WaitCursor wait;
    c_.labStartTime->setText(startText());
    c_.labEndTime->setText(QStringLiteral("正在装载课程..."));
    std::vector<cAWord> words = browser_.lessonWords(iLessID);
    // Counted before the words are moved into the grid, after which this vector is not read.
    const size_t count = words.size();
    FillWordGrid(std::move(words));
    c_.labLoadData->setText(QStringLiteral("读入课程:") + QString::number(count) +
                            QStringLiteral(" 个词汇"));
    c_.labEndTime->setText(endText());
    c_.grid->setToolTip(countTip(count, c_.model->gridRows()));
}

void WordListPanel::FillWordGrid(std::vector<cAWord> words) {
    WaitCursor wait;
    c_.grid->setVisible(true);
    const size_t count = words.size();
    c_.model->setWords(std::move(words));
    fitColumns();
    c_.grid->setToolTip(countTip(count, c_.model->gridRows()));
}

void WordListPanel::search(const QString& text, bool english, int32_t mode) {
    const QString trimmed = trimSpaces(text);
    if (trimmed.isEmpty())
        return;
    WaitCursor wait;
    c_.labStartTime->setText(startText());
    c_.labEndTime->setText(QStringLiteral("正在查找..."));
    const auto find = [&](bool asEnglish) {
        return asEnglish ? browser_.findEnglish(trimmed, mode)
                         : browser_.findChinese(trimmed, mode);
    };
    std::vector<cAWord> words = find(english);
    // What the box's own search cannot find, because it is the other kind of text, is looked
    // for as what it is.
    QString note;
    const TextKind kind = textKindOf(trimmed);
    // Only an empty result for text of the other kind switches: "apple" in the Chinese box finds
    // nothing by findChinese, textKindOf calls it English, so english becomes true and findEnglish
    // runs; english stays flipped so the result label names the kind searched.
    if (words.empty() && kind == (english ? TextKind::Chinese : TextKind::English)) {
        english = !english;
        words = find(english);
        note = english ? QStringLiteral("中文查询框中的 [%1] 是英文,已按英文查找").arg(trimmed)
                       : QStringLiteral("英文查询框中的 [%1] 是中文,已按中文查找").arg(trimmed);
    }
    const size_t count = words.size();
    FillWordGrid(std::move(words));
    c_.labEndTime->setText(endText());
    c_.labLoadData->setText((english ? QStringLiteral("查询英文:") : QStringLiteral("查询中文:")) +
                            QString::number(count) + QStringLiteral(" 个词汇"));
    // Without a note the label's own tooltip returns, which clears a note left by an earlier
    // search.
    c_.labLoadData->setToolTip(note.isEmpty() ? resultTip_ : note);
}

void WordListPanel::fitColumns() {
    QTableView* grid = c_.grid;
    const WordListModel& model = *c_.model;
    const QFontMetrics cells(grid->font());
    const QFontMetrics headers(grid->horizontalHeader()->font());
    // Room for the cell's text margins (the focus frame's and one pixel, each side) and a little
    // air.
    const int padding =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 4;
    // A column's width is its header text or its widest candidate text, whichever is wider, plus
    // the padding; with a focus-frame margin of 1 pixel the padding is 2 * (1 + 1) + 4 = 8 pixels.
    const auto widest = [&](int column, const QStringList& texts) {
        int w = headers.horizontalAdvance(
            model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        for (const QString& t : texts)
            w = std::max(w, cells.horizontalAdvance(t));
        return w + padding;
    };
    // Candidates are at most 16 rows from widestRows, so only those rows' texts are measured, not
    // every row.
    const auto texts = [&](int column) {
        QStringList out;
        for (int row : model.widestRows(column, 16))
            out << model.cell(row, column);
        return out;
    };

    const int room = gridRoom(grid, model.words());

    // The widest number is the row count, at least 1 for an empty list: 250 words measure "250".
    const int number =
        std::max(px(WordListModel::columnWidthTwips(WordListModel::Number)),
                 widest(WordListModel::Number, {QString::number(std::max(model.words(), 1))}));
    const int englishDesign = px(WordListModel::columnWidthTwips(WordListModel::English));
    // When half the room is below the design width, the upper bound becomes the design width, so
    // the clamp's bounds stay in order; with room 600 and design 150 the width ends between 150
    // and 300.
    const int english = std::clamp(widest(WordListModel::English, texts(WordListModel::English)),
                                   englishDesign, std::max(room / 2, englishDesign));
    // Chinese takes the rest when that is widest: room 600, number 40 and English 200 give at
    // least 360.
    const int chinese = std::max({px(WordListModel::columnWidthTwips(WordListModel::Chinese)),
                                  widest(WordListModel::Chinese, texts(WordListModel::Chinese)),
                                  room - number - english});
    grid->setColumnWidth(WordListModel::Number, number);
    grid->setColumnWidth(WordListModel::English, english);
    grid->setColumnWidth(WordListModel::Chinese, chinese);
}

} // namespace lexi
