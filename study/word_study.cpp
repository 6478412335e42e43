// The study window: building it, its load steps and its unload questions.
#include "study/word_study.h"

#include "about/message_lists.h"
#include "browse/lesson_trees.h"
#include "drawing/welcome_picture.h"
#include "effects/cursor.h"
#include "knowledge/knowledge.h"
#include "library/debug_log.h"
#include "library/word_text.h"
#include "platform/dialogs.h"
#include "platform/program_info.h"
#include "platform/study_timers.h"
#include "platform/twips.h"
#include "state/app_globals.h"
#include "state/knowledge_notices.h"
#include "state/study_settings.h"
#include "study/numeric_box.h"
#include "study/speech_queue.h"
#include "study/study_chrome.h"
#include "study/study_window.h"
#include "study/voice_options.h"
#include "study/word_grid_model.h"
#include "study/word_grid_view.h"
#include "study/word_position.h"
#include "widgets/control_layout.h"
#include "widgets/keyed_tree.h"
#include "widgets/pron_picture_area.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>

using lexi::px;
using lexi::pxRect;

namespace lexi {
WordPosition CurPos;
int32_t LastRow = 0;
} // namespace lexi

namespace {

using lexi::named;
using lexi::place;

QPushButton* disabledButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setEnabled(false);
    return b;
}

} // namespace

WordStudy::WordStudy() {
    setObjectName(QStringLiteral("WordStudy"));
    setWindowTitle(QStringLiteral("单词乐词仔 青岚版 | 一起背单词"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(lexi::pxSize(11925, 6930));
    // The design's font: its controls are sized for 9-point 宋体.
    setFont(QFont(QStringLiteral("宋体"), 9));
    // Frames carry their caption on the top border, so the design's inner positions hold.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 7px; padding: 0 2px; }"
        // The word panel floats over the grid: opaque to its top edge, caption on the border.
        "QGroupBox#FramWordTool { background-color: palette(window); margin-top: 0px; }"
        "QGroupBox#FramWordTool::title { subcontrol-origin: border; background-color:"
        " palette(window); }"));

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &WordStudy::Timer1Tick);
    speech = std::make_unique<lexi::SpeechQueue>(lexi::StudySettings, Timer1, this);
    Timer2 = speech->Timer2();
    lexi::setStudyTimers(Timer1, Timer2);
    cursor = std::make_unique<cCursor>();
    // The knowledge file's load and save failures are told through the program's boxes.
    cKnowledge::setMessageHandler(
        [](const QString& message) { lexi::Dialogs::inform(nullptr, message); });

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    place(SSTab1, 60, 480, 4290, 6105);
    auto* userTab = new QWidget;
    auto* lessonTab = new QWidget;
    optionsTab = new QWidget;
    SSTab1->addTab(userTab, QStringLiteral("用户管理"));
    SSTab1->addTab(lessonTab, QStringLiteral("课程列表"));
    SSTab1->addTab(optionsTab, QStringLiteral("功能支持"));
    buildUserTab(userTab);
    buildLessonTab(lessonTab);
    buildOptionsTab(optionsTab);
    buildGrid();
    buildWordPanel();
    buildBottomStrip();
    attachSpeech();
    attachChrome();
    // Clicking a tab takes the default role from the log-in button.
    connect(SSTab1->tabBar(), &QTabBar::tabBarClicked, this,
            [this] { cmdLogin->setDefault(false); });

    // Load steps 1-12.
    gridModel->clear();
    lexi::SystemMessages()
        << QStringLiteral("乐词仔v") + lexi::versionText() + QStringLiteral("升级版本说明:")
        << QStringLiteral("乐词仔的脱离原有的数据库支持环境,使乐词仔发布更方便.")
        << QStringLiteral("乐词仔的语音功能已经被被封闭,后续版本会升级.")
        << QStringLiteral("----本版包括所有的词库,不在需要进行词库升级.")
        << QStringLiteral("----本版可以建立个人知识库, 并且可以定制个人词汇库")
        << QStringLiteral("----本版的支持个人单词学习熟悉程度数据支持,但是正在测试过程中.")
        << QStringLiteral("----本版本为测试版本,只预定制了几个自定义课程.") << QString()
        << QString() << QString() << QStringLiteral(" Morvane在此声明:")
        << QStringLiteral("   如果因为修改乐词仔的文件,而导至数据丢失或是破坏或是") << QString()
        << QStringLiteral(" ");
    emit lexi::studyWindowSignals().loadProgress(QStringLiteral("正在填充课程列表....."));
    FillLessonTree(TreeLession);
    setUpWordPanel();
    ShowWord();
    emit lexi::studyWindowSignals().loadProgress(QStringLiteral("正在检查语音功能,请等待....."));
    framVoice->InitVoiceOption();
    // The three speech boxes' design values go into the settings, as their clicks would.
    lexi::StudySettings.bReadNewWord = framVoice->CheckReadNewWord->isChecked() ? -1 : 0;
    lexi::StudySettings.bReadChinese = framVoice->CheckReadChinese->isChecked() ? -1 : 0;
    lexi::StudySettings.bReadLetters = framVoice->CheckReadABC->isChecked() ? -1 : 0;
    speech->CurSpeak() = clsWordSpeak();
    labVoice->setText(lexi::labVoiceText(lexi::StudySettings));
    labVoice->adjustSize();
    combOpt->setCurrentIndex(0);
    emit lexi::studyWindowSignals().loadProgress(QStringLiteral("OK! ^_^"));
    FillUserList();
    emit lexi::studyWindowSignals().loadFinished();
    chrome->setTitleIcon(windowIcon().pixmap(lexi::pxSize(405, 405)));
    lexi::setStudyLink(this);
}

