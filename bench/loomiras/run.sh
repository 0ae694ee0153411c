#!/usr/bin/env bash
# The viewer through the screen model over a 1 MB summary: a free search
# that finds nothing (target: well under 10 ms), the load, page movement
# and End; and Enter on an entry that none of 18 volumes holds.
set -eu
"$BENCH_BUILD/bench/loomiras_bench" --benchmark_min_time=0.5 \
  --benchmark_out="$BENCH_WORK/loomiras.csv" --benchmark_out_format=csv
