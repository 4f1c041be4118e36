#!/usr/bin/env bash
# Installs what is missing and builds the tool set in build/: the painter,
# its modules and help library, and the library COBOL programs link.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

"$repo/scripts/install-dependencies.sh"
mkdir -p "$repo/build"
# One build at a time: commands started together share the build folder.
(
  flock 9
  [ -f "$repo/build/build.ninja" ] ||
    cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  # What ninja says when there is nothing to build is left out, so that a
  # build with nothing to do prints nothing; the rest goes out line by line.
  cmake --build "$repo/build" --target tool_set 2>&1 |
    sed -u -e '/^\[[0-9]*\/[0-9]*\] Re-checking globbed directories\.\.\.$/d' -e '/^ninja: no work to do\.$/d'
) 9>"$repo/build/.run.lock"
