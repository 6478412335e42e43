/*
 * These tests drive cCursor against the real pointer: writes of one coordinate through QCursor, a
 * show/hide count that puts a blank override cursor in place while it is below zero, SnapTo to a
 * control's middle, and ClipTo rectangles worked out in global coordinates. The count and the clip
 * rectangle are read through static members, so they are shared by every cCursor.
 * TwoHidesNeedTwoShows expects the count to be back at 0 when it starts.
 */
#include "effects/cursor.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

TEST(Cursor, WritingOneCoordinateKeepsTheOther) {
    cCursor cursor;
    QCursor::setPos(100, 200);
    cursor.setX(150);
    EXPECT_EQ(QCursor::pos(), QPoint(150, 200));
    cursor.setY(60);
    EXPECT_EQ(QCursor::pos(), QPoint(150, 60));
    EXPECT_EQ(cursor.x(), 150);
    EXPECT_EQ(cursor.y(), 60);
}

TEST(Cursor, TwoHidesNeedTwoShows) {
    cCursor cursor;
    EXPECT_TRUE(cursor.Visible());
    ASSERT_EQ(cCursor::displayCount(), 0);
    cursor.setVisible(false);
    cursor.setVisible(false);
    EXPECT_FALSE(cursor.Visible());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

    cursor.setVisible(true);
    EXPECT_TRUE(cursor.Visible());
    // Visible() already reports true after one show, but the count is still -1 (two hides, one
    // show), so the blank override stays until the second show.
    EXPECT_EQ(cCursor::displayCount(), -1);
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    cursor.setVisible(true);
    EXPECT_EQ(cCursor::displayCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Raising above 0 keeps it shown; lowering back to 0 too.
    cursor.setVisible(true);
    // Shows and hides only count: 0 goes to +1 and back to 0, and no override is put in place
    // because the count never drops below zero.
    cursor.setVisible(false);
    EXPECT_EQ(cCursor::displayCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Cursor, SnapToPutsThePointerAtTheControlsMiddle) {
    QWidget window;
    window.setGeometry(50, 40, 300, 200);
    auto* button = new QPushButton("Next", &window);
    const QSize sizes[] = {{100, 30}, {101, 31}};
    window.show();
    cCursor cursor;
    for (const QSize& size : sizes) {
        button->setGeometry(20, 40, size.width(), size.height());
        cursor.SnapTo(button);
        // Both sizes give (50, 15): 100/2 and 101/2 are both 50, and 30/2 and 31/2 are both 15, so
        // odd sizes round the middle down.
        EXPECT_EQ(QCursor::pos(), button->mapToGlobal(QPoint(50, 15)));
    }
}

TEST(Cursor, ClipToComputesTheRectanglesAndHoldsThePointerInside) {
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(50, 40, 300, 200);
    auto* panel = new QWidget(&window);
    panel->setGeometry(10, 20, 120, 80);
    window.show();

    EXPECT_EQ(cCursor::clipRectFor(&window), QRect(50, 40, 300, 200));
    // The panel's (10, 20) inside the frameless window at (50, 40) gives (60, 60) on the screen.
    EXPECT_EQ(cCursor::clipRectFor(panel), QRect(60, 60, 120, 80));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(cCursor::clipRectFor(nullptr), QRect(QPoint(0, 0), screen));

    cCursor cursor;
    EXPECT_EQ(cursor.ClipTo(panel), QRect(60, 60, 120, 80));
    EXPECT_EQ(cCursor::clipRect(), QRect(60, 60, 120, 80));
    // A move over the window outside the rectangle puts the pointer back on its edge.
    const QPoint outside(250, 150);
    QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(outside), outside, Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    // (250, 150) is clamped to the rectangle's last pixel column and row: 60 + 120 - 1 = 179 and
    // 60 + 80 - 1 = 139.
    EXPECT_EQ(QCursor::pos(), QPoint(179, 139));

    // Passing nullptr clips to the whole primary screen again, which also keeps the pointer free
    // for later tests.
    cursor.ClipTo(nullptr);
    EXPECT_EQ(cCursor::clipRect(), QRect(QPoint(0, 0), screen));
}
