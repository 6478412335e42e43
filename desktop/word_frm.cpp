#include "desktop/word_frm.h"

#include "desktop/bar_menu.h"
#include "desktop/desktop_pictures.h"
#include "desktop/strip_text.h"
#include "effects/screen_places.h"
#include "platform/twips.h"
#include "state/study_link.h"
#include "state/study_settings.h"
#include "widgets/window_helpers.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

using lexi::px;
using lexi::StudySettings;

namespace lexi {

QString barStatusFields() {
    return QStringLiteral("\nPW: 每个单词显示的秒数 (自动翻单词的间隔)"
                          "\nCT: 当前单词已经显示的秒数"
                          "\nWT: 本课的单词总数"
                          "\nCW: 当前单词在本课中的行号");
}

QString barStatusLine(int pw, int ct, int wt, int cw) {
    return QStringLiteral("单词乐词仔         PW=[%1]     CT=[%2]     WT=[%3]     CW=[%4]")
        .arg(pw)
        .arg(ct)
        .arg(wt)
        .arg(cw);
}

} // namespace lexi

WordFrm::WordFrm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("WordFrm"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 0));
    pal.setBrush(QPalette::Window, QBrush(QColor(255, 0, 0)));
    setPalette(pal);
    setWindowIcon(QIcon(lexi::bookPicture(32)));

    picTool = new lexi::PictureBox(this);
    picTool->setObjectName(QStringLiteral("picTool"));
    picTool->setBackground(QColor(64, 64, 64));
    QFont small(QStringLiteral("Small Fonts"));
    small.setPointSizeF(5.25);
    picTool->setFont(small);
    QPalette toolPal = picTool->palette();
    toolPal.setColor(QPalette::WindowText, lexi::systemColour(5));
    picTool->setPalette(toolPal);
    // As high as the line it prints, fallback fonts for the Chinese included, or the line is cut.
    const int stripHeight =
        std::max(lexi::px(135), lexi::lineHeight(small, lexi::barStatusLine(0, 0, 0, 0)));
    extra_ = stripHeight - lexi::px(135);
    picTool->setGeometry(lexi::px(120), 0, lexi::px(5610), stripHeight);
    picTool->Cls();

    clsEng = new clsEngWord(this);
    clsEng->moveTwips(105, 120 + lexi::twips(extra_));
    clsEng->setSizeTwips(5595, 495);
    connect(clsEng, &clsEngWord::WidthResize, this, &WordFrm::resizeRule);
    connect(clsEng, &clsEngWord::OnSecond, this, &WordFrm::refreshStatus);
    connect(clsEng, &clsEngWord::Click, this, [this] { lexi::MakeTopmost(this); });
    connect(clsEng, &clsEngWord::MouseMove, this,
            [this](int16_t&, int16_t&, float&, float&) { lexi::MakeTopmost(this); });

    // The whole bar, word and meaning included, drags with the left button and opens the menu
    // with the others; a double-click brings the study window back.
    for (QWidget* surface : surfaces())
        lexi::installCaptionDrag(surface);
    // Installed after the drags, so these see the presses first.
    for (QWidget* surface : surfaces())
        surface->installEventFilter(this);

    // Load.
    // Tall enough for the strip's printed lines (a fallback font may be taller than the design's
    // and a scaled screen rounds differently); the height then stays.
    const int height = std::max(px(kHeight) + extra_, clsEng->y() + clsEng->textBottom());
    setGeometry(px(kDesignLeft), px(-75), px(width_), height);
    lexi::MakeTopmost(this);
    const QRect home(QPoint(px(kDesignLeft), px(kLoadTop)), size());
    move(lexi::places::clampInto(home, lexi::places::visibleDesktopFor(home)).topLeft());
}

void WordFrm::ShowWord(const QString& vEngWord, const QString& vChineseWord,
                       const QString& vPronWord) {
    clsEng->ShowWord(vEngWord, vChineseWord, vPronWord);
}

QList<QWidget*> WordFrm::surfaces() {
    return {this, picTool, clsEng, clsEng->picEngWord, clsEng->picPron, clsEng->PicChinese};
}

int WordFrm::ruleWidthTwips() const {
    // The strip's width, or the status line's when a short word leaves too little room for it.
    return std::max(clsEng->leftTwips() + clsEng->widthTwips(), statusTwips_);
}

void WordFrm::resizeRule() {
    width_ = ruleWidthTwips();
    resize(px(width_), height());
    picTool->resize(px(2 * width_), picTool->height());
}

void WordFrm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The width always follows the strip and the status line; the height never changes.
    if (width() != px(ruleWidthTwips()))
        resizeRule();
}

void WordFrm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Beside a strip narrower than the status line the bar is white like the strip.
    const int stripRight = clsEng->x() + clsEng->width();
    if (stripRight < width()) {
        QPainter p(this);
        p.fillRect(QRect(stripRight, picTool->height(), width() - stripRight, height()), Qt::white);
    }
}

void WordFrm::refreshStatus() {
    const auto& s = StudySettings;
    const lexi::StudyLink* link = lexi::studyLink();
    // Seconds gone of the current word: never below 0 nor above the period.
    const int16_t ct = static_cast<int16_t>(std::clamp(
        s.iAutoSeconds - std::max<int>(s.iAutoLeft, 0), 0, std::max<int>(s.iAutoSeconds, 0)));
    const int rows = link ? link->rowCount() : 0;
    statusLine_ = lexi::barStatusLine(s.iAutoSeconds, ct, rows, link ? link->currentRow() : 0);
    picTool->Cls();
    picTool->Print(statusLine_);
    picTool->setToolTip(QStringLiteral("单词乐词仔  Lexipet ->") + s.sCurLesson +
                        lexi::barStatusFields());
    // Wide enough for the line whatever the seconds and the row (never more digits than the
    // period and the number of rows have), so the width does not change every second.
    const int status = lexi::twips(
        picTool->x() +
        QFontMetrics(picTool->font())
            .horizontalAdvance(lexi::barStatusLine(s.iAutoSeconds, s.iAutoSeconds, rows, rows)) +
        lexi::px(60));
    if (status != statusTwips_) {
        statusTwips_ = status;
        resizeRule();
    }
    caption_ = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Without a title bar or a task-bar entry nobody sees the window's title, yet each rewrite
    // costs a round of property events between us and the window manager: the window system's
    // copy follows the caption once a minute.
    if (windowTitle().left(kMinuteChars) != caption_.left(kMinuteChars))
        setWindowTitle(caption_);
}

bool WordFrm::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the bar's surfaces only.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        lexi::MakeTopmost(this);
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
            lexi::ShowBarMenu();
            return true;
        }
        return false; // the left button goes on to the caption drag
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (lexi::StudyLink* link = lexi::studyLink())
                link->showStudyWindow();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (watched == picTool) {
            lexi::MakeTopmost(this);
            resizeRule();
        }
        return false;
    default:
        return false;
    }
}

void WordFrm::unloading() {
    hide();
    if (lexi::StudyLink* link = lexi::studyLink())
        link->desktopWindowGone();
}

void WordFrm::closeEvent(QCloseEvent* event) {
    event->ignore();
    unload();
}
