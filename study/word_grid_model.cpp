/*
 * Holds the word grid's rows and a background colour per row in two vectors of equal length, and
 * serves them to a view through Qt's table-model interface. The grid-coordinate methods turn
 * 1-based grid rows into model rows and ignore positions out of range. Bulk changes send one reset
 * or one dataChanged range, not a notice per cell. sortByColumn reorders rows and colours together
 * between the layout-change signals.
 */
#include "study/word_grid_model.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <optional>

namespace lexi {

namespace {

// Captions by column; the empty texts leave columns 1, 4, 7 and 8 without a caption.
const std::array<QString, WordGridModel::kColumns>& headers() {
    static const std::array<QString, WordGridModel::kColumns> h = {
        QStringLiteral("Num"),          QString(), QStringLiteral("英文-English"),
        QStringLiteral("中文-Chinese"), QString(), QStringLiteral("IKnow"),
        QStringLiteral("状态"),         QString(), QString()};
    return h;
}

// The grid's texts are Chinese and English: Chinese in pinyin order, as the learner's system
// sorts them.
QCollator gridCollator() {
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    // Digits inside texts compare character by character; cells that are whole numbers are
    // compared as numbers by sortByColumn instead.
    collator.setNumericMode(false);
    return collator;
}

// The trimmed text read as a double: " 12 " gives 12 and true, while "12a" gives false, so that
// cell sorts as text.
bool asNumber(const QString& text, double* value) {
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

} // namespace

WordGridModel::WordGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int WordGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : words();
}

int WordGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant WordGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= words())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return rows_[index.row()].cell(index.column());
    case Qt::BackgroundRole:
        // Only columns 1 to 4 take the row colour; an invalid QColor falls back to the view's own
        // background.
        if (index.column() >= 1 && index.column() <= 4 && colours_[index.row()].isValid())
            return colours_[index.row()];
        return {};
    default:
        return {};
    }
}

QVariant WordGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return {};
    if (role == Qt::DisplayRole)
        return headers()[section];
    // Centred across; down the row the caption fills the row, so it is centred there too
    // (at the top it would lose its descenders to the header's margin).
    if (role == Qt::TextAlignmentRole && section <= 6)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

void WordGridModel::setRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // New rows start with no colour, and colours_ stays as long as rows_, which data, setRowColour
    // and sortByColumn index in step.
    colours_.assign(rows_.size(), QColor());
    endResetModel();
}

void WordGridModel::clear() {
    setRows({});
}

void WordGridModel::updateRows(int first, int last, const std::function<void(Row& row)>& change) {
    if (rows_.empty())
        return;
    // change gets the whole row; first and last only set the columns the notice below reports.
    for (Row& row : rows_)
        change(row);
    // words() - 1 is at least 0 here, because an empty model has already returned.
    emit dataChanged(index(0, first), index(words() - 1, last), {Qt::DisplayRole});
}

QString WordGridModel::cell(int gridRow, int column) const {
    // Grid row 1 is model row 0.
    return validCell(gridRow, column) ? rows_[gridRow - 1].cell(column) : QString();
}

void WordGridModel::setCell(int gridRow, int column, const QString& text) {
    if (!validCell(gridRow, column))
        return;
    rows_[gridRow - 1].setText(column, text);
    const QModelIndex i = index(gridRow - 1, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void WordGridModel::setRowColour(int gridRow, const QColor& colour) {
    // Column 0 only makes validCell check the row.
    if (!validCell(gridRow, 0))
        return;
    colours_[gridRow - 1] = colour;
    emit dataChanged(index(gridRow - 1, 1), index(gridRow - 1, 4), {Qt::BackgroundRole});
}

void WordGridModel::resetRowColours(const QColor& colour) {
    if (colours_.empty())
        return;
    std::fill(colours_.begin(), colours_.end(), colour);
    emit dataChanged(index(0, 1), index(static_cast<int>(colours_.size()) - 1, 4),
                     {Qt::BackgroundRole});
}

QColor WordGridModel::rowColour(int gridRow) const {
    return validCell(gridRow, 0) ? colours_[gridRow - 1] : QColor();
}

void WordGridModel::sortByColumn(int column, bool ascending) {
    if (column < 0 || column >= kColumns || rows_.empty())
        return;
    emit layoutAboutToBeChanged();
    // Each cell's number and collation key once, not once per comparison.
    struct Key {
        bool numeric = false;
        double number = 0;
        std::optional<QCollatorSortKey> text;
    };
    const QCollator collator = gridCollator();
    std::vector<Key> keys(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        Key& key = keys[i];
        // A null text means the cell holds its number, which is used as is without parsing, e.g.
        // 42 stored by setNumber.
        if (row.text[column].isNull()) {
            key.numeric = true;
            key.number = row.number[column];
        } else {
            key.numeric = asNumber(row.text[column], &key.number);
        }
        // Each cell also gets a text key, because a pair where either side is not a number
        // compares as text: 5 against "abc" compares "5" with "abc".
        key.text = collator.sortKey(row.cell(column));
    }
    std::vector<size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
        // Descending order swaps the operands rather than negating the result, so equal keys still
        // compare false and stable_sort keeps them in their order.
        const Key& a = keys[ascending ? l : r];
        const Key& b = keys[ascending ? r : l];
        if (a.numeric && b.numeric)
            return a.number < b.number;
        return a.text->compare(*b.text) < 0;
    });
    std::vector<Row> rows;
    std::vector<QColor> colours;
    rows.reserve(rows_.size());
    colours.reserve(rows_.size());
    // Rows are moved and colours copied in the new order, so each colour stays with its word.
    for (size_t i : order) {
        rows.push_back(std::move(rows_[i]));
        colours.push_back(colours_[i]);
    }
    rows_ = std::move(rows);
    colours_ = std::move(colours);
    emit layoutChanged();
}

} // namespace lexi
