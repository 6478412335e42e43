// The study window's word list: nine columns of text per word, the current-row colour, and the
// grid's generic sort. Grid row r (1-based, row 0 being the header) is model row r - 1.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace lexi {

class WordGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 9;
    // One grid row. A number cell keeps its number and shows it as text only when asked, so a
    // big lesson fills without a text per number.
    struct Row {
        std::array<QString, kColumns> text; // a null text: the cell holds number
        std::array<int32_t, kColumns> number{};
        // Never stored null, which would read as the cell's number.
        void setText(int column, const QString& value) {
            text[column] = value.isNull() ? QStringLiteral("") : value;
        }
        void setNumber(int column, int32_t value) {
            text[column] = QString();
            number[column] = value;
        }
        QString cell(int column) const {
            return text[column].isNull() ? QString::number(number[column]) : text[column];
        }
    };

    explicit WordGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces every row at once (one reset, however many words).
    void setRows(std::vector<Row> rows);
    void clear();
    int words() const { return static_cast<int>(rows_.size()); }

    // Changes columns first..last of every row through change (one notice for all of them).
    void updateRows(int first, int last, const std::function<void(Row& row)>& change);

    // Grid coordinates: row 1..words(); out of range reads the empty text and writes nothing.
    QString cell(int gridRow, int column) const;
    void setCell(int gridRow, int column, const QString& text);
    // Background of columns 1..4 of a grid row; an invalid colour means the grid's own.
    void setRowColour(int gridRow, const QColor& colour);
    void resetRowColours(const QColor& colour);
    QColor rowColour(int gridRow) const;

    // Whole rows by one column: cells that both read as numbers compare as numbers, otherwise
    // as text in the Chinese collation (pinyin order). Equal keys keep their order.
    void sortByColumn(int column, bool ascending);

private:
    bool validCell(int gridRow, int column) const {
        return gridRow >= 1 && gridRow <= words() && column >= 0 && column < kColumns;
    }
    std::vector<Row> rows_;
    std::vector<QColor> colours_;
};

} // namespace lexi
