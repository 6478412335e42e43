// The knowledge manager: building it, opening it for a user, its tabs and default buttons, the
// password change, saving and closing.
#include "manager/frm_knowledge.h"

#include "browse/custom_lesson_editor.h"
#include "browse/grid_text_model.h"
#include "browse/lesson_trees.h"
#include "browse/library_browser.h"
#include "browse/manager_controls.h"
#include "browse/word_list_panel.h"
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "platform/dialogs.h"
#include "platform/program_info.h"
#include "platform/twips.h"
#include "state/app_globals.h"
#include "state/knowledge_notices.h"
#include "widgets/control_layout.h"
#include "widgets/keyed_tree.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>

// Shared tooltip: the grids made by grid(), GridA, the labels above them, the status labels, and
// the open, close and lesson name controls all show it.
const QString frmKnowLedge::kGridTip = QStringLiteral(
    "打开系统词库或是查询,打开一个用户自定义课程,就可以双击系统单词增加单词到用户的课"
    "程中");

const QString frmKnowLedge::kUncommittedQuestion =
    QStringLiteral("当前课程中新增加的单词还没有保存到课程中,要保存吗?");

namespace {

using lexi::named;
using lexi::place;

// Forwards to lexi::designLabel with left, top, width and height as given, so each control reads
// as one call in the build functions.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height) {
    return lexi::designLabel(parent, name, text, left, top, width, height);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height) {
    return lexi::designButton(parent, name, text, left, top, width, height);
}

// Every grid made here carries kGridTip; GridA comes from buildGridA and gets it in buildGrids
// instead.
QTableView* grid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    QTableView* g = lexi::designGrid(parent, name, model);
    g->setToolTip(frmKnowLedge::kGridTip);
    return g;
}

// Converted by lexi::px in paintEvent; labClose at top 30 sits inside the band, the tabs and grids
// at 420 below it.
constexpr int kTitleHeight = 360; // twips; the drawn band along the top

} // namespace

// The index follows combFindAction's item order, 精确匹配 at 0 to 右边相等 at 3; any other index, -1
// included, gives an empty string.
QString frmKnowLedge::matchModeText(int index) {
    static const QString texts[] = {
        QStringLiteral("精确匹配 就是指完全相等,假设,英文单词 I 的中文意思是 [我(宾格)],如果中文你"
                       "只是查找 [我] 你将找不到 [I] 这个单词,你要查找 [我(宾格)],才能找到单词 "
                       "[I]"),
        QStringLiteral("左边相等 就是指目标内容左边N个字或是字母包括所要查找的内容,假设,英文单词 I "
                       "的中文意思是 [我(宾格)],要找到这个单词,你要查找 [我] ,使用左边相等方式,就"
                       "可以成功查找到"),
        QStringLiteral("包括     就是指目标内容中包括你要查找的内容,假设,英文单词 I 的中文意思是 "
                       "[我(宾格)],你要查找这个单词,可以使用 包括 方式,查找 [我] 或 [宾格] 或者说 "
                       "[我(宾]... 等等方式都可以"),
        QStringLiteral("右边相等 和左边相同,只是要目标的内容右边的N个字要与被查找内容相同;中文意思"
                       "末尾的词性标注 (如 (n.)) 不算在内"),
    };
    return index >= 0 && index < 4 ? texts[index] : QString();
}

