#!/usr/bin/env bash
# Runs every fuzz target built in BUILD_DIR for FUZZ_SECONDS seconds each
# (default 60), FUZZ_PARALLEL at a time (default 1), and reports per target
# its runs, coverage and findings. Exits 1 when any target found a crash, a
# leak, a hang or a sanitizer report; the input is left in
# BUILD_DIR/fuzz-findings/TARGET/. FUZZ_TARGETS limits the run to the named
# targets, and FUZZ_FLAGS adds libFuzzer flags (-max_len=200000, say). The
# corpus each target grows is kept in BUILD_DIR/fuzz-corpus/.
#   run.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-1}
manifest=$build/fuzz/targets.txt
# The targets write their scratch files on every run: memory is faster than a disk.
tmp_root=${FUZZ_TMPDIR:-/dev/shm}
[ -d "$tmp_root" ] && [ -w "$tmp_root" ] || tmp_root=$build
[ -f "$manifest" ] || { echo "no fuzz targets in $build" >&2; exit 1; }

bash "$here/make_seeds.sh" "$here/.." "$build/fuzz-seeds"
mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {  # run_one NAME SEEDS DICT
  local name=$1 seeds=$2 dict=$3
  local corpus=$build/fuzz-corpus/$name findings=$build/fuzz-findings/$name
  local tmp=$tmp_root/interrupt-list-fuzz.$$.$name log=$build/fuzz-logs/$name.log
  local dirs=("$corpus" "$build/fuzz-seeds/$seeds")
  # Inputs of faults found before: each run replays them first.
  [ -d "$here/corpus/$name" ] && dirs+=("$here/corpus/$name")
  rm -rf "$findings" "$tmp"
  mkdir -p "$corpus" "$findings" "$tmp"
  local status=0
  (cd "$tmp" && TMPDIR=$tmp "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 -dict="$here/$dict" \
     -artifact_prefix="$findings/" ${FUZZ_FLAGS:-} "${dirs[@]}") >"$log" 2>&1 || status=$?
  rm -rf "$tmp"
  local runs cov found
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$log" | tail -1)
  found=$(ls "$findings")
  if [ "$status" -eq 0 ] && [ -z "$found" ]; then
    printf '%-24s ok      %10s runs  %s\n' "$name" "${runs:-?}" "$cov" >"$log.result"
  else
    printf '%-24s FOUND   %10s runs  %s  exit %s: %s (log %s)\n' "$name" "${runs:-?}" "$cov" \
      "$status" "$(echo $found)" "$log" >"$log.result"
  fi
}

names=()
while read -r name seeds dict; do
  [ -n "$name" ] || continue
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
  names+=("$name")
  rm -f "$build/fuzz-logs/$name.log.result"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  run_one "$name" "$seeds" "$dict" &
done <"$manifest"
wait

echo "fuzzing: ${seconds} s per target"
failed=0
for name in "${names[@]}"; do
  result=$build/fuzz-logs/$name.log.result
  if [ -f "$result" ]; then cat "$result"; else echo "$name: no result"; failed=1; fi
  grep -q ' FOUND ' "$result" 2>/dev/null && failed=1
done
exit $failed
