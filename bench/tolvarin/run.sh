#!/usr/bin/env bash
# TOLVARIN against cat over the same volumes of a large generated list:
# the time ratio (goal: at most 6) and the peak memory at two list sizes
# (goal: flat).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="$BENCH_BUILD/bin/tolvarin"
work="$BENCH_WORK/tolvarin"
rm -rf "$work" && mkdir -p "$work"

# The shared generator of the benchmarks when it is built; the local one
# otherwise.
generate() {  # generate DIR MEGABYTES
  mkdir -p "$1"
  if [ -x "$BENCH_BUILD/bin/gen_list" ]; then
    "$BENCH_BUILD/bin/gen_list" "$2" "$1" --volumes 20
  else
    bash "$here/gen_list.sh" "$1" "$2" 20
  fi
}
generate "$work/small" 10
generate "$work/large" 40
mkdir -p "$work/out" "$work/out-small"
echo "list: $(du -sh "$work/large" | cut -f1) in $(ls "$work/large" | wc -l) volumes"

mean() {  # median seconds of a command (robust on a busy machine), by hyperfine when present
  if command -v hyperfine >/dev/null; then
    hyperfine -N -w 2 -r 15 --export-json "$work/h.json" "$1" >/dev/null 2>&1
    sed -n 's/.*"median": *\([0-9.e-]*\).*/\1/p' "$work/h.json" | head -1
  else
    local s e
    s=$(date +%s.%N)
    for _ in 1 2 3 4 5; do sh -c "$1" >/dev/null; done
    e=$(date +%s.%N)
    echo "($e - $s) / 5" | bc -l
  fi
}

t_tol=$(mean "$bin $work/large $work/out")
t_cat=$(mean "sh -c 'cat $work/large/INTERRUP.? > $work/out/cat.out'")
ratio=$(awk -v a="$t_tol" -v b="$t_cat" 'BEGIN { printf "%.1f", a / b }')
echo "tolvarin: $(awk -v a="$t_tol" 'BEGIN { printf "%.3f", a }') s, cat: $(awk -v a="$t_cat" 'BEGIN { printf "%.3f", a }') s, ratio $ratio (goal <= 6)"

peak() { /usr/bin/time -f %M "$bin" "$1" "$2" </dev/null 2>&1 >/dev/null | tail -1; }
if [ -x /usr/bin/time ]; then
  echo "peak memory: $(peak "$work/small" "$work/out-small") KB (10 MB list), $(peak "$work/large" "$work/out") KB (40 MB list)"
fi