void WordStudy::unloading() {
    if (lexi::studyLink() == this)
        lexi::setStudyLink(nullptr);
}

// The panel's texts; empty while it shows its no-word texts.
static QString wordText(const QLabel* label) {
    return lexi::CurPos.lRow > 0 && lexi::CurPos.lIndex > 0 ? label->text() : QString();
}

QString WordStudy::currentEnglish() const {
    return wordText(labEnglish);
}

QString WordStudy::currentPron() const {
    return wordText(labPron);
}

QString WordStudy::currentChinese() const {
    return wordText(labChinese);
}

void WordStudy::attachSpeech() {
    framVoice = new lexi::VoiceFrame(*speech, optionsTab);
    framVoice->attachStartVoice(chkStartVoice, txtSpeakWord, labEnglish, labChinese);
    connect(speech.get(), &lexi::SpeechQueue::labVoiceChanged, this, [this](const QString& text) {
        labVoice->setText(text);
        labVoice->adjustSize();
    });
}

void WordStudy::attachChrome() {
    setWindowIcon(QIcon(lexi::welcomePicture(QSize(32, 32))));
    chrome = new lexi::StudyChrome(this);
    lexi::StudyLayoutWidgets layout;
    layout.SSTab1 = SSTab1;
    layout.picHidMang = picHidMang;
    layout.GridA = GridA;
    layout.FramWordTool = FramWordTool;
    layout.HScroll1 = HScroll1;
    chrome->setLayoutWidgets(layout);
    chrome->connectStandardActions();
    // "显示窗口" brings the window back as the desktop windows' entries do.
    connect(chrome, &lexi::StudyChrome::restoreRequested, this, &WordStudy::showStudyWindow);
    // The wide layout places the panel from HScroll1's value, also when the value is the one
    // the bar had already.
    connect(chrome, &lexi::StudyChrome::layoutSwitched, this, [this](bool wide) {
        if (wide)
            placeWordPanelAcross();
    });
    // The sort controls sit on the bottom bar.
    for (QWidget* w : {static_cast<QWidget*>(Combo8), static_cast<QWidget*>(optOrderAdd),
                       static_cast<QWidget*>(optOrderD)})
        w->raise();
}

WordStudy::~WordStudy() {
    unloading();
    lexi::setStudyTimers(nullptr, nullptr);
}

