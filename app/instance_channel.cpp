/*
 * Lets a second copy of the program talk to the running one over a local socket in a folder only
 * the user may enter. A request is one UTF-8 line ("raise", or "add-word" with an optional word
 * after a tab), and the answer is one line "ok" or "no", a tab and a message. The running copy
 * listens, takes only peers of its own user, reads at most one limited line per peer and passes
 * the decoded request to its handler, answering one request at a time. sendToRunningCopy is the
 * other end: it checks the folder, checks the server's user, sends the request and waits for the
 * reply within one deadline.
 */
#include "app/instance_channel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi {

namespace {

const QByteArray kRaise = "raise";
const QByteArray kAddWord = "add-word";
const QByteArray kOk = "ok";
const QByteArray kNo = "no";

// How long a peer may take to send its one line, and how many may wait at once.
constexpr int kPeerSeconds = 5;
// Used twice: as the server's pending queue length and as the most live peer sockets accepted at
// once.
constexpr int kMaxPeers = 8;

// Strict UTF-8: a byte sequence that is no UTF-8 is refused, not replaced.
std::optional<QString> strictUtf8(QByteArrayView bytes) {
    // Stateless with a checked error flag, so a broken byte sequence makes the whole text refused
    // instead of turned into replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Control characters plus the Unicode line and paragraph separators, so nothing in a word or reply
// can break or reshape a line.
bool isControl(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// One line: the bytes before its newline, when the newline is its last byte and the only one.
std::optional<QByteArrayView> oneLine(QByteArrayView line, int maxBytes) {
    // "raise\n" gives "raise"; "raise" without a newline, "a\nb\n" and an empty line give nothing.
    // The newline counts towards maxBytes.
    if (line.size() > maxBytes || line.isEmpty() || line.back() != '\n' ||
        line.indexOf('\n') != line.size() - 1)
        return std::nullopt;
    return line.first(line.size() - 1);
}

void refusePeer(QLocalSocket* socket, const QString& why) {
    // disconnectFromServer lets the written reply go out before the socket closes.
    socket->write(encodeReply({false, why}));
    socket->disconnectFromServer();
}

} // namespace

QString requestWordProblem(const QString& word) {
    // Length is counted in UTF-16 units. An empty word passes, since empty means the desktop's
    // selection.
    if (word.size() > kMaxRequestWordChars)
        return QStringLiteral("单词太长:最多%1个字符.").arg(kMaxRequestWordChars);
    if (std::any_of(word.cbegin(), word.cend(), isControl))
        return QStringLiteral("单词中有控制字符(例如换行或制表符).");
    return {};
}

// Gives "raise\n", "add-word\n" or "add-word", a tab, the word in UTF-8 and a newline; the word
// itself is not checked here.
QByteArray encodeRequest(const InstanceRequest& request) {
    if (request.kind == InstanceRequest::Kind::Raise)
        return kRaise + '\n';
    if (!request.word)
        return kAddWord + '\n';
    return kAddWord + '\t' + request.word->toUtf8() + '\n';
}

// Checks run from the bytes outwards: one line within the limit, then strict UTF-8, then the three
// shapes. "add-word\t" followed by nothing or only spaces is refused, while a word with spaces
// around it is returned untrimmed. why may be null.
std::optional<InstanceRequest> decodeRequest(QByteArrayView line, QString* why) {
    const auto refuse = [why](const QString& reason) -> std::optional<InstanceRequest> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const std::optional<QByteArrayView> body = oneLine(line, kMaxRequestBytes);
    if (!body)
        return refuse(QStringLiteral("请求不是一行,或太长."));
    const std::optional<QString> text = strictUtf8(*body);
    if (!text)
        return refuse(QStringLiteral("请求不是 UTF-8 文字."));
    if (*text == QLatin1String(kRaise))
        return InstanceRequest{InstanceRequest::Kind::Raise, std::nullopt};
    if (*text == QLatin1String(kAddWord))
        return InstanceRequest{InstanceRequest::Kind::AddWord, std::nullopt};
    const QString prefix = QLatin1String(kAddWord) + u'\t';
    if (text->startsWith(prefix)) {
        const QString word = text->mid(prefix.size());
        if (const QString problem = requestWordProblem(word); !problem.isEmpty())
            return refuse(problem);
        if (word.trimmed().isEmpty())
            return refuse(QStringLiteral("请求中的单词是空的."));
        return InstanceRequest{InstanceRequest::Kind::AddWord, word};
    }
    return refuse(QStringLiteral("不认识的请求."));
}

// Control characters become spaces so the message can never split the reply into two lines.
QByteArray encodeReply(const InstanceReply& reply) {
    QString message = reply.message;
    for (QChar& c : message)
        if (isControl(c))
            c = u' ';
    QByteArray line = (reply.ok ? kOk : kNo) + '\t' + message.toUtf8();
    // Cut on a character's first byte, so the line stays UTF-8.
    if (line.size() > kMaxReplyBytes - 1) {
        // The line without its newline may have at most kMaxReplyBytes - 1 bytes, so with the
        // newline it fits the limit that oneLine checks. If the byte at the cut is a continuation
        // byte (10xxxxxx), the cut moves back to the lead byte of its character, dropping the
        // whole character.
        qsizetype end = kMaxReplyBytes - 1;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        line.truncate(end);
    }
    return line + '\n';
}

std::optional<InstanceReply> decodeReply(QByteArrayView line) {
    const std::optional<QByteArrayView> body = oneLine(line, kMaxReplyBytes);
    // Needs a two-byte status and a tab; "ok\t" with an empty message is a valid reply.
    if (!body || body->size() < 3 || body->at(2) != '\t')
        return std::nullopt;
    const QByteArrayView status = body->first(2);
    if (status != kOk && status != kNo)
        return std::nullopt;
    const std::optional<QString> message = strictUtf8(body->sliced(3));
    if (!message ||
        std::any_of(message->cbegin(), message->cend(), [](QChar c) { return isControl(c); }))
        return std::nullopt;
    return InstanceReply{status == kOk, *message};
}

QString channelFolderFor(const QString& lockFile) {
    const QFileInfo lock(lockFile);
    // completeBaseName drops only the last suffix: "Lexipet.lock" gives "Lexipet.channel", and
    // "a.b.lock" gives "a.b.channel" in the same folder.
    return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".channel"));
}

