#!/usr/bin/env bash
# Faults a user's machine meets, played against lexitool: kills at random moments of
# user-add (knowledge file, catalogue save), a small full disk (tmpfs), and a read-only Word
# folder for a user who is not root; then kills at random moments of log-ins, as Lexipet and
# Lexivault make them (build/tests/lexi_login_driver), two programs at a time; then lock files
# that are not what they seem (a hard link to the knowledge file, the catalogue or a file
# outside; a lock left by root or made read-only, played as a learner who is not root) and a
# portable folder copied, then moved, used while both copies are in use. After each it
# checks that the catalogue and every knowledge file still load, that a name whose add was
# killed can be added again, that no temporary file of a killed save is left once the file is
# saved again, that every refusal gives its reason, that no log-in is locked out and that no
# saved change is lost. Last, kills at random moments while grades are recorded into a review
# database (build/tests/lexi_review_driver): every grade acknowledged before a kill must be
# in the database afterwards, and the database must open with its schedule the log's replay.
#   bash tools/faults.sh [KILLS] [LOGIN_KILLS] [REVIEW_KILLS]   (defaults 300, 400 and 200;
#   needs build/program/lexitool, build/tests/lexi_login_driver and lexi_review_driver)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
built="$root/build/program/lexitool"
driver="$root/build/tests/lexi_login_driver"
kills=${1:-300}
login_kills=${2:-400}
review_kills=${3:-200}
review_driver="$root/build/tests/lexi_review_driver"
[ -x "$built" ] || { echo "build lexitool first: cmake --build build --target lexitool" >&2; exit 2; }
[ -x "$driver" ] || { echo "build the log-in driver first: cmake --build build --target lexi_login_driver" >&2; exit 2; }
[ -x "$review_driver" ] || { echo "build the review driver first: cmake --build build --target lexi_review_driver" >&2; exit 2; }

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
# One more add saves the catalogue once more after the last kill.
echo pw | "$tool" user-add "$prog" final >/dev/null 2>"$work/err" || bad+=("final add: $(cat "$work/err")")
check_folder "$prog"
# Every file was saved again after its kills: none of their temporary files may be left.
leftovers=$(find "$prog/Word" -name '.*.tmp-*' | wc -l)
stale_locks=$(find "$prog/Word" -name '*.lock' | wc -l)
[ "$leftovers" -eq 0 ] || bad+=("$leftovers temporary files left by killed saves: $(find "$prog/Word" -name '.*.tmp-*' | head -3 | tr '\n' ' ')")
echo "killed $killed adds, $completed finished before the kill, $readded names added again; $leftovers temporary files left by kills; $stale_locks lock files of killed adds (taken over by the next holder)"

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
            # A full disk is said to be one.
            grep -q '磁盘空间不足' "$work/err" || bad+=("full disk, no reason given: $(cat "$work/err")")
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
    # The program folder has its Word folder: a refusal must not send the user to look for one.
    grep -q "no Word folder in $ro" "$work/err" && bad+=("read-only Word, the wrong reason: $(cat "$work/err")")
fi
[ "$(ls -la "$ro/Word" | md5sum)" = "$before" ] || bad+=("read-only Word folder changed")
chmod 755 "$ro/Word"
check_folder "$ro"

