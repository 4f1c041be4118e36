#!/usr/bin/env bash
# Compiles a COBOL program into an executable that calls the service
# routines, the field input and the map input by name:
#   /path/to/quorvane/scripts/cobc.sh PROGRAM.cob [more cobc options]
# gives ./PROGRAM (or what -o names).  The program is linked against
# build/bin/libcobolservices.so, which the command builds first; the
# executable finds the library there by itself.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

"$repo/scripts/build-tool-set.sh" >&2
exec cobc -x -L "$repo/build/bin" -Q "-Wl,-rpath,$repo/build/bin" -Q -Wl,--no-as-needed "$@" -l cobolservices
