#!/usr/bin/env bash
# DELVOTH as the README runs it: build/bin/delvoth (the build's own, given
# as the argument), started with no arguments in a directory of old form files.
set -euo pipefail
delvoth=$1
forms=$(mktemp -d)
trap 'rm -rf "$forms"' EXIT
cd "$forms"

# An old form: the text line, then 4000 hexadecimal digits (1F for every cell).
{ printf 'HELLO\r\n'; printf '1F%.0s' $(seq 2000); printf '\r\n'; } > HELLO.SCR

"$delvoth" > console.txt
expected='Converting HELLO.SCR    ... converted'
if [ "$(cat console.txt)" != "$expected" ]; then
  echo "console: $(cat console.txt)"; echo "expected: $expected"; exit 1
fi
size=$(stat -c %s HELLO.SCR)
[ "$size" = 8000 ] || { echo "HELLO.SCR is $size bytes"; exit 1; }
[ "$(head -c 5 HELLO.SCR)" = HELLO ] || { echo "text lost"; exit 1; }
attribute=$(od -An -tx1 -j2000 -N1 HELLO.SCR | tr -d ' ')
[ "$attribute" = 1f ] || { echo "first attribute $attribute"; exit 1; }
echo "delvoth converted HELLO.SCR"