echo "== $login_kills kills during log-ins, two programs at a time"
# A copy of the driver under each program's name: a lock names its holder by it.
for p in Lexipet Lexivault; do cp "$driver" "$work/$p"; chmod 755 "$work/$p"; done
lin="$work/login"
mkdir -p "$lin/Word"
echo pw | "$tool" user-add "$lin" amy >/dev/null || bad+=("login: amy not added")
cat_file="$lin/Word/System.mdb"
amy="$lin/Word/amyLibrary.know"
start=$(date +%s%N)
for i in $(seq 1 20); do "$work/Lexipet" "$cat_file" amy pw >/dev/null || bad+=("login: run $i failed"); done
span=$(((($(date +%s%N) - start) / 20 / 1000) * 12 / 10))
echo "a log-in with its save takes about $((span * 10 / 12 / 1000)) ms here"
: >"$work/saved"
lkilled=0 lsaved=0 held_refusals=0 lockouts=0
for i in $(seq 1 "$login_kills"); do
    if [ $((i % 2)) -eq 0 ]; then first=Lexipet second=Lexivault; else first=Lexivault second=Lexipet; fi
    # Emptied here, not by the child's redirection: a child killed before it opens them would
    # leave the last round's lines to be counted again.
    : >"$work/out1"; : >"$work/err1"; : >"$work/out2"; : >"$work/err2"
    "$work/$first" "$cat_file" amy pw >"$work/out1" 2>"$work/err1" &
    pid=$!
    # Every other round the other program logs in at the same moment.
    pid2=
    if [ $((i % 4)) -lt 2 ]; then
        "$work/$second" "$cat_file" amy pw >"$work/out2" 2>"$work/err2" &
        pid2=$!
    fi
    sleep "$(printf '0.%06d' $(((RANDOM * 32768 + RANDOM) % span)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    code1=$?
    code2=0
    if [ -n "$pid2" ]; then wait "$pid2" 2>/dev/null; code2=$?; fi
    [ $code1 -eq 137 ] && lkilled=$((lkilled + 1))
    for n in 1 2; do
        code=$([ $n -eq 1 ] && echo $code1 || echo $code2)
        grep '^saved ' "$work/out$n" | cut -d' ' -f2 >>"$work/saved"
        case $code in
        0 | 137) ;;
        3)
            # Only a program that really holds it refuses a log-in, named with its lock file.
            held_refusals=$((held_refusals + 1))
            if ! grep -Eq '正在被.*\((Lexipet|Lexivault)\)使用' "$work/err$n" || ! grep -q "锁文件:$amy.lock" "$work/err$n"; then
                bad+=("login round $i: refusal without holder or lock file: $(cat "$work/err$n")")
            fi
            ;;
        *) bad+=("login round $i: exit $code: $(cat "$work/err$n")") ;;
        esac
    done
    # Right after the kill the learner logs in: never locked out.
    if ! "$work/Lexipet" "$cat_file" amy pw >"$work/saved.check" 2>"$work/err"; then
        lockouts=$((lockouts + 1))
        bad+=("login round $i: locked out after the kill: $(cat "$work/err")")
    fi
    grep '^saved ' "$work/saved.check" | cut -d' ' -f2 >>"$work/saved"
done
lsaved=$(wc -l <"$work/saved")
# Each save counts one more study of the same word: two saves of one value are a lost update.
dups=$(sort -n "$work/saved" | uniq -d | wc -l)
[ "$dups" -eq 0 ] || bad+=("login: $dups counts saved twice (lost updates): $(sort -n "$work/saved" | uniq -d | head -5 | tr '\n' ' ')")
final=$("$work/Lexivault" "$cat_file" amy pw 2>"$work/err" | sed -n 's/^read //p')
highest=$(sort -n "$work/saved" | tail -1)
[ "$final" = "$highest" ] || bad+=("login: the file counts '$final' but the last save wrote '$highest'")
"$tool" knowledge "$amy" >/dev/null 2>"$work/err" || bad+=("$amy: $(cat "$work/err")")
checked=$((checked + 1))
lleft=$(find "$lin/Word" -name '.*.tmp-*' | wc -l)
[ "$lleft" -eq 0 ] || bad+=("login: $lleft temporary files left by killed saves")
echo "killed $lkilled log-ins, $held_refusals refused while the other program held the file, $lockouts lock-outs; $lsaved saves seen, $dups lost; the file counts $final; $lleft temporary files left"

echo "== $review_kills kills while grades are recorded"
rv="$work/review"
mkdir -p "$rv/Word"
echo pw | "$tool" user-add "$rv" amy >/dev/null || bad+=("review: amy not added")
rknow="$rv/Word/amyLibrary.know"
: >"$work/acked"
# The first run switches review on; a run of 60 grades tells how long one takes here. The
# runs below would go on far longer: each is killed at a random moment of such a span, from
# its start-up on.
"$review_driver" grade "$rknow" 1 >>"$work/acked" 2>"$work/err" || bad+=("review: first run: $(cat "$work/err")")
start=$(date +%s%N)
"$review_driver" grade "$rknow" 60 >>"$work/acked" 2>"$work/err" || bad+=("review: second run: $(cat "$work/err")")
span=$((($(date +%s%N) - start) / 1000))
echo "a run of 60 grades takes about $((span / 1000)) ms here; each run is killed within that time"
rkilled=0 rfinished=0
for i in $(seq 1 "$review_kills"); do
    : >"$work/rout"
    "$review_driver" grade "$rknow" 100000 >"$work/rout" 2>"$work/err" &
    pid=$!
    sleep "$(printf '0.%06d' $(((RANDOM * 32768 + RANDOM) % span)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    case $? in
    0) rfinished=$((rfinished + 1)) ;;
    137) rkilled=$((rkilled + 1)) ;;
    *) bad+=("review round $i: $(cat "$work/err")") ;;
    esac
    grep '^acked ' "$work/rout" >>"$work/acked"
    # Now and then the database must open, with nothing acknowledged missing.
    if [ $((i % 50)) -eq 0 ]; then
        "$review_driver" check "$rknow" <"$work/acked" >"$work/rcheck" 2>&1 ||
            bad+=("review after round $i: $(head -5 "$work/rcheck" | tr '\n' ' ')")
    fi
done
"$review_driver" check "$rknow" <"$work/acked" >"$work/rcheck" 2>&1 ||
    bad+=("review: $(head -5 "$work/rcheck" | tr '\n' ' ')")
