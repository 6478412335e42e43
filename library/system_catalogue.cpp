#include "library/system_catalogue.h"

#include "library/binary_fields.h"
#include "library/file_utils.h"
#include "library/text_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

using namespace lexi;

namespace {

const std::array<const char*, kLibraryFileCount> kDefaultNames = {
    "wordChinese.zorq", "wordEnglish.zorq", "mIndex.zorq",    "eIndex.zorq",
    "cIndex.zorq",      "Lesson.zorq",      "LessonMap.zorq", "myLibrary.word"};

// A stored text with NULs removed but its padding kept.
QString withoutNuls(const QByteArray& raw) {
    return gbkDecode(raw).remove(QChar(u'\0'));
}

} // namespace

cUser::cUser(const QString& programFolder, const QString& userFolder)
    : programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : programFolder),
      userFolder_(userFolder.isEmpty() ? QString() : AddPathBackslash(userFolder)) {
    resetUsers();
}

void cUser::resetUsers() {
    users_.assign(1, UserRecord::zeros());
}

QString cUser::libraryFolder() const {
    return AddPathBackslash(programFolder_) + QStringLiteral("Word/");
}

QString cUser::userFolder() const {
    if (!documentPath_.isEmpty())
        return AddPathBackslash(QFileInfo(documentPath_).absolutePath());
    return userFolder_.isEmpty() ? libraryFolder() : userFolder_;
}

void cUser::SetDefaultLibraryFiles() {
    const QString folder = libraryFolder();
    for (int i = 0; i < kLibraryFileCount; ++i)
        defaults_[i] = folder + QLatin1String(kDefaultNames[i]);
    defaultsSet_ = true;
}

bool cUser::LoadUserDefine(const QString& path) {
    resetUsers();
    lastError_.clear();
    const auto refuse = [&](const QString& reason) {
        resetUsers();
        lastError_ = reason;
        return false;
    };
    if (!fileExists(path))
        return refuse(describeFileError(pathExists(path) ? kNotARegularFile : ENOENT));
    // Never waits on a pipe swapped in after the look above.
    QFile file;
    QString reason;
    if (!openRegularFile(file, path, &reason))
        return refuse(reason);
    // Everything is checked against the file's length before anything is read or sized by it,
    // so a huge or damaged file costs no more than the records it really holds.
    const qint64 size = file.size();
    if (size < CatalogueLayout::kUserTable)
        return refuse(QStringLiteral("文件只有%1字节,不到系统库开头的%2字节")
                          .arg(size)
                          .arg(CatalogueLayout::kUserTable));
    const QByteArray head = file.read(CatalogueLayout::kUserTable);
    if (head.size() != CatalogueLayout::kUserTable)
        return refuse(describeFileError(EIO));
    const UserCountRecord count = readUserCount(head.constData() + CatalogueLayout::kCountRecord);
    if (count.count < 0)
        return refuse(QStringLiteral("用户数%1不可能").arg(count.count));
    if (CatalogueLayout::userOffset(qint64(count.count) + 1) > size)
        return refuse(
            QStringLiteral("文件只有%1字节,容纳不下它记录的%2个用户").arg(size).arg(count.count));

    std::vector<UserRecord> users;
    try {
        users.reserve(std::size_t(count.count) + 1);
        // Read a slice at a time: the table is never held twice.
        constexpr qint64 kSlice = 256;
        for (qint64 k = 0; k <= count.count;) {
            const qint64 n = std::min<qint64>(kSlice, qint64(count.count) + 1 - k);
            const QByteArray block = file.read(n * UserRecord::kSize);
            if (block.size() != n * UserRecord::kSize)
                return refuse(describeFileError(EIO));
            for (qint64 i = 0; i < n; ++i, ++k)
                users.push_back(readUserRecord(block.constData() + i * UserRecord::kSize));
        }
    } catch (const std::bad_alloc&) {
        return refuse(describeFileError(ENOMEM));
    }

    stored_ = readLibraryFiles(head.constData());
    if (stored_.valid == 0)
        SetDefaultLibraryFiles();
    countRecord_ = count;
    users_ = std::move(users);
    documentPath_ = path;
    needSave_ = false;
    return true;
}

