// The channel a second start reaches the running Lexipet by: its one-line requests and replies,
// the folder only this user may enter, and what the running end does with bytes that are no
// request.
#include "app/instance_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using lexi::InstanceReply;
using lexi::InstanceRequest;
using Kind = InstanceRequest::Kind;

namespace {

// Runs client on a thread of its own (a blocking socket, as the second process has) while this
// thread's event loop lets the channel answer.
template <class Client> auto onClientThread(Client client) {
    // The result starts default-constructed and is written only by the client thread, which is
    // joined before the result is returned; done is atomic because it is set on one thread and
    // read on this one.
    decltype(client()) result{};
    std::atomic<bool> done = false;
    std::thread thread([&] {
        result = client();
        done = true;
    });
    // Pumping events every 10 milliseconds lets the channel, which lives on this thread, accept
    // and answer while the client blocks.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    thread.join();
    return result;
}

// What the channel sends back for raw bytes, until it closes the connection.
QByteArray exchange(const QString& socketPath, const QByteArray& raw) {
    return onClientThread([&] {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        QByteArray got;
        // No connection within five seconds yields an empty result.
        if (!socket.waitForConnected(5000))
            return got;
        socket.write(raw);
        socket.waitForBytesWritten(5000);
        // Reads until five seconds pass with no data or the channel closes; the last readAll picks
        // up bytes that came with the close.
        while (socket.waitForReadyRead(5000))
            got += socket.readAll();
        return got + socket.readAll();
    });
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    // lstat reports a link itself rather than what it points to; the mask keeps the permission
    // bits together with setuid, setgid and sticky.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

TEST(InstanceChannel, RequestsAndRepliesAreOneLineEachWay) {
    const InstanceRequest requests[] = {
        {Kind::Raise, std::nullopt},
        {Kind::AddWord, std::nullopt},
        {Kind::AddWord, QString("running")},
        {Kind::AddWord, QString("单词 ice cream")},
    };
    for (const InstanceRequest& r : requests) {
        const QByteArray line = lexi::encodeRequest(r);
        EXPECT_TRUE(line.endsWith('\n'));
        EXPECT_EQ(line.count('\n'), 1);
        EXPECT_EQ(lexi::decodeRequest(line), r) << line.toStdString();
    }
    // On the wire, an add-word request is its keyword, a tab and the word.
    EXPECT_EQ(lexi::encodeRequest(requests[2]), "add-word\trunning\n");

    const struct {
        QByteArray line;
        const char* why;
    } refused[] = {
        {"raise", "请求不是一行"},
        {"raise\nraise\n", "请求不是一行"},
        {"", "请求不是一行"},
        {QByteArray(1100, 'a') + "\n", "请求不是一行"},
        {"add-word\t\xff\xfe\n", "UTF-8"},
        {"add-word\ta\tb\n", "控制字符"},
        {"add-word\t" + QByteArray(201, 'a') + "\n", "单词太长"},
        {"add-word\t   \n", "空的"},
        {"sh -c 'touch /tmp/x'\n", "不认识的请求"},
        {"RAISE\n", "不认识的请求"},
    };
    // Each refused line decodes to nothing and fills why with the reason: a missing or second
    // newline, an empty or 1100-byte line, bad UTF-8, a tab inside the word, a 201-character word,
    // a blank word, or a keyword it does not know, upper case included.
    for (const auto& r : refused) {
        QString why;
        EXPECT_EQ(lexi::decodeRequest(r.line, &why), std::nullopt) << r.line.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(r.why))) << why.toStdString();
    }

    EXPECT_EQ(lexi::decodeReply("ok\t“go”已加入“生词本”。\n"),
              (InstanceReply{true, "“go”已加入“生词本”。"}));
    EXPECT_EQ(lexi::decodeReply("no\t\n"), (InstanceReply{false, ""}));
    // A reply needs ok or no, a tab, whole UTF-8 text of bounded length and a final newline; a
    // missing newline, another status, a space for the tab, a broken character and a 5000-byte
    // message each yield nothing.
    for (const QByteArray& bad :
         {QByteArray("ok\tx"), QByteArray("maybe\tx\n"), QByteArray("ok x\n"),
          QByteArray("no\t\xc3\n"), QByteArray("ok\t") + QByteArray(5000, 'a') + "\n"})
        EXPECT_EQ(lexi::decodeReply(bad), std::nullopt) << bad.left(20).toStdString();
    // A message of several lines goes as one; a long one is cut on a character.
    EXPECT_EQ(lexi::encodeReply({false, "a\nb"}), "no\ta b\n");
    // 3000 copies of one character take 9000 bytes in UTF-8; with 3 bytes for ok and the tab and 1
    // for the newline, the message keeps (kMaxReplyBytes - 4) / 3 whole characters, so no
    // character is split.
    const QByteArray cut = lexi::encodeReply({true, QString(3000, QChar(0x8BCD))});
    EXPECT_LE(cut.size(), lexi::kMaxReplyBytes);
    ASSERT_TRUE(lexi::decodeReply(cut));
    EXPECT_EQ(lexi::decodeReply(cut)->message,
              QString((lexi::kMaxReplyBytes - 4) / 3, QChar(0x8BCD)));
}

