// The short confirmation a word caught from another program gets on the desktop: a small
// topmost note in the corner of the screen under the pointer that takes no focus, says what
// happened and goes by itself after a few seconds (or at a click). Its own window, apart from
// the study window's bar and tips.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace lexi {

class CaughtWordNotice : public QWidget {
    Q_OBJECT
public:
    // ok: the word is in the lesson; otherwise the note says why not.
    CaughtWordNotice(const QString& message, bool ok);

    QLabel* labTitle = nullptr;
    QLabel* labMessage = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool ok_;
};

// Shows the note, replacing one still shown.
CaughtWordNotice* showCaughtWordNotice(const QString& message, bool ok);
// The note on the desktop now, or null.
CaughtWordNotice* caughtWordNotice();

} // namespace lexi
