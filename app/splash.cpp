/*
 * Builds the start-up splash as a fixed-size, frameless widget whose labels are placed in twips
 * converted to pixels by px and pxRect, then centred on the primary screen. The picture behind the
 * labels is painted, not loaded: paintEvent draws the gradient, the hill, the emblem, the brand
 * text and a border on every repaint. Start-up reports each step through progress, which reaches
 * the warning label only while a splash is loaded. Any key press ends the splash through unload().
 */
#include "app/splash.h"

#include "platform/program_info.h"
#include "platform/twips.h"
#include "widgets/window_helpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

using lexi::px;
using lexi::pxRect;

namespace {

// A fractional point size keeps values such as 8.25 and 15.75 as given instead of rounding them to
// whole points.
QFont arial(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // Each label lets the painted gradient and hill show through it.
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// Auto-sized and right-aligned: the right edge stays where the design puts it.
void placeRight(QLabel* l, int rightTwips, int topTwips) {
    // adjustSize comes first so that width() is the text's own width; the left edge is then the
    // right edge minus that width, so a longer version text grows to the left.
    l->adjustSize();
    l->move(px(rightTwips) - l->width(), px(topTwips));
}

} // namespace

frmSplash::frmSplash() {
    setObjectName(QStringLiteral("frmSplash"));
    // No caption, no buttons and no task-bar entry.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // The widget is deleted once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(lexi::pxSize(7740, 4380));
    setFocusPolicy(Qt::StrongFocus);

    lblWarning = label(this, "lblWarning", QString());
    lblWarning->setFont(arial(8.25, false));
    lblWarning->setGeometry(pxRect(180, 4035, 6855, 195));

    lblVersion = label(this, "lblVersion", QStringLiteral("Version ") + lexi::versionText());
    lblVersion->setFont(arial(12, true));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeRight(lblVersion, 7380, 2460);

    lblProductName = label(this, "lblProductName", lexi::programTitle());
    lblProductName->hide();

    lblPlatform = label(this, "lblPlatform", QStringLiteral("Win2000/Win98/ME"));
    lblPlatform->setFont(arial(15.75, true));
    lblPlatform->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeRight(lblPlatform, 7380, 2820);

    Label1 = label(this, "Label1", QStringLiteral("乐词仔正在进行新的升级,请关注乐词仔的网站"));
    Label1->setGeometry(pxRect(180, 3600, 6855, 300));

    auto* maker = label(this, "labMaker", QStringLiteral("Zorq 出品    作者: Morvane"));
    maker->setGeometry(pxRect(180, 3300, 4500, 270));

    // Without a primary screen, an 800x600 rectangle still gives centring something to work with.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 800, 600);
    // rect() starts at (0,0), so the shift is the screen centre minus the widget's own centre; for
    // example, a 400x300 widget on the 800x600 fallback gets (399,299) - (199,149) = (200,150).
    move(screen.center() - rect().center());
}

void frmSplash::RefshShow(const QString& text) {
    lblWarning->setText(text);
    lblWarning->repaint();
}

void frmSplash::progress(const QString& text) {
    if (frmSplash* splash = loaded())
        splash->RefshShow(text);
}

// Any key ends the splash, whatever the key is.
void frmSplash::keyPressEvent(QKeyEvent*) {
    unload();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all = rect();

    QLinearGradient sky(all.topLeft(), all.bottomRight());
    sky.setColorAt(0, QColor(232, 244, 255));
    sky.setColorAt(0.6, QColor(196, 224, 250));
    sky.setColorAt(1, QColor(150, 196, 238));
    p.fillRect(all, sky);

    // A green hill with the emblem above it.
    QPainterPath hill;
    hill.moveTo(0, px(3150));
    // The hill rises from 3150 twips at the left edge to 2900 at the right, bending through
    // control points at 35% and 65% of the width; the closing lines along the bottom fill
    // everything below it.
    hill.cubicTo(width() * 0.35, px(2500), width() * 0.65, px(3350), width(), px(2900));
    hill.lineTo(width(), height());
    hill.lineTo(0, height());
    hill.closeSubpath();
    p.fillPath(hill, QColor(214, 236, 200));

    const QRectF emblem(px(300), px(300), px(1500), px(1500));
    p.setPen(QPen(QColor(40, 110, 70), 3));
    p.setBrush(QColor(255, 250, 230));
    p.drawEllipse(emblem);
    lexi::drawBrandText(p, emblem, px(900), true, QColor(40, 110, 70), QStringLiteral("乐"),
                        Qt::AlignCenter);
    lexi::drawBrandText(p, QRectF(px(2000), px(360), px(5500), px(900)), px(720), true,
                        QColor(24, 64, 120), QStringLiteral("乐词仔"));
    lexi::drawBrandText(p, QRectF(px(2040), px(1260), px(5500), px(450)), px(330), false,
                        QColor(50, 90, 140), QStringLiteral("背单词 · 青岚版 · 一起背单词"));

    // The fixed-dialog border.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(255, 255, 255));
    // With antialiasing off the lines stay one pixel wide, and width()-1 and height()-1 are the
    // last pixel column and row; a light top-left edge with a dark bottom-right edge gives the
    // border its raised look.
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}
