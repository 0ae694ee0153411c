#!/usr/bin/env bash
# Times peldoran against cat over a generated list of about 50 MB (output to
# /dev/null) and compares peldoran's peak memory on lists of about 5 and
# 50 MB. Targets: peldoran <= 3 x cat; peak memory the same within 1 MB.
# Env: BENCH_BUILD (programs in $BENCH_BUILD/bin), BENCH_WORK (scratch).
set -eu
bin="$BENCH_BUILD/bin"
work="$BENCH_WORK/peldoran"
rm -rf "$work"
mkdir -p "$work/50" "$work/5"

for size in 50 5; do
  "$bin/gen_list" "$size" "$work/$size/INTERRUP.LST"
  # The include files peldoran needs beside the list.
  for f in peldoran.ref peldoran.gui interrup.1st; do printf 'text\r\n' >"$work/$size/$f"; done
done
echo "lists: $(du -h "$work/50/INTERRUP.LST" | cut -f1) and $(du -h "$work/5/INTERRUP.LST" | cut -f1)"

# peldoran reads the list and keeps its index files in the current directory.
cd "$work/50"
hyperfine --warmup 3 --runs 20 --shell=none --style basic --export-csv "$work/times.csv" \
  "$bin/peldoran -nofilter" "cat INTERRUP.LST" 2>&1 | grep -v '^ *Warning'

mean() { awk -F, -v n="$1" 'NR == n + 1 { print $2 }' "$work/times.csv"; }
p=$(mean 1) c=$(mean 2)
awk -v p="$p" -v c="$c" 'BEGIN {
  printf "peldoran %.1f ms, cat %.1f ms\n", p * 1000, c * 1000
  printf "peldoran / cat = %.2f (target <= 3)%s\n", p / c, p / c <= 3 ? "" : "  MISSED"
}'

peak() { (cd "$1" && /usr/bin/time -f %M "$bin/peldoran" -nofilter 2>&1 >/dev/null | tail -1); }
small=$(peak "$work/5") large=$(peak "$work/50")
awk -v a="$small" -v b="$large" 'BEGIN {
  d = b - a; if (d < 0) d = -d
  printf "peak memory: %d KB on 5 MB, %d KB on 50 MB, difference %d KB (target <= 1024)%s\n",
         a, b, d, d <= 1024 ? "" : "  MISSED"
}'
