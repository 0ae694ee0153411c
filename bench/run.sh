#!/usr/bin/env bash
# Runs every program's benchmark script (bench/*/run.sh) against a build.
# Usage: bench/run.sh BUILD_DIR
set -eu
build=$(cd "${1:-build-bench}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export BENCH_BUILD="$build" BENCH_WORK="${BENCH_WORK:-$build/bench-work}"
mkdir -p "$BENCH_WORK"
for script in "$here"/*/run.sh; do
  [ -f "$script" ] || continue
  echo "== $(basename "$(dirname "$script")")"
  bash "$script"
done
