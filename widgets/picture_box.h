// PictureBox: a picture area as the desktop windows use it: what is drawn stays, clearing brings
// back the background colour and the small background picture, text is printed at a current
// position in twips, and transcriptions are drawn over the background.
#pragma once

#include "widgets/pron_picture_area.h"

#include <QImage>

namespace lexi {

// The platform colours the windows name by number: 1 desktop, 4 menu, 5 window background,
// 8 window text, 11 inactive border, 15 button face.
QColor systemColour(int index);

class PictureBox : public PronPictureArea {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setBackgroundPicture(const QImage& picture) { picture_ = picture; }
    // Clears to the background and its picture; the print position goes back to 0, 0.
    void Cls();
    // Prints at the current position in the area's font and text colour; the position moves to
    // the start of the next line.
    void Print(const QString& text);
    // Clears, then draws the transcription's glyphs over the background. Always true.
    bool drawPron(const QString& text);

    // Width of a text in the area's font, in twips, not rounded.
    double TextWidth(const QString& text) const;

    double CurrentX = 0; // twips
    double CurrentY = 0;

private:
    QImage picture_;
};

// A small picture of its own for the background of the desktop windows' areas.
QImage stripBackgroundPicture();

} // namespace lexi
