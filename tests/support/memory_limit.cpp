/*
 * Runs body in a forked child whose RLIMIT_AS is its current address space plus extraBytes, and
 * turns the child's exit status into a LimitedRun. Exit 0 and 1 carry body's result, 2 a
 * bad_alloc, 4 a limit that could not be set (giving nothing); a signal or any other code counts
 * as Crashed.
 */
#include "tests/support/memory_limit.h"

#include <QFile>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEXI_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LEXI_ASAN 1
#endif

namespace lexitest {

#ifndef LEXI_ASAN
namespace {

// Reads VmSize, in kB, from /proc/self/status: "VmSize:  123456 kB" gives 126418944 bytes; -1 when
// unreadable.
long long currentAddressSpace() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

} // namespace
#endif

std::optional<LimitedRun> runWithMemoryLimit(long long extraBytes,
                                             const std::function<bool()>& body) {
#ifdef LEXI_ASAN
    (void)extraBytes;
    (void)body;
    return std::nullopt;
#else
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        const long long now = currentAddressSpace();
        const rlimit limit{rlim_t(now + extraBytes), rlim_t(now + extraBytes)};
        if (now < 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(4);
        int code = 3;
        try {
            code = body() ? 0 : 1;
        } catch (const std::bad_alloc&) {
            code = 2;
        }
        // _exit keeps the child from running the exit handlers and static destructors it shares
        // with the parent.
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Codes above 2 and deaths by signal land here; only code 4 means the limit was never applied.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 2)
        return WIFEXITED(status) && WEXITSTATUS(status) == 4 ? std::nullopt
                                                             : std::optional(LimitedRun::Crashed);
    switch (WEXITSTATUS(status)) {
    case 0:
        return LimitedRun::True;
    case 1:
        return LimitedRun::False;
    default:
        return LimitedRun::OutOfMemory;
    }
#endif
}

} // namespace lexitest
