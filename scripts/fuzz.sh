#!/usr/bin/env bash
# Fuzzes every parser for SECONDS seconds each (default 60) with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, starting from the seed corpora in tests/fuzz/corpus.
# Builds with clang into ./build-fuzz (or $FUZZ_BUILD_DIR); new inputs collect in
# <build>/corpus/<target>, findings in <build>/findings/<target>. Prints the executions per
# target and fails when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(inistore formatload encodings setvalue pictures resolution)

if ! command -v clang++ >/dev/null; then
  echo "clang++ is needed for libFuzzer (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVNS_SANITIZE=ON -DVNS_LIBFUZZER=ON -DVNS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
status=0
summary=""
for t in "${targets[@]}"; do
  corpus="$build_dir/corpus/$t"
  findings="$build_dir/findings/$t"
  mkdir -p "$corpus" "$findings"
  log="$build_dir/fuzz-$t.log"
  echo "== fuzz_$t for ${seconds}s"
  if "$build_dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    result="ok"
  else
    result="FINDING (see $log and $findings)"
    status=1
  fi
  execs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || true)
  if [ -z "$execs" ]; then
    execs=$(grep -Eo '#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
  fi
  summary+=$(printf '%-12s %12s executions  %s' "$t" "${execs:-?}" "$result")$'\n'
done
echo
echo "executions per target (${seconds}s each):"
printf '%s' "$summary"
exit $status