void WordStudy::buildUserTab(QWidget* tab) {
    auto* welcome = named(new QGroupBox(tab), "FramWelcome");
    place(welcome, 75, 45, 4140, 1020);
    auto* picture = named(new QLabel(welcome), "picWelcome");
    place(picture, 90, 120, 840, 840);
    picture->setPixmap(lexi::welcomePicture(picture->size()));
    auto* title =
        new QLabel(QStringLiteral("欢迎使用乐词仔青岚版v") + lexi::versionText(), welcome);
    place(title, 1050, 150, 3000, 300);
    auto* hint =
        new QLabel(QStringLiteral("请选择课程,只有打开课程           才能开始学习 ^_^"), welcome);
    hint->setWordWrap(true);
    // The line breaks in the gap, as the design's narrower type broke it, and both lines are
    // whole: one face for both scripts, whose "_" of "^_^" stays inside its line.
    QFont hintFont = hint->font();
    hintFont.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")});
    hint->setFont(hintFont);
    const QFontMetrics metrics(hintFont);
    hint->setGeometry(px(1050), px(420),
                      metrics.horizontalAdvance(QStringLiteral("请选择课程,只有打开课程")) +
                          metrics.horizontalAdvance(QStringLiteral("才")) / 2,
                      2 * metrics.lineSpacing() + 2);

    auto* frame = named(new QGroupBox(QStringLiteral("用户管理"), tab), "FramLogin");
    place(frame, 75, 1095, 4140, 1290);
    place(new QLabel(QStringLiteral("用户名:"), frame), 150, 330, 840, 270);
    place(new QLabel(QStringLiteral("密    码:"), frame), 150, 690, 840, 270);
    txtUser = named(new QLineEdit(frame), "txtUser");
    place(txtUser, 1005, 285, 1755, 315);
    txtPass = named(new QLineEdit(frame), "txtPass");
    txtPass->setEchoMode(QLineEdit::Password);
    place(txtPass, 1005, 645, 1755, 315);
    // Screen readers name the boxes as their labels do.
    txtUser->setAccessibleName(QStringLiteral("用户名"));
    txtPass->setAccessibleName(QStringLiteral("密码"));
    cmdLogin = named(new QPushButton(QStringLiteral("登  录 (&Login)"), frame), "cmdLogin");
    place(cmdLogin, 2850, 285, 1170, 675);
    // Typing or entering the password makes log-in the default button.
    connect(txtPass, &QLineEdit::textEdited, this, [this] { cmdLogin->setDefault(true); });
    connect(txtPass, &QLineEdit::returnPressed, this, &WordStudy::cmdLoginClick);
    txtPass->installEventFilter(this);
    connect(cmdLogin, &QPushButton::clicked, this, &WordStudy::cmdLoginClick);

    comdAddUSer = named(new QPushButton(QStringLiteral("增加用户"), frame), "comdAddUSer");
    comdAddUSer->setToolTip(QStringLiteral("增加完一个用户后请登录,登录请输入用户名和密码."));
    comDeleUser = named(new QPushButton(QStringLiteral("删除用户"), frame), "comDeleUser");
    QPushButton* row[] = {comdAddUSer, comDeleUser,
                          disabledButton(frame, "comdModify", QStringLiteral("修改")),
                          disabledButton(frame, "comdInputUser", QStringLiteral("导入帐号")),
                          disabledButton(frame, "comdOutputUSer", QStringLiteral("导出帐号"))};
    for (int i = 0; i < 5; ++i)
        place(row[i], 105 + i * 795, 1005, 780, 255);
    connect(comdAddUSer, &QPushButton::clicked, this, &WordStudy::comdAddUSerClick);
    connect(comDeleUser, &QPushButton::clicked, this, &WordStudy::comDeleUserClick);

    TreeView2 = named(new lexi::KeyedTree(tab), "TreeView2");
    place(TreeView2, 75, 2430, 4140, 3210);
    TreeView2->setAccessibleName(QStringLiteral("用户列表"));
    connect(TreeView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { userNodeClick(item); });
}

