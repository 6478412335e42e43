/*
 * Builds and runs the drawn chrome of a borderless window: two painted bars, caption labels and
 * transparent hot zones placed from twips positions, all watched by one event filter. Hovering
 * makes a label bold, pressing makes a hot zone italic, and releasing it emits a request signal.
 * connectStandardActions routes those signals to the window, the About and message dialogs or the
 * home page. SwitchLayout flips the caller's layout widgets between two placements. It uses
 * labHide's caption as the only record of the current layout and does nothing until
 * setLayoutWidgets has supplied the widgets.
 */
#include "study/study_chrome.h"

#include "about/frm_about.h"
#include "about/frm_message.h"
#include "about/link_label.h"
#include "desktop/study_menu.h"
#include "library/rounding.h"
#include "platform/program_info.h"
#include "platform/twips.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

// The pictures live in a static library: make sure they are registered.
static void initChromeResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this helper stays at global scope; the
    // constructor calls it before loading the :/chrome pictures.
    Q_INIT_RESOURCE(chrome);
}

namespace lexi {

namespace {

// A picture area: a background colour with a picture over it, and an icon in the corner.
class PictureArea : public QWidget {
public:
    // A picture that fails to load stays null, and then only the colour is painted.
    PictureArea(QWidget* parent, const QColor& colour, const QString& picture)
        : QWidget(parent), colour_(colour), picture_(picture) {}
    void setIcon(const QPixmap& icon) {
        icon_ = icon;
        update();
    }

protected:
    // The picture and the icon are both drawn from the top-left corner, the icon last so that it
    // lies over the picture.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        if (!picture_.isNull())
            p.drawPixmap(0, 0, picture_);
        if (!icon_.isNull())
            p.drawPixmap(0, 0, icon_);
    }

private:
    QColor colour_;
    QPixmap picture_;
    QPixmap icon_;
};

QLabel* chromeLabel(QWidget* parent, const char* name, const QString& text,
                    const QString& toolTip) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(toolTip);
    // Mouse tracking makes moves arrive without a pressed button, which the hover emphasis in
    // eventFilter needs.
    label->setMouseTracking(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// A caption label: centred, transparent, sized to its text.
QLabel* captionLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                     const QString& toolTip) {
    QLabel* label = chromeLabel(parent, name, text, toolTip);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white;"));
    // left and top are twips, as the design gives them; adjustSize then fits the label to its
    // text.
    label->move(px(left), px(top));
    label->adjustSize();
    return label;
}

// A hot zone over the title graphic: no caption.
QLabel* hotZone(QWidget* parent, const char* name, int left, const QString& toolTip) {
    QLabel* label = chromeLabel(parent, name, QString(), toolTip);
    // Every zone has the same top and size and differs only by its left edge; with no text it is
    // only a hit area with a tooltip.
    label->setGeometry(pxRect(left, 45, 675, 210));
    return label;
}

// The address as labWeb shows it: without its scheme and closing slash, so it fits before the
// About zone of the title graphic.
QString webCaption(const QString& url) {
    QString caption = url;
    // A leading run of letters followed by :// is removed, then trailing slashes one at a time, so
    // two closing slashes both go.
    caption.remove(QRegularExpression(QStringLiteral("^[a-zA-Z]+://")));
    while (caption.endsWith(u'/'))
        caption.chop(1);
    return caption;
}

int twipsOf(int pixels) {
    return twips(pixels);
}

} // namespace

