/*
 * Builds the fixed-size About dialog: a painted light background with title text, an emblem drawn
 * in code, a read-only statement, the version text, two clickable address labels over a dark
 * bottom strip, and a check box for showing the window at start. Every place is written in design
 * units and turned into pixels by px, pxRect and pxSize, and the children are placed by hand with
 * no layout. The check box state is read from the settings store when the dialog is built and
 * written back at each click. Both links go through clsURL, which hands on only web and mail
 * addresses.
 */
#include "about/frm_about.h"

#include "about/link_label.h"
#include "platform/program_info.h"
#include "platform/twips.h"
#include "platform/window_frame.h"
#include "settings/reg_class.h"
#include "widgets/window_helpers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

using lexi::px;
using lexi::pxRect;

namespace {

// Key and group of the start-up setting, which is read with "1" as its default so a missing value
// means the window is shown.
const QString kAboutKey = QStringLiteral("AboutTarnVersionStart");
const QString kMajor = QStringLiteral("Lesson");

// What the program is and what it holds, as it is built: a Linux desktop program whose
// knowledge bases, custom lessons and speech all exist; only the article reader is still to come.
const char* const kStatement =
    "乐词仔青岚版是一个帮助大家背英语单词的小程序,运行在 Linux 桌面上。\n\n"
    "本程序可以自由复制、自由传播,供大家学习使用,但不得用于任何商业用途。\n\n"
    "作者不对词库中单词、释义和音标的错误负责,也不对使用本程序所产生的任何后果负责。\n\n"
    "程序中的音标是由程序自己绘制的,不依赖系统中安装的音标字体。\n\n"
    "用户个人知识库:每个用户有自己的知识库(用密码保护),记录单词熟悉程度和自定义课程;"
    "在\"知识库管理\"中查询单词、把单词收集到自定义课程、修改熟悉程度。"
    "乐词仔个人知识库管理器(Lexivault)不启动乐词仔也可以编辑自定义课程。\n\n"
    "单词语音:可以朗读单词、拼读字母、读出中文意思。语音默认关闭:用 Lexipet --speech 启动,"
    "或在设置文件的 [Speech] 下写入 Enabled=1(便携版是程序目录中的 Quillnest.ini,"
    "安装版是 ~/.config/Zorq/Quillnest.conf),然后在\"功能支持\"中勾选\"语音单词\"。\n\n"
    "今后的版本计划加入英文文章阅读功能。\n\n"
    "欢迎大家来信提出意见和建议。\n\n"
    "                                        Morvane";

// Every font from this helper is bold whatever size is asked for; the family is only requested,
// and Qt picks another when it is not installed.
QFont sansSerif(double points) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Draws at twice the asked size; the label scales its contents, so the emblem is shown with twice
// as many pixels squeezed into the label.
QPixmap emblem(int size) {
    QPixmap pm(size * 2, size * 2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 110, 70), 4));
    p.setBrush(QColor(255, 250, 230));
    // Inset by 3 on each side so the 4-pixel pen, which straddles the outline, stays inside the
    // pixmap.
    p.drawEllipse(QRectF(3, 3, pm.width() - 6, pm.height() - 6));
    // The letter is 60% of the pixmap's height, e.g. 48 pixels for a pixmap 80 high.
    lexi::drawBrandText(p, pm.rect(), pm.height() * 6 / 10, true, QColor(40, 110, 70),
                        QStringLiteral("乐"), Qt::AlignCenter);
    return pm;
}

} // namespace

namespace lexi {

// Not a number means shown: "1", " 1 " and "1.0" give true, "0" and "2" give false, and "" or
// "yes" give true.
bool aboutAtStart(const QString& stored) {
    bool isNumber = false;
    const double value = stored.trimmed().toDouble(&isNumber);
    return !isNumber || value == 1;
}

} // namespace lexi

QString frmAbout::homePage() {
    return QStringLiteral("http://www.example.org/lexipet/");
}

