# Sourced by build.sh and sanitizer_env.sh: what both builds configure alike.

# Ninja keeps both cores busy across targets (a target's files compile while the libraries it
# links still build); a folder already configured with Make keeps its generator.
lexi_generator() {
    local cache="$1/CMakeCache.txt"
    if [ -f "$cache" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache"; then return; fi
    command -v ninja >/dev/null && echo "-G Ninja"
}

# mold links the test programs in a fraction of ld's time; without it the default linker.
lexi_linker_flags() {
    command -v mold >/dev/null || return 0
    echo "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold"
}
