// icongen: writes the programs' icon into a hicolor icon theme tree, one PNG per usual size,
// drawn with the same picture as the study window's welcome frame and window icon. Run it when
// the picture changes and commit its output; the install only copies the PNGs.
//
//   icongen OUTDIR        (writes OUTDIR/<N>x<N>/apps/lexipet.png)
#include "drawing/welcome_picture.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = out.filePath(folder + QStringLiteral("/lexipet.png"));
        if (!out.mkpath(folder) || !lexi::welcomePicture(QSize(size, size)).save(file)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