void WordStudy::buildLessonTab(QWidget* tab) {
    TreeLession = named(new lexi::KeyedTree(tab), "TreeLession");
    // A little shorter than the design: our tab bar is taller, and the row below must fit.
    place(TreeLession, 0, 0, 4155, 5025);
    TreeLession->setAccessibleName(QStringLiteral("课程列表"));
    connect(TreeLession, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lessonNodeClick(item); });
    // Custom lessons added, renamed, removed or given words in the knowledge manager or by a
    // caught word: the tree and an open custom lesson show them.
    connect(&lexi::knowledgeNotices(), &lexi::KnowledgeNotices::lessonsChanged, this, [this] {
        if (!lexi::app().knowledge || lexi::app().CurrentUser.Number <= 0)
            return;
        lexi::RefreshUserLessonNodes(TreeLession, *lexi::app().knowledge);
        refreshOpenLesson();
    });
    chkStudyLoad = named(new QCheckBox(QStringLiteral("读取熟悉程度"), tab), "chkStudyLoad");
    place(chkStudyLoad, 90, 5100, 1380, 255);
    combOpt = named(new QComboBox(tab), "combOpt");
    combOpt->addItems({QStringLiteral(">="), QStringLiteral(">"), QStringLiteral("<="),
                       QStringLiteral("<"), QStringLiteral("=")});
    place(combOpt, 1560, 5070, 780, 300);
    combOpt->setAccessibleName(QStringLiteral("熟悉程度比较"));
    txtStudycount = named(new QLineEdit(QStringLiteral("0"), tab), "txtStudycount");
    txtStudycount->setAlignment(Qt::AlignRight);
    txtStudycount->setMaxLength(5);
    place(txtStudycount, 2430, 5070, 900, 300);
    txtStudycount->setAccessibleName(QStringLiteral("熟悉程度"));
    for (QWidget* w : {static_cast<QWidget*>(chkStudyLoad), static_cast<QWidget*>(combOpt),
                       static_cast<QWidget*>(txtStudycount)})
        w->setEnabled(false);
}

void WordStudy::buildGrid() {
    picHidMang = named(new QWidget(this), "picHidMang");
    place(picHidMang, 4365, 465, 7500, 6075);
    gridModel = new lexi::WordGridModel(this);
    GridA = named(new lexi::WordGridView(picHidMang), "GridA");
    place(GridA, 120, -30, 7365, 6075);
    GridA->setAccessibleName(QStringLiteral("单词列表"));
    GridA->setModel(gridModel);
    GridA->setSelectionMode(QAbstractItemView::SingleSelection);
    GridA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridA->verticalHeader()->hide();
    GridA->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridA->verticalHeader()->setMinimumSectionSize(1);
    GridA->verticalHeader()->setDefaultSectionSize(lexi::px(kRowTwips));
    GridA->horizontalHeader()->setFixedHeight(lexi::px(kRowTwips));
    GridA->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridA->horizontalHeader()->setHighlightSections(false);
    // One face for both scripts, so the captions share a baseline (a Latin face with a CJK
    // fallback sets mixed captions lower than Latin ones).
    // Its lines are taller than the design's type: a size whose line fits the row whole.
    QFont header = GridA->horizontalHeader()->font();
    header.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")});
    for (int size = QFontInfo(header).pixelSize(); size > 9; --size) {
        header.setPixelSize(size);
        if (QFontMetrics(header).height() <= lexi::px(kRowTwips) - 2)
            break;
    }
    GridA->horizontalHeader()->setFont(header);
    GridA->setWordWrap(false);
    for (int c = 0; c < lexi::WordGridModel::kColumns; ++c) {
        GridA->setColumnWidth(c, lexi::px(kColumnTwips[c]));
        GridA->setColumnHidden(c, kColumnTwips[c] == 0);
    }
    GridA->setMouseTracking(true);
    GridA->viewport()->installEventFilter(this);
    GridA->installEventFilter(this);
    connect(GridA, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { gridDoubleClick(i.row() + 1); });
    // A click on a row or an arrow key makes that row's word the current one.
    connect(GridA, &lexi::WordGridView::rowChosen, this,
            [this](int row) { gridRowChosen(row + 1); });

    VScroll1 = named(new QScrollBar(Qt::Vertical, picHidMang), "VScroll1");
    place(VScroll1, 0, 0, 135, 6060);
    connect(VScroll1, &QScrollBar::valueChanged, this, &WordStudy::placeWordPanel);
}

