#include "library/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace lexi {

namespace {

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

} // namespace

QByteArray gbkEncode(const QString& text) {
    // ICU's GBK converter writes "?" for what it cannot hold.
    thread_local QStringEncoder encoder("GBK");
    encoder.resetState();
    return encoder.encode(text);
}

QString gbkDecode(QByteArrayView bytes) {
    // Most stored text is English: skip the converter for it.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    thread_local QStringDecoder decoder("GBK");
    decoder.resetState();
    return decoder.decode(bytes);
}

bool gbkCanHold(const QString& text) {
    // What GBK cannot hold comes back as "?".
    return gbkDecode(gbkEncode(text)) == text;
}

qsizetype gbkFitLength(QByteArrayView bytes, qsizetype width) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        qsizetype step = isLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + step > width)
            break;
        i += step;
    }
    return i;
}

QString cleanText(const QString& text) {
    QString s = text;
    s.remove(QChar(u'\0'));
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin] == u' ')
        ++begin;
    while (end > begin && s[end - 1] == u' ')
        --end;
    return s.mid(begin, end - begin);
}

QByteArray textField(const QString& text, qsizetype width) {
    QByteArray field(width, ' ');
    writeTextField(field.data(), width, text);
    return field;
}

void writeTextField(char* dst, qsizetype width, const QString& text) {
    const QByteArray bytes = gbkEncode(text);
    const qsizetype used = gbkFitLength(bytes, width);
    std::copy_n(bytes.constData(), used, dst);
    std::fill(dst + used, dst + width, ' ');
}

QString readTextField(const char* src, qsizetype width) {
    return gbkDecode(QByteArrayView(src, width));
}

QString readCleanField(const char* src, qsizetype width) {
    const QByteArrayView field(src, width);
    if (isAscii(field)) {
        // One byte a character: NULs removed and spaces trimmed on the bytes, then one copy.
        char clean[256];
        if (width <= qsizetype(sizeof clean)) {
            qsizetype used = 0;
            for (char c : field)
                if (c != '\0')
                    clean[used++] = c;
            qsizetype begin = 0;
            while (begin < used && clean[begin] == ' ')
                ++begin;
            while (used > begin && clean[used - 1] == ' ')
                --used;
            return QString::fromLatin1(clean + begin, used - begin);
        }
    }
    const QString text = gbkDecode(field);
    if (text.contains(QChar(u'\0')))
        return cleanText(text);
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    qsizetype begin = 0;
    while (begin < end && text[begin] == u' ')
        ++begin;
    // A copy of just the text: the decoded field, padding and all, goes back to the allocator
    // for the next one instead of staying with the text (a search result keeps thousands).
    return QString(text.constData() + begin, end - begin);
}

} // namespace lexi
