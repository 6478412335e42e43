// A program that holds a lock the way Lexipet and Lexivault do, for the tests of the refusal
// between two programs. Copied under the name of the program it stands for.
//   lexi_lock_holder KNOWLEDGEFILE      the knowledge file's lock, as a log-in takes it
//   lexi_lock_holder --lock LOCKFILE    any lock file (the catalogue's, an instance lock)
// Prints "held" once it holds the lock, then waits until its input closes or it is killed;
// a refused --lock says "refused <outcome number> <reason>" on standard error.
#include "knowledge/knowledge_lock.h"
#include "library/file_lock.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    std::shared_ptr<void> held;
    if (argc == 3 && std::strcmp(argv[1], "--lock") == 0) {
        auto lock = std::make_shared<lexi::FileLock>(QString::fromLocal8Bit(argv[2]));
        const lexi::FileLock::Outcome outcome = lock->take();
        if (outcome != lexi::FileLock::Outcome::Taken) {
            // Why, for the tests: the outcome's number and the reason.
            std::fprintf(stderr, "refused %d %s\n", int(outcome),
                         lock->reason().toUtf8().constData());
            return 1;
        }
        held = lock;
    } else if (argc == 2) {
        const lexi::KnowledgeLock::Attempt attempt =
            lexi::KnowledgeLock::acquire(QString::fromLocal8Bit(argv[1]));
        if (!attempt.lock)
            return 1;
        held = attempt.lock;
    } else {
        return 2;
    }
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
