// Runs a piece of a test in a child process whose address space may grow only so far, as on a
// machine with little memory. Address-space limits and the address sanitizer exclude each
// other (it reserves terabytes), so a sanitizer build skips these checks.
#pragma once

#include <functional>
#include <optional>

namespace lexitest {

enum class LimitedRun { True, False, OutOfMemory, Crashed };

// Nothing when the limit cannot be applied in this build.
std::optional<LimitedRun> runWithMemoryLimit(long long extraBytes,
                                             const std::function<bool()>& body);

} // namespace lexitest
