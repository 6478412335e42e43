// A program that holds a knowledge file's lock the way Lexipet and Lexivault do, for the tests of
// the refusal between two programs. Copied under the name of the program it stands for.
// Prints "held" once it holds the lock, then waits until its input closes or it is killed.
#include "knowledge/knowledge_lock.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const lexi::KnowledgeLock::Attempt attempt =
        lexi::KnowledgeLock::acquire(QString::fromLocal8Bit(argv[1]));
    if (!attempt.lock)
        return 1;
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
