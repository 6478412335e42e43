// A picture area that keeps what was drawn into it: painting goes into a stored image, which the
// widget shows and keeps across resizes.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class PronPictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PronPictureArea(QWidget* parent = nullptr);

    QColor background() const { return m_background; }
    void setBackground(const QColor& colour);

    // The stored drawing, one pixel per device pixel (its devicePixelRatio is the widget's, so
    // painters draw in widget pixels), sized to the widget even before it is first shown; call
    // update() after painting into it.
    QImage& canvas();
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCanvas();

    QColor m_background = Qt::white;
    QImage m_canvas;
};

// processPron into the picture area: clears it, draws the glyphs, shows them. Always true.
bool processPron(const QString& text, PronPictureArea& box);
