#!/usr/bin/env bash
# The viewer's search and load over a full volume (393,215 bytes), through
# the screen model; both should stay well under 10 ms.
set -eu
"$BENCH_BUILD/bench/loomiras_bench" --benchmark_min_time=0.5
