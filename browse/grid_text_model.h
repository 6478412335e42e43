// A grid of texts as a flex grid holds them: a header row, a number of rows set as a whole and
// cells written one by one. The right-hand grid of the knowledge managers (an open custom lesson,
// or the familiarity list). Grid row r (row 0 is the header) is model row r - 1.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

namespace lexi {

class GridTextModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTextModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Empties every cell and sets the headers (their number is the number of columns) and the
    // rows, the header row included.
    void reset(const QStringList& headers, int gridRows);
    // The same with the data rows given, in one reset however many there are.
    void reset(const QStringList& headers, std::vector<QStringList> rows);
    // Rows, the header row included (at least 1). New rows are empty; dropped rows are gone.
    void setGridRows(int gridRows);
    int gridRows() const { return static_cast<int>(rows_.size()) + 1; }
    QStringList headers() const { return headers_; }

    // Grid coordinates; outside the data rows and columns reads empty and writes nothing.
    QString cell(int gridRow, int column) const;
    void setCell(int gridRow, int column, const QString& text);

private:
    std::vector<QStringList> rows_;
    QStringList headers_;
};

} // namespace lexi
