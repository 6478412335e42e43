// cCursor: the mouse pointer's position and visibility, moving it onto a control and confining
// it to a window or the screen. Positions are screen pixels.
#pragma once

#include <QRect>
#include <cstdint>

class QWidget;

class cCursor {
public:
    int32_t x() const;
    void setX(int32_t value); // keeps the current y
    int32_t y() const;
    void setY(int32_t value); // keeps the current x

    // The last visibility set through this instance (true at creation). Writing it raises or
    // lowers the program's pointer display count by one; the pointer is hidden while the count is
    // below 0, so two hides need two shows.
    bool Visible() const { return visible_; }
    void setVisible(bool value);

    // Moves the pointer to the control's middle (15 twips to the pixel).
    void SnapTo(QWidget* ctl);
    // Confines the pointer to the window (a top-level widget), to the control, or to the screen
    // (null); returns the rectangle. Kept to our own windows: the pointer is held inside while it
    // moves over them.
    QRect ClipTo(QWidget* ToCtl);

    // The rectangle ClipTo would use, without confining.
    static QRect clipRectFor(QWidget* ToCtl);
    // The display count shared by all instances (0: shown).
    static int displayCount();
    // The confinement in force (null rectangle: none).
    static QRect clipRect();

private:
    bool visible_ = true;
};
