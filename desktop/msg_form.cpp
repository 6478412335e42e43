#include "desktop/msg_form.h"

#include "desktop/desktop_pictures.h"
#include "desktop/frm_assist.h"
#include "desktop/tip_place.h"
#include "desktop/word_frm.h"
#include "effects/cls_crl_win.h"
#include "effects/screen_places.h"
#include "library/debug_log.h"
#include "library/rounding.h"
#include "platform/program_info.h"
#include "platform/twips.h"
#include "state/study_link.h"
#include "state/study_settings.h"
#include "widgets/window_helpers.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using lexi::pxRect;

namespace {

constexpr int kWidth = 4320;  // twips
constexpr int kHeight = 1725; // twips
constexpr int kButtonLeft = 345, kButtonTop = 1215, kButtonWidth = 945, kButtonHeight = 300;
constexpr int kTextGapTwips = 30;                     // between the meaning's lines and the buttons
const char* const kFontFamilyOfBar = "MS Sans Serif"; // the bar's design font

QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(pxRect(left, top, width, height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAttribute(Qt::WA_TransparentForMouseEvents); // presses reach the window: it drags
    return l;
}

QFont msgFont(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString versionCaption() {
    return QStringLiteral("V ") + lexi::versionText() + QStringLiteral(" 测试版");
}

} // namespace

void fitLabel(QLabel* l) {
    // A wrapping label as high as its lines at its own width (its size hint would wrap it at a
    // width of its own choosing, often into more lines).
    const int height = l->heightForWidth(l->width());
    l->resize(l->width(), height > 0 ? height : l->sizeHint().height());
}

QRegion MsgForm::roundedRegion(const QSize& size) {
    // Every tip is a new window of (nearly always) the same size: its shape is drawn once.
    static QSize lastSize;
    static QRegion lastShape;
    if (size == lastSize && !lastShape.isEmpty())
        return lastShape;
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(QRect(QPoint(0, 0), size), 10, 10);
    p.end();
    lastSize = size;
    lastShape = QRegion(mask);
    return lastShape;
}

MsgForm::MsgForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    write_file(QStringLiteral("MsgForm->Form_Load in "));
    setObjectName(QStringLiteral("MsgForm"));
    setFont(msgFont(QStringLiteral("MS Sans Serif"), 9.75));

    labPron = label(this, "labPron", 630, 15, 3165, 300);
    labPron->setText(QStringLiteral("很辛苦的事情啊,你能行吗?"));
    // Only the drawn transcription is shown: the code behind it means nothing to a reader.
    labPron->hide();
    picPron = new lexi::PictureBox(this);
    picPron->setObjectName(QStringLiteral("picPron"));
    picPron->setGeometry(pxRect(540, 15, 3435, 330));
    picPron->setBackground(lexi::systemColour(5));
    picPron->setBackgroundPicture(lexi::stripBackgroundPicture());
    picPron->Cls();
    picPron->raise();
    labVersion = label(this, "labVersion", 2970, 1500, 1200, 210);
    labVersion->setWordWrap(false);
    // The build's version from the start, not only once the tip has been activated.
    labVersion->setText(versionCaption());
    QFont italic = msgFont(QStringLiteral("MS Sans Serif"), 8.25);
    italic.setItalic(true);
    labVersion->setFont(italic);
    labVersion->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    labVersion->adjustSize();
    Image1 = label(this, "Image1", 45, 90, 480, 555);
    Image1->setScaledContents(true);
    Image1->setPixmap(lexi::assistantPicture(Image1->size(), devicePixelRatioF()));
    labEW = label(this, "labEW", 615, 360, 3255, 525);
    QFont ew = msgFont(QStringLiteral("宋体"), 15, true);
    ew.setUnderline(true);
    labEW->setFont(ew);
    labChi = label(this, "labChi", 120, 930, 3630, 300);
    ButtonCaptions.clear();
    newButton(0)->setToolTip(QString());
    lexi::installCaptionDrag(this);

    // Load: repaint, the rounded shape at the window's pixel size, topmost.
    update();
    const QSize size(static_cast<int>(lexi::roundHalfEvenDiv(kWidth, lexi::kTwipsPerPixel)),
                     static_cast<int>(lexi::roundHalfEvenDiv(kHeight, lexi::kTwipsPerPixel)));
    setGeometry(lexi::px(9570), lexi::px(2310), size.width(), size.height());
    setMask(roundedRegion(size));
    lexi::MakeTopmost(this);
    write_file(QStringLiteral("MsgForm->Form_Load out "));
}

lexi::PictureBox* MsgForm::newButton(int16_t index) {
    auto* b = new lexi::PictureBox(this);
    b->setObjectName(QStringLiteral("picOptions%1").arg(index));
    b->setBackground(lexi::systemColour(15));
    b->setGeometry(pxRect(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight));
    b->setFont(msgFont(QStringLiteral("MS Sans Serif"), 8.25));
    b->installEventFilter(this);
    b->Cls();
    b->show();
    picOptions.insert(index, b);
    optionPlaces_.insert(index, QPoint(kButtonLeft, kButtonTop));
    return b;
}

void MsgForm::A_AddButton(int16_t BtnIndex, const QString& BtnText, const QString& ToolText) {
    if (BtnIndex <= 0) {
        ButtonCaptions = {BtnText};
        picOptions.value(0)->setToolTip(ToolText);
        return;
    }
    ButtonCaptions.append(BtnText);
    lexi::PictureBox* b = picOptions.value(BtnIndex);
    if (!b)
        b = newButton(BtnIndex);
    // Each step that cannot be done (no neighbour on the left) is left out.
    QFont f = b->font();
    const WordFrm* bar = WordFrm::loaded();
    f.setFamily(bar ? bar->font().family() : QLatin1String(kFontFamilyOfBar));
    b->setFont(f);
    if (picOptions.contains(BtnIndex - 1)) {
        const QPoint prev = optionPlaces_.value(BtnIndex - 1);
        const QPoint at(prev.x() + kButtonWidth + 60, prev.y());
        optionPlaces_[BtnIndex] = at;
        b->move(lexi::px(at.x()), lexi::px(at.y()));
    }
    b->setVisible(true);
    b->setToolTip(ToolText);
}

void MsgForm::fitTexts() {
    // Each text below the one above it and the buttons below the meaning, a little apart: a
    // text of several lines (or a tall line) grows the tip instead of touching what follows.
    const int gap = lexi::px(kTextGapTwips);
    labChi->move(labChi->x(), std::max(lexi::px(930), labEW->geometry().bottom() + 1 + gap));
    const int buttonsTop = std::max(lexi::px(kButtonTop), labChi->geometry().bottom() + 1 + gap);
    const int shift = buttonsTop - lexi::px(kButtonTop);
    for (auto it = picOptions.begin(); it != picOptions.end(); ++it)
        it.value()->move(it.value()->x(), lexi::px(optionPlaces_.value(it.key()).y()) + shift);
    labVersion->move(labVersion->x(), lexi::px(1500) + shift);
    // The version's line whole too, above the rounded corner.
    const QSize size(
        width(),
        std::max(static_cast<int>(lexi::roundHalfEvenDiv(kHeight, lexi::kTwipsPerPixel)) + shift,
                 labVersion->geometry().bottom() + 1 + gap));
    if (size != this->size()) {
        resize(size);
        setMask(roundedRegion(size));
    }
}

QString MsgForm::captionOf(int16_t index) const {
    return index >= 0 && index < ButtonCaptions.size() ? ButtonCaptions[index] : QString();
}

void MsgForm::A_Initialize() {
    write_file(QStringLiteral("MsgForm->A_Initialize in "));
    for (auto it = picOptions.begin(); it != picOptions.end(); ++it) {
        lexi::PictureBox* b = it.value();
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, labEW->palette().color(QPalette::WindowText));
        b->setPalette(p);
        QFont f = b->font();
        f.setPointSizeF(8);
        b->setFont(f);
        clsCrlWin::instance().Draw3dUp(*b, captionOf(it.key()));
    }
    lexi::PumpMessages();
    picPron->setVisible(picPron->drawPron(labPron->text()));
    update();
    write_file(QStringLiteral("MsgForm->A_Initialize out "));
}

