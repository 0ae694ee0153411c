#!/usr/bin/env bash
# loomsum on a generated 50 MB list in volumes against the I/O floor (the
# volumes read once, plus writing a file as large as the summary). Target:
# at most 5 times the floor, as it reads the volumes twice (the heading
# counts the entries); peak memory the same on a 5 MB and a 50 MB list.
set -eu
. "$(dirname "$0")/../lib.sh"
loomsum="$bench_bin/loomsum"
work="$BENCH_WORK/loomsum"
rm -rf "$work" && mkdir -p "$work"
large=$(bench_list vol50 50 --volumes 12)
small=$(bench_list vol5 5 --volumes 12)

"$loomsum" -o "$work/out.sum" "$large" 2>/dev/null
bytes=$(wc -c <"$work/out.sum")
echo "loomsum: list $(bench_bytes $(bench_inputs "$large")) bytes; summary $bytes bytes"

bench_time "$loomsum -o $work/out.sum $large" \
  "$(bench_floor_cmd "$work/floor.out" "$bytes" $(bench_inputs "$large"))" $(bench_inputs "$large")
bench_row loomsum 5 "$(bench_peak "$work" "$loomsum" -o /dev/null "$small")" \
  "$(bench_peak "$work" "$loomsum" -o /dev/null "$large")"
rm -rf "$work"