frmKnowLedge::frmKnowLedge() {
    setObjectName(QStringLiteral("frmKnowLedge"));
    setWindowTitle(lexi::programTitle());
    // Borderless and kept off the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Fixed at the design size, as every control is placed at an absolute position.
    setFixedSize(lexi::pxSize(11955, 6915));
    setModal(true);
    setFont(QFont(QStringLiteral("宋体"), 9));
    // The group boxes' top margin leaves room for their titles, drawn 7px in from the left edge.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 7px; padding: 0 2px; }"
        "QLabel#labClose { color: white; font-weight: bold; }"
        // The password boxes show "*".
        "QLineEdit { lineedit-password-character: 42; }"));

    // Made before the build functions, which use the panel's gridBModel and buildGridA.
    makeParts(lexi::catalogue(), 6, this);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    place(SSTab1, 120, 420, 3900, 5700);
    TreeView1 = named(new lexi::KeyedTree, "TreeView1");
    TreeView1->setAccessibleName(QStringLiteral("系统课程列表"));
    auto* searchTab = new QWidget;
    auto* userTab = new QWidget;
    // Tab order gives the indexes SetTabControls and tabClick use as groups: 0 the system lessons,
    // 1 the search, 2 the user's knowledge base.
    SSTab1->addTab(TreeView1, QStringLiteral("系统课程列表"));
    SSTab1->addTab(searchTab, QStringLiteral("词汇查询"));
    SSTab1->addTab(userTab, QStringLiteral("用户知识库"));
    buildSearchTab(searchTab);
    buildUserTab(userTab);
    buildGrids();
    buildBottom();
    attachWordList(true);
    attachLessonCommands();
    // A word caught from another program may add to the lessons while the window is open.
    connect(&lexi::knowledgeNotices(), &lexi::KnowledgeNotices::lessonsChanged, this,
            [this] { refreshUserTree(); });
    // Ctrl+Tab, the wheel and the keys change the tab without a click: each change counts.
    connect(SSTab1->tabBar(), &QTabBar::tabBarClicked, this, &frmKnowLedge::tabClick);
    // A click that changes the tab calls tabClick twice, once per signal; it only sets enabled
    // states, so the repeat changes nothing. tabBarClicked sends -1 for a click off the tabs,
    // which tabClick ignores.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmKnowLedge::tabClick);
    // The clicked column is dropped; the node handlers take only the item.
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { treeView1NodeClick(node); });
    connect(TreeView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { treeView2NodeClick(node); });
    lexi::installCaptionDrag(this);
    // Ctrl+Z takes back the last familiarity change; in a text box it undoes the typing.
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &frmKnowLedge::UndoIKnow);

    // Window load.
    FillLession(TreeView1);
    // GridB starts with nothing loaded into it.
    GridBMode = GridBNothing;
    // setCurrentIndex does not emit activated, so the handler is called by hand for the starting
    // mode 左边相等.
    combFindAction->setCurrentIndex(1);
    combFindActionClick();
}

frmKnowLedge::~frmKnowLedge() = default;

void frmKnowLedge::buildSearchTab(QWidget* tab) {
    framSearch = named(new QGroupBox(QStringLiteral("中英文互查"), tab), "framSearch");
    place(framSearch, 60, 60, 3660, 5010);
    txtChinese = named(new QLineEdit(framSearch), "txtChinese");
    place(txtChinese, 120, 300, 2280, 330);
    txtChinese->setAccessibleName(QStringLiteral("查找中文"));
    cmdSearchChinese =
        button(framSearch, "cmdSearchChinese", QStringLiteral("查找中文"), 2460, 285, 1080, 360);
    txtEnglish = named(new QLineEdit(framSearch), "txtEnglish");
    place(txtEnglish, 120, 780, 2280, 330);
    txtEnglish->setAccessibleName(QStringLiteral("查找英文"));
    cmdSearchEnglish =
        button(framSearch, "cmdSearchEnglish", QStringLiteral("查找英文"), 2460, 765, 1080, 360);
    combFindAction = named(new QComboBox(framSearch), "combFindAction");
    combFindAction->addItems({QStringLiteral("精确匹配"), QStringLiteral("左边相等"),
                              QStringLiteral("包括"), QStringLiteral("右边相等")});
    place(combFindAction, 120, 1260, 3420, 330);
    combFindAction->setAccessibleName(QStringLiteral("查询方式"));
    labAction = label(framSearch, "labAction", QString(), 120, 1740, 3420, 3120);
    labAction->setWordWrap(true);
    labAction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(combFindAction, &QComboBox::activated, this, &frmKnowLedge::combFindActionClick);
    connect(cmdSearchEnglish, &QPushButton::clicked, this, &frmKnowLedge::cmdSearchEnglishClick);
    connect(cmdSearchChinese, &QPushButton::clicked, this, &frmKnowLedge::cmdSearchChineseClick);
    lexi::makeDefaultOnEntry(txtEnglish, cmdSearchEnglish);
    lexi::makeDefaultOnEntry(txtChinese, cmdSearchChinese);
}