bool MsgForm::eventFilter(QObject* watched, QEvent* event) {
    const auto button = std::find(picOptions.begin(), picOptions.end(), watched);
    if (button == picOptions.end())
        return QWidget::eventFilter(watched, event);
    const int16_t index = button.key();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        clsCrlWin::instance().Draw3dDown(**button, captionOf(index));
        return true;
    case QEvent::MouseButtonRelease:
        buttonReleased(index);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void MsgForm::buttonReleased(int16_t index) {
    auto& s = lexi::StudySettings;
    switch (index) {
    case 0:
        clsCrlWin::instance().Draw3dUp(*picOptions.value(0), captionOf(0));
        hide();
        lexi::PumpMessages();
        // A tick during the pump may have opened the next tip already: that one stays.
        if (loaded() == this)
            unload();
        break;
    case 1:
        // The button stays pressed until the study window has moved on.
        s.iAutoLeft = 0;
        if (lexi::StudyLink* link = lexi::studyLink())
            link->skipWord();
        break;
    case 2:
        // Off first: the assistant's closing animation lets ticks run, which must open no tip.
        s.bTipOn = 0;
        if (loaded() == this)
            unload();
        frmAssist::unload();
        break;
    default:
        break;
    }
}

void MsgForm::showEvent(QShowEvent* event) {
    // Placed beside the assistant before it shows; never over the floating bar.
    const WordFrm* bar = WordFrm::loaded();
    const frmAssist* assistant = frmAssist::loaded();
    if (bar && bar->isVisible()) {
        const QRect owl =
            assistant && assistant->isVisible() ? assistant->frameGeometry() : QRect();
        const QRect area = lexi::places::visibleDesktopFor(owl.isValid() ? owl : frameGeometry());
        move(lexi::tipClearOfBar(frameGeometry(), owl, bar->frameGeometry(), area));
    }
    QWidget::showEvent(event);
}

bool MsgForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        labVersion->setText(versionCaption());
        labVersion->adjustSize();
    } else if (e->type() == QEvent::WindowDeactivate) {
        hide();
    }
    return QWidget::event(e);
}

void MsgForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, lexi::tipBackground(size(), devicePixelRatioF()));
}

void MsgForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    unload();
}