bool cUser::CreateDocument(const QString& path) {
    lastError_.clear();
    // A link is never followed, not even one that leads nowhere.
    if (isSymLink(path)) {
        lastError_ = describeFileError(ELOOP);
        return false;
    }
    // An empty file is what an interrupted creation of old left behind: it holds nothing.
    if (pathExists(path) && !(fileExists(path) && fileLength(path) == 0)) {
        lastError_ = QStringLiteral("文件已经存在");
        return false;
    }
    documentPath_ = path;
    resetUsers();
    countRecord_ = UserCountRecord::fresh();
    stored_ = LibraryFilesRecord::zeros();
    SetDefaultLibraryFiles();
    // Written whole under a temporary name and renamed: a full disk or a kill leaves no file
    // at all rather than an empty one.
    if (!replaceFileContents(path, serialize(), &lastError_))
        return false;
    needSave_ = false;
    return true;
}

bool cUser::Save() {
    if (documentPath_.isEmpty()) {
        lastError_ = describeFileError(ENOENT);
        return false;
    }
    return write_file(documentPath_);
}

QByteArray cUser::serialize() {
    countRecord_.count = UserCount();
    QByteArray bytes(CatalogueLayout::userOffset(users_.size()), '\0');
    writeLibraryFiles(bytes.data(), stored_);
    writeUserCount(bytes.data() + CatalogueLayout::kCountRecord, countRecord_);
    for (std::size_t k = 0; k < users_.size(); ++k)
        writeUserRecord(bytes.data() + CatalogueLayout::userOffset(k), users_[k]);
    return bytes;
}

bool cUser::write_file(const QString& path) {
    lastError_.clear();
    // Never recreates a catalogue that has vanished.
    if (!fileExists(path)) {
        lastError_ = describeFileError(ENOENT);
        return false;
    }
    // Written beside and renamed over: a crash or a full disk leaves the old file whole.
    if (!replaceFileContents(path, serialize(), &lastError_))
        return false;
    needSave_ = false;
    return true;
}

QString cUser::libraryPath(LibraryFile which) const {
    const int i = static_cast<int>(which);
    const QString text = defaultsSet_ ? defaults_[i] : cleanText(gbkDecode(stored_.paths[i]));
    return fileExists(text) ? text : QString();
}

void cUser::setLibraryPath(LibraryFile which, const QString& path) {
    if (!fileExists(path))
        return;
    stored_.paths[static_cast<int>(which)] = textField(path, LibraryFilesRecord::kPathWidth);
    stored_.valid = -1;
    needSave_ = true;
}

bool cUser::CheckSystemLibrary() const {
    for (LibraryFile f : {LibraryFile::Chinese, LibraryFile::ChineseIndex,
                          LibraryFile::EnglishIndex, LibraryFile::English, LibraryFile::Lesson,
                          LibraryFile::LessonMap, LibraryFile::MainIndex})
        if (libraryPath(f).isEmpty())
            return false;
    return true;
}

int32_t cUser::UserID(int32_t lpIndex) const {
    return userIndexValid(lpIndex) ? users_[lpIndex].id : 0;
}

QString cUser::UserName(int32_t lpIndex) const {
    return userIndexValid(lpIndex) ? cleanText(gbkDecode(users_[lpIndex].name)) : QString();
}

QString cUser::storedUserFile(int32_t lpIndex) const {
    return userIndexValid(lpIndex) ? cleanText(gbkDecode(users_[lpIndex].file)) : QString();
}

QString cUser::UserFile(int32_t lpIndex) const {
    return knowledgeFileHere(storedUserFile(lpIndex));
}

