// cKnowledge: one user's knowledge file in memory: name and password, custom lessons with their
// word lists, and familiarity records. Changes stay in memory until Save.
#pragma once

#include "knowledge/base_knowledge.h"
#include "knowledge/knowledge_records.h"
#include "knowledge/word_iknow.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class cKnowledge {
public:
    // Receives "保存用户设置数据时失败:" + the error's description when a load or a save fails.
    // The class itself shows nothing; each program installs its own way of telling the user.
    using MessageHandler = std::function<void(const QString& message)>;
    static void setMessageHandler(MessageHandler handler);
    static const QString kFailurePrefix;

    cKnowledge();

    // False without a message for a missing file or a foreign signature; false with the
    // message for a file that cannot be read or is damaged. A failed load changes nothing.
    bool LoadUserFile(const QString& spFilePath);
    // Replaces the file at the remembered path (temporary file renamed over it). False, with
    // the message and bNeedSave kept, when the file could not be written.
    bool Save();
    // True for a readable knowledge file that holds nothing a user added: no word in any list
    // and no familiarity record, as a fresh account's file. Shows no message.
    static bool isUnusedNewFile(const QString& path);
    bool CreateUserKnowldege(const QString& spFilePath, const QString& spUserName,
                             const QString& spPassWord);
    bool Login(const QString& spUserName, const QString& spUserPass) const;
    bool ModifyPass(const QString& spPass);

    bool bNeedSave() const { return needSave_; }
    bool bLoaded() const { return loaded_; }
    QString filePath() const { return path_; }
    // The cleaned stored user name.
    QString UserName() const;

    // Custom lessons.
    int32_t LessonCount() const { return static_cast<int32_t>(lessons_.size()) - 1; }
    int32_t LessonID(int32_t lpIndex) const;
    QString LessonName(int32_t lpIndex) const;
    QString LessonMemo(int32_t lpIndex) const;
    bool CheckID(int32_t lpId) const;
    int32_t GetLessIDArrInex(int32_t lpId) const;
    int32_t KnowLedgeCount(int32_t lpIndex, int32_t eType) const;
    int32_t KnowLedgeData(int32_t lpIndex, int32_t lpDataIndex, int32_t eType) const;
    int32_t AddKnowLedge(int32_t lpIndex, int32_t lpType, int32_t lWordID);
    // The word lists of entry 0..LessonCount (entry 0 included, for tools that show all).
    const cBaseKnowLedge& lessonLists(int32_t lpIndex) const { return bases_.at(lpIndex); }

    // Lessons the learner manages (custom_lessons.cpp). The file keeps the lessons' count in
    // its header and each lesson's list lengths in its entry, so any number of entries reads
    // back by the same rules. Entry 0 is never shown and never changed here.
    static constexpr int kLessonNameBytes = lexi::CustomLessonEntry::kNameWidth; // GBK bytes
    // Why spName cannot name a lesson (empty, too long for its field, a character GBK cannot
    // hold, a control character, or the name of another lesson than lpIndex); empty when it can.
    // The name is taken trimmed, as every reader cleans it.
    QString CheckLessonName(const QString& spName, int32_t lpIndex = 0) const;
    // Appends a lesson with empty lists and an id above every id this object has held, so a
    // removed lesson's id never comes back while something may still show it; its index (the new
    // LessonCount), or 0 with the reason in *message.
    int32_t AddLesson(const QString& spName, QString* message = nullptr);
    // False, changing nothing, for an index outside 1..LessonCount or a name CheckLessonName
    // refuses (the reason in *message).
    bool RenameLesson(int32_t lpIndex, const QString& spName, QString* message = nullptr);
    // Removes lesson lpIndex (1..LessonCount) with its lists; the later lessons move up one
    // place and keep their ids.
    bool RemoveLesson(int32_t lpIndex);
    // The first lesson 1..LessonCount with that cleaned name, or 0.
    int32_t FindLessonByName(const QString& spName) const;
    // Takes the word out of list lpType of lesson lpIndex (1..LessonCount); false when it was
    // not there.
    bool RemoveKnowLedge(int32_t lpIndex, int32_t lpType, int32_t lWordID);

    // Familiarity.
    bool AddIKnow(int32_t lEindex, int32_t lpType, int32_t lpCount);
    void ClearIKnow(int32_t lEindex, int32_t lpType, int32_t lpCount);
    int32_t FindIKnow(int32_t lEindex, int32_t lpType) const;
    cWordIKnow FindIKnowReturnValue(int32_t lEindex, int32_t lpType) const;
    std::vector<cWordIKnow> GetWordIKnowLedge(int32_t lType) const;
    int32_t IKnowCount() const { return static_cast<int32_t>(iknow_.size()) - 1; }
    int32_t IKnowEid(int32_t lpIndex) const;
    int32_t IKnowWordID(int32_t lpIndex) const;
    int32_t IKnowICount(int32_t lpIndex) const;
    // Takes back records appended after record lpLastIndex (the knowledge manager's undo of a
    // familiarity change that made them); nothing when there are none.
    void RemoveIKnowAfter(int32_t lpLastIndex);

private:
    static quint64 iknowKey(int32_t eLId, int32_t lWordID) {
        return (quint64(uint32_t(eLId)) << 32) | uint32_t(lWordID);
    }
    static void report(const QString& description);
    bool lessonIndexValid(int32_t i) const { return i >= 0 && i <= LessonCount(); }
    bool iknowIndexValid(int32_t i) const { return i >= 0 && i <= IKnowCount(); }
    // Index of the record for the pair, appending one when there is none.
    int32_t findOrAppendIKnow(int32_t lEindex, int32_t lpType);
    void rebuildIKnowIndex();
    void CreateDefaultLessons();
    QByteArray serialize();

    lexi::KnowledgeSignature signature_;
    lexi::KnowledgeHeader header_ = lexi::KnowledgeHeader::zeros();
    std::vector<lexi::CustomLessonEntry> lessons_;
    std::vector<cBaseKnowLedge> bases_; // same bounds as lessons_
    std::vector<lexi::IKnowRecord> iknow_;
    // First record of each (kind, word) pair; searches start at 1, so the sentinel is left out.
    QHash<quint64, int32_t> iknowIndex_;
    QString path_;
    // The highest lesson id added or removed here (see AddLesson).
    int32_t lessonIdsGiven_ = 0;
    bool needSave_ = false;
    bool loaded_ = false;
};
