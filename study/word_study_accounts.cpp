// The account panel: log-in, adding and deleting accounts.
#include "browse/lesson_trees.h"
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "knowledge/knowledge_lock.h"
#include "library/system_catalogue.h"
#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "platform/window_frame.h"
#include "state/app_globals.h"
#include "study/frm_login.h"
#include "study/word_study.h"
#include "widgets/keyed_tree.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>

using lexi::KeyedTree;
namespace msg = lexi::account_messages;

void WordStudy::cmdLoginClick() {
    auto& app = lexi::app();
    if (app.knowledge && app.knowledge->bNeedSave() &&
        lexi::Dialogs::ask(this, QStringLiteral("当前用户的设置或是词库改变后还没有保存,如果不保"
                                                "存,那么下次进入时,这次的改变将会无效,是否需要"
                                                "保存?,"))) {
        // A save that failed has told the user; the current user and the changes stay.
        if (!app.knowledge->Save())
            return;
    }
    cUser& catalogue = lexi::catalogue();
    // The knowledge base holds its file's lock while it is the current one, so Lexivault cannot
    // open it meanwhile, nor this log-in a file Lexivault has open.
    lexi::LockedLogin login = lexi::loginHoldingLock(catalogue, txtUser->text(), txtPass->text());
    if (!login.refusal.isEmpty()) {
        lexi::Dialogs::inform(this, login.refusal);
        return;
    }
    std::shared_ptr<cKnowledge> knowledge = login.knowledge;
    if (!knowledge) {
        lexi::Dialogs::inform(this, QStringLiteral("登录失败!"));
        return;
    }
    app.knowledge = knowledge;
    rebuildUserSubtree();
    app.CurrentUser.Number = catalogue.LoginNumber();
    app.CurrentUser.Name = txtUser->text();
    app.CurrentUser.Password = txtPass->text();
    app.CurrentUser.KnowledgeFile = catalogue.UserFile(app.CurrentUser.Number);
    refreshOpenLesson();
    SSTab1->setCurrentIndex(1);
    const auto& k = *knowledge;
    if (k.LessonCount() > 0)
        if (QTreeWidgetItem* last = TreeLession->node(QStringLiteral("User_Lesson_") +
                                                      QString::number(k.LessonID(k.LessonCount()))))
            TreeLession->scrollToItem(last);
    showFamiliarityControls(true);
}

void WordStudy::rebuildUserSubtree() {
    const cKnowledge& k = *lexi::app().knowledge;
    TreeLession->removeNode(QStringLiteral("UserRoot"));
    QTreeWidgetItem* root = TreeLession->addNode(QString(), QStringLiteral("UserRoot"),
                                                 QStringLiteral("用户-") + txtUser->text(), -2);
    // The user's subtree stays the first root, above the system lessons.
    TreeLession->insertTopLevelItem(
        0, TreeLession->takeTopLevelItem(TreeLession->indexOfTopLevelItem(root)));
    lexi::AddUserLessonNodes(TreeLession, k);
    TreeLession->addNode(QStringLiteral("UserRoot"), QStringLiteral("User_KnowLedge"),
                         QStringLiteral("知识库管理"));
    TreeLession->addNode(QStringLiteral("UserRoot"), QStringLiteral("User_Save"),
                         QStringLiteral("保存"));
    root->setExpanded(true);
    if (QTreeWidgetItem* lessons = TreeLession->node(QStringLiteral("User_Lesson")))
        lessons->setExpanded(true);
}

void WordStudy::comdAddUSerClick() {
    lexi::StudyTimersPause pause;
    frmLogin* dialog = frmLogin::load();
    // Owned by the study window, so it stays out of the task bar; centred on the screen.
    if (dialog->parentWidget() != this) {
        dialog->setParent(this, dialog->windowFlags());
        lexi::withoutMinMaxButtons(dialog);
    }
    if (const QScreen* screen = this->screen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    dialog->LoginSucceeded = false;
    dialog->exec();
    if (!dialog->LoginSucceeded)
        return;
    // The same checks and steps lexitool user-add runs; the Part's own texts where it has them.
    cUser& catalogue = lexi::catalogue();
    const lexi::AccountResult result =
        lexi::addUserAccount(catalogue, dialog->txtUserName->text(), dialog->txtPassword->text());
    if (!result.ok()) {
        lexi::Dialogs::inform(this, result.message);
        return;
    }
    const int32_t last = catalogue.UserCount();
    const QString id = QString::number(catalogue.UserID(last));
    TreeView2->addNode(QString(), QStringLiteral("Key_") + id, catalogue.UserName(last),
                       catalogue.UserID(last));
    TreeView2->addNode(QStringLiteral("Key_") + id, QStringLiteral("Cont_File") + id,
                       catalogue.UserFile(last));
    lexi::Dialogs::inform(this, msg::kAdded);
}

void WordStudy::comDeleUserClick() {
    lexi::StudyTimersPause pause;
    cUser& catalogue = lexi::catalogue();
    // Only the account's own name and password may delete it.
    const int32_t previousLogin = catalogue.LoginNumber();
    const bool valid = catalogue.Login(txtUser->text(), txtPass->text()) != nullptr;
    const int32_t record = catalogue.LoginNumber();
    catalogue.setLoginNumber(previousLogin);
    QTreeWidgetItem* node = TreeView2->currentItem();
    const QString denied =
        QStringLiteral("用户名或密码出错,没有删除权限!只有输入正确的用户名及密码,才能删除!");
    if (!valid) {
        lexi::Dialogs::inform(this, denied);
        return;
    }
    if (!node || node->parent())
        return;
    const int32_t userId = KeyedTree::tag(node).toInt();
    if (catalogue.UserID(record) != userId) {
        lexi::Dialogs::inform(this, denied);
        return;
    }
    // The account logged in here cannot go: said before asking, not after a "Yes".
    const auto current = lexi::app().knowledge;
    if (current && QFileInfo(current->filePath()) == QFileInfo(catalogue.UserFile(record))) {
        lexi::Dialogs::inform(this, msg::kDeleteLoggedIn);
        return;
    }
    if (!lexi::Dialogs::ask(
            this, QStringLiteral("你要删除用户 ") + node->text(0) + QStringLiteral(" 吗?"),
            QStringLiteral(" ")))
        return;
    // The record that passed the log-in, not the first one carrying the number: old catalogues
    // may hold a number twice.
    // Not while a program has the account's file open: its next save would bring it back.
    const lexi::AccountDeletion deletion = lexi::deleteUserAccount(catalogue, record);
    if (!deletion.refusal.isEmpty()) {
        lexi::Dialogs::inform(this, deletion.refusal);
        return;
    }
    // Saved already: the catalogue goes first, so a failed save deletes nothing.
    if (deletion.deleted)
        TreeView2->removeNode(KeyedTree::key(node));
}