QString frmAbout::mailAddress() {
    return QStringLiteral("lexipet@example.org");
}

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    // Fixed dialog: a caption but no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The children below are placed absolutely, so changing this size moves nothing and only adds
    // or cuts off room.
    setFixedSize(lexi::pxSize(7785, 4770));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    Text1->setPlainText(QString::fromUtf8(kStatement));
    Text1->setGeometry(pxRect(75, 1380, 6210, 2850));

    startIt = new QCheckBox(QStringLiteral("启动时弹出关于"), this);
    startIt->setObjectName(QStringLiteral("startIt"));
    startIt->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    startIt->adjustSize();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(pxRect(6450, 4350, 1260, 345));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(pxRect(90, 60, 720, 720));
    Image1->setScaledContents(true);
    // Must come after setGeometry, because the emblem's size is taken from the label's width.
    Image1->setPixmap(emblem(Image1->width()));

    labWeb = new lexi::LinkLabel(homePage(), this);
    labWeb->setObjectName(QStringLiteral("labWeb"));
    labWeb->setFont([] {
        QFont f = sansSerif(9.75);
        f.setUnderline(true);
        return f;
    }());
    labWeb->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    labWeb->adjustSize();
    labWeb->move(px(90), px(4245));

    // Font and style sheet are copied from labWeb, so this has to follow labWeb's setup for the
    // two links to look alike.
    labEmail = new lexi::LinkLabel(QStringLiteral("Email:") + mailAddress(), this);
    labEmail->setObjectName(QStringLiteral("labEmail"));
    labEmail->setFont(labWeb->font());
    labEmail->setStyleSheet(labWeb->styleSheet());
    labEmail->adjustSize();
    labEmail->move(px(105), px(4455));
    // Only the mail label gets its pointing cursor on the first mouse move; the web label gets it
    // set directly further down.
    labEmail->setCursorOnMove(true);
    // Level with OK and clear of the window's bottom edge; right of the address when our type
    // makes that longer than the design's.
    startIt->move(std::max(px(3195), labWeb->geometry().right() + px(120)),
                  cmdOK->geometry().center().y() - startIt->height() / 2);

    labSupport = new QLabel(QStringLiteral("Linux"), this);
    labSupport->setObjectName(QStringLiteral("labSupport"));
    labSupport->setFont(sansSerif(8.25));
    labSupport->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    labSupport->setWordWrap(true);
    labSupport->setGeometry(pxRect(6375, 1440, 1350, 600));
    labSupport->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->hide();

    // Load.
    const QString stored = RegClass::instance().GetRegValue(kAboutKey, kMajor, QStringLiteral("1"));
    // setChecked emits no clicked signal, so loading the value does not write it straight back.
    startIt->setChecked(lexi::aboutAtStart(stored));
    setWindowTitle(QStringLiteral("About ") + lexi::programTitle() +
                   QStringLiteral("  非常感谢使用乐学宝"));
    lblVersion->setText(QStringLiteral("Version ") + lexi::versionText() +
                        QStringLiteral(" 测试版"));
    lblVersion->adjustSize();
    lblVersion->move(px(4695), px(1170));
    lblTitle->setText(lexi::programTitle() + QStringLiteral(" 测试版"));
    labWeb->setCursor(Qt::PointingHandCursor);

    // clicked fires only for the user's own toggles; the saved "1" or "0" is what aboutAtStart
    // reads at the next start.
    connect(startIt, &QCheckBox::clicked, this, [this] {
        RegClass::instance().SaveRegValue(
            kMajor, kAboutKey, startIt->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(cmdOK, &QPushButton::clicked, this, [] { unload(); });
    connect(labWeb, &lexi::LinkLabel::clicked, this, [this] { url_.ConnectW3(homePage()); });
    // The mailto: prefix is needed: a bare address has no scheme, so clsURL would refuse it and
    // show its failure message.
    connect(labEmail, &lexi::LinkLabel::clicked, this,
            [this] { url_.ConnectW3(QStringLiteral("mailto:") + mailAddress()); });

    // Without a primary screen the window is centred in an assumed 800 by 600 area.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 800, 600);
    // Subtracting the window's own centre from the screen's gives the top-left corner that centres
    // it.
    move(screen.center() - rect().center());
    lexi::withoutMinMaxButtons(this);
}

void frmAbout::reject() {
    // Esc presses OK.
    cmdOK->click();
}

// The light gradient ends at 4200 units; everything below that is padded with its last colour
// until the dark strip begins at 4215.
void frmAbout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient light(0, 0, width(), px(4200));
    light.setColorAt(0, QColor(236, 246, 255));
    light.setColorAt(1, QColor(188, 214, 242));
    p.fillRect(rect(), light);

    // Both lines of text start at 960 units, right of the emblem, which ends at 810 (90 + 720).
    lexi::drawBrandText(p, QRectF(px(960), px(120), px(6600), px(560)), px(420), true,
                        QColor(24, 64, 120), QStringLiteral("背单词乐词仔 · 青岚版"));
    lexi::drawBrandText(p, QRectF(px(960), px(660), px(6600), px(360)), px(240), false,
                        QColor(60, 96, 140), QStringLiteral("一起背单词 —— Zorq 出品"));

    // A dark strip under the white address labels.
    QLinearGradient dark(0, px(4215), 0, height());
    dark.setColorAt(0, QColor(28, 58, 110));
    dark.setColorAt(1, QColor(14, 32, 70));
    // From 4215 units to the bottom: the address labels at 4245 and 4455, the OK button at 4350
    // and the check box's white text all sit on this strip.
    p.fillRect(QRect(0, px(4215), width(), height() - px(4215)), dark);
}
