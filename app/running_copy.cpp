#include "app/running_copy.h"

#include "app/caught_word_notice.h"
#include "library/debug_log.h"
#include "platform/dialogs.h"
#include "state/caught_words.h"
#include "state/study_link.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace lexi {

namespace {

// A word is kept and its note shown well within this; a box the running copy shows meanwhile
// (a save that failed) may take the rest.
constexpr int kAnswerWaitMs = 15000;

std::function<QString()>& selectionSource() {
    static std::function<QString()> source;
    return source;
}

std::unique_ptr<InstanceChannel>& channel() {
    static std::unique_ptr<InstanceChannel> c;
    return c;
}

// The window the learner works in comes to the front: the study window (out of memorising mode,
// restored), and a box or the knowledge manager over it when one is open. Nothing while the study
// window is still being made: it shows itself.
void raiseProgram() {
    if (StudyLink* study = studyLink())
        study->showStudyWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void print(FILE* stream, const QString& text) {
    std::fputs((text + u'\n').toUtf8().constData(), stream);
    std::fflush(stream);
}

} // namespace

void setSelectionSource(std::function<QString()> source) {
    selectionSource() = std::move(source);
}

InstanceReply answerSecondStart(const InstanceRequest& request) {
    if (request.kind == InstanceRequest::Kind::Raise) {
        write_file(QStringLiteral("Second start: window raised"));
        raiseProgram();
        return {true, QStringLiteral("乐词仔已经在运行.")};
    }
    QString text;
    if (request.word) {
        text = *request.word;
    } else if (selectionSource()) {
        text = selectionSource()();
    } else if (const QClipboard* clipboard = QGuiApplication::clipboard();
               clipboard && clipboard->supportsSelection()) {
        text = clipboard->text(QClipboard::Selection);
    } else {
        const QString message =
            QStringLiteral("这个桌面不提供选中的文字(X11 的主选区),生词没有加入.请在命令后面"
                           "写上单词: Lexipet --add-word 单词");
        showCaughtWordNotice(message, false);
        return {false, message};
    }
    write_file(QStringLiteral("Second start: add a word"));
    const CaughtWord caught = catchWord(text);
    showCaughtWordNotice(caught.message, caught.ok);
    return {caught.ok, caught.message};
}

void startInstanceChannel(const QString& lockFile) {
    if (lockFile.isEmpty())
        return;
    auto c = std::make_unique<InstanceChannel>(&answerSecondStart);
    QString why;
    if (!c->listen(channelFolderFor(lockFile), &why)) {
        // The program runs on; a second start then ends silently, as without the channel.
        write_file(QStringLiteral("No channel for second starts: ") + why);
        return;
    }
    channel() = std::move(c);
}

void stopInstanceChannel() {
    channel().reset();
    if (CaughtWordNotice* notice = caughtWordNotice())
        notice->close();
}

bool forwardToRunningCopy(const QString& lockFile, const InstanceRequest& request) {
    QString why;
    const std::optional<InstanceReply> reply =
        lockFile.isEmpty()
            ? std::nullopt
            : sendToRunningCopy(channelFolderFor(lockFile), request, kAnswerWaitMs, &why);
    const bool addWord = request.kind == InstanceRequest::Kind::AddWord;
    if (!reply) {
        if (!addWord) {
            // An older copy, or one still starting: it stays as it is, as a second start always
            // left it.
            print(stderr, QStringLiteral("Lexipet is already running (it could not be asked to "
                                         "show its window: %1).")
                              .arg(why));
            return true;
        }
        const QString message =
            QStringLiteral("乐词仔正在运行,但是没有回答,生词没有加入.\n(%1)").arg(why);
        print(stderr, message);
        Dialogs::inform(nullptr, message);
        return false;
    }
    if (addWord)
        print(reply->ok ? stdout : stderr, reply->message);
    return reply->ok;
}

void tellNotRunning() {
    const QString message =
        QStringLiteral("乐词仔没有运行,生词没有加入.请先启动乐词仔并登录,然后再加入生词.");
    print(stderr, message);
    Dialogs::inform(nullptr, message);
}

} // namespace lexi
