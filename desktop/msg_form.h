// MsgForm: the tip window. A small rounded pop-up with the word, its transcription glyphs, its
// meaning and three drawn buttons: learned, skip, tips off.
#pragma once

#include "effects/zoom_form.h"
#include "widgets/picture_box.h"
#include "widgets/single_window.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

class QLabel;

class MsgForm : public QWidget, public lexi::SingleWindow<MsgForm>, public lexi::ZoomForm {
    Q_OBJECT
public:
    MsgForm(); // the window's load steps

    void A_AddButton(int16_t BtnIndex, const QString& BtnText, const QString& ToolText);
    void A_Initialize();
    // Moves the meaning below the word and the buttons below the meaning, growing the window,
    // so that its lines, however many, never touch the buttons.
    void fitTexts();
    QString XXFlag() const override { return QStringLiteral("MSGFORM"); }
    void unloadForm() override { unload(); }

    // The window's shape: a rectangle of this size with 20 x 20 pixel corner ellipses.
    static QRegion roundedRegion(const QSize& size);

    QStringList ButtonCaptions;
    // Ticks of the study timer until this tip closes; set when it opens.
    int iCloseLeft = 0;
    lexi::PictureBox* picPron;
    QMap<int16_t, lexi::PictureBox*> picOptions;
    QLabel* labVersion;
    QLabel* Image1;
    QLabel* labEW;
    QLabel* labPron;
    QLabel* labChi;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    lexi::PictureBox* newButton(int16_t index);
    void buttonReleased(int16_t index);
    QString captionOf(int16_t index) const;

    QMap<int16_t, QPoint> optionPlaces_; // twips
};

// Fits an auto-sized, word-wrapping label's height to its text at its width.
void fitLabel(QLabel* label);