StudyChrome::StudyChrome(QWidget* window) : QObject(window), window_(window) {
    initChromeResources();
    // picDragTitle is created as a PictureArea, and setTitleIcon relies on this when it casts it
    // back.
    auto* title = new PictureArea(window, QColor(192, 64, 0), QStringLiteral(":/chrome/title.png"));
    picDragTitle = title;
    picDragTitle->setObjectName(QStringLiteral("picDragTitle"));
    picDragTitle->setGeometry(pxRect(30, 0, 11850, 405));
    picDragTitle->setMouseTracking(true);

    labMessage = captionLabel(picDragTitle, "labMessage", QStringLiteral("Message"), 3885, 90,
                              QStringLiteral("乐词仔系统的应用提示,请双击"));
    labHide = captionLabel(picDragTitle, "labHide", QStringLiteral("Full Tools"), 2760, 90,
                           QStringLiteral("显示-隐藏功能选择界面"));
    auto* web = new LinkLabel(webCaption(frmAbout::homePage()), picDragTitle);
    web->setObjectName(QStringLiteral("labWeb"));
    web->setToolTip(QStringLiteral("乐词仔主站"));
    web->setAttribute(Qt::WA_TranslucentBackground);
    QFont webFont(QStringLiteral("MS Sans Serif"));
    webFont.setPointSizeF(9.75);
    webFont.setBold(true);
    webFont.setUnderline(true);
    web->setFont(webFont);
    web->setStyleSheet(QStringLiteral("color: rgb(255,236,160);"));
    web->setCursor(Qt::PointingHandCursor);
    web->move(px(4950), px(15));
    web->adjustSize();
    // The label shows the shortened address, while a click emits webRequested with the full home
    // page.
    connect(web, &LinkLabel::clicked, this, [this] { emit webRequested(frmAbout::homePage()); });
    labWeb = web;
    labAbout = hotZone(picDragTitle, "labAbout", 7860, QStringLiteral("关于-About"));
    labMini = hotZone(picDragTitle, "labMini", 8925, QStringLiteral("最小化-Mini"));
    labClose = hotZone(picDragTitle, "labClose", 10005, QStringLiteral("关闭-Close"));
    labHelp = hotZone(picDragTitle, "labHelp", 11070, QStringLiteral("帮助-Help"));
    labTitle = chromeLabel(picDragTitle, "labTitle",
                           QStringLiteral("最新版：乐词仔 青岚版 v") + versionText(),
                           QStringLiteral("乐词仔 青岚版 v") + versionText());
    labTitle->move(px(390), px(330));
    labTitle->adjustSize();
    // labTitle starts hidden, but it is still made a drag handle below.
    labTitle->hide();

    picBottomTitle =
        new PictureArea(window, QColor(128, 128, 255), QStringLiteral(":/chrome/bottom.png"));
    picBottomTitle->setObjectName(QStringLiteral("picBottomTitle"));
    picBottomTitle->setGeometry(pxRect(0, 6615, 11985, 300));

    // labTitle and picBottomTitle are not watched by this object, so they get no hover or click
    // handling here.
    for (QLabel* label : {labMessage, labHide, labWeb, labAbout, labMini, labClose, labHelp})
        label->installEventFilter(this);
    picDragTitle->installEventFilter(this);
    // Installed last, so it sees the title bar's presses first: the left button drags.
    installCaptionDrag(picDragTitle);
    // The bottom bar, labTitle and the window background drag with any of the three buttons; on
    // the title bar, a non-left press opens the menu in eventFilter instead.
    const Qt::MouseButtons any = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    installCaptionDrag(picBottomTitle, any);
    installCaptionDrag(labTitle, any);
    installCaptionDrag(window, any);
}

void StudyChrome::setLayoutWidgets(const StudyLayoutWidgets& widgets) {
    layout_ = widgets;
}

void StudyChrome::setTitleIcon(const QPixmap& icon) {
    // Relies on picDragTitle still being the PictureArea built in the constructor.
    static_cast<PictureArea*>(picDragTitle)->setIcon(icon);
}

bool StudyChrome::isWideLayout() const {
    // The caption is the only layout state; no separate flag is kept.
    return labHide->text() == QStringLiteral("Standard");
}

void StudyChrome::SwitchLayout() {
    const StudyLayoutWidgets& w = layout_;
    // Does nothing until setLayoutWidgets has supplied all five controls.
    if (!w.SSTab1 || !w.picHidMang || !w.GridA || !w.FramWordTool || !w.HScroll1)
        return;
    // Sizes are worked in twips, as the design gives them, and placed in pixels.
    const auto left = [](QWidget* c) { return twipsOf(c->x()); };
    const auto width = [](QWidget* c) { return twipsOf(c->width()); };
    const auto setLeft = [](QWidget* c, int twipsLeft) { c->move(px(twipsLeft), c->y()); };
    const auto setWidth = [](QWidget* c, int twipsWidth) {
        c->resize(std::max(0, px(twipsWidth)), c->height());
    };
    // Any caption other than "Full Tools" counts as the wide layout and switches back to the
    // narrow one.
    if (labHide->text() != QStringLiteral("Full Tools")) {
        // The panel starts 20 twips right of the tabs and reaches the title bar's right edge. The
        // steps keep this order because each width is read from the position or size just set.
        setLeft(w.picHidMang, left(w.SSTab1) + width(w.SSTab1) + 20);
        setWidth(w.picHidMang, width(picDragTitle) - left(w.picHidMang));
        setWidth(w.GridA, width(w.picHidMang) - left(w.GridA));
        // FramWordTool sits 200 twips right of the first grid column's width.
        setLeft(w.FramWordTool, twipsOf(w.GridA->columnWidth(0)) + 200);
        w.HScroll1->hide();
        labHide->setText(QStringLiteral("Full Tools"));
        labHide->adjustSize();
        emit layoutSwitched(false);
        return;
    }
    // The word-list panel covers the settings tabs.
    setLeft(w.picHidMang, left(picDragTitle));
    setWidth(w.picHidMang, width(picDragTitle));
    w.picHidMang->raise();
    setWidth(w.GridA, width(w.picHidMang) - left(w.GridA) - 40);
    // The scroll range follows the grid width. A grid of 11000 twips gives 110 × 3 / 7 ≈ 47.14, so
    // the maximum is 47, the minimum is 11.75 rounded to 12, and the value is 46.
    const int maximum = static_cast<int>(roundHalfEven(width(w.GridA) / 100.0 * 3.0 / 7.0));
    w.HScroll1->setMaximum(maximum);
    w.HScroll1->setMinimum(static_cast<int>(roundHalfEven(maximum / 4.0)));
    w.HScroll1->setValue(maximum - 1);
    w.HScroll1->show();
    labHide->setText(QStringLiteral("Standard"));
    labHide->adjustSize();
    emit layoutSwitched(true);
}

