// A log-in as the two programs make one, for the fault script and the tests: the catalogue's
// log-in holding the knowledge file's lock, one more study of word 1, a save, the end. Copied
// under the name of the program it stands for, as the lock names its holder by that name.
//   lexi_login_driver CATALOGUE NAME PASSWORD
// Prints "read N" once logged in and "saved M" after the save. Exit status: 0 saved, 3 refused
// (the refusal on standard error), 4 wrong name or password, 5 the save failed.
#include "knowledge/knowledge.h"
#include "knowledge/knowledge_lock.h"
#include "library/system_catalogue.h"

#include <QFileInfo>
#include <cstdio>

namespace {

int studied(const cKnowledge& k) {
    const int32_t i = k.FindIKnow(1, 1);
    return i < 0 ? 0 : k.IKnowICount(i);
}

void say(const char* format, int value) {
    std::printf(format, value);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    cKnowledge::setMessageHandler(
        [](const QString& message) { std::fprintf(stderr, "%s\n", message.toUtf8().constData()); });
    cUser catalogue(
        QFileInfo(QFileInfo(path).absolutePath() + QStringLiteral("/..")).absoluteFilePath());
    if (!catalogue.LoadUserDefine(path))
        return 2;
    const lexi::LockedLogin login = lexi::loginHoldingLock(
        catalogue, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (!login.refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", login.refusal.toUtf8().constData());
        return 3;
    }
    if (!login.knowledge)
        return 4;
    say("read %d\n", studied(*login.knowledge));
    login.knowledge->AddIKnow(1, 1, 1);
    if (!login.knowledge->Save())
        return 5;
    say("saved %d\n", studied(*login.knowledge));
    return 0;
}
