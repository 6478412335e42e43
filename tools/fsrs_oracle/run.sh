#!/usr/bin/env bash
# Writes tests/review/fsrs_known_answers.json from the reference scheduler, the npm package
# ts-fsrs at the version pinned here, installed into a temporary folder (never into the tree).
# Needs node (>= 20) and npm; the build and CI never run this, they read the committed table.
#   bash tools/fsrs_oracle/run.sh [OUTPUT]
set -euo pipefail
version=5.4.2 # ts-fsrs: FSRS-6, 21 weights
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/tests/review/fsrs_known_answers.json}
tmp=$(mktemp -d /tmp/fsrs_oracle.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && npm install --silent --no-audit --no-fund --no-save "ts-fsrs@$version" >/dev/null)
node "$here/make_table.cjs" "$tmp/node_modules/ts-fsrs" "$out"
