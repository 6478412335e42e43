// The two trees of the knowledge managers: the system lessons grouped by their description, and
// the user's custom lessons.
#pragma once

#include <QString>

class cKnowledge;
class cUser;

namespace lexi {

class KeyedTree;

// Where the lesson trees of the knowledge managers and the study window differ.
struct LessonTreeOptions {
    // An empty "UserRoot" ("用户", tag -2) first, for the study window's user subtree.
    bool userRoot = false;
    // "Root" shown open.
    bool expandRoot = true;
};

// The tree cleared; "Root" ("系统课程列表", tag -2); one "Root_" + description node (tag -1) per
// distinct description, in order of first appearance; under it "Less_" + number per lesson (tag
// the number), in catalogue order. Lessons without a description are left out.
void FillLession(KeyedTree* tree, const cUser& catalogue, const LessonTreeOptions& options = {});

// Under "UserRoot": "User_Lesson" ("自定义课程") holding "User_Lesson_" + id per custom lesson
// (lesson name, tag the id).
void AddUserLessonNodes(KeyedTree* tree, const cKnowledge& knowledge);

// The "User_Lesson" node and its lessons made again from the knowledge base where they stood
// (a lesson added, renamed or removed), opened as they were; nothing without a "UserRoot".
void RefreshUserLessonNodes(KeyedTree* tree, const cKnowledge& knowledge);

// "UserRoot" ("用户-" + userName); under it the user's lessons (AddUserLessonNodes) and, when
// familiarityNode, "User_KnowLedge" ("单词熟悉程度管理"). The tree is cleared first.
void FillUserLessonTree(KeyedTree* tree, const cKnowledge& knowledge, const QString& userName,
                        bool familiarityNode);

} // namespace lexi