void frmKnowLedge::buildUserTab(QWidget* tab) {
    TreeView2 = named(new lexi::KeyedTree(tab), "TreeView2");
    place(TreeView2, 60, 60, 3660, 1380);
    TreeView2->setAccessibleName(QStringLiteral("用户知识库"));

    // A third row of buttons for the word lists, the tree giving up its room.
    auto* functions = named(new QGroupBox(QStringLiteral("功能"), tab), "framFunction");
    place(functions, 60, 1500, 3660, 1980);
    Label3 = label(functions, "Label3", QStringLiteral("当前课程名称:"), 120, 330, 1260, 270);
    txtLesson = named(new QLineEdit(functions), "txtLesson");
    txtLesson->setMaxLength(34);
    place(txtLesson, 1380, 285, 2160, 330);
    txtLesson->setAccessibleName(QStringLiteral("当前课程名称"));
    comdOpenLess =
        button(functions, "comdOpenLess", QStringLiteral("打开课程"), 120, 720, 1080, 360);
    comdSave = button(functions, "comdSave", QStringLiteral("保存课程"), 1290, 720, 1080, 360);
    comdSave->setToolTip(QStringLiteral("保存当前课程的改变,但是不会保存到数据文件中去"));
    comdCloseLess =
        button(functions, "comdCloseLess", QStringLiteral("关闭课程"), 2460, 720, 1080, 360);
    comdAddLess =
        button(functions, "comdAddLess", QStringLiteral("增加课程"), 120, 1140, 1080, 360);
    comdDeleLess =
        button(functions, "comdDeleLess", QStringLiteral("删除课程"), 1290, 1140, 1080, 360);
    comdRenameLess =
        button(functions, "comdRenameLess", QStringLiteral("课程改名"), 2460, 1140, 1080, 360);
    comdRenameLess->setToolTip(QStringLiteral("给选中的课程改名 (在课程上按 F2 也可以)"));
    // Half-width buttons share the third row: 1665 wide each and 90 apart, so they span 120 to
    // 3540 like the rows above.
    comdImport = button(functions, "comdImport", QStringLiteral("导入词表…"), 120, 1560, 1665, 360);
    comdImport->setToolTip(
        QStringLiteral("从文本文件、CSV 文件或抽认卡软件导出的文件中导入单词到课程"));
    comdExport = button(functions, "comdExport", QStringLiteral("导出…"), 1875, 1560, 1665, 360);
    comdExport->setToolTip(QStringLiteral("把课程或单词熟悉程度表导出为 CSV 文件或抽认卡文本"));
    for (QWidget* w : {static_cast<QWidget*>(txtLesson), static_cast<QWidget*>(comdOpenLess),
                       static_cast<QWidget*>(comdCloseLess)})
        w->setToolTip(kGridTip);
    // Save and close start disabled, as no lesson is open yet; SetTabControls likewise keeps 打开课程
    // off while one is.
    comdSave->setEnabled(false);
    comdCloseLess->setEnabled(false);
    connect(comdOpenLess, &QPushButton::clicked, this, &frmKnowLedge::comdOpenLessClick);
    connect(comdSave, &QPushButton::clicked, this, &frmKnowLedge::comdSaveClick);
    connect(comdCloseLess, &QPushButton::clicked, this, &frmKnowLedge::comdCloseLessClick);

    auto* password = named(new QGroupBox(QStringLiteral("密码管理"), tab), "framPassword");
    // Placed under the function group (1500 + 1980 = 3480, then a 60 gap), so it ends at 5070 like
    // framSearch on the search tab.
    place(password, 60, 3540, 3660, 1530);
    label(password, "labNewPass", QStringLiteral("新密码:"), 120, 345, 960, 270);
    label(password, "labCheckPass", QStringLiteral("密码核实:"), 120, 825, 960, 270);
    txtUser = named(new QLineEdit(password), "txtUser");
    txtPass = named(new QLineEdit(password), "txtPass");
    // Both password boxes are masked and take at most 10 characters, before cmdModifyPassWordClick
    // trims them.
    for (QLineEdit* box : {txtUser, txtPass}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(10);
    }
    place(txtUser, 1080, 300, 1500, 330);
    place(txtPass, 1080, 780, 1500, 330);
    txtUser->setAccessibleName(QStringLiteral("新密码"));
    txtPass->setAccessibleName(QStringLiteral("密码核实"));
    cmdModifyPassWord =
        button(password, "cmdModifyPassWord", QStringLiteral("修改密码"), 2640, 300, 900, 810);
    connect(cmdModifyPassWord, &QPushButton::clicked, this, &frmKnowLedge::cmdModifyPassWordClick);
    lexi::makeDefaultOnEntry(txtPass, cmdModifyPassWord);
}

