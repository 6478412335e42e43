# Sourced by build.sh and fuzz.sh: the sanitizer build folder, its configuration and the
# sanitizers' options.
LEXI_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LEXI_SANITIZE_BUILD="$LEXI_ROOT/build-sanitize"
source "$LEXI_ROOT/tools/build_flags.sh"
# Leaks inside the system libraries Qt loads (fontconfig, the platform plugin) are theirs.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$LEXI_ROOT/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# -O1 with line tables only: readable reports, and a compile that fits beside the normal build.
sanitize_configure() {
    cmake -S "$LEXI_ROOT" -B "$LEXI_SANITIZE_BUILD" $(lexi_generator "$LEXI_SANITIZE_BUILD") \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo $(lexi_linker_flags) \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DLEXIPET_SANITIZE=ON -DLEXIPET_FUZZ=ON -DLEXIPET_BENCH=OFF
}
