// Lexivault's window: building it from its design, the system lesson side, opening a user's
// knowledge base and ending.
#include "vault/frm_lexivault.h"

#include "browse/custom_lesson_editor.h"
#include "browse/grid_text_model.h"
#include "browse/lesson_trees.h"
#include "browse/library_browser.h"
#include "browse/manager_controls.h"
#include "browse/word_list_panel.h"
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "knowledge/knowledge_lock.h"
#include "library/lesson_library.h"
#include "library/match_mode.h"
#include "library/system_catalogue.h"
#include "platform/dialogs.h"
#include "platform/program_info.h"
#include "platform/twips.h"
#include "widgets/control_layout.h"
#include "widgets/keyed_tree.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

// The window title: the program's name followed by the version text.
const QString frmLexivault::kCaption =
    QStringLiteral("乐词仔个人知识库管理器v") + lexi::versionText();

namespace {

using lexi::designButton;
using lexi::designLabel;
using lexi::named;
using lexi::place;

// Sizes are in twips. The design's outer size minus the frame leaves 120 twips of width and 480 of
// height.
constexpr int kClientWidth = 12870; // twips; the design's 12990 × 8625 less the frame
constexpr int kClientHeight = 8145;
constexpr int kStatusHeight = 330;

// Text boxes share the design's height of 330 twips; only position and width vary.
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width) {
    auto* box = named(new QLineEdit(parent), name);
    place(box, left, top, width, 330);
    return box;
}

// An open book with a bookmark, drawn: the program ships no picture files.
QIcon programIcon() {
    // A 32×32 pixmap cleared to transparent, so only the drawn book shows.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 20), 1.5));
    p.setBrush(QColor(250, 244, 220));
    // Two rounded rectangles side by side form the open pages, with a 1-unit gap between them.
    p.drawRoundedRect(QRectF(3, 5, 12.5, 22), 2, 2);
    p.drawRoundedRect(QRectF(16.5, 5, 12.5, 22), 2, 2);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // y takes the values 10, 14, 18 and 22, giving four text lines on each page.
    for (int y = 10; y <= 22; y += 4) {
        p.drawLine(QPointF(6, y), QPointF(13, y));
        p.drawLine(QPointF(19, y), QPointF(26, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 64, 0));
    // The bookmark's five points make a strip hanging over the right page with a notch cut into
    // its lower end.
    p.drawPolygon(QPolygonF(
        {QPointF(22, 3), QPointF(26, 3), QPointF(26, 13), QPointF(24, 11), QPointF(22, 13)}));
    return QIcon(pixmap);
}

// canonicalFilePath resolves links but is empty for a file that does not exist. In that case both
// paths are compared in absolute form, so a missing file can still match itself.
bool samePath(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    const QString ca = fa.canonicalFilePath();
    const QString cb = fb.canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? fa.absoluteFilePath() == fb.absoluteFilePath() : ca == cb;
}

} // namespace

// Build order matters: the library side, user side and status bar create the widgets that
// attachWordList and attachLessonCommands connect. The system lesson tree is filled only after
// that.
frmLexivault::frmLexivault(const QString& curPath, std::shared_ptr<cUser> catalogue,
                           const QString& userFolder)
    : CurPath(curPath), mySystem_(std::move(catalogue)), userFolder_(userFolder) {
    setObjectName(QStringLiteral("frmLexivault"));
    setWindowTitle(kCaption);
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(lexi::pxSize(kClientWidth, kClientHeight));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 7px; padding: 0 2px; }"
        "QLabel#labStartTime, QLabel#labEndTime { border: 1px solid #808080; }"
        "QLineEdit { lineedit-password-character: 42; }"));

    makeParts(*mySystem_, 4, this);
    buildLibrarySide();
    buildUserSide();
    buildStatusBar();
    attachWordList(false);
    attachLessonCommands();

    // The window load's steps after the catalogue.
    txtLesson->setProperty("tag", QStringLiteral("0"));
    // The system lesson tree is filled from the catalogue given to the constructor.
    lexi::FillLession(TreeView1, *mySystem_);
    attachProgressButton();
}

frmLexivault::~frmLexivault() = default;

