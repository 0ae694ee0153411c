#!/usr/bin/env bash
# Times skevor against cat and sed over a generated 50 MB list (all output to
# /dev/null) and compares skevor's peak memory on 5 MB and 50 MB lists.
# Targets: skevor <= 3 x cat, <= 1/4 of sed, peak memory equal within 1 MB.
# Env: BENCH_BUILD (programs in $BENCH_BUILD/bin), BENCH_WORK (scratch).
set -eu
bin="$BENCH_BUILD/bin"
work="$BENCH_WORK/skevor"
rm -rf "$work"
mkdir -p "$work/50" "$work/5"
"$bin/gen_list" 50 "$work/50/INTERRUP.LST"
"$bin/gen_list" 5 "$work/5/INTERRUP.LST"
echo "lists: $(du -h "$work/50/INTERRUP.LST" | cut -f1) and $(du -h "$work/5/INTERRUP.LST" | cut -f1)"

# skevor reads the list and keeps its menu files in the current directory.
cd "$work/50"
hyperfine --warmup 3 --runs 20 --shell=none --style basic --export-csv "$work/times.csv" \
  "$bin/skevor" "cat INTERRUP.LST" "sed 's/\\\\/\\\\\\\\/g' INTERRUP.LST"

mean() { awk -F, -v n="$1" 'NR == n + 1 { print $2 }' "$work/times.csv"; }
skevor=$(mean 1) cat_t=$(mean 2) sed_t=$(mean 3)
awk -v s="$skevor" -v c="$cat_t" -v d="$sed_t" 'BEGIN {
  printf "skevor %.1f ms, cat %.1f ms, sed %.1f ms\n", s * 1000, c * 1000, d * 1000
  printf "skevor / cat = %.2f (target <= 3)%s\n", s / c, s / c <= 3 ? "" : "  MISSED"
  printf "skevor / sed = %.2f (target <= 0.25)%s\n", s / d, s / d <= 0.25 ? "" : "  MISSED"
}'

peak() { (cd "$1" && /usr/bin/time -f %M "$bin/skevor" 2>&1 >/dev/null | tail -1); }
small=$(peak "$work/5") large=$(peak "$work/50")
awk -v a="$small" -v b="$large" 'BEGIN {
  d = b - a; if (d < 0) d = -d
  printf "peak memory: %d KB on 5 MB, %d KB on 50 MB, difference %d KB (target <= 1024)%s\n",
         a, b, d, d <= 1024 ? "" : "  MISSED"
}'
