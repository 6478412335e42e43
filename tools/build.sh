#!/usr/bin/env bash
# Installs what the build needs, builds everything, then starts Lexipet (run) or runs every
# test (test: the normal suite, the sanitizer suite, then a short fuzz pass), or only the
# sanitizer suite (sanitize). Usage: bash tools/build.sh run|test|sanitize
# The libraries and test targets build in unity batches, the libraries with precompiled
# headers; the sanitizer build compiles lexicore once for its tests and its fuzz targets alike;
# the fuzz pass runs one target per core (tools/fuzz.sh). Both builds use Ninja, line tables
# instead of full debug information, and the mold linker (tools/build_flags.sh).
set -euo pipefail

mode=${1:-}
case "$mode" in
run | test | sanitize) ;;
*)
    echo "usage: bash tools/build.sh run|test|sanitize" >&2
    exit 2
    ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

packages=(cmake ninja-build mold g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev
    libgmock-dev libbenchmark-dev libsqlite3-dev libcanberra-dev fonts-noto-cjk fonts-dejavu-core
    qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher
    speech-dispatcher-espeak-ng espeak-ng)
# The sanitizer suite and the fuzz targets are built with clang and its runtime libraries.
[ "$mode" = run ] || packages+=(clang libclang-rt-14-dev)
# The install test validates the menu entries and the AppStream file and builds the package.
# The stick tests make an exFAT image and mount it (the kernel's driver, else FUSE's).
if [ "$mode" = test ]; then packages+=(desktop-file-utils appstream dpkg-dev exfatprogs exfat-fuse); fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

source "$root/tools/build_flags.sh"
if [ "$mode" != sanitize ]; then
    cmake -S "$root" -B "$build" $(lexi_generator "$build") -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" $(lexi_linker_flags)
    cmake --build "$build" -j2
fi
if [ "$mode" = run ]; then
    exec "$build/program/Lexipet"
fi
if [ "$mode" = test ]; then
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)
fi

# The whole suite again under AddressSanitizer (with leak checks) and UndefinedBehaviorSanitizer,
# in its own build folder; any report fails its test.
source "$root/tools/sanitizer_env.sh"
sanitize_configure
cmake --build "$LEXI_SANITIZE_BUILD" -j2
(cd "$LEXI_SANITIZE_BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)

if [ "$mode" = test ]; then
    # A short fuzz pass over every file kind, from the committed seeds.
    bash "$root/tools/fuzz.sh" "${LEXIPET_FUZZ_SECONDS:-20}"
fi