void frmKnowLedge::buildGrids() {
    Label4 = label(this, "Label4", QStringLiteral("查询结果/系统词库:"), 4140, 420, 3600, 240);
    // Both grids span 4140 to 11835, right of the tabs, which end at 4020; GridA is above and
    // GridB below.
    buildGridA(this, 4140, 660, 7695, 2760);
    GridA->setToolTip(kGridTip);
    // Watching the viewport, where a table view's mouse events arrive, lets eventFilter pass each
    // button release to gridAMouseUp.
    GridA->viewport()->installEventFilter(this);

    labEnglish = label(this, "labEnglish", QStringLiteral("用户知识库:"), 4140, 3480, 7695, 240);
    GridB = grid(this, "GridB", gridBModel);
    place(GridB, 4140, 3720, 7695, 2400);
    GridB->setAccessibleName(QStringLiteral("用户知识库"));
    // A grid that was never filled: two rows and two columns, the first of each fixed.
    gridBModel->reset({QString(), QString()}, 2);
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(labEnglish)})
        w->setToolTip(kGridTip);
}

void frmKnowLedge::buildBottom() {
    labLoadData = label(this, "labLoadData", QString(), 120, 6240, 3900, 270);
    labStartTime = label(this, "labStartTime", QString(), 4140, 6240, 1860, 270);
    labEndTime = label(this, "labEndTime", QString(), 6060, 6240, 2100, 270);
    for (QLabel* l : {labLoadData, labStartTime, labEndTime})
        l->setToolTip(kGridTip);
    comdSaveThis =
        button(this, "comdSaveThis", QStringLiteral("保存知识库 (&Save)"), 8280, 6180, 1800, 390);
    comdNoSaveExit =
        button(this, "comdNoSaveExit", QStringLiteral("退 出 (&Exit)"), 10140, 6180, 1695, 390);
    // It has comdNoSaveExit's exact place and starts hidden, so at most one of the two exit
    // buttons is seen there.
    comdSaveKnow = button(this, "comdSaveKnow", QStringLiteral("保存退出"), 10140, 6180, 1695, 390);
    comdSaveKnow->hide();
    connect(comdSaveThis, &QPushButton::clicked, this, &frmKnowLedge::comdSaveThisClick);
    connect(comdNoSaveExit, &QPushButton::clicked, this, &frmKnowLedge::comdNoSaveExitClick);
    connect(comdSaveKnow, &QPushButton::clicked, this, &frmKnowLedge::comdSaveKnowClick);

    labClose = label(this, "labClose", QStringLiteral("×"), 11535, 30, 330, 300);
    labClose->setAlignment(Qt::AlignCenter);
    labClose->setToolTip(QStringLiteral("关闭-Close"));
    labClose->setCursor(Qt::PointingHandCursor);
    // Filtered so that a left release on the × runs labCloseClick.
    labClose->installEventFilter(this);
}

bool frmKnowLedge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labClose) {
        // The label takes its own presses, so they start no window drag.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        // Only a left release closes; other buttons' releases fall through to QDialog.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            labCloseClick();
            return true;
        }
    }
    // GridA is null until buildGrids. The release is not consumed, so the grid still handles it
    // after gridAMouseUp.
    if (GridA && watched == GridA->viewport() && event->type() == QEvent::MouseButtonRelease)
        gridAMouseUp(static_cast<QMouseEvent*>(event)->button());
    return QDialog::eventFilter(watched, event);
}

