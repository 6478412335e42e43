/*
 * Shows one word as a strip of three picture areas, English, transcription and Chinese meaning,
 * each as wide as its text and placed left to right. Places and the strip's own position and size
 * are kept in twips; setPlace and applyGeometry convert them to pixels for the widgets. resizeRule
 * makes the strip as wide and tall as the meaning area's right and bottom edges plus 20 twips.
 * Mouse and key events on the strip go out as signals with buttons, modifiers and keys as integer
 * codes and positions in twips, while the areas' mouse events become clicks only. Property setters
 * tell the container by emitting PropertyChanged with the property's name.
 */
#include "desktop/cls_eng_word.h"

#include "desktop/strip_text.h"
#include "drawing/pron_render.h"
#include "library/debug_log.h"
#include "library/rounding.h"
#include "library/text_codec.h"
#include "platform/twips.h"
#include "widgets/window_helpers.h"

#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

using lexi::PictureBox;
using lexi::px;

namespace {

// Indices into places_.
enum { kEng = 0, kPron = 1, kChinese = 2 };

// Left, right and middle as bits 1, 2 and 4; left and right held together give 3.
int16_t vbButton(Qt::MouseButtons buttons) {
    int16_t b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

// Shift, Control and Alt as bits 1, 2 and 4; Control with Shift gives 3.
int16_t vbShift(Qt::KeyboardModifiers m) {
    int16_t s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

// The platform's key codes for the keys that have one; letters are their capitals.
int16_t vbKeyCode(int key) {
    // Qt's codes for digits, capitals and space equal their ASCII values, so they pass unchanged:
    // Qt::Key_A gives 65.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
        key == Qt::Key_Space)
        return static_cast<int16_t>(key);
    // F1 gives 112 and F12 gives 123.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<int16_t>(112 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

// Codes not listed, 99 included, give the arrow; applyPointer handles 99 with an icon before this
// is reached.
Qt::CursorShape pointerShape(int16_t code) {
    switch (code) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Each area gets the strip's background picture and a text colour from systemColour, and is
// cleared before first use.
PictureBox* area(QWidget* parent, const char* name, const QColor& background, const QFont& font) {
    auto* a = new PictureBox(parent);
    a->setObjectName(QLatin1String(name));
    a->setBackground(background);
    a->setBackgroundPicture(lexi::stripBackgroundPicture());
    // Every attribute the area's own: the surface's font properties stay on the surface.
    QFont own = font;
    own.setResolveMask(QFont::AllPropertiesResolved);
    a->setFont(own);
    QPalette p = a->palette();
    p.setColor(QPalette::WindowText, lexi::systemColour(8));
    a->setPalette(p);
    a->setCursor(Qt::ArrowCursor); // the surface's pointer is not the areas'
    a->Cls();
    return a;
}

QFont fontOf(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

// Places are in twips: English from 15, 1920 wide; transcription from 1950; meaning from 3540,
// 2040 wide and 480 tall. The rule at the end then sizes the strip to 3540 + 2040 + 20 = 5600 by
// 480 + 20 = 500 twips.
clsEngWord::clsEngWord(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("clsEngWord"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::ClickFocus);
    picEngWord =
        area(this, "picEngWord", lexi::systemColour(4), fontOf(QStringLiteral("宋体"), 12, true));
    picPron = area(this, "picPron", QColor(224, 224, 224),
                   fontOf(QStringLiteral("MS Sans Serif"), 8.25, true));
    PicChinese = area(this, "PicChinese", lexi::systemColour(11),
                      fontOf(QStringLiteral("MS Sans Serif"), 9.75, false));
    places_[kEng] = {15, 0, 1920, 480};
    places_[kPron] = {1950, 0, 1575, 315};
    places_[kChinese] = {3540, 0, 2040, 480};
    for (PictureBox* a : {picEngWord, picPron, PicChinese}) {
        // Called with the area's own left and width, only to give the widget its place in pixels.
        setPlace(a, place(a).left, place(a).width);
        // The strip filters the areas' mouse events; see eventFilter.
        a->installEventFilter(this);
    }
    applyGeometry();
    resizeRule();
}

clsEngWord::Place clsEngWord::place(const PictureBox* a) const {
    // Any area other than picEngWord and picPron reads the meaning's place.
    return places_[a == picEngWord ? kEng : a == picPron ? kPron : kChinese];
}

void clsEngWord::setPlace(PictureBox* a, int left, int width) {
    Place& p = places_[a == picEngWord ? kEng : a == picPron ? kPron : kChinese];
    p.left = left;
    p.width = width;
    a->setGeometry(px(p.left), px(p.top), px(p.width), px(p.height));
}

void clsEngWord::moveTwips(int left, int top) {
    left_ = left;
    top_ = top;
    applyGeometry();
}

void clsEngWord::applyGeometry() {
    // While set, resizeEvent leaves the twips values alone instead of reading them back from the
    // rounded pixel size.
    applying_ = true;
    setGeometry(px(left_), px(top_), px(width_), px(height_));
    applying_ = false;
}

void clsEngWord::setSizeTwips(int width, int height) {
    // An unchanged size returns without running the rule or emitting Resize.
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    applyGeometry();
    resizeRule();
}

// Width and height follow from the meaning area alone, the last one placed. After a change the
// rule calls itself; the inner call finds the size equal and stops, and each call emits Resize, so
// a change emits it twice.
void clsEngWord::resizeRule() {
    const Place& c = places_[kChinese];
    const int w = c.left + c.width + 20;
    const int h = c.top + c.height + 20;
    // A size change runs the rule once more; at the rule's size it changes nothing.
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        applyGeometry();
        resizeRule();
    }
    emit Resize();
}

void clsEngWord::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (applying_)
        return;
    // Sized from outside (by its container): the rule gives it its own size back.
    width_ = lexi::twips(width());
    height_ = lexi::twips(height());
    resizeRule();
}

// Characters measuring 100, 60 and 120 twips give 100 + 60 + 120 + 120 = 400; an empty text gives
// 0. toUcs4 makes a surrogate pair one character.
int32_t clsEngWord::GetStrWidth(const QString& text, const PictureBox* a) {
    write_file(QStringLiteral("clsEngWord->GetStrWidth in "));
    int64_t sum = 0;
    int64_t last = 0;
    for (const uint c32 : text.toUcs4()) {
        const char32_t c = c32;
        // Each width is rounded before it is added, so the sum is of whole twips.
        last = lexi::roundHalfEven(a->TextWidth(QString::fromUcs4(&c, 1)));
        sum += last;
    }
    sum += last;
    write_file(QStringLiteral("clsEngWord->GetStrWidth out "));
    return static_cast<int32_t>(sum);
}

void clsEngWord::ShowWord(const QString& vEngWord, const QString& vChineseWord,
                          const QString& vPronWord) {
    write_file(QStringLiteral("clsEngWord->ShowWord in ") + vEngWord);
    // The ":> " prefix is part of the text, so it is measured and drawn with it.
    const QString eng = QStringLiteral(":> ") + vEngWord;
    picEngWord->setProperty("Tag", eng);
    setPlace(picEngWord, places_[kEng].left, GetStrWidth(eng, picEngWord));
    picEngWord->Cls();
    // Printed 100 twips in and 20 twips above the area's top.
    picEngWord->CurrentX = 100;
    picEngWord->CurrentY = -20;
    picEngWord->Print(eng);

    // The transcription starts 10 twips right of the English area's new right edge; the later
    // setPlace keeps this left and changes only the width.
    setPlace(picPron, places_[kEng].left + places_[kEng].width + 10, places_[kPron].width);
    picPron->Cls();
    picPron->CurrentX = 10;
    picPron->CurrentY = 30;
    const QString pron = lexi::cleanText(lexi::DeleUnUseChar(vPronWord));
    picPron->setProperty("Tag", pron);
    // Wide enough for the glyphs as drawn, which can be wider than the code's characters.
    const QList<lexi::pron::GlyphPlacement> glyphs = lexi::pron::layoutPron(pron);
    // Right edge of the last glyph, or 0 when there are none.
    const int glyphWidth =
        glyphs.isEmpty() ? 0 : glyphs.last().leftTwips + glyphs.last().widthTwips;
    setPlace(picPron, places_[kPron].left, std::max(GetStrWidth(pron, picPron), glyphWidth));
    picPron->Print(pron);
    picPron->setToolTip(pron);
    picPron->drawPron(pron);

    // The meaning starts 20 twips right of the transcription area.
    setPlace(PicChinese, places_[kPron].left + places_[kPron].width + 20, places_[kChinese].width);
    PicChinese->Cls();
    PicChinese->CurrentX = 30;
    PicChinese->CurrentY = 30;
    // Wrapped in "<" and ">" before it is measured.
    const QString chinese = QStringLiteral("<") +
                            lexi::cleanText(lexi::DeleUnUseChar(vChineseWord)) +
                            QStringLiteral(">");
    PicChinese->setProperty("Tag", chinese);
    setPlace(PicChinese, places_[kChinese].left, GetStrWidth(chinese, PicChinese));
    PicChinese->Print(chinese);

    // Setting the width runs the resize rule even when it is unchanged.
    width_ = places_[kChinese].left + places_[kChinese].width + 10;
    // The width ends at the rule's edge plus 20, not 10: a meaning from 3000, 1500 wide, sets 4510
    // here and the rule makes it 4520.
    applyGeometry();
    resizeRule();
    // Then the word's own notices: its new width, then one OnSecond, as RaiseASecond also sends.
    emit WidthResize();
    emit OnSecond();
    lexi::PumpMessages();
    write_file(QStringLiteral("clsEngWord->ShowWord out ") + vEngWord);
}

int clsEngWord::textBottom() const {
    // English printed from 20 twips above the top, the meaning from 30 below it; Latin and
    // Chinese text, whose fallback font may be the taller one.
    const QString sample = QStringLiteral("<Ågy汉字>");
    return std::max(px(-20) + lexi::lineHeight(picEngWord->font(), sample),
                    px(30) + lexi::lineHeight(PicChinese->font(), sample));
}

void clsEngWord::RaiseASecond() {
    emit OnSecond();
    lexi::PumpMessages();
}

bool clsEngWord::eventFilter(QObject* watched, QEvent* event) {
    // Events of any other object go the usual way.
    if (watched != picEngWord && watched != picPron && watched != PicChinese)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        // Press and move on an area are swallowed: no MouseDown or MouseMove reaches the container
        // for them.
        return true;
    case QEvent::MouseButtonDblClick:
        afterDoubleClick_ = true; // the areas know no double click
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        // A click is a left release inside the area that does not end a double click; the flag is
        // cleared on every release.
        const bool click = e->button() == Qt::LeftButton && !afterDoubleClick_ &&
                           static_cast<QWidget*>(watched)->rect().contains(e->position().toPoint());
        afterDoubleClick_ = false;
        if (click)
            emit Click();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void clsEngWord::raiseMouse(int kind, QMouseEvent* event) {
    // Kind 0 is press, 1 move, 2 release; a move reports every button held, a press or release
    // only the one that changed.
    int16_t button = vbButton(kind == 1 ? event->buttons() : Qt::MouseButtons(event->button()));
    int16_t shift = vbShift(event->modifiers());
    // Pixel position times kTwipsPerPixel gives twips.
    float x = static_cast<float>(event->position().x() * lexi::kTwipsPerPixel);
    float y = static_cast<float>(event->position().y() * lexi::kTwipsPerPixel);
    if (kind == 0)
        emit MouseDown(button, shift, x, y);
    else if (kind == 1)
        emit MouseMove(button, shift, x, y);
    else
        emit MouseUp(button, shift, x, y);
}

void clsEngWord::mousePressEvent(QMouseEvent* event) {
    raiseMouse(0, event);
    event->accept();
}

void clsEngWord::mouseReleaseEvent(QMouseEvent* event) {
    raiseMouse(2, event);
    // Press, release, double click, release gives Click once, at the first release, and DblClick;
    // the second release emits MouseUp only.
    const bool click = event->button() == Qt::LeftButton && !afterDoubleClick_ &&
                       rect().contains(event->position().toPoint());
    afterDoubleClick_ = false;
    if (click)
        emit Click();
    event->accept();
}

void clsEngWord::mouseDoubleClickEvent(QMouseEvent* event) {
    afterDoubleClick_ = true;
    emit DblClick();
    event->accept();
}

void clsEngWord::mouseMoveEvent(QMouseEvent* event) {
    raiseMouse(1, event);
    event->accept();
}

void clsEngWord::keyPressEvent(QKeyEvent* event) {
    int16_t code = vbKeyCode(event->key());
    int16_t shift = vbShift(event->modifiers());
    emit KeyDown(code, shift);
    const QString text = event->text();
    // KeyPress only for one character below 256: "a" gives 97, a Chinese character none.
    if (text.size() == 1 && text[0].unicode() < 256) {
        int16_t ascii = static_cast<int16_t>(text[0].unicode());
        emit KeyPress(ascii);
    }
}

void clsEngWord::keyReleaseEvent(QKeyEvent* event) {
    int16_t code = vbKeyCode(event->key());
    int16_t shift = vbShift(event->modifiers());
    emit KeyUp(code, shift);
}

void clsEngWord::changed(const char* name) {
    emit PropertyChanged(QLatin1String(name));
}

void clsEngWord::setFont(const QFont& f) {
    QWidget::setFont(f);
    changed("Font");
}

// Goes past the setFont override, so only the given property's name is announced, not "Font" as
// well.
void clsEngWord::changeFont(const char* name, const std::function<void(QFont&)>& change) {
    QFont f = font();
    change(f);
    QWidget::setFont(f);
    changed(name);
}

void clsEngWord::setFontBold(bool on) {
    changeFont("FontBold", [on](QFont& f) { f.setBold(on); });
}

void clsEngWord::setFontItalic(bool on) {
    changeFont("FontItalic", [on](QFont& f) { f.setItalic(on); });
}

void clsEngWord::setFontName(const QString& name) {
    changeFont("FontName", [&name](QFont& f) { f.setFamily(name); });
}

void clsEngWord::setFontSize(float points) {
    changeFont("FontSize", [points](QFont& f) {
        // A size of zero or below leaves the font's size but still announces the change.
        if (points > 0)
            f.setPointSizeF(points);
    });
}

void clsEngWord::setFontStrikethru(bool on) {
    changeFont("FontStrikethru", [on](QFont& f) { f.setStrikeOut(on); });
}

void clsEngWord::setFontUnderline(bool on) {
    changeFont("FontUnderline", [on](QFont& f) { f.setUnderline(on); });
}

void clsEngWord::setFontTransparent(bool on) {
    fontTransparent_ = on;
    changed("FontTransparent");
}

// Red in the low byte, green next, blue above: QColor(255, 128, 0) gives 0x0080FF.
uint32_t clsEngWord::ForeColor() const {
    const QColor c = palette().color(QPalette::WindowText);
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

void clsEngWord::setForeColor(uint32_t bgr) {
    QPalette p = palette();
    // The reverse of ForeColor: 0x0080FF gives red 255, green 128, blue 0.
    p.setColor(QPalette::WindowText, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    setPalette(p);
    changed("ForeColor");
}

void clsEngWord::applyPointer() {
    // Code 99 uses the icon when one is set; 99 without an icon falls to pointerShape, which gives
    // the arrow.
    if (mousePointer_ == 99 && !mouseIcon_.isNull())
        setCursor(QCursor(mouseIcon_));
    else
        setCursor(pointerShape(mousePointer_));
}

void clsEngWord::setMousePointer(int16_t code) {
    mousePointer_ = code;
    applyPointer();
    changed("MousePointer");
}

void clsEngWord::setMouseIcon(const QPixmap& icon) {
    mouseIcon_ = icon;
    applyPointer();
    changed("MouseIcon");
}
