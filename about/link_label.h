// A label that answers a click, as the About window's address labels do.
#pragma once

#include <QLabel>

namespace lexi {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // The pointing cursor is only given once the mouse has moved over the label.
    void setCursorOnMove(bool on);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace lexi