racked=$(wc -l <"$work/acked")
rlost=$(grep -c '^missing ' "$work/rcheck")
rleft=$(find "$rv/Word" -name '.*.tmp-*' | wc -l)
[ "$rleft" -eq 0 ] || bad+=("review: $rleft temporary databases left")
echo "killed $rkilled runs, $rfinished finished first; $racked grades acknowledged, $rlost lost; $(tail -1 "$work/rcheck")"

# Faults of the folder itself: lock files that are not what they seem, and a portable folder
# copied or moved. Each checks that nothing saved is lost and nobody is locked out.
md5() { md5sum "$1" | cut -d' ' -f1; }
# The count a log-in finds and the one it saves, from the driver's output ("read N", "saved M").
login_count() { sed -n "s/^$1 //p" "$2"; }
folder_lost=0 folder_lockouts=0

echo "== a lock with a second name (a hard link)"
hl="$work/hardlink"
mkdir -p "$hl/Word"
echo pw | "$tool" user-add "$hl" amy >/dev/null || bad+=("hard link: amy not added")
hl_amy="$hl/Word/amyLibrary.know"
"$work/Lexipet" "$hl/Word/System.mdb" amy pw >/dev/null || bad+=("hard link: first log-in failed")
for target in "$hl_amy" "$hl/Word/System.mdb" "$work/outside.txt"; do
    echo "outside the folder" >"$work/outside.txt"
    before=$(md5 "$target") catalogue_before=$(md5 "$hl/Word/System.mdb")
    ln "$target" "$hl_amy.lock"
    : >"$work/out"
    "$work/Lexipet" "$hl/Word/System.mdb" amy pw >"$work/out" 2>"$work/err"
    code=$?
    [ $code -eq 3 ] || bad+=("hard link to $target: log-in not refused (exit $code)")
    grep -q '硬链接' "$work/err" || bad+=("hard link to $target: no reason given: $(cat "$work/err")")
    [ "$(md5 "$target")" = "$before" ] || bad+=("hard link to $target: the linked file was written")
    [ "$(md5 "$hl/Word/System.mdb")" = "$catalogue_before" ] || bad+=("hard link to $target: the catalogue changed")
    rm -f "$hl_amy.lock"
    # Removed, the learner logs in again: never locked out, nothing lost.
    if "$work/Lexipet" "$hl/Word/System.mdb" amy pw >"$work/out" 2>"$work/err"; then
        [ "$(login_count saved "$work/out")" = $(($(login_count read "$work/out") + 1)) ] || folder_lost=$((folder_lost + 1))
    else
        folder_lockouts=$((folder_lockouts + 1))
        bad+=("hard link to $target: locked out after it was removed: $(cat "$work/err")")
    fi
done
# The catalogue's lock as a second name of the catalogue: lexitool adds nobody and writes nothing.
catalogue_before=$(md5 "$hl/Word/System.mdb")
ln "$hl/Word/System.mdb" "$hl/Word/System.mdb.lock"
if echo pw | "$tool" user-add "$hl" bob >/dev/null 2>"$work/err"; then
    bad+=("hard-linked catalogue lock: bob was added")
else
    grep -q '硬链接' "$work/err" || bad+=("hard-linked catalogue lock: no reason: $(cat "$work/err")")
fi
[ "$(md5 "$hl/Word/System.mdb")" = "$catalogue_before" ] || bad+=("hard-linked catalogue lock: the catalogue changed")
rm -f "$hl/Word/System.mdb.lock"
echo pw | "$tool" user-add "$hl" bob >/dev/null 2>"$work/err" || bad+=("hard link: bob cannot be added after: $(cat "$work/err")")
check_folder "$hl"
echo "refused with the link and nothing written, 3 times; then logged in ($folder_lockouts locked out so far)"

echo "== a lock left that the learner cannot write (an earlier run as root, or made read-only)"
if [ "$(id -u)" -eq 0 ] && setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    as_learner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    owner=root
else
    as_learner=()
    owner=self
