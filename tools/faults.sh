#!/usr/bin/env bash
# Faults a user's machine meets, played against lexitool: kills at random moments of
# user-add (knowledge file, catalogue save), a small full disk (tmpfs), and a read-only Word
# folder for a user who is not root. After each it checks that the catalogue and every
# knowledge file still load, and that a name whose add was killed can be added again.
#   bash tools/faults.sh [KILLS]     (default 300; needs build/program/lexitool)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
built="$root/build/program/lexitool"
kills=${1:-300}
[ -x "$built" ] || { echo "build lexitool first: cmake --build build --target lexitool" >&2; exit 2; }

work=$(mktemp -d /tmp/lexifaults.XXXXXX)
chmod 755 "$work"
# A copy every account can run, for the part played as another user.
tool="$work/lexitool"
cp "$built" "$tool"
chmod 755 "$tool"
trap 'mountpoint -q "$work/full" 2>/dev/null && umount "$work/full"; rm -rf "$work"' EXIT
bad=()
killed=0 completed=0 readded=0 checked=0

# Every catalogue and knowledge file under $1 must load.
check_folder() {
    local word="$1/Word" f
    if [ -e "$word/System.mdb" ]; then
        checked=$((checked + 1))
        "$tool" users "$word/System.mdb" >/dev/null 2>"$work/err" || bad+=("$word/System.mdb: $(cat "$work/err")")
    fi
    for f in "$word"/*.know; do
        [ -e "$f" ] || continue
        checked=$((checked + 1))
        "$tool" knowledge "$f" >/dev/null 2>"$work/err" || bad+=("$f: $(cat "$work/err")")
    done
}

echo "== $kills kills during user-add"
prog="$work/kill"
mkdir -p "$prog/Word"
# A catalogue of some size, so that kills land in its save as well as in the knowledge file.
start=$(date +%s%N)
for i in $(seq 1 60); do echo pw | "$tool" user-add "$prog" "base$i" >/dev/null || bad+=("base$i not added"); done
# Kills spread over the whole run of an add, from its start to a little past its usual end.
span=$(((($(date +%s%N) - start) / 60 / 1000) * 12 / 10))
echo "an add takes about $((span * 10 / 12 / 1000)) ms here"
for i in $(seq 1 "$kills"); do
    echo pw | "$tool" user-add "$prog" "k$i" >/dev/null 2>"$work/err" &
    pid=$!
    sleep "$(printf '0.%06d' $(((RANDOM * 32768 + RANDOM) % span)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    case $? in
    0) completed=$((completed + 1)) ;;
    137) killed=$((killed + 1)) ;;
    *) bad+=("k$i: refused before its kill: $(cat "$work/err")") ;;
    esac
    if [ $((i % 25)) -eq 0 ]; then check_folder "$prog"; fi
done
check_folder "$prog"
# Every killed name can be added now: nothing left behind blocks it.
for i in $(seq 1 "$kills"); do
    if ! "$tool" users "$prog/Word/System.mdb" | cut -f3 | grep -qx "k$i"; then
        if echo pw | "$tool" user-add "$prog" "k$i" >/dev/null 2>"$work/err"; then
            readded=$((readded + 1))
        else
            bad+=("k$i cannot be added after its kill: $(cat "$work/err")")
        fi
    fi
done
check_folder "$prog"
leftovers=$(find "$prog/Word" -name '.*.tmp-*' | wc -l)
echo "killed $killed adds, $completed finished before the kill, $readded names added again; $leftovers temporary files left by kills"

echo "== a small full disk"
full="$work/full"
mkdir -p "$full"
mounted=no
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=96k tmpfs "$full" 2>/dev/null; then mounted=yes; fi
if [ $mounted = yes ]; then
    mkdir -p "$full/Word"
    added=0 refused=0 reasons=""
    for i in $(seq 1 120); do
        if echo pw | "$tool" user-add "$full" "f$i" >/dev/null 2>"$work/err"; then
            added=$((added + 1))
        else
            refused=$((refused + 1))
            grep -q 'Unknown error' "$work/err" && bad+=("full disk: $(cat "$work/err")")
            reasons=$(head -c 300 "$work/err")
        fi
    done
    check_folder "$full"
    echo "added $added users before the disk was full, $refused refused; last refusal: $reasons"
    umount "$full"
else
    echo "skipped: mounting a tmpfs needs root"
fi

echo "== a read-only Word folder, as a user who is not root"
ro="$work/ro"
mkdir -p "$ro/Word"
echo pw | "$tool" user-add "$ro" ann >/dev/null || bad+=("ro: ann not added")
chmod 555 "$ro/Word"
before=$(ls -la "$ro/Word" | md5sum)
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    as_user=()
fi
if echo pw | "${as_user[@]}" "$tool" user-add "$ro" bob >/dev/null 2>"$work/err"; then
    bad+=("read-only Word: bob was added")
else
    echo "refused: $(head -c 300 "$work/err")"
    grep -q 'Unknown error' "$work/err" && bad+=("read-only: $(cat "$work/err")")
fi
[ "$(ls -la "$ro/Word" | md5sum)" = "$before" ] || bad+=("read-only Word folder changed")
chmod 755 "$ro/Word"
check_folder "$ro"

echo "== summary: $killed kills, $checked file loads checked, ${#bad[@]} problems"
for b in "${bad[@]}"; do echo "PROBLEM: $b"; done
[ ${#bad[@]} -eq 0 ]
