#include "browse/word_list_model.h"

#include "library/text_codec.h"

#include <QApplication>
#include <QPalette>

namespace lexi {

namespace {

// The library hands out cleaned texts; clean only what still needs it.
QString cleaned(const QString& text) {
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

int WordListModel::columnWidthTwips(int column) {
    static const int widths[] = {600, 0, 1200, 2600, 0, 0};
    return column >= 0 && column < 6 ? widths[column] : 0;
}

} // namespace lexi
