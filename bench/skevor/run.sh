#!/usr/bin/env bash
# skevor on a generated list of about 50 MB in volumes, its source to
# /dev/null, against the I/O floor: reading the list, and writing the menu
# files (topic.tmp, subtopic.tmp) that it keeps on disk and appends at the
# end. Target: at most 2.5 x the floor; peak memory flat from 5 to 50 MB.
set -eu
. "$(dirname "$0")/../lib.sh"
large=$(bench_list vol50 50 --volumes 12)
small=$(bench_list vol5 5 --volumes 12)
skevor="$bench_bin/skevor"

cd "$large"
menus=$(bench_appended_bytes '.context List Categories' "$skevor")
echo "skevor: list $(bench_bytes $(bench_inputs "$large")) bytes; menu files $menus bytes"

bench_time "$skevor" "$(bench_floor_cmd "$BENCH_WORK/floor.out" $menus $(bench_inputs "$large"))" $(bench_inputs "$large")
bench_row skevor 2.5 "$(bench_peak "$small" "$skevor")" "$(bench_peak "$large" "$skevor")"
