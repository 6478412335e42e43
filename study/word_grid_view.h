// The study window's word grid as a view: whole rows scrolled (the first shown row can be any
// row up to the one its owner allows, with blank space after the last row, as the design's grid
// scrolls), and the learner's choice of a row by a click or a navigation key.
#pragma once

#include <QTableView>

namespace lexi {

class WordGridView : public QTableView {
    Q_OBJECT
public:
    explicit WordGridView(QWidget* parent = nullptr);

    // The last row may be scrolled up as far as this place among the shown rows (0: the first
    // shown row); below that the view's own end (the last row at the bottom) holds. A word panel
    // floating over the view uses this to lift the last rows above itself.
    void setLastRowPlace(int place);
    int lastRowPlace() const { return lastRowPlace_; }

signals:
    // A click on a row or a key that moved the view's current cell to another row (model row).
    void rowChosen(int row);

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void alignTopRow();

    int lastRowPlace_ = -1;
};

} // namespace lexi
