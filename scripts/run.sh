#!/usr/bin/env bash
# Builds the tool set and starts the painter in this terminal, in the
# directory this command was started from.  The painter finds its generator
# modules through PATH, which gets build/bin in front, and the help viewer
# finds its library, SORNEKA.SIL, beside them through COBDIR, unless COBDIR
# is set already.
set -euo pipefail
here=$(pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)

"$repo/scripts/build-tool-set.sh"

cd "$here"
export PATH="$repo/build/bin:$PATH"
export COBDIR="${COBDIR-$repo/build/bin}"
exec "$repo/build/bin/quorvane"