void frmLexivault::buildLibrarySide() {
    labEnglish = designLabel(this, "labEnglish", QString(), 120, 60, 12630, 255);
    TreeView1 = named(new lexi::KeyedTree(this), "TreeView1");
    place(TreeView1, 120, 375, 3240, 5985);
    TreeView1->setAccessibleName(QStringLiteral("系统课程列表"));
    // Any node may be clicked; treeView1NodeClick itself filters out the ones that are not
    // lessons.
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { treeView1NodeClick(node); });

    framSearch = named(new QGroupBox(QStringLiteral("中英文互查"), this), "framSearch");
    place(framSearch, 120, 6420, 3240, 1260);
    txtChinese = textBox(framSearch, "txtChinese", 120, 300, 1920);
    txtChinese->setAccessibleName(QStringLiteral("查找中文"));
    cmdSearchChinese = designButton(framSearch, "cmdSearchChinese", QStringLiteral("查找中文"),
                                    2100, 285, 1020, 360);
    txtEnglish = textBox(framSearch, "txtEnglish", 120, 780, 1920);
    txtEnglish->setAccessibleName(QStringLiteral("查找英文"));
    cmdSearchEnglish = designButton(framSearch, "cmdSearchEnglish", QStringLiteral("查找英文"),
                                    2100, 765, 1020, 360);
    connect(cmdSearchEnglish, &QPushButton::clicked, this, &frmLexivault::cmdSearchEnglishClick);
    connect(cmdSearchChinese, &QPushButton::clicked, this, &frmLexivault::cmdSearchChineseClick);
    // Enter in each search box presses its own button.
    lexi::makeDefaultOnEntry(txtEnglish, cmdSearchEnglish);
    lexi::makeDefaultOnEntry(txtChinese, cmdSearchChinese);

    labLoadData = designLabel(this, "labLoadData", QString(), 3480, 405, 2160, 270);
    labStartTime = designLabel(this, "labStartTime", QString(), 5700, 375, 1200, 300);
    labEndTime = designLabel(this, "labEndTime", QString(), 6960, 375, 1440, 300);
    for (QLabel* l : {labStartTime, labEndTime})
        l->setAlignment(Qt::AlignCenter);
    // The system lesson grid fills the rest of the left half, below the load labels.
    buildGridA(this, 3480, 720, 4920, 6960);
}

void frmLexivault::buildUserSide() {
    framUser = named(new QGroupBox(QStringLiteral("用户管理"), this), "framUser");
    place(framUser, 8520, 330, 4230, 1590);
    designLabel(framUser, "labUser", QStringLiteral("用户名:"), 120, 330, 900, 270);
    txtUser = textBox(framUser, "txtUser", 1020, 285, 3090);
    txtUser->setAccessibleName(QStringLiteral("用户名"));
    designLabel(framUser, "labPass", QStringLiteral("密    码:"), 120, 750, 900, 270);
    txtPass = textBox(framUser, "txtPass", 1020, 705, 3090);
    txtPass->setAccessibleName(QStringLiteral("密码"));
    txtPass->setEchoMode(QLineEdit::Password);
    comdOpen =
        designButton(framUser, "comdOpen", QStringLiteral("打开用户知识库"), 120, 1125, 3990, 360);
    connect(comdOpen, &QPushButton::clicked, this, &frmLexivault::comdOpenClick);
    // Enter in the password box presses the open button.
    lexi::makeDefaultOnEntry(txtPass, comdOpen);

    TreeView2 = named(new lexi::KeyedTree(this), "TreeView2");
    place(TreeView2, 8520, 1980, 4230, 1290);
    TreeView2->setAccessibleName(QStringLiteral("自定义课程"));
    connect(TreeView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { treeView2NodeClick(node); });

    // A third row of buttons for the word lists, the tree giving up its room.
    auto* functions = named(new QGroupBox(QStringLiteral("功能"), this), "framFunction");
    place(functions, 8520, 3330, 4230, 1920);
    Label3 = designLabel(functions, "Label3", QStringLiteral("当前课程名称:"), 120, 330, 1260, 270);
    txtLesson = textBox(functions, "txtLesson", 1380, 285, 2730);
    txtLesson->setAccessibleName(QStringLiteral("当前课程名称"));
    // Caps what can be typed as a lesson name at 34 characters.
    txtLesson->setMaxLength(34);
    comdOpenLess =
        designButton(functions, "comdOpenLess", QStringLiteral("打开课程"), 120, 720, 1260, 360);
    comdSave =
        designButton(functions, "comdSave", QStringLiteral("保存课程"), 1485, 720, 1260, 360);
    comdCloseLess =
        designButton(functions, "comdCloseLess", QStringLiteral("关闭课程"), 2850, 720, 1260, 360);
    comdAddLess =
        designButton(functions, "comdAddLess", QStringLiteral("增加课程"), 120, 1110, 1260, 360);
    comdDeleLess =
        designButton(functions, "comdDeleLess", QStringLiteral("删除课程"), 1485, 1110, 1260, 360);
    comdRenameLess = designButton(functions, "comdRenameLess", QStringLiteral("课程改名"), 2850,
                                  1110, 1260, 360);
    comdRenameLess->setToolTip(QStringLiteral("给选中的课程改名 (在课程上按 F2 也可以)"));
    comdImport =
        designButton(functions, "comdImport", QStringLiteral("导入词表…"), 120, 1500, 1935, 360);
    comdImport->setToolTip(
        QStringLiteral("从文本文件、CSV 文件或抽认卡软件导出的文件中导入单词到课程"));
    comdExport =
        designButton(functions, "comdExport", QStringLiteral("导出…"), 2175, 1500, 1935, 360);
    comdExport->setToolTip(QStringLiteral("把课程或单词熟悉程度表导出为 CSV 文件或抽认卡文本"));
    // Save and close start disabled; nothing is open for them to act on yet.
    comdSave->setEnabled(false);
    comdCloseLess->setEnabled(false);
    connect(comdOpenLess, &QPushButton::clicked, this, &frmLexivault::comdOpenLessClick);
    connect(comdSave, &QPushButton::clicked, this, &frmLexivault::comdSaveClick);
    connect(comdCloseLess, &QPushButton::clicked, this, &frmLexivault::comdCloseLessClick);

    GridB = lexi::designGrid(this, "GridB", gridBModel);
    place(GridB, 8520, 5310, 4230, 2370);
    GridB->setAccessibleName(QStringLiteral("自定义课程单词"));
    // A grid that was never filled: two rows and two columns, the first of each fixed.
    gridBModel->reset({QString(), QString()}, 2);
}