QString cUser::knowledgeFileHere(const QString& stored) const {
    if (stored.isEmpty())
        return stored;
    // In this folder, or written by a copy of it elsewhere (or by the Windows program): the
    // file of that name in this folder, never one outside it.
    const qsizetype cut = std::max(stored.lastIndexOf(u'/'), stored.lastIndexOf(u'\\'));
    const QString name = stored.mid(cut + 1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString();
    return AddPathBackslash(QDir::cleanPath(userFolder())) + name;
}

int32_t cUser::AddUserCountFile(const QString& spUserName, const QString& spUserFile,
                                const QString& spUserKey, const QString& spVertion) {
    const QString name = cleanText(spUserName);
    const QString file = cleanText(spUserFile);
    const QString key = cleanText(spUserKey);
    const QString version = cleanText(spVertion);
    if (name.isEmpty() || file.isEmpty() || key.isEmpty() || version.isEmpty() ||
        !fileExists(spUserFile))
        return -1;

    // Stored fields keep their padding here, so only a text filling its whole field collides.
    for (std::size_t k = 1; k < users_.size(); ++k) {
        const UserRecord& u = users_[k];
        if (withoutNuls(u.file) == file || withoutNuls(u.name) == name ||
            withoutNuls(u.key) == key || withoutNuls(u.version) == version)
            return 0;
    }

    const int32_t recordNumber = UserCount() + 1;
    // The study window keys its user list by number, so a number still held is not handed out
    // again after a deletion.
    QSet<int32_t> held;
    int64_t highest = 0;
    for (std::size_t k = 1; k < users_.size(); ++k) {
        held.insert(users_[k].id);
        highest = std::max<int64_t>(highest, users_[k].id);
    }
    int64_t candidate = held.contains(recordNumber) ? highest + 1 : recordNumber;
    if (candidate > INT32_MAX) // an edited catalogue holds the largest number: take a free one
        for (candidate = 1; held.contains(static_cast<int32_t>(candidate));)
            ++candidate;
    const int32_t number = static_cast<int32_t>(candidate);

    UserRecord rec;
    rec.id = number;
    rec.key = textField(key, UserRecord::kKeyWidth);
    rec.name = textField(name, UserRecord::kNameWidth);
    rec.file = textField(file, UserRecord::kFileWidth);
    rec.version = textField(version, UserRecord::kVersionWidth);
    users_.push_back(rec);
    needSave_ = true;
    return recordNumber;
}

bool cUser::mayDeleteKnowledgeFile(const QString& path) const {
    const QString own = QDir(userFolder()).canonicalPath();
    const QFileInfo target(path);
    // Only a knowledge file of our own folder: never the catalogue or a library file that an
    // edited record names, never what a link points at.
    return !own.isEmpty() && own == target.absoluteDir().canonicalPath() && target.isFile() &&
           !target.isSymLink() && target.fileName().endsWith(QLatin1String("Library.know")) &&
           target.canonicalFilePath() != QFileInfo(documentPath_).canonicalFilePath();
}

bool cUser::DeleteUser(int32_t lpUserId) {
    auto it = std::find_if(users_.begin() + 1, users_.end(),
                           [&](const UserRecord& u) { return u.id == lpUserId; });
    return it != users_.end() && DeleteUserRecord(static_cast<int32_t>(it - users_.begin()));
}

bool cUser::DeleteUserRecord(int32_t lpIndex) {
    if (lpIndex < 1 || lpIndex > UserCount())
        return false;
    const QString path = UserFile(lpIndex);
    RemoveUserRecord(lpIndex);
    // A damaged or edited catalogue may point anywhere: only a file of our own folder goes.
    if (mayDeleteKnowledgeFile(path))
        QFile::remove(path);
    return true;
}

bool cUser::RemoveUserRecord(int32_t lpIndex) {
    if (lpIndex < 1 || lpIndex > UserCount())
        return false;
    users_.erase(users_.begin() + lpIndex);
    needSave_ = true;
    return true;
}