void frmKnowLedge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(236, 233, 216));
    // The gradient runs left to right across the full width of the band. The window has no frame,
    // so this band and the outline below are its only edge.
    const QRect band(0, 0, width(), lexi::px(kTitleHeight));
    QLinearGradient g(band.topLeft(), band.topRight());
    g.setColorAt(0, QColor(192, 64, 0));
    g.setColorAt(1, QColor(128, 128, 255));
    p.fillRect(band, g);
    p.setPen(QColor(160, 160, 160));
    // Shrunk by one so that the right and bottom lines fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmKnowLedge::showForCurrentUser(QWidget* owner) {
    frmKnowLedge* window = load();
    // It wears the icon of the window that opens it.
    if (owner)
        window->setWindowIcon(owner->windowIcon());
    const lexi::AppGlobals& app = lexi::app();
    // When the file or the shared knowledge base is missing, OpenUser has already told the user,
    // and the window is unloaded without being shown.
    if (!window->OpenUser(app.CurrentUser.KnowledgeFile, app.knowledge)) {
        unload();
        return;
    }
    if (owner)
        window->setParent(owner, window->windowFlags());
    // Centred on the owner's screen, or on the primary one when there is no owner; no screen
    // leaves it where it is.
    if (QScreen* screen = owner ? owner->screen() : QApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->geometry().center());
        window->move(frame.topLeft());
    }
    // The opener's hourglass belongs to its click, not to the window the learner now works in.
    int waits = 0;
    for (; QApplication::overrideCursor(); ++waits)
        QApplication::restoreOverrideCursor();
    window->exec();
    unload();
    for (; waits > 0; --waits)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool frmKnowLedge::OpenUser(const QString& spFile, std::shared_ptr<cKnowledge> tMyKnow) {
    if (!lexi::fileExists(spFile) || !tMyKnow) {
        lexi::Dialogs::inform(this, QStringLiteral("用户知识库未找到!"));
        return false;
    }
    // Emptied first so that a second open does not add the user's lessons twice.
    TreeView2->clearNodes();
    // The knowledge base moves into lessons_, which knowledge() reads from then on.
    lessons_->setKnowledge(std::move(tMyKnow));
    lexi::FillUserLessonTree(TreeView2, *knowledge(), lexi::app().CurrentUser.Name, true);
    return true;
}

const std::shared_ptr<cKnowledge>& frmKnowLedge::knowledge() const {
    return lessons_->knowledge();
}

QWidget* frmKnowLedge::panelWindow() {
    return this;
}

// True only with a lesson open (index above 0) while GridB is in lesson mode; a lesson open while
// GridB shows familiarity gives false.
bool frmKnowLedge::gridBShowsLesson() const {
    return OpenLessonIndex() > 0 && GridBMode == GridBLesson;
}

void frmKnowLedge::lessonsChanged(const QString& done) {
    // Kept in memory like every change here: "保存知识库" writes it, and the study window asks
    // before the program ends. The study window's tree shows it at once.
    labLoadData->setText(done + QStringLiteral(" (保存知识库后写入文件)"));
    // This window is connected to the same signal in its constructor, so its own tree is refreshed
    // too.
    emit lexi::knowledgeNotices().lessonsChanged();
}

void frmKnowLedge::FillLession(lexi::KeyedTree* tree) {
    lexi::FillLession(tree, lexi::catalogue());
}

