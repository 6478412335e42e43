// The study window's moves through the grid, the word panel and the current row's colour.
#include "effects/cursor.h"
#include "knowledge/knowledge.h"
#include "library/debug_log.h"
#include "library/rounding.h"
#include "platform/twips.h"
#include "state/app_globals.h"
#include "state/study_settings.h"
#include "study/speech_queue.h"
#include "study/word_grid_model.h"
#include "study/word_position.h"
#include "study/word_study.h"
#include "widgets/pron_picture_area.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

using lexi::CurPos;
using lexi::LastRow;
using lexi::px;
using lexi::pxRect;

namespace {

constexpr int kPanelHeightTwips = 1800;

QLabel* panelLabel(QWidget* parent, const char* name, int left, int top, const QString& tip) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->move(px(left), px(top));
    l->setToolTip(tip);
    return l;
}

QPushButton* panelButton(QWidget* parent, const char* name, const QString& text, int top,
                         int left = 5325) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(pxRect(left, top, 1005, 315));
    return b;
}

// A long meaning is shown whole where it can be: the design's 15 points, smaller down to 9
// when one line would not hold it, and past that on two lines of 8 points (picPron's tooltip
// keeps it all).
void fitMeaning(QLabel* label) {
    QFont f = label->font();
    for (double size = 15; size >= 9; size -= 1.5) {
        f.setPointSizeF(size);
        if (QFontMetrics(f).horizontalAdvance(label->text()) <= label->width()) {
            label->setFont(f);
            label->setWordWrap(false);
            return;
        }
    }
    f.setPointSizeF(8);
    label->setFont(f);
    label->setWordWrap(true);
}

