#!/usr/bin/env bash
# Times loomsum over a generated list of 20 MB in 18 volumes against the I/O
# floor (the volumes read once with cat, plus writing a file as large as the
# summary), and compares its peak memory on 2 MB and 20 MB lists.
# Targets: loomsum <= 5 x the floor (it reads the volumes twice: the heading
# counts the entries), peak memory equal within 1 MB.
# Env: BENCH_BUILD (programs in $BENCH_BUILD/bin), BENCH_WORK (scratch).
set -eu
bin="$BENCH_BUILD/bin"
work="$BENCH_WORK/loomsum"
rm -rf "$work"
mkdir -p "$work/20" "$work/2"
"$bin/gen_list" 20 "$work/20" --volumes 18
"$bin/gen_list" 2 "$work/2" --volumes 18
"$bin/loomsum" -o "$work/20.sum" "$work/20" 2>/dev/null
echo "list: $(du -ch "$work"/20/INTERRUP.* | tail -1 | cut -f1) in 18 volumes, summary $(du -h "$work/20.sum" | cut -f1)"

cd "$work/20"
hyperfine --warmup 3 --runs 20 --style basic --export-csv "$work/times.csv" \
  "'$bin/loomsum' -o '$work/out.sum' . 2>/dev/null" \
  "cat INTERRUP.? >/dev/null; cat '$work/20.sum' >'$work/floor.sum'"

mean() { awk -F, -v n="$1" 'NR == n + 1 { print $2 }' "$work/times.csv"; }
run=$(mean 1) floor=$(mean 2)
awk -v s="$run" -v f="$floor" 'BEGIN {
  printf "loomsum %.1f ms, I/O floor %.1f ms\n", s * 1000, f * 1000
  printf "loomsum / floor = %.2f (target <= 5)%s\n", s / f, s / f <= 5 ? "" : "  MISSED"
}'

peak() { /usr/bin/time -f %M "$bin/loomsum" -o /dev/null "$1" 2>&1 >/dev/null | tail -1; }
small=$(peak "$work/2") large=$(peak "$work/20")
awk -v a="$small" -v b="$large" 'BEGIN {
  d = b - a; if (d < 0) d = -d
  printf "peak memory: %d KB on 2 MB, %d KB on 20 MB, difference %d KB (target <= 1024)%s\n",
         a, b, d, d <= 1024 ? "" : "  MISSED"
}'
