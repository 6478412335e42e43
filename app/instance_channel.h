// How a second start of Lexipet reaches the running one: a local socket in a folder of its own
// beside the single-instance lock ("Lexipet.channel/socket" in the user's runtime folder). The
// folder must be a real folder of this user that nobody else may enter (mode 0700), and each
// end checks that the other runs as the same user (the socket's peer credentials). A request
// is one short line of UTF-8 text and gets one line back; anything else from the peer is
// refused, and nothing a peer sends is ever run.
//
//   request: "raise\n" | "add-word\n" (the desktop's selection) | "add-word\t<word>\n"
//   reply:   "ok\t<message>\n" | "no\t<message>\n"
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace lexi {

struct InstanceRequest {
    enum class Kind { Raise, AddWord };
    Kind kind = Kind::Raise;
    // AddWord: the word given on the command line; none: the desktop's selection.
    std::optional<QString> word;
    bool operator==(const InstanceRequest&) const = default;
};

struct InstanceReply {
    bool ok = false;
    QString message;
    bool operator==(const InstanceReply&) const = default;
};

// The longest request and reply line, newline included, and the longest word a request carries.
constexpr int kMaxRequestBytes = 1024;
constexpr int kMaxReplyBytes = 4096;
constexpr int kMaxRequestWordChars = 200;

// Why a word cannot be sent (too long, a control character); empty when it can.
QString requestWordProblem(const QString& word);
QByteArray encodeRequest(const InstanceRequest& request);
// The request of one line (its newline included); nothing, with the reason, for anything else.
std::optional<InstanceRequest> decodeRequest(QByteArrayView line, QString* why = nullptr);
QByteArray encodeReply(const InstanceReply& reply);
std::optional<InstanceReply> decodeReply(QByteArrayView line);

// The channel's folder beside a lock file: "<folder>/Lexipet.channel" for "<folder>/Lexipet.lock".
QString channelFolderFor(const QString& lockFile);
QString channelSocketPath(const QString& channelFolder);
// Whether the folder is a real folder of this user that only this user may enter; create makes
// it (mode 0700) when it is missing. The reason when it is not.
bool channelFolderSafe(const QString& folder, bool create, QString* why = nullptr);

// The running program's end: listens in the folder and answers each request with handler.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<InstanceReply(const InstanceRequest&)>;
    explicit InstanceChannel(Handler handler, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // False with the reason when the folder is not safe or the socket cannot be made; the
    // program then runs without the channel.
    bool listen(const QString& channelFolder, QString* why = nullptr);
    QString socketPath() const;

private:
    void accept();
    void serve(QLocalSocket* socket);

    Handler handler_;
    QLocalServer* server_ = nullptr;
    bool answering_ = false;
};

// A second start's end: sends the request to the program running in the folder and waits for
// its answer (at most timeoutMs); nothing, with the reason, when no program answers there.
std::optional<InstanceReply> sendToRunningCopy(const QString& channelFolder,
                                               const InstanceRequest& request, int timeoutMs,
                                               QString* why = nullptr);

// The user id of the process at the other end of a connected local socket; -1 when unknown.
long peerUserId(const QLocalSocket& socket);

} // namespace lexi