int StudyChrome::ShowStudyMenu() {
    StudyMenuActions actions;
    actions.showAbout = [this] { emit aboutRequested(); };
    actions.help = [this] { emit helpRequested(); };
    actions.showWindow = [this] { emit restoreRequested(); };
    actions.minimise = [this] { emit minimiseRequested(); };
    actions.quit = [this] { emit closeRequested(); };
    // Qualified with lexi:: so that the free function is called rather than this member of the
    // same name, which unqualified lookup would find first.
    return lexi::ShowStudyMenu(actions);
}

void StudyChrome::connectStandardActions() {
    QWidget* window = window_;
    // Each lambda uses window as its context object, so the connection ends when the window is
    // destroyed.
    connect(this, &StudyChrome::minimiseRequested, window, [window] { window->showMinimized(); });
    connect(this, &StudyChrome::restoreRequested, window, [window] { window->showNormal(); });
    connect(this, &StudyChrome::aboutRequested, window, [] {
        frmAbout* about = frmAbout::load();
        about->show();
        about->raise();
    });
    // As a press of F1 on the window: the program's help key opens the help page.
    connect(this, &StudyChrome::helpRequested, window, [window] {
        // Sent synchronously, press then release, so the window handles both before the slot
        // returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    });
    connect(this, &StudyChrome::closeRequested, window, [window] { window->close(); });
    connect(this, &StudyChrome::messageListRequested, window, [] {
        frmMessage* list = frmMessage::load();
        list->show();
        list->raise();
    });
    // Uses the chrome itself as context; the full URL is passed to clsURL's ConnectW3.
    connect(this, &StudyChrome::webRequested, this,
            [](const QString& url) { clsURL().ConnectW3(url); });
}

void StudyChrome::setEmphasis(QLabel* label, bool bold, bool italic) {
    QFont font = label->font();
    // An unchanged font returns early, so repeated mouse moves neither reset the font nor resize
    // the label.
    if (font.bold() == bold && font.italic() == italic)
        return;
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    // Hot zones have no text and a fixed geometry, which adjustSize would shrink.
    if (!label->text().isEmpty())
        label->adjustSize();
}

void StudyChrome::clearEmphasis() {
    for (QLabel* label : {labClose, labHelp, labAbout, labMini, labHide})
        setEmphasis(label, false, false);
    // labMessage loses only its bold and keeps its italic; labWeb is never changed here.
    setEmphasis(labMessage, false, labMessage->font().italic());
}

bool StudyChrome::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == picDragTitle) {
        // A move over the bar itself means the pointer has left every label, so their emphasis is
        // cleared; the move is passed on.
        if (type == QEvent::MouseMove) {
            clearEmphasis();
            return false;
        }
        if (type == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
            ShowStudyMenu();
            return true;
        }
        return false;
    }
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return false;
    const bool hot = label == labMini || label == labAbout || label == labHelp ||
                     label == labClose || label == labHide;
    switch (type) {
    case QEvent::MouseMove:
        // Hovering adds bold and keeps the current italic.
        if (hot || label == labMessage)
            setEmphasis(label, true, label->font().italic());
        // Kept from the title bar, which would clear the emphasis again.
        return label != labWeb;
    case QEvent::MouseButtonPress:
        // A press makes a hot zone italic and keeps its bold; the italic lasts until the release
        // or the next clear.
        if (hot)
            setEmphasis(label, label->font().bold(), true);
        // A label's press is its own: it does not drag the window.
        return true;
    case QEvent::MouseButtonDblClick:
        if (label == labMessage) {
            emit messageListRequested();
            setEmphasis(labMessage, false, false);
        }
        return label != labWeb;
    // Releases on labMessage and labWeb pass on. A hot zone's release clears its emphasis and
    // emits its request for any button, except labHide, which switches the layout only on the left
    // button.
    case QEvent::MouseButtonRelease: {
        if (!hot)
            return false;
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        setEmphasis(label, false, false);
        if (label == labMini)
            emit minimiseRequested();
        else if (label == labAbout)
            emit aboutRequested();
        else if (label == labHelp)
            emit helpRequested();
        else if (label == labClose)
            emit closeRequested();
        else if (label == labHide && button == Qt::LeftButton)
            SwitchLayout();
        return true;
    }
    default:
        return false;
    }
}

} // namespace lexi
