#!/usr/bin/env bash
# Builds the tool set and starts the painter in this terminal, in the
# directory this command was started from.  The help viewer finds its
# library, SORNEKA.SIL, beside the programs through COBDIR, unless COBDIR is
# set already.
set -euo pipefail
here=$(pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)

"$repo/scripts/install-dependencies.sh"
cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$repo/build" --target tool_set

cd "$here"
export COBDIR="${COBDIR-$repo/build/bin}"
exec "$repo/build/bin/quorvane"
