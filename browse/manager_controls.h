// The controls both knowledge managers build from their designs: labels, buttons that never take
// the default role by themselves, the flex-grid look of the two word grids, and the text boxes
// whose Enter presses a given button.
#pragma once

#include <QString>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace lexi {

QLabel* designLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height);
QPushButton* designButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                          int width, int height);
// Whole rows selected, read only, no row headers, the grid's row and header heights.
QTableView* designGrid(QWidget* parent, const char* name, QAbstractItemModel* model);

// The width a grid's columns share: the grid less its frame and, when its rows need one, the
// vertical scroll bar (worked out from the rows, so it holds before the grid has laid out).
int gridRoom(const QTableView* grid, int rows);
// Keeps a grid's visible columns as wide as their texts (header included), whatever its model
// shows next, the column with the longest texts taking the width left over.
void keepColumnsFitted(QTableView* grid);

// A change in, or the focus entering, box makes button the default one, so Enter in the box
// presses it (in a dialog).
void makeDefaultOnEntry(QLineEdit* box, QPushButton* button);

// The controls that follow whether a custom lesson is open: while one is, it can be committed
// and closed but no other opened, and the user tree is locked.
struct LessonControls {
    QPushButton* comdOpenLess;
    QPushButton* comdAddLess;
    QPushButton* comdDeleLess;
    QWidget* TreeView2;
    QPushButton* comdSave;
    QPushButton* comdCloseLess;
    QPushButton* comdRenameLess = nullptr; // follows comdAddLess
};
void setLessonState(const LessonControls& c, bool open);

} // namespace lexi
