// cKnowledge: life cycle, loading, saving, creation, the log-in test and the password change.
#include "knowledge/knowledge.h"

#include "library/file_utils.h"
#include "library/text_codec.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <new>

using namespace lexi;

namespace {

// The handler lives in a function-local static, so it is built on first use and setMessageHandler
// can replace it before any cKnowledge exists.
cKnowledge::MessageHandler& messageHandler() {
    static cKnowledge::MessageHandler handler;
    return handler;
}

// The damaged-file descriptions that follow "保存用户设置数据时失败:".
QString endsEarly(qint64 size, qint64 need) {
    // size is what the file holds; need is the byte count that the counts read so far require, so
    // the message shows how much is missing.
    return QStringLiteral("文件已损坏:只有%1字节,它的课程和记录需要%2字节").arg(size).arg(need);
}
const QString kImpossibleCounts = QStringLiteral("文件已损坏:文件头或某一课程中的数目不可能");

// Foreign means not a knowledge file at all (too short for a signature, or a signature that
// differs), and callers stay silent; Failed means a knowledge file that cannot be read, with
// reason set; Loaded means c is complete.
enum class ReadOutcome { Loaded, Foreign, Failed };

// What a knowledge file holds, read without touching a cKnowledge.
struct KnowledgeContent {
    KnowledgeSignature signature;
    KnowledgeHeader header = KnowledgeHeader::zeros();
    std::vector<CustomLessonEntry> lessons;
    std::vector<cBaseKnowLedge> bases;
    std::vector<IKnowRecord> iknow;
};

// A short result covers both end of file and a device error; callers tell them apart through
// file.error().
bool readExactly(QFile& file, qint64 n, QByteArray& into) {
    into = file.read(n);
    return into.size() == n;
}

// Every count is checked against the file's length (and each part read only once it is known
// to be there), so a damaged or huge file costs no more memory than the data it really holds.
ReadOutcome readKnowledgeFile(const QString& path, KnowledgeContent& c, QString& reason) {
    // Only a regular file, never through a link (a knowledge file is saved by renaming over
    // its name, never through a link either), never waiting on a pipe.
    QFile file;
    if (!openRegularFile(file, path, &reason, Links::NoLinks))
        return ReadOutcome::Failed;
    const qint64 size = file.size();
    // A device error gets an I/O description; otherwise the read ended early, and the position
    // reached is shown as what was needed.
    const auto readFailed = [&] {
        reason = file.error() != QFileDevice::NoError ? describeFileError(EIO)
                                                      : endsEarly(size, file.pos());
        return ReadOutcome::Failed;
    };
    QByteArray bytes;
    if (size < KnowledgeSignature::kSize || !readExactly(file, KnowledgeSignature::kSize, bytes))
        return ReadOutcome::Foreign;
    c.signature = readSignature(bytes.constData());
    if (!c.signature.valid())
        return ReadOutcome::Foreign;

    // Past the signature the file is known to be a knowledge file, so from here shortness is
    // damage: it must hold at least the 273 bytes of signature and header.
    if (size < KnowledgeLayout::kLessons) {
        reason = endsEarly(size, KnowledgeLayout::kLessons);
        return ReadOutcome::Failed;
    }
    if (!readExactly(file, KnowledgeHeader::kSize, bytes))
        return readFailed();
    c.header = readHeader(bytes.constData());
    // Both fields are last indexes, so count = last + 1; rejecting negatives means every file has
    // at least one lesson and one familiarity record.
    if (c.header.lLessonLast < 0 || c.header.lIKnowLast < 0) {
        reason = kImpossibleCounts;
        return ReadOutcome::Failed;
    }
    // Example: lLessonLast 3 gives 4 lessons, so need = 273 + 4 * 202 = 1081 bytes before any list
    // or record is counted.
    const qint64 lessonCount = qint64(c.header.lLessonLast) + 1;
    qint64 need = KnowledgeLayout::kLessons + lessonCount * CustomLessonEntry::kSize;
    if (need > size) {
        reason = endsEarly(size, need);
        return ReadOutcome::Failed;
    }
    c.lessons.reserve(lessonCount);
    // Entries are read 512 at a time (103424 bytes per read), and need is checked after each
    // slice, so word-list counts that outgrow the file stop the read early.
    constexpr qint64 kSlice = 512;
    for (qint64 k = 0; k < lessonCount;) {
        const qint64 n = std::min(kSlice, lessonCount - k);
        if (!readExactly(file, n * CustomLessonEntry::kSize, bytes))
            return readFailed();
        for (qint64 i = 0; i < n; ++i, ++k) {
            c.lessons.push_back(readLessonEntry(bytes.constData() + i * CustomLessonEntry::kSize));
            for (int32_t last : c.lessons.back().lLasts) {
                if (last < 0) {
                    reason = kImpossibleCounts;
                    return ReadOutcome::Failed;
                }
                // Each list stores its last index; a lesson whose six lLasts are all 0 adds 6
                // items of 6 bytes = 36 bytes.
                need += (qint64(last) + 1) * KnowledgeItem::kSize;
            }
        }
        if (need > size) {
            reason = endsEarly(size, need);
            return ReadOutcome::Failed;
        }
    }
    // Familiarity records follow all the lists, 10 bytes each; after this check the whole file is
    // known to be long enough.
    need += (qint64(c.header.lIKnowLast) + 1) * IKnowRecord::kSize;
    if (need > size) {
        reason = endsEarly(size, need);
        return ReadOutcome::Failed;
    }

    // The file order is fixed: every lesson entry, then each lesson's six lists in lesson order,
    // then the records; one read per lesson covers its summed list bytes.
    c.bases.resize(lessonCount);
    for (qint64 k = 0; k < lessonCount; ++k) {
        qint64 listBytes = 0;
        for (int32_t last : c.lessons[k].lLasts)
            listBytes += (qint64(last) + 1) * KnowledgeItem::kSize;
        if (!readExactly(file, listBytes, bytes))
            return readFailed();
        const char* cursor = bytes.constData();
        // Load gets the lesson's last indexes to divide the bytes among the six lists.
        c.bases[k].Load(cursor, c.lessons[k].lLasts);
    }
    const qint64 iknowCount = qint64(c.header.lIKnowLast) + 1;
    c.iknow.reserve(iknowCount);
    for (qint64 k = 0; k < iknowCount;) {
        const qint64 n = std::min(kSlice, iknowCount - k);
        if (!readExactly(file, n * IKnowRecord::kSize, bytes))
            return readFailed();
        for (qint64 i = 0; i < n; ++i, ++k)
            c.iknow.push_back(readIKnow(bytes.constData() + i * IKnowRecord::kSize));
    }
    return ReadOutcome::Loaded;
}

// The counts are bounded by the file size, yet allocation can still fail; c is reset so no partly
// read content reaches the caller.
ReadOutcome readGuarded(const QString& path, KnowledgeContent& c, QString& reason) {
    try {
        return readKnowledgeFile(path, c, reason);
    } catch (const std::bad_alloc&) {
        c = KnowledgeContent();
        reason = describeFileError(ENOMEM);
        return ReadOutcome::Failed;
    }
}

// Everything but the id, name and memo stays zero, including the six list counts and the reserved
// words.
CustomLessonEntry lessonEntry(int32_t id, const QString& name, const QString& memo) {
    CustomLessonEntry e = CustomLessonEntry::zeros();
    e.lID = id;
    e.sLessName = textField(name, CustomLessonEntry::kNameWidth);
    e.sMemo = textField(memo, CustomLessonEntry::kMemoWidth);
    return e;
}

} // namespace

