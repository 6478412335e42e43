// "学习统计" in Lexivault: the statistics window of the account it has open, from a button
// beside "打开用户知识库".
#include "browse/manager_controls.h"
#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"
#include "platform/dialogs.h"
#include "progress/progress_window.h"
#include "review/book_words.h"
#include "vault/frm_lexivault.h"
#include "widgets/control_layout.h"

#include <QGroupBox>
#include <QPushButton>

void frmLexivault::attachProgressButton() {
    // The opening button gives up the right third of its row.
    lexi::place(comdOpen, 120, 1125, 2640, 360);
    comdProgress = lexi::designButton(framUser, "comdProgress", QStringLiteral("学习统计"), 2850,
                                      1125, 1260, 360);
    comdProgress->setToolTip(QStringLiteral("打开的用户知识库的学习统计: 各词书的进度、每日复习、"
                                            "复习预测和记忆保持率"));
    connect(comdProgress, &QPushButton::clicked, this, &frmLexivault::comdProgressClick);
}

void frmLexivault::comdProgressClick() {
    const std::shared_ptr<cKnowledge>& k = myKnowLedge();
    if (!k) {
        lexi::Dialogs::inform(this, QStringLiteral("请先打开用户知识库, 再看它的学习统计."));
        return;
    }
    lexi::progress::showProgressWindow(
        this,
        {k->UserName(), k, lexi::review::libraryPaths(*mySystem_), lexi::review::systemClock()});
}
