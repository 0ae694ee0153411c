#!/usr/bin/env bash
# Runs every program's benchmark script (bench/*/run.sh) against a build,
# then prints one table of what they reported: each program's time against
# its I/O floor and its peak memory (bench/lib.sh, bench_row).
# Usage: bench/run.sh BUILD_DIR
set -eu
build=$(cd "${1:-build-bench}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export BENCH_BUILD="$build" BENCH_WORK="${BENCH_WORK:-$build/bench-work}"
export BENCH_ROWS="$BENCH_WORK/rows.tsv"
mkdir -p "$BENCH_WORK"
: >"$BENCH_ROWS"
status=0
for script in "$here"/*/run.sh; do
  [ -f "$script" ] || continue
  name=$(basename "$(dirname "$script")")
  echo "== $name"
  rows=$(wc -l <"$BENCH_ROWS")
  if ! bash "$script"; then
    echo "$name: benchmark FAILED"
    status=1
  fi
  # A script that times a converter without bench_row still gets its row.
  if [ "$(wc -l <"$BENCH_ROWS")" = "$rows" ] && [ "$name" != loomiras ]; then
    printf '%s\t-\t-\t-\t-\t-\t-\n' "$name" >>"$BENCH_ROWS"
  fi
done
echo
bash "$here/table.sh" "$BENCH_ROWS"
rm -rf "$BENCH_WORK/lists"
exit $status