// Every reported message starts with this prefix, and the damaged-file descriptions are worded to
// follow it.
const QString cKnowledge::kFailurePrefix = QStringLiteral("保存用户设置数据时失败:");

void cKnowledge::setMessageHandler(MessageHandler handler) {
    messageHandler() = std::move(handler);
}

// With no handler set, failures are silent and callers only see false.
void cKnowledge::report(const QString& description) {
    if (messageHandler())
        messageHandler()(kFailurePrefix + description);
}

// One entry in each table matches the smallest content the reader accepts, since it rejects
// negative last indexes.
cKnowledge::cKnowledge() {
    lessons_.assign(1, CustomLessonEntry::zeros());
    bases_.assign(1, cBaseKnowLedge());
    iknow_.assign(1, IKnowRecord{});
}

bool cKnowledge::LoadUserFile(const QString& spFilePath) {
    // A missing file is a normal result and leaves nothing behind.
    if (!fileExists(spFilePath))
        return false;
    KnowledgeContent c;
    QString reason;
    // State is replaced only after the whole file has been read into c, so a foreign or failed
    // file leaves this object as it was.
    switch (readGuarded(spFilePath, c, reason)) {
    case ReadOutcome::Foreign:
        return false;
    case ReadOutcome::Failed:
        report(reason);
        return false;
    case ReadOutcome::Loaded:
        break;
    }
    signature_ = c.signature;
    header_ = c.header;
    lessons_ = std::move(c.lessons);
    bases_ = std::move(c.bases);
    iknow_ = std::move(c.iknow);
    // The familiarity index is rebuilt from the new records before path_ and the flags are set.
    rebuildIKnowIndex();
    path_ = spFilePath;
    needSave_ = false;
    loaded_ = true;
    return true;
}

// "Unused new" means readable, exactly one familiarity record, and every list of every lesson
// empty; a link is rejected before any read.
bool cKnowledge::isUnusedNewFile(const QString& path) {
    if (!fileExists(path) || isSymLink(path))
        return false;
    KnowledgeContent c;
    QString reason;
    if (readGuarded(path, c, reason) != ReadOutcome::Loaded || c.iknow.size() != 1)
        return false;
    for (const cBaseKnowLedge& b : c.bases)
        for (int32_t t = 0; t < kListCount; ++t)
            if (b.ItemCount(t) != 0)
                return false;
    return true;
}