// Four panels, numbered 1 to 4 to match their indexes; texts[0] is never used. Panel 2, which
// shows the knowledge file's path, is the only one given a stretch factor, so it takes the spare
// width.
void frmLexivault::buildStatusBar() {
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    place(StatusBar1, 0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
    const QString texts[] = {QString(), QStringLiteral("用户知识库路径:"), QString(),
                             QStringLiteral("打开标志"), QStringLiteral("使用标志")};
    for (int i = 1; i <= 4; ++i) {
        panels[i] = new QLabel(texts[i]);
        panels[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels[i]->setToolTip(texts[i]);
        panels[i]->setMinimumWidth(lexi::px(1500));
        StatusBar1->addWidget(panels[i], i == 2 ? 1 : 0);
    }
}

// Appends one '/' when missing: "data" becomes "data/", "data/" is returned as is, and "" becomes
// "/".
QString frmLexivault::SetPathRoot(const QString& vpath) {
    return vpath.endsWith(u'/') ? vpath : vpath + u'/';
}

QString frmLexivault::cataloguePath() const {
    return mySystem_->documentPath();
}

// The open knowledge base is whatever the lesson editor holds; it is null before any user is
// opened.
const std::shared_ptr<cKnowledge>& frmLexivault::myKnowLedge() const {
    return lessons_->knowledge();
}

// Only nodes whose key starts with "Less_" load words; their tag holds the lesson number. The tree
// and grid are disabled while the synchronous load runs and enabled again after it.
void frmLexivault::treeView1NodeClick(QTreeWidgetItem* node) {
    if (!lexi::KeyedTree::key(node).startsWith(QStringLiteral("Less_")))
        return;
    TreeView1->setEnabled(false);
    GridA->setEnabled(false);
    labEnglish->setText(QStringLiteral("正在装载词库,请等待...."));
    GetCurLessWordList(lexi::KeyedTree::tag(node).toInt());
    GridA->setEnabled(true);
    labEnglish->setText(QStringLiteral("词库装载完毕"));
    TreeView1->setEnabled(true);
}

// The match mode is never chosen here: the search object's own, starts-with.
void frmLexivault::cmdSearchEnglishClick() {
    // true selects English; every search here uses starts-with matching.
    panel_->search(txtEnglish->text(), true, lexi::StartsWith);
}

void frmLexivault::cmdSearchChineseClick() {
    panel_->search(txtChinese->text(), false, lexi::StartsWith);
}

// Both fields must have something other than spaces before a log-in is tried.
void frmLexivault::comdOpenClick() {
    if (lexi::trimSpaces(txtUser->text()).isEmpty() ||
        lexi::trimSpaces(txtPass->text()).isEmpty()) {
        lexi::Dialogs::inform(this, QStringLiteral("请先输入打开知识库的用户名称和密码!"));
        return;
    }
    // The name, the password and the file's lock come first: an account the other program has
    // open, or a log-in that fails, is told before the reminder and the file dialog. The
    // catalogue decides which file is loaded; it stays locked while it is open here (and while
    // the dialog below is, so nobody takes it in between).
    const lexi::LockedLogin login =
        lexi::loginHoldingLock(*mySystem_, txtUser->text(), txtPass->text());
    // A non-empty refusal means the lock could not be taken, so the file is left alone.
    if (!login.refusal.isEmpty()) {
        lexi::Dialogs::inform(this, login.refusal);
        return;
    }
    if (!login.knowledge) {
        lexi::Dialogs::inform(this, QStringLiteral("登录失败!"), QStringLiteral("乐词仔"));
        return;
    }
    lexi::Dialogs::inform(this, QStringLiteral("请不要与背单词乐词仔同时打开同一个用户知识库,同时"
                                               "打开同一个知识库可能会导致用户知识库文件损坏."));
    const QString chosen =
        lexi::Dialogs::openFile(this, QStringLiteral("打开用户知识库,请选择用户的知识库文件!"),
                                userFolder_, QStringLiteral("乐词仔用户知识库 (*.know)"));
    if (chosen.isEmpty())
        return;
    // The base the log-in loaded, not the file chosen in the dialog, is what gets opened.
    std::shared_ptr<cKnowledge> opened = login.knowledge;
    // If the previous base cannot be saved, opening stops and the previous base stays as it is.
    if (const std::shared_ptr<cKnowledge> previous = myKnowLedge()) {
        // A previous knowledge base that cannot be written stays open with its changes.
        if (!saveKnowledge())
            return;
        // Read before that save, the new copy of the same file would lack what it wrote.
        if (samePath(previous->filePath(), opened->filePath()))
            opened = previous;
    }
    // A lesson of the previous user left open would take its words into this user's lesson.
    if (OpenLessonIndex() > 0) {
        lessons_->close();
        setLessonState(false);
    }
    // The tree is emptied before the editor receives the new base and the tree is refilled from
    // it.
    TreeView2->clearNodes();
    lessons_->setKnowledge(opened);
    lexi::FillUserLessonTree(TreeView2, *opened, txtUser->text(), false);
    // The path shown is the file opened, which the catalogue names, whatever was chosen.
    const QString path = QDir::toNativeSeparators(opened->filePath());
    panels[2]->setText(path);
    panels[2]->setToolTip(path);
    panels[3]->setText(QStringLiteral("打开标志:已经打开"));
    // The dialog's choice only triggers this notice when it names a different file; it never
    // changes which file is opened.
    if (!samePath(chosen, opened->filePath()))
        lexi::Dialogs::inform(
            this, QStringLiteral("选择的文件不是用户 %1 的知识库:\n%2\n\n打开的是系统数据库中登记"
                                 "的该用户知识库:\n%3")
                      .arg(txtUser->text(), QDir::toNativeSeparators(chosen), path));
}

// Panels that need a parent window use this dialog.
QWidget* frmLexivault::panelWindow() {
    return this;
}

void frmLexivault::lessonsChanged(const QString& done) {
    // Written at once, as every change here is; a failed write has shown the file's message and
    // keeps the change in memory for the next save.
    const bool saved = saveKnowledge();
    // The status text is shown either way; a failed write only adds a note that the change was not
    // written to the file.
    labEnglish->setText(saved ? done : done + QStringLiteral(" (没有写入文件)"));
}

// With nothing open there is nothing to save, so the result counts as success.
bool frmLexivault::saveKnowledge() {
    return !myKnowLedge() || myKnowLedge()->Save();
}

// The program ends at once when nothing is open, nothing changed, or the save succeeds. Only a
// failed save asks whether to quit and lose the changes.
bool frmLexivault::mayEnd() {
    const std::shared_ptr<cKnowledge>& k = myKnowLedge();
    if (!k || !k->bNeedSave() || k->Save())
        return true;
    return lexi::Dialogs::ask(this, QStringLiteral("用户知识库的改变没有能够保存到文件中,退出后这些"
                                                   "改变将会丢失.仍然要退出吗?"));
}

// An ignored event keeps the window open after the user declines to lose unsaved changes.
void frmLexivault::closeEvent(QCloseEvent* event) {
    if (!mayEnd()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// QDialog's own handler rejects the dialog on Escape, which would end the program. Ignoring the
// key here keeps the window open.
void frmLexivault::keyPressEvent(QKeyEvent* event) {
    // Escape does not end the program.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
