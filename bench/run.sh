#!/usr/bin/env bash
# Runs every program's benchmark script (bench/*/run.sh) against a build,
# then prints one table of what they reported (bench/lib.sh, bench_row):
# each converter's time beside cat and sed over the same files and its I/O
# floor, and its peak memory; then the viewer's figures.
# Usage: bench/run.sh BUILD_DIR
set -euo pipefail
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
  if ! bash "$script" | tee "$BENCH_WORK/output.txt"; then
    echo "$name: benchmark FAILED"
    status=1
  fi
  [ "$name" = loomiras ] && continue  # the viewer has no I/O floor
  if [ "$(wc -l <"$BENCH_ROWS")" = "$rows" ]; then
    printf '%s\t-\t-\t-\t-\t-\t-\t-\t-\n' "$name" >>"$BENCH_ROWS"
  fi
done
echo
bash "$here/table.sh" "$BENCH_ROWS"
if [ -f "$BENCH_WORK/loomiras.csv" ]; then
  echo
  echo "LOOMIRAS through its screen model, over a 1 MB summary (18 volumes of 512 KB for Enter):"
  # CSV: name, iterations, real_time, cpu_time, time_unit, ...
  awk -F, '/^"BM_/ { gsub(/"/, "", $1); u = $5; gsub(/"/, "", u)
                     t = $3 / (u == "ns" ? 1e6 : u == "us" ? 1e3 : u == "ms" ? 1 : 1e-3)
                     printf "  %-28s %10.3f ms\n", substr($1, 4), t }' "$BENCH_WORK/loomiras.csv"
fi
rm -rf "$BENCH_WORK/lists" "$BENCH_WORK/output.txt" "$BENCH_WORK/loomiras.csv"
exit $status
