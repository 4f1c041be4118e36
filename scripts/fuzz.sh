#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/, and runs each of them for a
# fixed time (FUZZ_SECONDS, 20 by default), all at once, starting from its
# seed corpus in tests/fuzz/corpus/<target>/.  A crash, a sanitizer report,
# a failed check, a hang or a leak fails the run; the input that caused it
# is left in build-fuzz/crashes/ and the target's log in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's clang and the runtime libraries of its fuzzer and sanitizers.
scripts/install-dependencies.sh clang libclang-rt-dev

seconds=${FUZZ_SECONDS:-20}
# Absolute: the targets work in a scratch directory of their own.
build_dir=$PWD/build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVANE_SANITIZE=ON -DQUORVANE_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target fuzz_targets

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$build_dir/crashes" "$build_dir/logs" "$build_dir/corpus"
targets=()
for target in "$build_dir"/bin/*_fuzz; do targets+=("$(basename "$target")"); done
pids=()
for target in "${targets[@]}"; do
  seeds=$PWD/tests/fuzz/corpus/$target
  mkdir -p "$build_dir/corpus/$target"
  [ -d "$seeds" ] || seeds=
  "$build_dir/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build_dir/crashes/$target-" "$build_dir/corpus/$target" $seeds \
    >"$build_dir/logs/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -m1 -o 'Done [0-9]* runs' "$build_dir/logs/${targets[$i]}.log" || true)"
  else
    failed=1
    echo "fuzz ${targets[$i]}: FAILED (log: $build_dir/logs/${targets[$i]}.log)"
    tail -n 40 "$build_dir/logs/${targets[$i]}.log"
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "The inputs that failed are in $build_dir/crashes/:"
  ls -l "$build_dir/crashes/"
fi
exit "$failed"
