// Driving a window as the learner does: mouse events on the item views' viewports at a cell's
// place, keys typed into the focused box. The events go through the widgets' own handlers,
// the connections and the event filters, not straight to the window's handlers.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace lexitest {

// Shows the window and waits until it is exposed (the offscreen platform exposes at once), so
// its views have laid out their cells.
inline void showExposed(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
}

// The centre of a cell on the view's viewport, scrolled into sight first (a tree opens the
// parents of an item).
inline QPoint cellCentre(QAbstractItemView* view, const QModelIndex& index) {
    view->scrollTo(index);
    QApplication::processEvents();
    const QRect cell = view->visualRect(index);
    EXPECT_TRUE(view->viewport()->rect().contains(cell.center()))
        << "cell " << index.row() << "," << index.column() << " not on the viewport";
    return cell.center();
}

inline void clickCell(QAbstractItemView* view, const QModelIndex& index,
                      Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(view->viewport(), button, Qt::NoModifier, cellCentre(view, index));
}

inline void doubleClickCell(QAbstractItemView* view, const QModelIndex& index) {
    const QPoint at = cellCentre(view, index);
    // As the window system delivers one: press, release, the second press as the double-click,
    // release (QTest's double-click alone leaves the button down).
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

inline void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    clickCell(tree, tree->indexFromItem(item));
}

// Replaces a line box's text by typing it, as a learner would after selecting all: ASCII by
// keys, other characters committed by an input method, as Chinese text arrives.
inline void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}

} // namespace lexitest
