#!/usr/bin/env bash
# peldoran -nofilter on a generated list of about 50 MB in volumes, its
# source to /dev/null, against the I/O floor: reading the list, and writing
# the index files (topic.tmp, subtopic.tmp) that it keeps on disk and
# appends at the end. Target: at most 2.5 x the floor; peak memory flat
# from 5 to 50 MB.
set -eu
. "$(dirname "$0")/../lib.sh"
large=$(bench_list vol50 50 --volumes 12)
small=$(bench_list vol5 5 --volumes 12)
peldoran="$bench_bin/peldoran"
# The include files peldoran needs beside the list.
for dir in "$large" "$small"; do
  for f in peldoran.ref peldoran.gui interrup.1st; do printf 'text\r\n' >"$dir/$f"; done
done

cd "$large"
index=$(bench_appended_bytes '!TOPIC 1 Interrupt List' "$peldoran" -nofilter)
echo "peldoran: list $(bench_bytes $(bench_inputs "$large")) bytes; index files $index bytes"

bench_time "$peldoran -nofilter" "$(bench_floor_cmd "$BENCH_WORK/floor.out" $index $(bench_inputs "$large"))" $(bench_inputs "$large")
bench_row peldoran 2.5 "$(bench_peak "$small" "$peldoran" -nofilter)" "$(bench_peak "$large" "$peldoran" -nofilter)"
