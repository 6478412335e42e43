#!/usr/bin/env bash
# Fails when a code folder includes a folder that is not below it in the layer order
# (docs/ARCHITECTURE.md, "Layers"). Usage: check_layers.sh [source folder]; ctest runs it.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# Bottom first. A folder may include its own headers and those of the folders on lines above
# its own; folders on one line stand side by side and never include each other.
layers=(
    "library"
    "knowledge"
    "review wordlists"
    "settings platform"
    "speech"
    "drawing"
    "widgets"
    "browse progress"
    "state"
    "effects about"
    "desktop"
    "manager"
    "study"
    "app vault tools"
)
# Not code of a program: tests and benchmarks may include any folder.
unlayered="tests bench resources data docs"

declare -A rank=()
for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do
        rank[$folder]=$i
    done
done

failed=0
cd "$root"
for dir in */; do
    folder=${dir%/}
    [[ " $unlayered " == *" $folder "* || $folder == build* ]] && continue
    if [[ -z ${rank[$folder]+set} ]] &&
        [[ -n $(find "$folder" -name '*.h' -o -name '*.cpp' | head -n 1) ]]; then
        echo "$folder/: a code folder missing from the layer order in $0"
        failed=1
    fi
done

for folder in "${!rank[@]}"; do
    [[ -d $folder ]] || continue
    while IFS=: read -r file line text; do
        [[ $text =~ \"([^/\"]+)/ ]] && target=${BASH_REMATCH[1]}
        [[ $target == "$folder" ]] && continue
        if [[ -z ${rank[$target]+set} ]]; then
            echo "$file:$line: includes $target/, which is no layer: $text"
            failed=1
        elif ((rank[$target] >= rank[$folder])); then
            echo "$file:$line: $folder/ may not include $target/: $text"
            failed=1
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder" || true)
done

if ((failed)); then
    echo "Includes against the layer order; see docs/ARCHITECTURE.md."
    exit 1
fi
echo "Every include follows the layer order."