TEST(InstanceChannel, ItsFolderIsMadeForThisUserAloneAndAnyOtherIsRefused) {
    QTemporaryDir tmp;
    // The channel folder sits beside the lock file, named by swapping its .lock ending for
    // .channel.
    EXPECT_EQ(lexi::channelFolderFor(tmp.path() + "/Lexipet.lock"),
              tmp.path() + "/Lexipet.channel");
    const QString folder = tmp.path() + "/Lexipet.channel";
    // With creation allowed, the folder is made with mode 0700.
    ASSERT_TRUE(lexi::channelFolderSafe(folder, true));
    EXPECT_EQ(modeOf(folder), 0700u);

    QString why;
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_FALSE(lexi::channelFolderSafe(folder, true, &why));
    EXPECT_TRUE(why.contains("0700")) << why.toStdString();
    lexi::InstanceChannel channel([](const InstanceRequest&) { return InstanceReply{true, ""}; });
    // listen refuses a folder that fails the check and leaves no socket file in it.
    EXPECT_FALSE(channel.listen(folder));
    EXPECT_FALSE(QFile::exists(lexi::channelSocketPath(folder)));

    // A link to a folder of ours is no folder of ours, nor is a file.
    const QString real = tmp.path() + "/real";
    ASSERT_TRUE(lexi::channelFolderSafe(real, true));
    const QString link = tmp.path() + "/link.channel";
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_FALSE(lexi::channelFolderSafe(link, true, &why));
    EXPECT_TRUE(why.contains("not a folder")) << why.toStdString();
    QFile file(tmp.path() + "/file.channel");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(lexi::channelFolderSafe(file.fileName(), true));
    EXPECT_FALSE(lexi::channelFolderSafe(tmp.path() + "/missing", false));

    // Another user's folder (made here as root, who can give it away).
    if (::geteuid() == 0) {
        const QString theirs = tmp.path() + "/theirs";
        ASSERT_TRUE(lexi::channelFolderSafe(theirs, true));
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
        EXPECT_FALSE(lexi::channelFolderSafe(theirs, false, &why));
        EXPECT_TRUE(why.contains("another user")) << why.toStdString();
    }
}

TEST(InstanceChannel, TheRunningEndAnswersRequestsAndRefusesEverythingElse) {
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/Lexipet.channel";
    std::vector<InstanceRequest> seen;
    lexi::InstanceChannel channel([&](const InstanceRequest& r) {
        seen.push_back(r);
        return InstanceReply{true, QStringLiteral("收到")};
    });
    QString why;
    ASSERT_TRUE(channel.listen(folder, &why)) << why.toStdString();
    const QString socket = lexi::channelSocketPath(folder);
    EXPECT_EQ(channel.socketPath(), socket);
    // The socket file grants nothing to group or others.
    EXPECT_EQ(modeOf(socket) & 077, 0u);

    EXPECT_EQ(exchange(socket, "raise\n"), "ok\t收到\n");
    EXPECT_EQ(exchange(socket, "add-word\tword3\n"), "ok\t收到\n");
    const struct {
        QByteArray raw;
        QByteArray reply;
    } refused[] = {
        {"add-word\t\xff\n", "no\t请求不是 UTF-8 文字.\n"},
        {"rm -rf ~\n", "no\t不认识的请求.\n"},
        {"raise\nadd-word\n", "no\t请求不是一行,或太长.\n"},
        {QByteArray(3000, 'x'), "no\t请求太长.\n"},
    };
    // Each bad input gets a no line with its reason and never reaches the handler; 3000 bytes with
    // no newline are refused for their length.
    for (const auto& r : refused)
        EXPECT_EQ(exchange(socket, r.raw), r.reply) << r.raw.left(20).toStdString();
    ASSERT_EQ(seen.size(), 2u) << "only the two requests reached the handler";
    EXPECT_EQ(seen[1], (InstanceRequest{Kind::AddWord, QString("word3")}));

    // The second start's own end, with its reply.
    const auto reply = onClientThread([&] {
        // sendToRunningCopy blocks, so it runs on the client thread while this one lets the
        // channel answer, with a 5000 ms limit.
        return lexi::sendToRunningCopy(folder, {Kind::AddWord, std::nullopt}, 5000);
    });
    EXPECT_EQ(reply, (InstanceReply{true, "收到"}));
    EXPECT_EQ(seen.back(), (InstanceRequest{Kind::AddWord, std::nullopt}));

    // Nobody there: no reply, and why.
    const auto none = onClientThread([&] {
        QString reason;
        auto r = lexi::sendToRunningCopy(tmp.path() + "/nobody", {Kind::Raise, {}}, 2000, &reason);
        return std::pair(r, reason);
    });
    EXPECT_EQ(none.first, std::nullopt);
    EXPECT_FALSE(none.second.isEmpty());
}