QString fourDigits(int n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

void WordStudy::buildWordPanel() {
    FramWordTool = new QGroupBox(QStringLiteral("词条工具"), picHidMang);
    FramWordTool->setObjectName(QStringLiteral("FramWordTool"));
    FramWordTool->setGeometry(pxRect(1020, 2610, 6375, kPanelHeightTwips));
    FramWordTool->setAutoFillBackground(true);

    comdFirst = panelButton(FramWordTool, "comdFirst", QStringLiteral("&First"), 120);
    comdWordNext = panelButton(FramWordTool, "comdWordNext", QStringLiteral("&Next"), 420);
    comdWordPrevious =
        panelButton(FramWordTool, "comdWordPrevious", QStringLiteral("&Previous"), 720);
    comdStudyOne =
        panelButton(FramWordTool, "comdStudyOne", QStringLiteral("熟记一次"), 1185, 5310);
    comdStudyOne->setToolTip(QStringLiteral("当前的单词的学习过记录加1并且移到下一词条上"));
    chkAddRemember = new QCheckBox(QStringLiteral("每换单词熟悉加1"), FramWordTool);
    chkAddRemember->setObjectName(QStringLiteral("chkAddRemember"));
    chkAddRemember->setGeometry(pxRect(4380, 1515, 1950, 255));
    chkAddRemember->setLayoutDirection(Qt::RightToLeft);
    showFamiliarityControls(false);
    // A button's key (Alt+N, …) clicks it at once: the button's own animated click would take
    // a second press within a tenth of a second for the same click.
    for (QPushButton* b : {comdFirst, comdWordNext, comdWordPrevious, comdStudyOne})
        b->installEventFilter(this);
    connect(comdFirst, &QPushButton::clicked, this, &WordStudy::comdFirstClick);
    connect(comdWordNext, &QPushButton::clicked, this, &WordStudy::comdWordNextClick);
    connect(comdWordPrevious, &QPushButton::clicked, this, &WordStudy::comdWordPreviousClick);
    connect(comdStudyOne, &QPushButton::clicked, this, &WordStudy::comdStudyOneClick);

    auto* picEngWord = new QWidget(FramWordTool);
    picEngWord->setObjectName(QStringLiteral("picEngWord"));
    picEngWord->setGeometry(pxRect(765, 225, 4500, 540));
    labEnglish = new QLabel(picEngWord);
    labEnglish->setObjectName(QStringLiteral("labEnglish"));
    labEnglish->setGeometry(picEngWord->rect());
    labEnglish->setAlignment(Qt::AlignCenter);
    labEnglish->setWordWrap(true);
    QFont english(QStringLiteral("MS Sans Serif"));
    english.setPointSizeF(13.5);
    labEnglish->setFont(english);

    picPron = new PronPictureArea(FramWordTool);
    picPron->setObjectName(QStringLiteral("picPron"));
    picPron->setGeometry(pxRect(2610, 735, 2640, 315));
    picPron->setBackground(QColor(0xE0, 0xE0, 0xE0));
    labPron = panelLabel(FramWordTool, "labPron", 1575, 750, QString());
    // The learner sees the transcription as picPron draws it; the code behind it ("[3'b5nd3n]")
    // means nothing to a reader, so the label only holds the text.
    labPron->hide();

    auto* picChinese = new QWidget(FramWordTool);
    picChinese->setObjectName(QStringLiteral("PicChinese"));
    picChinese->setGeometry(pxRect(735, 1095, 4530, 375));
    labChinese = new QLabel(picChinese);
    labChinese->setObjectName(QStringLiteral("labChinese"));
    labChinese->setGeometry(picChinese->rect());
    labChinese->setAlignment(Qt::AlignCenter);
    QFont chinese(QStringLiteral("宋体"));
    chinese.setPointSizeF(15);
    labChinese->setFont(chinese);

    labNumber =
        panelLabel(FramWordTool, "labNumber", 90, 780, QStringLiteral("当前单词的行号 ==> 总行号"));
    labTimerShow =
        panelLabel(FramWordTool, "labTimerShow", 105, 225, QStringLiteral("自动翻词记时器"));
    labTipMessage =
        panelLabel(FramWordTool, "labTipMessage", 105, 465, QStringLiteral("Tip 记时器"));
    labVoice = panelLabel(FramWordTool, "labVoice", 90, 1095, QStringLiteral("语音重读计时器"));
    // The countdowns change every second: painting their own background spares the panel (its
    // frame and caption) a repaint each time. Growing, they push the word's areas aside.
    for (QLabel* countdown : {labTimerShow, labTipMessage, labVoice}) {
        countdown->setAutoFillBackground(true);
        countdown->installEventFilter(this);
    }
    labTimerShow->hide();
    // Labels are drawn on the panel itself, under its picture boxes and buttons: a long
    // transcription runs under picPron rather than over its glyphs.
    lexi::stackLabelsUnderControls(FramWordTool);

    // Slides the panel sideways in the wide layout: the value is the panel's left edge in
    // hundreds of twips across the grid. The bar moves with the panel, so a dragged thumb
    // takes effect when it is let go (the bar's change), not while it follows the pointer.
    HScroll1 = new QScrollBar(Qt::Horizontal, FramWordTool);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setGeometry(pxRect(90, 1530, 1500, 195));
    HScroll1->setTracking(false);
    HScroll1->hide();
    connect(HScroll1, &QScrollBar::valueChanged, this, &WordStudy::placeWordPanelAcross);
}

void WordStudy::keepWordClearOfCountdowns() {
    const int gap = px(60);
    const auto rightOf = [](std::initializer_list<const QLabel*> labels) {
        int right = 0;
        for (const QLabel* l : labels)
            if (!l->isHidden() && !l->text().isEmpty())
                right = std::max(right, l->geometry().right() + 1);
        return right;
    };
    // Both areas keep their right edge; only their left edge gives way.
    const auto clearOf = [gap](QWidget* area, int designLeft, int right) {
        const int left = std::max(px(designLeft), right + gap);
        const int areaRight = area->geometry().right();
        if (left == area->x())
            return false;
        area->setGeometry(left, area->y(), areaRight + 1 - left, area->height());
        return true;
    };
    QWidget* english = labEnglish->parentWidget();
    if (clearOf(english, 765, rightOf({labTimerShow, labTipMessage})))
        labEnglish->setGeometry(english->rect());
    QWidget* chinese = labChinese->parentWidget();
    if (clearOf(chinese, 735, rightOf({labVoice}))) {
        labChinese->setGeometry(chinese->rect());
        fitMeaning(labChinese);
    }
}

void WordStudy::placeWordPanelAcross() {
    FramWordTool->move(px(HScroll1->value() * 100), FramWordTool->y());
}

void WordStudy::showFamiliarityControls(bool shown) {
    for (QWidget* w :
         {static_cast<QWidget*>(comdStudyOne), static_cast<QWidget*>(chkAddRemember)}) {
        w->setVisible(shown);
        w->setEnabled(shown);
    }
}

// The panel rules and the panel's place read the grid's and the panel's geometry in twips,
// the values the widgets are placed with.
int WordStudy::gridTopTwips() const {
    return lexi::twips(GridA->y());
}

int WordStudy::headerRowTwips() const {
    return lexi::twips(GridA->horizontalHeader()->height());
}

int WordStudy::panelTopTwips() const {
    return lexi::twips(FramWordTool->y());
}

int WordStudy::panelHeightTwips() const {
    return lexi::twips(FramWordTool->height());
}

void WordStudy::setUpWordPanel() {
    const int64_t max =
        lexi::roundHalfEvenDiv(lexi::twips(GridA->height()) - panelHeightTwips(), headerRowTwips());
    VScroll1->setMaximum(static_cast<int>(max));
    VScroll1->setMinimum(1);
    VScroll1->setValue(11);
    placeWordPanel();
    labEnglish->parentWidget()->raise();
    labEnglish->lower();
}

void WordStudy::placeWordPanel() {
    FramWordTool->move(FramWordTool->x(),
                       px(VScroll1->value() * headerRowTwips() + gridTopTwips() + 20));
    panelMoved();
}

int WordStudy::TopRow() const {
    const int row = GridA->rowAt(0);
    return row < 0 ? 1 : row + 1;
}

void WordStudy::setTopRow(int gridRow) {
    GridA->verticalScrollBar()->setValue(gridRow - 1);
}

bool WordStudy::RowIsVisible(int gridRow) const {
    if (gridRow < 1 || gridRow >= gridRows())
        return false;
    const int top = GridA->rowViewportPosition(gridRow - 1);
    return top >= 0 && top + GridA->rowHeight(gridRow - 1) <= GridA->viewport()->height();
}

int WordStudy::rowTopOffsetTwips(int gridRow) const {
    return lexi::twips(GridA->horizontalHeader()->height() +
                       GridA->rowViewportPosition(gridRow - 1));
}

void WordStudy::readRow(int gridRow) {
    CurPos.lIndex = gridModel->cell(gridRow, 1).toInt();
    CurPos.lEindex = gridModel->cell(gridRow, 7).toInt();
}

void WordStudy::endOfMove() {
    // Going round is said where the learner reads the word, until the next move.
    FramWordTool->setTitle(
        wrapNotice_.isEmpty() ? panelTitle_ : panelTitle_ + QStringLiteral("   ") + wrapNotice_);
    auto& s = lexi::StudySettings;
    s.iSpeakLeft = 1;
    s.iTipLeft = 1;
    s.iAutoLeft = s.iAutoSeconds;
    ShowWord();
}

// One move: its trace lines, the empty-grid rule, LastRow and the word of the row target(n)
// chooses among rows 1..n.
void WordStudy::moveTo(const QString& name, const std::function<int(int n)>& target) {
    write_file(name + QStringLiteral(" in"));
    wrapNotice_.clear();
    const int n = gridRows() - 1;
    if (n <= 0) {
        LastRow = 0;
        CurPos.lRow = 0;
    } else {
        LastRow = CurPos.lRow;
        CurPos.lRow = target(n);
        readRow(CurPos.lRow);
    }
    endOfMove();
    write_file(name + QStringLiteral(" out"));
}

void WordStudy::FirstWord() {
    CurPos.lRows = 0;
    moveTo(QStringLiteral("FirstWord"), [](int n) {
        if (LastRow == 0)
            LastRow = 1;
        CurPos.lRows = n;
        return 1;
    });
}

void WordStudy::NextWord() {
    moveTo(QStringLiteral("NextWord"), [this](int n) {
        if (CurPos.lRow + 1 <= n)
            return CurPos.lRow + 1;
        CurPos.lRows = n;
        wrapNotice_ = QStringLiteral("(已学到最后一个单词,从头开始)");
        return 1;
    });
}

void WordStudy::PreviousWord() {
    moveTo(QStringLiteral("PreviousWord"), [this](int n) {
        if (CurPos.lRow - 1 > 0)
            return CurPos.lRow - 1;
        wrapNotice_ = QStringLiteral("(已学到第一个单词,从最后开始)");
        return n;
    });
}

void WordStudy::LastWord() {
    moveTo(QStringLiteral("LastWord"), [](int n) { return n; });
}

void WordStudy::GotoRow(int gridRow) {
    moveTo(QStringLiteral("GotoRow"), [gridRow](int) { return gridRow; });
}

WordStudy::PanelRows WordStudy::panelRows() const {
    // With a fixed row pitch of 270 twips: the panel's top and bottom in rows below the grid's
    // top, each rounded to the nearest row (halves to even), and a row of margin either side.
    const int panelOffset = panelTopTwips() - gridTopTwips();
    const int64_t e = lexi::roundHalfEvenDiv(panelOffset, kRowTwips);
    const int64_t f = lexi::roundHalfEvenDiv(panelOffset + panelHeightTwips(), kRowTwips);
    return {static_cast<int>(e - 2), static_cast<int>(f - 1)};
}

void WordStudy::panelMoved() {
    // The last rows can be scrolled up to just above the panel, so none stays under it.
    const PanelRows covered = panelRows();
    GridA->setLastRowPlace(!FramWordTool->isHidden() && covered.first >= 1 ? covered.first - 1
                                                                           : -1);
}

// The panel stays where the learner put it (a click that moved on lands on the same button
// again); the grid scrolls instead, so the row lies just above or just below the panel,
// whichever is the shorter scroll.
void WordStudy::keepPanelOffRow(int row) {
    write_file(QStringLiteral("ShowWord in --> Just Tools Location in"));
    const PanelRows covered = panelRows();
    const int top = TopRow();
    const int place = row - top;
    if (!FramWordTool->isHidden() && covered.first <= place && place <= covered.last) {
        const int lastTop = GridA->verticalScrollBar()->maximum() + 1;
        const int shownRows = GridA->viewport()->height() /
                              std::max(1, GridA->verticalHeader()->defaultSectionSize());
        const int above = row - (covered.first - 1); // top row that puts it just above the panel
        const int below = row - (covered.last + 1);  // and just below it
        int best = 0;
        if (covered.first >= 1 && above <= lastTop)
            best = above;
        if (covered.last + 1 < shownRows && below >= 1 && (best == 0 || top - below < above - top))
            best = below;
        if (best > 0)
            setTopRow(best);
    }
    write_file(QStringLiteral("ShowWord in --> Just Tools Location out"));
}

void WordStudy::ShowWord() {
    write_file(QStringLiteral("ShowWord in"));
    if (CurPos.lRow <= 0 || CurPos.lIndex <= 0) {
        labEnglish->setText(QStringLiteral("Please Select An English Library!"));
        labChinese->setText(QStringLiteral("请选择词库!"));
        fitMeaning(labChinese);
        labNumber->setText(QStringLiteral("行号"));
        labNumber->adjustSize();
        updateBar(false);
    } else {
        const int row = CurPos.lRow;
        labEnglish->setText(gridModel->cell(row, 2));
        labChinese->setText(gridModel->cell(row, 3));
        fitMeaning(labChinese);
        labPron->setText(QStringLiteral("[") + gridModel->cell(row, 4) + QStringLiteral("]"));
        labPron->adjustSize();
        const int offset = rowTopOffsetTwips(row);
        if ((!RowIsVisible(row) && offset >= kRowTwips) || offset < 0)
            setTopRow(row);
        keepPanelOffRow(row);
        if (!RowIsVisible(row))
            setTopRow(row);
        labNumber->setText(fourDigits(row) + QStringLiteral("==>") + fourDigits(gridRows() - 1));
        labNumber->adjustSize();
        updateBar(true);
        ColourCurrentRow();
        write_file(QStringLiteral("ShowWord Show --> ") + labEnglish->text() +
                   QStringLiteral("--") + labChinese->text());
    }
    picPron->setProperty("Tag", labPron->text());
    picPron->setToolTip(labChinese->text());
    processPron(labPron->text(), *picPron);
    speech->queue().Clear();
    write_file(QStringLiteral("ShowWord out"));
}

void WordStudy::ColourCurrentRow() {
    if (LastRow > 0)
        gridModel->setRowColour(LastRow, Qt::white);
    gridModel->setRowColour(CurPos.lRow, QColor(167, 210, 254));
    if (CurPos.lRow >= 1 && CurPos.lRow < gridRows())
        GridA->setCurrentIndex(gridModel->index(CurPos.lRow - 1, 4));
}

void WordStudy::StudyOnce() {
    const auto knowledge = lexi::app().knowledge;
    if (!comdStudyOne->isEnabled() || !knowledge)
        return;
    knowledge->AddIKnow(CurPos.lEindex, 0, 1);
    bool numeric = false;
    const int count = gridModel->cell(CurPos.lRow, 5).toInt(&numeric);
    // The stored count stops at 32767; the column shows what is stored.
    gridModel->setCell(CurPos.lRow, 5,
                       numeric ? QString::number(std::min(count + 1, 32767)) : QStringLiteral("1"));
}

void WordStudy::comdFirstClick() {
    buttonMove(comdFirst, [this] { FirstWord(); });
}

void WordStudy::comdWordNextClick() {
    buttonMove(comdWordNext,
               [this] { lexi::StudySettings.lAutoDirection == 1 ? PreviousWord() : NextWord(); });
}

void WordStudy::comdWordPreviousClick() {
    buttonMove(comdWordPrevious,
               [this] { lexi::StudySettings.lAutoDirection == 1 ? NextWord() : PreviousWord(); });
}

void WordStudy::comdStudyOneClick() {
    if (!bLoading && CurPos.lRow == 0) {
        QApplication::beep();
        return;
    }
    if (!comdStudyOne->isEnabled())
        return;
    buttonMove(comdStudyOne, [this] {
        StudyOnce();
        lexi::StudySettings.lAutoDirection == 1 ? PreviousWord() : NextWord();
    });
}

// A navigation button's move: nothing while a lesson loads; afterwards the pointer stays on the
// button so repeated clicks need no mouse movement.
void WordStudy::buttonMove(QWidget* button, const std::function<void()>& move) {
    if (bLoading)
        return;
    move();
    cursor->SnapTo(button);
    speech->PrepareWordVoice();
}

void WordStudy::gridDoubleClick(int gridRow) {
    GotoRow(gridRow);
    speech->PrepareWordVoice();
}

void WordStudy::gridRowChosen(int gridRow) {
    // The current row chosen again changes nothing: its countdowns keep running.
    if (gridRow == CurPos.lRow)
        return;
    GotoRow(gridRow);
    speech->PrepareWordVoice();
}
