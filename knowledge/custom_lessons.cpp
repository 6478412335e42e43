// cKnowledge: adding, renaming and removing custom lessons, and taking words out of them.
#include "knowledge/knowledge.h"

#include "library/text_codec.h"

#include <algorithm>
#include <limits>

using namespace lexi;

namespace {

// Only whitespace at both ends is removed. Every check and every stored name goes through this, so
// " 动物 " and "动物" are one name.
QString lessonNameText(const QString& name) {
    return name.trimmed();
}

// Any Unicode control or format character counts, and so do the line and paragraph separators.
bool hasControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

// The defaults' memos read "我的" + name; a new lesson's follows them.
QString memoFor(const QString& name) {
    return QStringLiteral("我的") + name;
}

} // namespace

// The checks run in a fixed order (empty, control character, GBK, byte length, duplicate), and the
// first failure's text is returned. Length is measured in GBK bytes: a Chinese character takes 2
// bytes and an ASCII letter 1, so the character limit is half the byte limit.
QString cKnowledge::CheckLessonName(const QString& spName, int32_t lpIndex) const {
    const QString name = lessonNameText(spName);
    if (name.isEmpty())
        return QStringLiteral("课程名称不能为空!");
    if (hasControlCharacter(name))
        return QStringLiteral("课程名称不能包含控制字符或换行!");
    if (!gbkCanHold(name))
        return QStringLiteral("课程名称“%1”中有不能保存的字符(只能用GBK中的汉字、字母和符号)!")
            .arg(name);
    if (const qsizetype bytes = gbkEncode(name).size(); bytes > kLessonNameBytes)
        return QStringLiteral("课程名称太长:最多%1个字节(%2个汉字),“%3”有%4个字节!")
            .arg(kLessonNameBytes)
            .arg(kLessonNameBytes / 2)
            .arg(name)
            .arg(bytes);
    // FindLessonByName never answers 0 for a match. A new lesson (lpIndex 0) therefore clashes
    // with every existing name, while a rename may keep its own name.
    if (const int32_t other = FindLessonByName(name); other != 0 && other != lpIndex)
        return QStringLiteral("已经有一个名为“%1”的课程!").arg(name);
    return {};
}

int32_t cKnowledge::FindLessonByName(const QString& spName) const {
    const QString name = lessonNameText(spName);
    for (int32_t i = 1; i <= LessonCount(); ++i)
        if (LessonName(i) == name)
            return i;
    return 0;
}

int32_t cKnowledge::AddLesson(const QString& spName, QString* message) {
    QString reason = CheckLessonName(spName);
    // The new id is above every id present, entry 0's included, and above every id added or
    // removed before. For example, ids 1, 2 and 5 with lessonIdsGiven_ 7 give id 8.
    int32_t highest = lessonIdsGiven_;
    for (const CustomLessonEntry& e : lessons_)
        highest = std::max(highest, e.lID);
    // At the top of the int32 range no higher id is left. A reason from the name check takes
    // precedence over this one.
    if (reason.isEmpty() && highest == std::numeric_limits<int32_t>::max())
        reason = QStringLiteral("课程编号已经用完,不能再增加课程!");
    if (!reason.isEmpty()) {
        if (message)
            *message = reason;
        return 0;
    }
    const QString name = lessonNameText(spName);
    CustomLessonEntry e = CustomLessonEntry::zeros();
    e.lID = highest + 1;
    e.sLessName = textField(name, CustomLessonEntry::kNameWidth);
    e.sMemo = textField(memoFor(name), CustomLessonEntry::kMemoWidth);
    lessons_.push_back(std::move(e));
    // bases_ grows with lessons_, so both keep the same bounds.
    bases_.emplace_back();
    lessonIdsGiven_ = highest + 1;
    needSave_ = true;
    return LessonCount();
}

bool cKnowledge::RenameLesson(int32_t lpIndex, const QString& spName, QString* message) {
    if (lpIndex < 1 || lpIndex > LessonCount())
        return false;
    const QString reason = CheckLessonName(spName, lpIndex);
    if (!reason.isEmpty()) {
        if (message)
            *message = reason;
        return false;
    }
    const QString name = lessonNameText(spName);
    CustomLessonEntry& e = lessons_[lpIndex];
    // A memo that followed the old name follows the new one; any other memo is the learner's.
    if (LessonMemo(lpIndex) == memoFor(LessonName(lpIndex)))
        e.sMemo = textField(memoFor(name), CustomLessonEntry::kMemoWidth);
    e.sLessName = textField(name, CustomLessonEntry::kNameWidth);
    needSave_ = true;
    return true;
}

bool cKnowledge::RemoveLesson(int32_t lpIndex) {
    if (lpIndex < 1 || lpIndex > LessonCount())
        return false;
    // Remembering the removed id keeps AddLesson from giving it out again. If the removed lesson
    // held the highest id, 4, the next added lesson gets 5.
    lessonIdsGiven_ = std::max(lessonIdsGiven_, lessons_[lpIndex].lID);
    lessons_.erase(lessons_.begin() + lpIndex);
    bases_.erase(bases_.begin() + lpIndex);
    needSave_ = true;
    return true;
}

bool cKnowledge::RemoveKnowLedge(int32_t lpIndex, int32_t lpType, int32_t lWordID) {
    // The bounds check runs first, so bases_ is never indexed outside 1..LessonCount. RemoveItem
    // returns 0 both for a bad list type and for an absent word, and then nothing is marked for
    // saving.
    if (lpIndex < 1 || lpIndex > LessonCount() || bases_[lpIndex].RemoveItem(lpType, lWordID) == 0)
        return false;
    needSave_ = true;
    return true;
}
