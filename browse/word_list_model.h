// The left-hand word grid of the knowledge managers: one row per word of a lesson or a search,
// filled at once however many words came. Columns "编号", "索引" (main number), "英文", "中文"
// and, in the main program, the English and Chinese numbers behind them. Grid row r (row 0 is
// the header) is model row r - 1.
#pragma once

#include "library/word_objects.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace lexi {

class WordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Number = 0,
        MainIndex = 1,
        English = 2,
        Chinese = 3,
        EnglishIndex = 4,
        ChineseIndex = 5
    };
    // columns: 6 keeps the English and Chinese numbers (main program), 4 leaves them out.
    explicit WordListModel(int columns = 6, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces every row at once.
    void setWords(std::vector<cAWord> words);
    int words() const { return static_cast<int>(words_.size()); }
    // Rows as the grid counts them, the header row included.
    int gridRows() const { return words() + 1; }
    // Grid coordinates; the empty text outside the data rows and columns.
    QString cell(int gridRow, int column) const;
    // Design widths in twips (0: hidden).
    static int columnWidthTwips(int column);
    // Grid rows whose text in the English or Chinese column looks widest (a character outside
    // ASCII counted twice), at most count of them, widest first: the ones worth measuring when
    // a column is sized to its text.
    std::vector<int> widestRows(int column, int count) const;

private:
    std::vector<cAWord> words_;
    int columns_;
};

} // namespace lexi
