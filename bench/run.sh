#!/usr/bin/env bash
# Runs every program's benchmark script (bench/*/run.sh) against a build,
# then prints one table of what they reported: each program's time against
# its I/O floor and its peak memory (bench/lib.sh, bench_row).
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
  [ "$(wc -l <"$BENCH_ROWS")" != "$rows" ] && continue
  # A script that prints its figures instead of calling bench_row gets its
  # row from them: "time: NAME T ms ..., floor F ms", "... target <= R" and
  # "peak memory: A KiB on 5 MB, B KiB on 50 MB"; else a row of dashes.
  awk -F'\t' -v name="$name" '
    /^time: / && match($0, /floor [0-9.]+ ms/) {
      split($0, w, " "); prog = w[2]; t = w[3]
      f = substr($0, RSTART + 6, RLENGTH - 9)
    }
    match($0, /target <= [0-9.]+/) { target = substr($0, RSTART + 10, RLENGTH - 10) }
    match($0, /peak memory: [0-9]+ KiB on 5 MB, [0-9]+ KiB on 50 MB/) {
      split(substr($0, RSTART, RLENGTH), p, " "); small = p[3]; large = p[8]
    }
    END {
      if (t == "" || f + 0 == 0) { printf "%s\t-\t-\t-\t-\t-\t-\n", name; exit }
      printf "%s\t%.1f\t%.1f\t%.2f\t%s\t%s\t%s\n", prog, t, f, t / f, target == "" ? "-" : target,
             small == "" ? "-" : small, large == "" ? "-" : large
    }' "$BENCH_WORK/output.txt" >>"$BENCH_ROWS"
done
echo
bash "$here/table.sh" "$BENCH_ROWS"
rm -rf "$BENCH_WORK/lists" "$BENCH_WORK/output.txt"
exit $status
