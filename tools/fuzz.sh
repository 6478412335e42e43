#!/usr/bin/env bash
# Builds the libFuzzer targets (one per file kind, in build-sanitize/ with the sanitizers) and
# runs each for SECONDS (default 60) from the committed seeds in tests/fuzz/corpus/, one target
# per core at a time (LEXIPET_FUZZ_JOBS sets how many). New inputs go to build-sanitize/fuzz-corpus/,
# crashes to build-sanitize/fuzz-crashes/.
#   bash tools/fuzz.sh [SECONDS]   fuzz every target
#   bash tools/fuzz.sh seeds       rewrite the committed seeds with the targets' own generator
set -euo pipefail

source "$(cd "$(dirname "$0")" && pwd)/sanitizer_env.sh"
arg=${1:-60}
kinds=(catalogue knowledge lesson_catalogue lesson_map english chinese index order wordlist
    word_forms)

[ -f "$LEXI_SANITIZE_BUILD/CMakeCache.txt" ] || sanitize_configure
cmake --build "$LEXI_SANITIZE_BUILD" -j2 --target fuzz_all

corpus="$LEXI_ROOT/tests/fuzz/corpus"
if [ "$arg" = seeds ]; then
    for kind in "${kinds[@]}"; do
        rm -rf "${corpus:?}/$kind"
        "$LEXI_SANITIZE_BUILD/fuzz/fuzz_$kind" -write_seeds="$corpus/$kind"
    done
    exit 0
fi
case "$arg" in
'' | *[!0-9]*)
    echo "usage: bash tools/fuzz.sh [SECONDS|seeds]" >&2
    exit 2
    ;;
esac

# The targets write and save a file per run: a memory file system spares the disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
work="$LEXI_SANITIZE_BUILD/fuzz-corpus"
crashes="$LEXI_SANITIZE_BUILD/fuzz-crashes"
mkdir -p "$crashes"

# Inputs up to 8 KB reach every count and table of these formats; each target logs to its own
# file, so a crash's report stays readable. The exit code goes to LOG.rc.
fuzz_one() {
    local kind=$1 log="$LEXI_SANITIZE_BUILD/fuzz-$1.log"
    mkdir -p "$work/$kind"
    if "$LEXI_SANITIZE_BUILD/fuzz/fuzz_$kind" -max_total_time="$arg" -max_len=8192 \
        -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$crashes/$kind-" "$work/$kind" "$corpus/$kind" >"$log" 2>&1; then
        echo 0 >"$log.rc"
    else
        echo $? >"$log.rc"
    fi
}

# One target per core at a time, each for the full SECONDS.
parallel=${LEXIPET_FUZZ_JOBS:-$(nproc)}
for kind in "${kinds[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    rm -f "$LEXI_SANITIZE_BUILD/fuzz-$kind.log.rc"
    echo "fuzzing $kind for ${arg}s"
    fuzz_one "$kind" &
done
wait

status=0
summary=()
for kind in "${kinds[@]}"; do
    log="$LEXI_SANITIZE_BUILD/fuzz-$kind.log"
    if [ "$(cat "$log.rc" 2>/dev/null)" != 0 ]; then
        status=1
        echo "FAILED: $kind (see $log)"
        grep -E 'ERROR|check failed|SUMMARY|artifact' "$log" | head -20 || true
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    summary+=("$kind: $runs runs in ${arg}s, corpus $(ls "$work/$kind" | wc -l) inputs")
done
printf '%s\n' "fuzz summary:" "${summary[@]}"
exit $status
