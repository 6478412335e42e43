// frmSplash: the start-up splash with its progress text.
#pragma once

#include "widgets/single_window.h"

#include <QWidget>

class QLabel;

class frmSplash : public QWidget, public lexi::SingleWindow<frmSplash> {
    Q_OBJECT
public:
    frmSplash();

    // Sets the progress text and repaints it at once: start-up does not yield between steps.
    void RefshShow(const QString& text);
    // RefshShow on the splash while it is loaded; after it has closed the text is not seen.
    static void progress(const QString& text);

    QLabel* lblWarning;
    QLabel* lblVersion;
    QLabel* lblProductName;
    QLabel* lblPlatform;
    QLabel* Label1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
