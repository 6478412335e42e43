// cKnowledge: custom lessons and familiarity records in memory.
#include "knowledge/knowledge.h"

#include "library/text_codec.h"

#include <algorithm>

using namespace lexi;

// lessonIndexValid lets index 0 through, so these accessors also read entry 0. An index out of
// range gives 0 or an empty string.
int32_t cKnowledge::LessonID(int32_t lpIndex) const {
    return lessonIndexValid(lpIndex) ? lessons_[lpIndex].lID : 0;
}

QString cKnowledge::LessonName(int32_t lpIndex) const {
    return lessonIndexValid(lpIndex) ? cleanText(gbkDecode(lessons_[lpIndex].sLessName))
                                     : QString();
}

QString cKnowledge::LessonMemo(int32_t lpIndex) const {
    return lessonIndexValid(lpIndex) ? cleanText(gbkDecode(lessons_[lpIndex].sMemo)) : QString();
}

// Because entry 0 is skipped, 0 means "not found", which CheckID relies on.
int32_t cKnowledge::GetLessIDArrInex(int32_t lpId) const {
    // Entry 0 is never searched.
    for (int32_t i = 1; i <= LessonCount(); ++i)
        if (lessons_[i].lID == lpId)
            return i;
    return 0;
}

bool cKnowledge::CheckID(int32_t lpId) const {
    return GetLessIDArrInex(lpId) != 0;
}

// Unlike LessonID, this and KnowLedgeData refuse entry 0 and give 0. A bad list type gives 0 from
// ItemCount but -1 from Item.
int32_t cKnowledge::KnowLedgeCount(int32_t lpIndex, int32_t eType) const {
    if (lpIndex < 1 || lpIndex > LessonCount())
        return 0;
    return bases_[lpIndex].ItemCount(eType);
}

int32_t cKnowledge::KnowLedgeData(int32_t lpIndex, int32_t lpDataIndex, int32_t eType) const {
    if (lpIndex < 1 || lpIndex > LessonCount())
        return 0;
    return bases_[lpIndex].Item(eType, lpDataIndex);
}

// Entry 0 is accepted here. The result is AddItem's: the new index, or 0 when the word is already
// there or the type is invalid.
int32_t cKnowledge::AddKnowLedge(int32_t lpIndex, int32_t lpType, int32_t lWordID) {
    if (!lessonIndexValid(lpIndex))
        return -1;
    needSave_ = true;
    return bases_[lpIndex].AddItem(lpType, lWordID);
}

void cKnowledge::rebuildIKnowIndex() {
    iknowIndex_.clear();
    iknowIndex_.reserve(iknow_.size());
    // Backwards, so that a pair stored twice by some other writer keeps its first record.
    for (auto i = static_cast<int32_t>(iknow_.size()) - 1; i >= 1; --i)
        iknowIndex_.insert(iknowKey(iknow_[i].eLId, iknow_[i].lWordID), i);
}

// The key puts lpType in the high half and lEindex in the low half, matching the records' eLId and
// lWordID. So lpType is the record's kind and lEindex its word number.
int32_t cKnowledge::FindIKnow(int32_t lEindex, int32_t lpType) const {
    return iknowIndex_.value(iknowKey(lpType, lEindex), -1);
}

int32_t cKnowledge::findOrAppendIKnow(int32_t lEindex, int32_t lpType) {
    int32_t i = FindIKnow(lEindex, lpType);
    if (i == -1) {
        iknow_.push_back(IKnowRecord{lpType, lEindex, 0});
        // After the push, IKnowCount is the new record's index: 4 when records 1..3 already
        // existed.
        i = IKnowCount();
        iknowIndex_.insert(iknowKey(lpType, lEindex), i);
    }
    return i;
}

bool cKnowledge::AddIKnow(int32_t lEindex, int32_t lpType, int32_t lpCount) {
    const int32_t existing = FindIKnow(lEindex, lpType);
    const int32_t i = findOrAppendIKnow(lEindex, lpType);
    // A new record starts from 0. The sum is taken in 64 bits so that a large lpCount cannot
    // overflow before the clamp: 32760 + 20 stores 32767, and 5 − 9 stores 0.
    const int64_t base = existing == -1 ? 0 : iknow_[i].lCount;
    // The count stays inside its 16-bit field: never below 0, never past 32767.
    iknow_[i].lCount = static_cast<int16_t>(std::clamp<int64_t>(base + lpCount, 0, 32767));
    needSave_ = true;
    return true;
}

void cKnowledge::ClearIKnow(int32_t lEindex, int32_t lpType, int32_t /*lpCount*/) {
    // A pair without a record gets a new one set to 0, so clearing a word never seen still adds a
    // record; lpCount is not used.
    iknow_[findOrAppendIKnow(lEindex, lpType)].lCount = 0;
    needSave_ = true;
}

cWordIKnow cKnowledge::FindIKnowReturnValue(int32_t lEindex, int32_t lpType) const {
    const int32_t i = FindIKnow(lEindex, lpType);
    if (i == -1)
        return {};
    return {iknow_[i].eLId, iknow_[i].lWordID, iknow_[i].lCount};
}

// This scans the records in order from 1 instead of using the hash, so every record of that kind
// is listed, including a pair stored twice.
std::vector<cWordIKnow> cKnowledge::GetWordIKnowLedge(int32_t lType) const {
    std::vector<cWordIKnow> records;
    for (std::size_t i = 1; i < iknow_.size(); ++i)
        if (iknow_[i].eLId == lType)
            records.push_back({lType, iknow_[i].lWordID, iknow_[i].lCount});
    return records;
}

int32_t cKnowledge::IKnowEid(int32_t lpIndex) const {
    return iknowIndexValid(lpIndex) ? iknow_[lpIndex].eLId : 0;
}

int32_t cKnowledge::IKnowWordID(int32_t lpIndex) const {
    return iknowIndexValid(lpIndex) ? iknow_[lpIndex].lWordID : 0;
}

int32_t cKnowledge::IKnowICount(int32_t lpIndex) const {
    return iknowIndexValid(lpIndex) ? iknow_[lpIndex].lCount : 0;
}

// A useful lpLastIndex lies in 0..IKnowCount−1; at IKnowCount nothing was appended. With 10
// records and lpLastIndex 7, records 8–10 are dropped and the hash is rebuilt, since it may point
// at them.
void cKnowledge::RemoveIKnowAfter(int32_t lpLastIndex) {
    if (lpLastIndex < 0 || lpLastIndex >= IKnowCount())
        return;
    iknow_.resize(static_cast<std::size_t>(lpLastIndex) + 1);
    rebuildIKnowIndex();
    needSave_ = true;
}
