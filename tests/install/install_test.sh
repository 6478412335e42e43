#!/usr/bin/env bash
# An installed copy: the programs' folder and the shared library are read-only, each account
# keeps its own catalogue, knowledge files and log in its data folder, and the package holds
# what the install lays out.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    chmod -R u+w "$tmp" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
chmod -R a-w "$prefix"
tree_sum() { (cd "$prefix" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum); }
before=$(tree_sum)

check "programs installed" test -x "$prefix/bin/Lexipet" -a -x "$prefix/bin/Lexivault" \
    -a -x "$prefix/bin/lexitool" -a -x "$prefix/bin/lexitool-pron"
check "library installed" test -f "$prefix/share/lexipet/Word/wordEnglish.zorq" \
    -a -f "$prefix/share/lexipet/Word/Lesson.zorq" -a -f "$prefix/share/lexipet/Lexipet.html"
check "no catalogue installed" test ! -e "$prefix/share/lexipet/Word/System.mdb"

# Starts Lexipet for one account until it is up (the channel later starts reach it by is there:
# made once the whole start-up, library check included, has passed), or it has ended; then ends
# it.
start_for() { # home
    local home=$1
    mkdir -p "$home/run"
    chmod 700 "$home/run"
    HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME= XDG_CONFIG_HOME= \
        QT_QPA_PLATFORM=offscreen "$prefix/bin/Lexipet" >"$home/out.txt" 2>&1 &
    local pid=$!
    pids+=("$pid")
    up=no
    for _ in $(seq 1 300); do
        [ -S "$home/run/Lexipet.channel/socket" ] && up=yes && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

start_for "$tmp/home1"
data1="$tmp/home1/.local/share/lexipet"
check "first account: started on the installed library" test "$up" = yes
check "first account: catalogue in its data folder" test -s "$data1/Word/System.mdb"
check "first account: debug log in its data folder" test -s "$data1/Debuglog.txt"

start_for "$tmp/home2"
check "second account: started" test "$up" = yes
check "second account: a catalogue of its own" test -s "$tmp/home2/.local/share/lexipet/Word/System.mdb"

echo secret | HOME=$tmp/home1 "$prefix/bin/lexitool" user-add "$prefix/bin" eve >/dev/null
check "user-add: knowledge file in the account's data folder" test -s "$data1/Word/eveLibrary.know"
check "user-add: the account's catalogue lists the user" \
    grep -q "eve" <(HOME=$tmp/home1 "$prefix/bin/lexitool" users "$data1/Word/System.mdb")
check "second account: does not see the first one's user" \
    test ! -e "$tmp/home2/.local/share/lexipet/Word/eveLibrary.know"

check "installed tree unchanged" test "$before" = "$(tree_sum)"

# The search orders installed beside the word files are used as they are: an install changes
# the files' times, not their contents, so a search rebuilds and writes nothing. A writable
# copy of the install, so a rebuilt order would be written back and seen.
writable="$tmp/writable"
cmake --install "$build" --prefix "$writable" >/dev/null
word="$writable/share/lexipet/Word"
listing() { (cd "$word" && find . -printf '%p %s %T@ %i\n' | sort); }
check "orders installed" test -s "$word/wordEnglish.zorq.order" -a -s "$word/wordChinese.zorq.order"
orders_before=$(listing)
for text in "--english ab" "--english z" "--chinese 关" "--english able --mode 0"; do
    # shellcheck disable=SC2086
    HOME=$tmp/home1 "$writable/bin/lexitool" search "$word" $text >/dev/null
done
check "installed searches write nothing" test "$orders_before" = "$(listing)"

# Menu entries and the AppStream description, where the validators are installed.
if command -v desktop-file-validate >/dev/null; then
    for f in "$prefix"/share/applications/*.desktop; do
        check "valid $(basename "$f")" desktop-file-validate "$f"
    done
fi
if command -v appstreamcli >/dev/null; then
    check "valid AppStream description" appstreamcli validate --no-net \
        "$prefix/share/metainfo/com.zorq.Lexipet.metainfo.xml"
fi
check "icons at the usual sizes" test -f "$prefix/share/icons/hicolor/48x48/apps/lexipet.png" \
    -a -f "$prefix/share/icons/hicolor/256x256/apps/lexipet.png"

# The Debian package: built from the same install, unpacked into a throw-away root.
if command -v dpkg-shlibdeps >/dev/null && command -v cpack >/dev/null; then
    (cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg" >/dev/null)
    deb=$(ls "$tmp"/pkg/*.deb)
    dpkg -x "$deb" "$tmp/root"
    for f in usr/bin/Lexipet usr/bin/Lexivault usr/bin/lexitool usr/bin/lexitool-pron \
        usr/share/lexipet/Word/mIndex.zorq usr/share/lexipet/Lexipet.html \
        usr/share/applications/com.zorq.Lexipet.desktop \
        usr/share/applications/com.zorq.Lexivault.desktop \
        usr/share/metainfo/com.zorq.Lexipet.metainfo.xml \
        usr/share/icons/hicolor/128x128/apps/lexipet.png; do
        check "package holds /$f" test -f "$tmp/root/$f"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    check "package depends on Qt (computed)" grep -q libqt6widgets6 <<<"$depends"
    check "package depends on the CJK fonts" grep -q fonts-noto-cjk <<<"$depends"
    # The statistics window draws its charts itself (QPainter): no charting module.
    check "package does not depend on Qt Charts" bash -c "! grep -q libqt6charts <<<'$depends'"
    # Speech is switched on by the learner: its engine is recommended, never required.
    recommends=$(dpkg-deb -f "$deb" Recommends)
    for p in qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng; do
        check "package recommends $p" grep -qw -- "$p" <<<"$recommends"
        check "package does not depend on $p" bash -c "! grep -qw -- '$p' <<<'$depends'"
    done
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
