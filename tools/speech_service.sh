#!/usr/bin/env bash
# A private, silent speech-dispatcher for tests and sessions without a sound device: espeak-ng
# voices, sound to ALSA's null device, its own socket, configuration, log and voice data in one
# folder.
# Usage: speech_service.sh start|stop DIR
#   start: prints SPEECHD_ADDRESS=unix_socket:DIR/speechd.sock once the socket is there.
#   stop:  ends the daemon started in DIR (it also ends two minutes after its last client).
set -euo pipefail

mode=${1:-}
dir=${2:-}
if [[ -z $dir || ($mode != start && $mode != stop) ]]; then
    echo "usage: speech_service.sh start|stop DIR" >&2
    exit 2
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
pidfile="$dir/speechd.pid"

if [[ $mode == stop ]]; then
    if [[ -s $pidfile ]]; then
        pid=$(<"$pidfile")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -f "$pidfile" "$dir/speechd.sock"
    exit 0
fi

daemon=$(command -v speech-dispatcher || true)
[[ -n $daemon ]] || {
    echo "speech-dispatcher is not installed (apt-get install speech-dispatcher)" >&2
    exit 1
}
[[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] || {
    echo "the espeak-ng module is missing (apt-get install speech-dispatcher-espeak-ng)" >&2
    exit 1
}
conf="$dir/conf"
rm -rf "$conf"
mkdir -p "$conf/modules" "$dir/log"
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$conf/modules/"
cat >"$conf/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LanguageDefaultModule "zh" "espeak-ng"
CONF

# espeak-ng's data with one voice variant instead of a hundred: the voices are listed in the
# same way (variants included, which the program leaves out), thirteen thousand names fewer.
data=$(ls -d /usr/lib/*/espeak-ng-data /usr/share/espeak-ng-data 2>/dev/null | head -n 1 || true)
if [[ -n $data && -d $data/voices ]]; then
    mine="$dir/espeak/espeak-ng-data"
    rm -rf "$dir/espeak"
    mkdir -p "$mine/voices/!v"
    top=() voices=()
    for entry in "$data"/*; do [[ ${entry##*/} == voices ]] || top+=("$entry"); done
    for entry in "$data"/voices/*; do [[ ${entry##*/} == '!v' ]] || voices+=("$entry"); done
    ln -s "${top[@]}" "$mine/"
    ln -s "${voices[@]}" "$mine/voices/"
    [[ -e $data/voices/!v/Alex ]] && ln -s "$data/voices/!v/Alex" "$mine/voices/!v/"
    export ESPEAK_DATA_PATH="$dir/espeak"
fi

socket="$dir/speechd.sock"
rm -f "$socket"
# It ends when stopped, or two minutes after its last client went (a test that was killed).
"$daemon" -s -t 120 -c unix_socket -S "$socket" -C "$conf" -L "$dir/log" -P "$pidfile" \
    </dev/null >"$dir/log/daemon.out" 2>&1 &
for _ in $(seq 100); do
    [[ -S $socket ]] && break
    kill -0 $! 2>/dev/null || break
    sleep 0.05
done
if [[ ! -S $socket ]]; then
    echo "speech-dispatcher did not start; its output:" >&2
    cat "$dir/log/daemon.out" >&2 || true
    exit 1
fi
[[ -s $pidfile ]] || echo $! >"$pidfile"
echo "SPEECHD_ADDRESS=unix_socket:$socket"
