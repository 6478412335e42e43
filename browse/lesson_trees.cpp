/*
 * Fills KeyedTree widgets with lesson nodes found again by string keys: the system lessons from
 * the lesson file the catalogue names, grouped under their cleaned description, and the custom
 * lessons of the knowledge base. RefreshUserLessonNodes relies on AddUserLessonNodes using the
 * keys "UserRoot" and "User_Lesson". Both need a "UserRoot" node, which FillUserLessonTree makes,
 * or FillLession with userRoot.
 */
#include "browse/lesson_trees.h"

#include "knowledge/knowledge.h"
#include "library/lesson_library.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"
#include "widgets/keyed_tree.h"

namespace lexi {

void FillLession(KeyedTree* tree, const cUser& catalogue, const LessonTreeOptions& options) {
    const std::vector<cWordLesson> lessons = cDBLesson().LoadWordLesson(catalogue.sDBLesson());
    tree->clearNodes();
    if (options.userRoot)
        tree->addNode(QString(), QStringLiteral("UserRoot"), QStringLiteral("用户"), -2);
    tree->addNode(QString(), QStringLiteral("Root"), QStringLiteral("系统课程列表"), -2);
    for (const cWordLesson& lesson : lessons) {
        // A description that is empty after cleanText leaves its lesson out of the tree.
        const QString group = cleanText(lesson.sDescTxt);
        if (group.isEmpty())
            continue;
        // A node that exists already is not added again; the lesson goes under it.
        const QString groupKey = QStringLiteral("Root_") + group;
        tree->addNode(QStringLiteral("Root"), groupKey, group, -1);
        // The lesson key and tag both come from lIndex; lIndex 12 gives "Less_12" with tag 12.
        tree->addNode(groupKey, QStringLiteral("Less_") + QString::number(lesson.lIndex),
                      cleanText(lesson.sLessonName), lesson.lIndex);
    }
    if (options.expandRoot)
        tree->node(QStringLiteral("Root"))->setExpanded(true);
}

void AddUserLessonNodes(KeyedTree* tree, const cKnowledge& knowledge) {
    tree->addNode(QStringLiteral("UserRoot"), QStringLiteral("User_Lesson"),
                  QStringLiteral("自定义课程"));
    for (int32_t i = 1; i <= knowledge.LessonCount(); ++i)
        tree->addNode(QStringLiteral("User_Lesson"),
                      QStringLiteral("User_Lesson_") + QString::number(knowledge.LessonID(i)),
                      knowledge.LessonName(i), knowledge.LessonID(i));
}

void RefreshUserLessonNodes(KeyedTree* tree, const cKnowledge& knowledge) {
    QTreeWidgetItem* root = tree->node(QStringLiteral("UserRoot"));
    if (!root)
        return;
    QTreeWidgetItem* old = tree->node(QStringLiteral("User_Lesson"));
    // Remembers the old node's place among UserRoot's children, its open state and the current
    // item's key; a missing old node counts as place 0 and open.
    const int place = old ? root->indexOfChild(old) : 0;
    const bool expanded = !old || old->isExpanded();
    const QString current = tree->currentItem() ? KeyedTree::key(tree->currentItem()) : QString();
    tree->removeNode(QStringLiteral("User_Lesson"));
    AddUserLessonNodes(tree, knowledge);
    QTreeWidgetItem* lessons = tree->node(QStringLiteral("User_Lesson"));
    // AddUserLessonNodes appends at the end, so the new node is moved back to the old place.
    root->insertChild(place, root->takeChild(root->indexOfChild(lessons)));
    lessons->setExpanded(expanded);
    // The current item comes back only if a node with its key still exists, e.g. not for a removed
    // lesson.
    if (QTreeWidgetItem* again = tree->node(current))
        tree->setCurrentItem(again);
}

void FillUserLessonTree(KeyedTree* tree, const cKnowledge& knowledge, const QString& userName,
                        bool familiarityNode) {
    tree->clearNodes();
    tree->addNode(QString(), QStringLiteral("UserRoot"), QStringLiteral("用户-") + userName);
    AddUserLessonNodes(tree, knowledge);
    if (familiarityNode)
        tree->addNode(QStringLiteral("UserRoot"), QStringLiteral("User_KnowLedge"),
                      QStringLiteral("单词熟悉程度管理"));
    tree->expandAll();
}

} // namespace lexi