QString channelSocketPath(const QString& channelFolder) {
    return QDir(channelFolder).filePath(QStringLiteral("socket"));
}

bool channelFolderSafe(const QString& folder, bool create, QString* why) {
    const auto refuse = [&](const QString& reason) {
        if (why)
            *why = reason + QStringLiteral(": ") + QDir::toNativeSeparators(folder);
        return false;
    };
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    // lstat does not follow links, so a link at the path fails the folder test below even if it
    // points to a good folder.
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT || !create)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
        // EEXIST means another process made the folder in between; the second lstat then checks
        // whatever is there.
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
        if (::lstat(path.constData(), &st) != 0)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISDIR(st.st_mode))
        return refuse(QStringLiteral("not a folder (a link or a file)"));
    if (st.st_uid != ::geteuid())
        return refuse(QStringLiteral("owned by another user"));
    // Any group or other permission bit refuses the folder; mkdir's mode can only be narrowed by
    // the umask, so a folder made here passes.
    if ((st.st_mode & 077) != 0)
        return refuse(QStringLiteral("other users may enter it (its mode is not 0700)"));
    return true;
}

// Gives the user id of the process at the other end, or -1 when there is no descriptor or the
// kernel gives no credentials; the callers then treat the peer as another user's.
long peerUserId(const QLocalSocket& socket) {
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return -1;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return -1;
    return static_cast<long>(credentials.uid);
}

