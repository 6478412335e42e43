// cUser: the system catalogue "System.mdb" with the library paths and the user table.
#pragma once

#include "library/catalogue_records.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class cKnowledge;

class cUser {
public:
    // programFolder is where the default library folder "Word" lies; empty means the folder of
    // the running program. userFolder is where the catalogue and its knowledge files belong
    // (empty: the library folder), until a catalogue is loaded or created.
    explicit cUser(const QString& programFolder = QString(), const QString& userFolder = QString());

    // False for a missing, short or damaged file (lastError says which), reading no more than
    // the records the file really holds.
    bool LoadUserDefine(const QString& path);
    // Writes a new catalogue in one step. An empty file at the path (left by an interrupted
    // creation) is replaced; any other file, and a link, are refused.
    bool CreateDocument(const QString& path);
    bool Save();
    bool write_file(const QString& path);
    bool CheckSystemLibrary() const;
    void SetDefaultLibraryFiles();

    // The path of an existing library file, or the empty text.
    QString libraryPath(lexi::LibraryFile which) const;
    // Takes the path only when a file exists there.
    void setLibraryPath(lexi::LibraryFile which, const QString& path);

    QString sDBChinese() const { return libraryPath(lexi::LibraryFile::Chinese); }
    QString sDBEnglish() const { return libraryPath(lexi::LibraryFile::English); }
    QString sDBMIndex() const { return libraryPath(lexi::LibraryFile::MainIndex); }
    QString sDBEIndex() const { return libraryPath(lexi::LibraryFile::EnglishIndex); }
    QString sDBCIndex() const { return libraryPath(lexi::LibraryFile::ChineseIndex); }
    QString sDBLesson() const { return libraryPath(lexi::LibraryFile::Lesson); }
    QString sDBLessonMap() const { return libraryPath(lexi::LibraryFile::LessonMap); }
    QString sDBUserDefineLibrary() const {
        return libraryPath(lexi::LibraryFile::UserDefineLibrary);
    }

    int32_t UserCount() const { return static_cast<int32_t>(users_.size()) - 1; }
    int32_t UserID(int32_t lpIndex) const;
    QString UserName(int32_t lpIndex) const;
    // The knowledge file of record lpIndex in this catalogue's folder. The record stores a
    // full path, which a copied or moved folder still names in its old place: a stored path
    // outside the catalogue's folder means the file of that name in the catalogue's folder
    // (knowledgeFileHere); the record's bytes are left as they are.
    QString UserFile(int32_t lpIndex) const;
    // The path as the record stores it (NULs removed, trimmed).
    QString storedUserFile(int32_t lpIndex) const;
    // A stored knowledge-file path as this catalogue's folder has it: the folder + the stored
    // file name (the same file when the path lies in that folder); empty for a path without a
    // name.
    QString knowledgeFileHere(const QString& stored) const;

    int32_t AddUserCountFile(const QString& spUserName, const QString& spUserFile,
                             const QString& spUserKey, const QString& spVertion);
    bool DeleteUser(int32_t lpUserId);
    // Deletes record lpIndex (1..count) as DeleteUser does: numbers can repeat in old
    // catalogues, so a caller that knows the record deletes that one.
    bool DeleteUserRecord(int32_t lpIndex);
    // Removes record lpIndex (1..count) from the table only, leaving its knowledge file: for a
    // delete that saves the catalogue before the file goes.
    bool RemoveUserRecord(int32_t lpIndex);
    // Whether a delete removes the file at path: only a knowledge file of the catalogue's own
    // folder, never through a link.
    bool mayDeleteKnowledgeFile(const QString& path) const;

    // The first record with that name decides: its knowledge file is loaded and tests the name
    // and password. The loaded knowledge base on success (LoginNumber is then that record),
    // nothing otherwise. Defined with cKnowledge in knowledge/.
    std::shared_ptr<cKnowledge> Login(const QString& spUserName, const QString& spUserPass);

    bool bNeedSave() const { return needSave_; }
    // Why the last load, creation or save failed, in Chinese ("文件不存在", "磁盘空间不足", ...).
    QString lastError() const { return lastError_; }
    int32_t LoginNumber() const { return loginNumber_; }
    void setLoginNumber(int32_t number) { loginNumber_ = number; }

    // The file of the last load or creation.
    QString documentPath() const { return documentPath_; }
    // The folder of the default library files (program folder + "Word/").
    QString libraryFolder() const;
    // The catalogue's own folder, where the knowledge files it lists are made; before a
    // catalogue is loaded or created, the folder given at construction. Ends in the separator.
    QString userFolder() const;
    const lexi::UserRecord& userRecord(int32_t lpIndex) const { return users_.at(lpIndex); }

private:
    void resetUsers();
    QByteArray serialize();
    bool userIndexValid(int32_t lpIndex) const { return lpIndex >= 0 && lpIndex <= UserCount(); }

    QString programFolder_;
    QString userFolder_;
    lexi::LibraryFilesRecord stored_ = lexi::LibraryFilesRecord::zeros();
    // Never written to the file, so the paths are kept whole rather than cut to their field.
    std::array<QString, lexi::kLibraryFileCount> defaults_;
    bool defaultsSet_ = false;
    lexi::UserCountRecord countRecord_ = lexi::UserCountRecord::fresh();
    std::vector<lexi::UserRecord> users_;
    QString documentPath_;
    bool needSave_ = false;
    QString lastError_;
    int32_t loginNumber_ = -1;
};