void frmKnowLedge::SetTabControls(int group, bool enabled) {
    // Groups are tab indexes, and any other group changes nothing. Group 2 covers the password
    // boxes and the lesson name, not comdSave or comdCloseLess.
    switch (group) {
    case 0:
        TreeView1->setEnabled(enabled);
        break;
    case 1:
        for (QWidget* w :
             {static_cast<QWidget*>(txtChinese), static_cast<QWidget*>(cmdSearchChinese),
              static_cast<QWidget*>(txtEnglish), static_cast<QWidget*>(cmdSearchEnglish),
              static_cast<QWidget*>(combFindAction)})
            w->setEnabled(enabled);
        break;
    case 2:
        for (QWidget* w :
             {static_cast<QWidget*>(txtUser), static_cast<QWidget*>(txtPass),
              static_cast<QWidget*>(cmdModifyPassWord), static_cast<QWidget*>(txtLesson)})
            w->setEnabled(enabled);
        // While a lesson is open its "打开课程" stays disabled, or "关闭课程" could not close it.
        comdOpenLess->setEnabled(enabled && OpenLessonIndex() <= 0);
        break;
    default:
        break;
    }
}

void frmKnowLedge::tabClick(int tab) {
    if (tab < 0 || tab > 2)
        return;
    // Enables only the chosen tab's group and disables the other two: tab 1 turns groups 0 and 2
    // off and group 1 on.
    for (int group = 0; group <= 2; ++group)
        SetTabControls(group, group == tab);
}

void frmKnowLedge::cmdModifyPassWordClick() {
    // Both boxes are trimmed first, so a password made only of spaces counts as empty.
    const QString password = lexi::trimSpaces(txtUser->text());
    const QString check = lexi::trimSpaces(txtPass->text());
    if (password.isEmpty() || check.isEmpty()) {
        lexi::Dialogs::inform(this, QStringLiteral("密码不能为空!"));
        return;
    }
    if (password != check)
        return;
    // The same rules as a new account's password, so the stored one can be typed to log in.
    const lexi::AccountResult checked = lexi::checkNewPassword(password);
    if (!checked.ok()) {
        lexi::Dialogs::inform(this, checked.message);
        return;
    }
    // Without a knowledge base nothing is stored, and no message is shown.
    if (!knowledge())
        return;
    knowledge()->ModifyPass(password);
    // Kept on the current user too, so the session's password matches the one stored; the file
    // holds it only after a save, as the message says.
    lexi::app().CurrentUser.Password = password;
    lexi::Dialogs::inform(this, QStringLiteral("密码修改成功,保存才能生效!"));
}

void frmKnowLedge::comdSaveThisClick() {
    // A failed save has shown the knowledge file's own message and keeps bNeedSave, and what
    // can be undone.
    if (knowledge() && knowledge()->Save()) {
        undo_.forget();
        lexi::Dialogs::inform(this, QStringLiteral("用户知识库保存完毕!"));
    }
}

void frmKnowLedge::comdSaveKnowClick() {
    // Asks about uncommitted words only when there are some, and saves only when something has
    // changed.
    if (lessons_->hasUncommitted())
        keepUncommittedWords();
    if (knowledge() && knowledge()->bNeedSave())
        knowledge()->Save();
    closeWindow();
}

void frmKnowLedge::comdNoSaveExitClick() {
    // Same path as labClose: no save, only the uncommitted-words question.
    closeWindow();
}

void frmKnowLedge::labCloseClick() {
    closeWindow();
}

void frmKnowLedge::closeWindow() {
    // Asked before done, which drops the lesson state the question is about.
    keepUncommittedWords();
    done(QDialog::Rejected);
    // Shown without exec (tests), done only hides.
    unload();
}

void frmKnowLedge::keyPressEvent(QKeyEvent* event) {
    // Escape in a search box must not close the window and drop the words collected so far.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Other keys go on to QDialog, so Enter still presses the default button.
    QDialog::keyPressEvent(event);
}

void frmKnowLedge::closeEvent(QCloseEvent* event) {
    // Closed by the desktop (Alt+F4): the same question as the window's own close buttons.
    if (isVisible())
        keepUncommittedWords();
    QDialog::closeEvent(event);
}

void frmKnowLedge::done(int result) {
    // The knowledge base lives on as the program's current one, unsaved changes included.
    lessons_->drop();
    // lessons_ only lets go of its pointer; the knowledge base itself is neither saved nor cleared
    // here.
    lessons_->setKnowledge(nullptr);
    QDialog::done(result);
}
