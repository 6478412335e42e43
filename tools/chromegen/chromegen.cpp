// chromegen: draws the study window's title graphic and bottom bar pictures and writes them as
// resources/chrome/title.png and bottom.png. Run it when their look changes and commit its output;
// the build only compiles the PNGs in.
//
//   chromegen OUTDIR
//
// The title graphic marks the four hot zones the title bar's labels lie over (About, minimise,
// close, help), at their design places converted at 15 twips to the pixel.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr int kTitleWidth = 790; // 11850 × 405 twips
constexpr int kTitleHeight = 27;
constexpr int kBottomWidth = 799; // 11985 × 300 twips
constexpr int kBottomHeight = 20;

struct Zone {
    int left; // pixels
    const char* text;
};
// labAbout, labMini, labClose, labHelp: left 7860 / 8925 / 10005 / 11070, top 45, 675 × 210.
constexpr Zone kZones[] = {{524, "关于"}, {595, "最小化"}, {667, "关闭"}, {738, "帮助"}};
constexpr int kZoneTop = 3;
constexpr int kZoneWidth = 45;
constexpr int kZoneHeight = 14;

QFont cjk(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage drawTitle() {
    QImage image(kTitleWidth, kTitleHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kTitleHeight);
    fill.setColorAt(0.0, QColor(222, 104, 40));
    fill.setColorAt(0.45, QColor(192, 64, 0));
    fill.setColorAt(1.0, QColor(150, 46, 0));
    p.fillRect(image.rect(), fill);
    p.setPen(QColor(240, 150, 100));
    p.drawLine(0, 0, kTitleWidth - 1, 0);
    p.setPen(QColor(110, 32, 0));
    p.drawLine(0, kTitleHeight - 1, kTitleWidth - 1, kTitleHeight - 1);

    // The program's name after the icon's corner.
    p.setFont(cjk(14, true));
    p.setPen(QColor(90, 25, 0));
    p.drawText(QRect(27, 1, 140, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("乐词仔 Lexipet"));
    p.setPen(Qt::white);
    p.drawText(QRect(26, 0, 140, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("乐词仔 Lexipet"));

    p.setFont(cjk(11, false));
    for (const Zone& zone : kZones) {
        const QRectF box(zone.left + 0.5, kZoneTop + 0.5, kZoneWidth - 1, kZoneHeight - 1);
        QPainterPath path;
        path.addRoundedRect(box, 4, 4);
        p.fillPath(path, QColor(255, 255, 255, 46));
        p.setPen(QColor(255, 214, 190));
        p.drawPath(path);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, QString::fromUtf8(zone.text));
    }
    return image;
}

QImage drawBottom() {
    QImage image(kBottomWidth, kBottomHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kBottomHeight);
    fill.setColorAt(0.0, QColor(160, 160, 255));
    fill.setColorAt(0.5, QColor(128, 128, 255));
    fill.setColorAt(1.0, QColor(100, 100, 220));
    p.fillRect(image.rect(), fill);
    p.setPen(QColor(200, 200, 255));
    p.drawLine(0, 0, kBottomWidth - 1, 0);
    // A grip of dots at both ends: the bar moves the window.
    p.setPen(Qt::NoPen);
    for (int end : {6, kBottomWidth - 22})
        for (int i = 0; i < 4; ++i)
            for (int row = 0; row < 2; ++row) {
                p.setBrush(QColor(230, 230, 255));
                p.drawEllipse(QPointF(end + i * 4 + 1.5, 8 + row * 4 + 1.5), 1.1, 1.1);
            }
    p.setFont(cjk(11, false));
    p.setPen(QColor(245, 245, 255));
    p.drawText(QRect(0, 0, kBottomWidth, kBottomHeight), Qt::AlignCenter,
               QStringLiteral("乐词仔 · 每天记住几个新单词"));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: chromegen OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "chromegen: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool ok = drawTitle().save(out.filePath(QStringLiteral("title.png"))) &&
                    drawBottom().save(out.filePath(QStringLiteral("bottom.png")));
    if (!ok) {
        std::fprintf(stderr, "chromegen: cannot write the pictures\n");
        return 1;
    }
    return 0;
}
