// cKnowledge: life cycle, loading, saving, creation, the log-in test and the password change.
#include "knowledge/knowledge.h"

#include "library/file_utils.h"
#include "library/text_codec.h"

#include <QFile>

using namespace lexi;

namespace {

cKnowledge::MessageHandler& messageHandler() {
    static cKnowledge::MessageHandler handler;
    return handler;
}

const QString kDamaged =
    QStringLiteral("the file is damaged: it ends before the lessons and records its header counts");
const QString kImpossibleCounts =
    QStringLiteral("the file is damaged: its header or a lesson holds an impossible count");

CustomLessonEntry lessonEntry(int32_t id, const QString& name, const QString& memo) {
    CustomLessonEntry e = CustomLessonEntry::zeros();
    e.lID = id;
    e.sLessName = textField(name, CustomLessonEntry::kNameWidth);
    e.sMemo = textField(memo, CustomLessonEntry::kMemoWidth);
    return e;
}

} // namespace

const QString cKnowledge::kFailurePrefix = QStringLiteral("保存用户设置数据时失败:");

void cKnowledge::setMessageHandler(MessageHandler handler) {
    messageHandler() = std::move(handler);
}

void cKnowledge::report(const QString& description) {
    if (messageHandler())
        messageHandler()(kFailurePrefix + description);
}

cKnowledge::cKnowledge() {
    lessons_.assign(1, CustomLessonEntry::zeros());
    bases_.assign(1, cBaseKnowLedge());
    iknow_.assign(1, IKnowRecord{});
}

bool cKnowledge::LoadUserFile(const QString& spFilePath) {
    // A missing file is a normal result and leaves nothing behind.
    if (!fileExists(spFilePath))
        return false;
    QFile file(spFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        report(file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report(file.errorString());
        return false;
    }
    const char* data = bytes.constData();
    const qint64 size = bytes.size();
    if (size < KnowledgeSignature::kSize)
        return false;
    const KnowledgeSignature signature = readSignature(data);
    if (!signature.valid())
        return false;

    // Every count is checked against the file's length before anything is sized by it.
    if (size < KnowledgeLayout::kLessons) {
        report(kDamaged);
        return false;
    }
    const KnowledgeHeader header = readHeader(data + KnowledgeLayout::kHeader);
    if (header.lLessonLast < 0 || header.lIKnowLast < 0) {
        report(kImpossibleCounts);
        return false;
    }
    const qint64 lessonCount = qint64(header.lLessonLast) + 1;
    qint64 need = KnowledgeLayout::kLessons + lessonCount * CustomLessonEntry::kSize;
    if (need > size) {
        report(kDamaged);
        return false;
    }
    std::vector<CustomLessonEntry> lessons;
    lessons.reserve(lessonCount);
    for (qint64 k = 0; k < lessonCount; ++k) {
        lessons.push_back(
            readLessonEntry(data + KnowledgeLayout::kLessons + k * CustomLessonEntry::kSize));
        for (int32_t last : lessons.back().lLasts) {
            if (last < 0) {
                report(kImpossibleCounts);
                return false;
            }
            need += (qint64(last) + 1) * KnowledgeItem::kSize;
        }
        if (need > size) {
            report(kDamaged);
            return false;
        }
    }
    const qint64 iknowStart = need;
    need += (qint64(header.lIKnowLast) + 1) * IKnowRecord::kSize;
    if (need > size) {
        report(kDamaged);
        return false;
    }

    std::vector<cBaseKnowLedge> bases(lessonCount);
    const char* cursor = data + KnowledgeLayout::kLessons + lessonCount * CustomLessonEntry::kSize;
    for (qint64 k = 0; k < lessonCount; ++k)
        bases[k].Load(cursor, lessons[k].lLasts);
    std::vector<IKnowRecord> iknow(header.lIKnowLast + qint64(1));
    for (std::size_t i = 0; i < iknow.size(); ++i)
        iknow[i] = readIKnow(data + iknowStart + qint64(i) * IKnowRecord::kSize);

    signature_ = signature;
    header_ = header;
    lessons_ = std::move(lessons);
    bases_ = std::move(bases);
    iknow_ = std::move(iknow);
    rebuildIKnowIndex();
    path_ = spFilePath;
    needSave_ = false;
    loaded_ = true;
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
    if (path_.isEmpty()) {
        report(QStringLiteral("no file has been loaded or created"));
        return false;
    }
    // Written beside and renamed over: a crash, a kill or a full disk leaves the old file whole.
    QString error;
    if (!replaceFileContents(path_, serialize(), &error)) {
        report(error);
        return false;
    }
    needSave_ = false;
    return true;
}

void cKnowledge::CreateDefaultLessons() {
    lessons_.resize(4);
    bases_.assign(4, cBaseKnowLedge());
    lessons_[1] = lessonEntry(1, QStringLiteral("第一课"), QStringLiteral("我的第一课"));
    lessons_[2] = lessonEntry(2, QStringLiteral("第二课"), QStringLiteral("我的第二课"));
    lessons_[3] = lessonEntry(3, QStringLiteral("第三课"), QStringLiteral("我的第三课"));
}

bool cKnowledge::CreateUserKnowldege(const QString& spFilePath, const QString& spUserName,
                                     const QString& spPassWord) {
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
    const bool saved = Save();
    // The format keeps the password in the clear: no other account on the machine may read it.
    if (saved)
        QFile::setPermissions(spFilePath, QFile::ReadOwner | QFile::WriteOwner);
    loaded_ = true;
    return saved;
}

QString cKnowledge::UserName() const {
    return cleanText(gbkDecode(header_.sUserName));
}

bool cKnowledge::Login(const QString& spUserName, const QString& spUserPass) const {
    // Exact and case-sensitive; what was typed is not trimmed.
    return loaded_ && spUserName == UserName() &&
           spUserPass == cleanText(gbkDecode(header_.sPassWord));
}

bool cKnowledge::ModifyPass(const QString& spPass) {
    header_.sPassWord = textField(spPass, KnowledgeHeader::kPassWordWidth);
    needSave_ = true;
    return true;
}