QByteArray cKnowledge::serialize() {
    // The stored last indexes follow the tables; they are not kept up to date in between.
    header_.lIKnowLast = IKnowCount();
    header_.lLessonLast = LessonCount();
    qint64 size = KnowledgeLayout::kLessons + qint64(lessons_.size()) * CustomLessonEntry::kSize +
                  qint64(iknow_.size()) * IKnowRecord::kSize;
    for (std::size_t i = 0; i < lessons_.size(); ++i) {
        const cBaseKnowLedge& b = bases_[i];
        lessons_[i].lLasts = {b.Sys1Count(),  b.Sys2Count(),  b.Sys3Count(),
                              b.User1Count(), b.User2Count(), b.User3Count()};
        size += b.byteSize();
    }

    // Zero-filled and sized exactly: signature at 0, header at 13, lesson entries from 273, then
    // every lesson's lists, then the records.
    QByteArray bytes(size, '\0');
    char* cursor = bytes.data();
    writeSignature(cursor, signature_);
    writeHeader(cursor + KnowledgeLayout::kHeader, header_);
    cursor += KnowledgeLayout::kLessons;
    for (const CustomLessonEntry& e : lessons_) {
        writeLessonEntry(cursor, e);
        cursor += CustomLessonEntry::kSize;
    }
    for (const cBaseKnowLedge& b : bases_)
        b.Save(cursor);
    for (const IKnowRecord& r : iknow_) {
        writeIKnow(cursor, r);
        cursor += IKnowRecord::kSize;
    }
    return bytes;
}

bool cKnowledge::Save() {
    // path_ is set only by a successful load or a create.
    if (path_.isEmpty()) {
        report(QStringLiteral("还没有载入或建立知识库文件"));
        return false;
    }
    // Written beside and renamed over: a crash, a kill or a full disk leaves the old file whole.
    QString error;
    // serialize also refreshes header_ and the lesson counts, so memory holds what was saved even
    // when the write fails.
    if (!replaceFileContents(path_, serialize(), &error, FileAccess::OwnerOnly)) {
        report(error);
        return false;
    }
    // needSave_ is cleared only after a successful replace.
    needSave_ = false;
    return true;
}

// Called after lessons_ holds one entry: resize keeps entry 0 and adds three zeroed entries, which
// are then filled with ids 1 to 3, and every lesson gets empty lists.
void cKnowledge::CreateDefaultLessons() {
    lessons_.resize(4);
    bases_.assign(4, cBaseKnowLedge());
    lessons_[1] = lessonEntry(1, QStringLiteral("第一课"), QStringLiteral("我的第一课"));
    lessons_[2] = lessonEntry(2, QStringLiteral("第二课"), QStringLiteral("我的第二课"));
    lessons_[3] = lessonEntry(3, QStringLiteral("第三课"), QStringLiteral("我的第三课"));
}

bool cKnowledge::CreateUserKnowldege(const QString& spFilePath, const QString& spUserName,
                                     const QString& spPassWord) {
    // Every part is reset: the default signature is valid, the header gets fresh values, and the
    // one familiarity record is {0, -1, -1}.
    signature_ = KnowledgeSignature();
    header_ = KnowledgeHeader::fresh();
    header_.sUserName = textField(spUserName, KnowledgeHeader::kUserNameWidth);
    header_.sPassWord = textField(spPassWord, KnowledgeHeader::kPassWordWidth);
    lessons_.assign(1, lessonEntry(0, QStringLiteral("第一课"), QStringLiteral("我的第一课")));
    iknow_.assign(1, IKnowRecord{0, -1, -1});
    rebuildIKnowIndex();
    path_ = spFilePath;
    CreateDefaultLessons();
    needSave_ = true;
    // The format keeps the password in the clear: Save writes owner-only from the first byte.
    const bool saved = Save();
    // loaded_ is set even when the save fails, so Login works on the base in memory; the return
    // value only says whether the file was written.
    loaded_ = true;
    return saved;
}

QString cKnowledge::UserName() const {
    return cleanText(gbkDecode(header_.sUserName));
}

// A cKnowledge that was never loaded or created refuses every log-in, even with empty name and
// password.
bool cKnowledge::Login(const QString& spUserName, const QString& spUserPass) const {
    // Exact and case-sensitive; what was typed is not trimmed.
    return loaded_ && spUserName == UserName() &&
           spUserPass == cleanText(gbkDecode(header_.sPassWord));
}

// The change stays in memory until the next Save; the result is always true.
bool cKnowledge::ModifyPass(const QString& spPass) {
    header_.sPassWord = textField(spPass, KnowledgeHeader::kPassWordWidth);
    needSave_ = true;
    return true;
}