fi
uw="$work/unwritable"
mkdir -p "$uw/Word"
[ ${#as_learner[@]} -gt 0 ] && chown -R nobody:nogroup "$uw"
echo pw | "${as_learner[@]}" "$tool" user-add "$uw" amy >/dev/null 2>"$work/err" || bad+=("unwritable: amy not added: $(cat "$work/err")")
uw_amy="$uw/Word/amyLibrary.know"
shapes=0
for mode in 644 444 000; do
    for lock in "$uw_amy.lock" "$uw/Word/System.mdb.lock"; do
        shapes=$((shapes + 1))
        printf '4242\nLexipet\nanother-host\n' >"$lock"
        # Left by root (when this runs as root) or the learner's own, unwritable either way.
        [ "$owner" = root ] || chmod u+w "$lock"
        chmod "$mode" "$lock"
        if [ "$lock" = "$uw_amy.lock" ]; then
            if "${as_learner[@]}" "$work/Lexipet" "$uw/Word/System.mdb" amy pw >"$work/out" 2>"$work/err"; then
                [ "$(login_count saved "$work/out")" = $(($(login_count read "$work/out") + 1)) ] || folder_lost=$((folder_lost + 1))
            else
                folder_lockouts=$((folder_lockouts + 1))
                bad+=("unwritable lock $mode ($owner): log-in refused: $(cat "$work/err")")
            fi
        else
            name="u$mode$shapes"
            if ! echo pw | "${as_learner[@]}" "$tool" user-add "$uw" "$name" >/dev/null 2>"$work/err"; then
                folder_lockouts=$((folder_lockouts + 1))
                bad+=("unwritable catalogue lock $mode ($owner): $name not added: $(cat "$work/err")")
            fi
        fi
        [ -e "$lock" ] && bad+=("unwritable lock $mode: left behind after its release")
        rm -f "$lock"
    done
done
check_folder "$uw"
echo "$shapes lock files taken over ($owner's, modes 644, 444, 000)"

echo "== a portable folder copied, then moved"
pa="$work/portable-A"
mkdir -p "$pa/Word"
echo pw | "$tool" user-add "$pa" amy >/dev/null || bad+=("portable: amy not added")
for i in 1 2 3; do "$work/Lexipet" "$pa/Word/System.mdb" amy pw >/dev/null || bad+=("portable: log-in $i in A failed"); done
cp -a "$pa" "$work/portable-B"
pb="$work/portable-B"
a_file=$(md5 "$pa/Word/amyLibrary.know")
a_catalogue=$(md5 "$pa/Word/System.mdb")
b_catalogue=$(md5 "$pb/Word/System.mdb")
# Two programs at once on the copy and the original: each on its own file and lock.
"$work/Lexivault" "$pa/Word/System.mdb" amy pw >"$work/out1" 2>"$work/err1" &
pid=$!
for i in 1 2 3; do
    if "$work/Lexipet" "$pb/Word/System.mdb" amy pw >"$work/out" 2>"$work/err"; then
        [ "$(login_count saved "$work/out")" = $(($(login_count read "$work/out") + 1)) ] || folder_lost=$((folder_lost + 1))
    else
        folder_lockouts=$((folder_lockouts + 1))
        bad+=("copy: log-in $i in B refused: $(cat "$work/err")")
    fi
done
wait $pid || bad+=("copy: the original's log-in failed beside the copy's: $(cat "$work/err1")")
a_after=$(login_count saved "$work/out1")
b_after=$(login_count saved "$work/out")
[ "$a_after" = 4 ] || bad+=("copy: A counts $a_after after one more save there, not 4")
[ "$b_after" = 6 ] || bad+=("copy: B counts $b_after after three saves there, not 6")
[ "$(md5 "$pb/Word/System.mdb")" = "$b_catalogue" ] || bad+=("copy: B's catalogue bytes changed")
[ "$(md5 "$pa/Word/System.mdb")" = "$a_catalogue" ] || bad+=("copy: A's catalogue bytes changed")
ls "$pa/Word/"*.lock >/dev/null 2>&1 && bad+=("copy: a lock left in A")
mv "$pa" "$work/portable-C"
pc="$work/portable-C"
if "$work/Lexipet" "$pc/Word/System.mdb" amy pw >"$work/out" 2>"$work/err"; then
    [ "$(login_count read "$work/out")" = 4 ] || folder_lost=$((folder_lost + 1))
else
    folder_lockouts=$((folder_lockouts + 1))
    bad+=("moved: amy locked out in C: $(cat "$work/err")")
fi
echo pw | "$tool" user-add "$pc" bob >/dev/null 2>"$work/err" || bad+=("moved: bob not added in C: $(cat "$work/err")")
"$work/Lexipet" "$pc/Word/System.mdb" bob pw >/dev/null 2>"$work/err" || { folder_lockouts=$((folder_lockouts + 1)); bad+=("moved: bob locked out: $(cat "$work/err")"); }
[ -e "$pa" ] && bad+=("moved: something was made in the old place")
check_folder "$pb"
check_folder "$pc"
[ "$folder_lost" -eq 0 ] || bad+=("folder faults: $folder_lost saves lost")
echo "copy and original on their own files; the moved folder logs in and adds"
echo "lock and folder rounds: $folder_lost lost, $folder_lockouts locked out"

echo "== summary: $killed add kills, $lkilled log-in kills, $rkilled grade kills, $checked file loads checked, ${#bad[@]} problems"
for b in "${bad[@]}"; do echo "PROBLEM: $b"; done
[ ${#bad[@]} -eq 0 ]
