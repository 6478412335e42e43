/*
 * Holds the grid as header texts plus one string list per data row; rowCount and columnCount come
 * straight from these. cell maps grid rows to model rows for both display and edits. A row list
 * may be shorter than the header and reads empty past its end. The reset overloads rebuild the
 * model whole, while setGridRows and setCell send the finer insert, remove and dataChanged
 * signals.
 */
#include "browse/grid_text_model.h"

#include <QApplication>
#include <QPalette>

namespace lexi {

GridTextModel::GridTextModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridTextModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridTextModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant GridTextModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row() + 1, index.column());
    // Column 0 is the grid's fixed column.
    if (role == Qt::BackgroundRole && index.column() == 0)
        return QApplication::palette().button();
    return {};
}

QVariant GridTextModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return {};
    return headers_[section];
}

void GridTextModel::reset(const QStringList& headers, int gridRows) {
    beginResetModel();
    headers_ = headers;
    // gridRows 2 gives one empty data row; 1, 0 or a negative value gives none.
    rows_.assign(static_cast<size_t>(std::max(gridRows, 1) - 1), QStringList());
    endResetModel();
}

void GridTextModel::reset(const QStringList& headers, std::vector<QStringList> rows) {
    beginResetModel();
    headers_ = headers;
    rows_ = std::move(rows);
    endResetModel();
}

void GridTextModel::setGridRows(int gridRows) {
    const int rows = std::max(gridRows, 1) - 1;
    const int now = static_cast<int>(rows_.size());
    // With 3 data rows, setGridRows(6) announces model rows 3 to 4 as inserted, and setGridRows(2)
    // announces rows 1 to 2 as removed.
    if (rows > now) {
        beginInsertRows(QModelIndex(), now, rows - 1);
        rows_.resize(static_cast<size_t>(rows));
        endInsertRows();
    } else if (rows < now) {
        beginRemoveRows(QModelIndex(), rows, now - 1);
        rows_.resize(static_cast<size_t>(rows));
        endRemoveRows();
    }
}

QString GridTextModel::cell(int gridRow, int column) const {
    if (gridRow < 1 || gridRow >= gridRows() || column < 0 || column >= headers_.size())
        return QString();
    const QStringList& row = rows_[static_cast<size_t>(gridRow - 1)];
    return column < row.size() ? row[column] : QString();
}

void GridTextModel::setCell(int gridRow, int column, const QString& text) {
    if (gridRow < 1 || gridRow >= gridRows() || column < 0 || column >= headers_.size())
        return;
    QStringList& row = rows_[static_cast<size_t>(gridRow - 1)];
    // Pads a short row up to the column; the cells added before it stay empty.
    while (row.size() <= column)
        row.append(QString());
    row[column] = text;
    const QModelIndex i = index(gridRow - 1, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

} // namespace lexi
