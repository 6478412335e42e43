// frmAssist: the assistant icon. A tiny picture window the tips open beside; it can be dragged
// anywhere, keeps its place in the settings store and opens the bar menu on a right click.
#pragma once

#include "effects/zoom_form.h"
#include "widgets/single_window.h"

#include <QWidget>
#include <optional>

class frmAssist : public QWidget, public lexi::SingleWindow<frmAssist>, public lexi::ZoomForm {
    Q_OBJECT
public:
    frmAssist(); // the window's load steps

    // Unload: writes its place back, closes the tip and flies into the floating bar's rectangle.
    void unloading();

    QString XXFlag() const override { return QStringLiteral("ASSIST"); }
    void unloadForm() override { unload(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

namespace lexi {
// A stored position: the decimal text of a single-precision number. Texts that are not a number,
// or not a usable position, give nothing.
std::optional<float> positionFromText(const QString& text);
QString positionText(float twips);
// The assistant's place when none is stored, on this desktop area (pixels): at its right edge,
// where neither it nor the tip above it covers the floating bar or the study window's title bar.
QPoint assistantHome(const QRect& desktop, const QSize& size);
} // namespace lexi
