/*
 * Helpers build the fixed-position controls of the manager windows and keep their behaviour in
 * step. Labels and buttons are placed by design coordinates, and grids are read-only with
 * single-row selection. A fitted grid gives spare width to its widest column and refits whenever
 * its model changes. Entry boxes make a chosen button the default, and lesson controls are enabled
 * by whether a lesson is open.
 */
#include "browse/manager_controls.h"

#include "platform/twips.h"
#include "widgets/control_layout.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace lexi {

namespace {

class DefaultOnFocus : public QObject {
public:
    // The filter's parent is the line edit, so it is deleted with it; the button is held through
    // QPointer, so a deleted button is never touched.
    DefaultOnFocus(QLineEdit* box, QPushButton* button) : QObject(box), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && button_)
            button_->setDefault(true);
        // The event is passed on, so the box still takes focus as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QPushButton> button_;
};

} // namespace

QLabel* designLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height) {
    auto* l = named(new QLabel(text, parent), name);
    place(l, left, top, width, height);
    return l;
}

QPushButton* designButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                          int width, int height) {
    auto* b = named(new QPushButton(text, parent), name);
    place(b, left, top, width, height);
    b->setAutoDefault(false);
    return b;
}

QTableView* designGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* g = named(new QTableView(parent), name);
    g->setModel(model);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(px(255));
    g->horizontalHeader()->setFixedHeight(px(270));
    g->horizontalHeader()->setHighlightSections(false);
    g->setWordWrap(false);
    // A column wider than the grid (a long meaning) scrolls by pixels, not a column at a time.
    g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    return g;
}

// Width left for the columns: the scroll bar extent is taken off when the rows are taller than the
// area below the header, e.g. 10 rows of 20 px against 180 px visible.
int gridRoom(const QTableView* grid, int rows) {
    int room = grid->contentsRect().width();
    const int rowsHeight = rows * grid->verticalHeader()->defaultSectionSize();
    if (rowsHeight > grid->contentsRect().height() - grid->horizontalHeader()->height())
        room -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return room;
}

namespace {

void fitColumns(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    grid->resizeColumnsToContents();
    int total = 0;
    int widest = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        total += grid->columnWidth(c);
        // With >=, a tie goes to the later column.
        if (widest < 0 || grid->columnWidth(c) >= grid->columnWidth(widest))
            widest = c;
    }
    // What is left goes to the column with the longest texts (the meaning, the word).
    const int room = gridRoom(grid, model->rowCount());
    // Only widens: when the columns already fill the room they keep their content widths and the
    // grid scrolls by pixels.
    if (widest >= 0 && total < room)
        grid->setColumnWidth(widest, grid->columnWidth(widest) + room - total);
}

} // namespace

void keepColumnsFitted(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    const auto fit = [grid] { fitColumns(grid); };
    // The grid is the context, so these connections end when it is deleted; a reset, inserted rows
    // or changed data each refit the columns.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, fit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, grid, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, grid, fit);
    fit();
}

void makeDefaultOnEntry(QLineEdit* box, QPushButton* button) {
    // Typing in or focusing the box makes the button default, so Enter presses it.
    QObject::connect(box, &QLineEdit::textChanged, button, [button] { button->setDefault(true); });
    box->installEventFilter(new DefaultOnFocus(box, button));
}

void setLessonState(const LessonControls& c, bool open) {
    // An open lesson disables choosing, adding and deleting lessons and the lesson tree, and
    // enables save and close; the rename button may be null and is then skipped.
    for (QWidget* w : {static_cast<QWidget*>(c.comdOpenLess), static_cast<QWidget*>(c.comdAddLess),
                       static_cast<QWidget*>(c.comdDeleLess), c.TreeView2})
        w->setEnabled(!open);
    if (c.comdRenameLess)
        c.comdRenameLess->setEnabled(!open);
    c.comdSave->setEnabled(open);
    c.comdCloseLess->setEnabled(open);
}

} // namespace lexi
