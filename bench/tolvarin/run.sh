#!/usr/bin/env bash
# tolvarin on a generated list of about 50 MB in volumes, converted into a
# directory, against the I/O floor: reading the list and writing as many
# bytes as its RTF files and help project. Target: at most 1.5 x the floor;
# peak memory flat from 5 to 50 MB.
set -eu
. "$(dirname "$0")/../lib.sh"
large=$(bench_list vol50 50 --volumes 12)
small=$(bench_list vol5 5 --volumes 12)
tolvarin="$bench_bin/tolvarin"
work="$BENCH_WORK/tolvarin"
rm -rf "$work" && mkdir -p "$work/out"
cd "$work"

"$tolvarin" "$large" "$work/out" </dev/null >/dev/null
out=$(cat "$work"/out/* | wc -c)
echo "tolvarin: list $(bench_bytes $(bench_inputs "$large")) bytes; output $out bytes in $(ls "$work/out" | wc -l) files"

bench_time "$tolvarin $large $work/out" "$(bench_floor_cmd "$work/floor.out" "$out" $(bench_inputs "$large"))" $(bench_inputs "$large")
bench_row tolvarin 1.5 "$(bench_peak "$work" "$tolvarin" "$small" "$work/out")" "$(bench_peak "$work" "$tolvarin" "$large" "$work/out")"
rm -rf "$work"