InstanceChannel::InstanceChannel(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

InstanceChannel::~InstanceChannel() {
    if (server_)
        server_->close();
}

// The folder is checked, and made when missing, before anything is created; a second call replaces
// the earlier server.
bool InstanceChannel::listen(const QString& channelFolder, QString* why) {
    if (!channelFolderSafe(channelFolder, true, why))
        return false;
    delete server_;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(kMaxPeers);
    const QString path = channelSocketPath(channelFolder);
    // The instance lock is held: a socket left there is a crashed copy's.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        if (why)
            *why = server_->errorString();
        delete server_;
        // Reset so that socketPath reports empty and accept is never reached through a dead
        // server.
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    return true;
}

QString InstanceChannel::socketPath() const {
    // Empty while not listening.
    return server_ ? server_->fullServerName() : QString();
}

void InstanceChannel::accept() {
    // Drains every waiting connection, since one newConnection signal can stand for several.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Only this user's own programs are answered.
        if (peerUserId(*socket) != static_cast<long>(::geteuid()) ||
            server_->findChildren<QLocalSocket*>().size() > kMaxPeers) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // One byte more than a request may have, so an overlong line can be seen and refused.
        socket->setReadBufferSize(kMaxRequestBytes + 1);
        // A peer that never finishes its line is let go.
        QTimer::singleShot(kPeerSeconds * 1000, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
    }
}

void InstanceChannel::serve(QLocalSocket* socket) {
    // Bytes from earlier readyRead calls are kept on the socket as a property, so a line arriving
    // in pieces is joined; the read never takes the total past the limit plus one.
    QByteArray line = socket->property("received").toByteArray();
    line += socket->read(kMaxRequestBytes + 1 - line.size());
    socket->setProperty("received", line);
    if (!line.contains('\n')) {
        if (line.size() > kMaxRequestBytes)
            refusePeer(socket, QStringLiteral("请求太长."));
        return;
    }
    // After the first newline the rest of the peer's data is ignored; bytes after that newline
    // make decodeRequest refuse the line.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    QString why;
    const std::optional<InstanceRequest> request = decodeRequest(line, &why);
    if (!request) {
        refusePeer(socket, why);
        return;
    }
    // A request arriving while another is answered (its box open) waits for nothing.
    if (answering_) {
        refusePeer(socket, QStringLiteral("乐词仔正忙,请稍后再试."));
        return;
    }
    answering_ = true;
    // The peer may disconnect or time out while the handler runs and be deleted in that nested
    // loop; the guard turns null then and nothing is written.
    QPointer<QLocalSocket> peer(socket);
    const InstanceReply reply = handler_(*request);
    answering_ = false;
    if (!peer)
        return;
    peer->write(encodeReply(reply));
    peer->disconnectFromServer();
}

std::optional<InstanceReply> sendToRunningCopy(const QString& channelFolder,
                                               const InstanceRequest& request, int timeoutMs,
                                               QString* why) {
    const auto fail = [why](const QString& reason) -> std::optional<InstanceReply> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // create is false here: the sender never makes the folder, it only uses one the running copy
    // made.
    if (!channelFolderSafe(channelFolder, false, why))
        return std::nullopt;
    // One deadline covers connecting, writing and reading; connecting alone may take at most 2
    // seconds of it.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(channelSocketPath(channelFolder));
    if (!socket.waitForConnected(
            static_cast<int>(std::min<qint64>(deadline.remainingTime(), 2000))))
        return fail(socket.errorString());
    // Only a program of this user is told anything.
    if (peerUserId(socket) != static_cast<long>(::geteuid()))
        return fail(QStringLiteral("the program at the socket runs as another user"));
    socket.write(encodeRequest(request));
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return fail(socket.errorString());
    QByteArray line;
    while (!line.contains('\n') && line.size() <= kMaxReplyBytes) {
        // Waits only when nothing is buffered. If the wait ends with no data, the reason is the
        // timeout while still connected, or the socket's error once the peer has gone.
        if (!socket.bytesAvailable() &&
            !socket.waitForReadyRead(
                static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0))) &&
            !socket.bytesAvailable())
            return fail(socket.state() == QLocalSocket::ConnectedState
                            ? QStringLiteral("no answer in time")
                            : socket.errorString());
        // Reads up to one byte past the limit, so an overlong reply ends the loop and is refused
        // by decodeReply.
        line += socket.read(kMaxReplyBytes + 1 - line.size());
    }
    std::optional<InstanceReply> reply = decodeReply(line);
    if (!reply)
        return fail(QStringLiteral("the answer was no reply of Lexipet's"));
    return reply;
}

} // namespace lexi