void WordStudy::buildBottomStrip() {
    Combo8 = named(new QComboBox(this), "Combo8");
    Combo8->addItems({QStringLiteral("Order By 编号"), QStringLiteral("Order By 英文-English"),
                      QStringLiteral("Order By 中文-Chinese"),
                      QStringLiteral("Order By 熟悉程度")});
    Combo8->setCurrentIndex(-1);
    // On the bottom bar, left of its slogan.
    place(Combo8, 450, 6630, 2250, 270);
    Combo8->setAccessibleName(QStringLiteral("单词排序"));
    optOrderAdd = named(new QRadioButton(QStringLiteral("升序"), this), "optOrderAdd");
    optOrderD = named(new QRadioButton(QStringLiteral("降序"), this), "optOrderD");
    place(optOrderAdd, 2835, 6645, 750, 240);
    place(optOrderD, 3615, 6645, 750, 240);
    auto* order = new QButtonGroup(this);
    order->addButton(optOrderAdd);
    order->addButton(optOrderD);
    optOrderAdd->setChecked(true);
    connect(Combo8, &QComboBox::activated, this, &WordStudy::SortWordGrid);
    connect(optOrderAdd, &QRadioButton::clicked, this, &WordStudy::SortWordGrid);
    connect(optOrderD, &QRadioButton::clicked, this, &WordStudy::SortWordGrid);
}

// The columns and the vertical scroll bar fill the grid's width: the meaning column takes what
// the others leave, less than its design width in the standard layout (no horizontal scroll
// bar needed) and more in the wide one (no blank area beside the columns).
void WordStudy::fitGridColumns() {
    int others = 0;
    for (int c = 0; c < lexi::WordGridModel::kColumns; ++c)
        if (c != 3)
            others += lexi::px(kColumnTwips[c]);
    const int room = GridA->width() - 2 * GridA->frameWidth() -
                     GridA->verticalScrollBar()->sizeHint().width() - others;
    GridA->setColumnWidth(3, std::max(room, 0));
}

bool WordStudy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut && watched->parent() == FramWordTool) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (button->isEnabled())
                button->click();
            return true;
        }
    }
    if (watched == GridA && event->type() == QEvent::Resize)
        fitGridColumns();
    const QEvent::Type type = event->type();
    if ((type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) &&
        (watched == labTimerShow || watched == labTipMessage || watched == labVoice))
        keepWordClearOfCountdowns();
    if (watched == GridA->viewport() && event->type() == QEvent::MouseMove)
        cmdLogin->setDefault(false);
    if (watched == txtPass && event->type() == QEvent::FocusIn)
        cmdLogin->setDefault(true);
    return QWidget::eventFilter(watched, event);
}

void WordStudy::mouseDoubleClickEvent(QMouseEvent* event) {
    const QString english = currentEnglish();
    if (lexi::StudySettings.bReadOnDblClick && lexi::bVoiceReady == -1 && !english.isEmpty())
        speech->speakNow(InsertSpaceToWord(DeleDotChar(english)), lexi::StudySettings.iLetterVoice);
    QWidget::mouseDoubleClickEvent(event);
}

void WordStudy::closeEvent(QCloseEvent* event) {
    lexi::StudyTimersPause pause;
    auto knowledge = lexi::app().knowledge;
    if (lexi::app().CurrentUser.Number > 0 && knowledge && knowledge->bNeedSave() &&
        lexi::Dialogs::ask(this, QStringLiteral("当前用户的设置或是词库改变后还没有保存,如果不保"
                                                "存,那么下次进入时,这次的改变将会无效,是否需要"
                                                "保存?,")) &&
        !knowledge->Save()) {
        // The failure has been shown; quitting now would lose the changes the learner wanted kept.
        event->ignore();
        return;
    }
    if (lexi::Dialogs::ask(this, QStringLiteral("您是否要退出 《乐词仔青岚版》 ?"))) {
        event->accept();
        emit lexi::studyWindowSignals().programEnding();
        return;
    }
    event->ignore();
}

lexi::StudyWindowSignals& lexi::studyWindowSignals() {
    static StudyWindowSignals instance;
    return instance;
}

QWidget* lexi::loadStudyWindow() {
    return WordStudy::load();
}

QWidget* lexi::loadedStudyWindow() {
    return WordStudy::loaded();
}

void lexi::unloadStudyWindow() {
    WordStudy::unload();
}
