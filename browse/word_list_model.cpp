/*
 * A table model over a vector of words, with four or six columns: a running number, the main
 * index, the English and Chinese texts and two more indexes. setWords replaces the whole list with
 * a model reset; cell gives each column's text by 1-based grid row and is what data shows.
 * widestRows picks the rows whose texts are estimated widest, and columnWidthTwips gives the
 * design widths.
 */
#include "browse/word_list_model.h"

#include "library/text_codec.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <utility>

namespace lexi {

namespace {

// The library hands out cleaned texts; clean only what still needs it.
QString cleaned(const QString& text) {
    // Text with no NUL that neither starts nor ends with a space is returned as it is; only other
    // text goes through cleanText.
    if (!text.contains(QChar(0)) &&
        (text.isEmpty() || (text.front() != u' ' && text.back() != u' ')))
        return text;
    return cleanText(text);
}

} // namespace

WordListModel::WordListModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns == 4 ? 4 : 6) {}

int WordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : words();
}

int WordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QString WordListModel::cell(int gridRow, int column) const {
    // gridRow is 1-based; rows or columns out of range give an empty string.
    if (gridRow < 1 || gridRow > words() || column < 0 || column >= columns_)
        return QString();
    const cAWord& w = words_[gridRow - 1];
    switch (column) {
    case Number:
        return QString::number(gridRow);
    case MainIndex:
        return QString::number(w.lIndex);
    case English:
        return cleaned(w.sEnglish);
    case Chinese:
        return cleaned(w.sChinese);
    case EnglishIndex:
        return QString::number(w.lEindex);
    default:
        // Column 5 falls to default, so it shows lCindex.
        return QString::number(w.lCindex);
    }
}

QVariant WordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row() + 1, index.column());
    // Column 0 is the grid's fixed column.
    if (role == Qt::BackgroundRole && index.column() == Number)
        return QApplication::palette().button();
    return {};
}

QVariant WordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The two last index columns have empty headers.
    static const QString headers[] = {QStringLiteral("编号"),
                                      QStringLiteral("索引"),
                                      QStringLiteral("英文"),
                                      QStringLiteral("中文"),
                                      QString(),
                                      QString()};
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_ ||
        role != Qt::DisplayRole)
        return {};
    return headers[section];
}

void WordListModel::setWords(std::vector<cAWord> words) {
    beginResetModel();
    words_ = std::move(words);
    endResetModel();
}

// Gives up to count 1-based rows of the English or Chinese column, widest first, counting a
// character below 0x80 as one unit and any other as two. Example: with count 2 and texts "ab",
// "中文", "abc" the units are 2, 4 and 3, and the result is rows 2 and 3.
std::vector<int> WordListModel::widestRows(int column, int count) const {
    if ((column != English && column != Chinese) || count <= 0)
        return {};
    // (estimated width, grid row), kept as a min-heap of the widest seen so far.
    std::vector<std::pair<int, int>> widest;
    const auto wider = [](const auto& a, const auto& b) { return a.first > b.first; };
    for (int i = 0; i < words(); ++i) {
        const QString& text = column == English ? words_[i].sEnglish : words_[i].sChinese;
        // Once count rows are held, a text whose size times two, its most units, is no more than
        // the narrowest held cannot enter, so it is skipped before counting.
        if (static_cast<int>(widest.size()) == count && text.size() * 2 <= widest.front().first)
            continue;
        int units = 0;
        for (QChar c : text)
            units += c.unicode() < 0x80 ? 1 : 2;
        if (static_cast<int>(widest.size()) < count) {
            widest.emplace_back(units, i + 1);
            std::push_heap(widest.begin(), widest.end(), wider);
        } else if (units > widest.front().first) {
            std::pop_heap(widest.begin(), widest.end(), wider);
            widest.back() = {units, i + 1};
            std::push_heap(widest.begin(), widest.end(), wider);
        }
    }
    // sort_heap with the greater-than comparison leaves the widest first.
    std::sort_heap(widest.begin(), widest.end(), wider);
    std::vector<int> rows;
    rows.reserve(widest.size());
    for (const auto& [units, row] : widest)
        rows.push_back(row);
    return rows;
}

int WordListModel::columnWidthTwips(int column) {
    // Widths in twips for the six columns; 0 marks the columns buildGridA hides, and any column
    // out of range also gives 0.
    static const int widths[] = {600, 0, 1200, 2600, 0, 0};
    return column >= 0 && column < 6 ? widths[column] : 0;
}

} // namespace lexi
