#!/usr/bin/env bash
# lst2html on a generated 50 MB list in volumes: the whole edition against
# the I/O floor (the volumes read once, plus the edition's bytes written to
# one file), goal at most 3 times the floor; and the peak memory at two list
# sizes, which may grow only with the title index (one small record per
# entry).
set -eu
. "$(dirname "$0")/../lib.sh"
lst2html="$bench_bin/lst2html"
work="$BENCH_WORK/lst2html"
rm -rf "$work" && mkdir -p "$work"
large=$(bench_list vol50 50 --volumes 12)
small=$(bench_list vol5 5 --volumes 12)

"$lst2html" -o "$work/out" "$large" </dev/null >"$work/summary.txt"
bytes=$(cat "$work/out"/* | wc -c)
echo "$(cut -d';' -f1 "$work/summary.txt"); $bytes bytes in $(ls "$work/out" | wc -l) files"

bench_time "$lst2html -o $work/out $large" \
  "$(bench_floor_cmd "$work/floor.out" "$bytes" $(bench_inputs "$large"))" $(bench_inputs "$large")
bench_row lst2html 3 "$(bench_peak "$work" "$lst2html" -o "$work/out" "$small")" \
  "$(bench_peak "$work" "$lst2html" -o "$work/out" "$large")"
rm -rf "$work"
