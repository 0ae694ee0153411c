#!/usr/bin/env bash
# lst2html on a large generated list in 12 volumes: the whole edition against
# the I/O floor (the volumes read once with cat to /dev/null, plus the
# edition's bytes written to a file), goal at most 3 times the floor; and the
# peak memory at two list sizes, which may grow only with the title index
# (about one small record per entry).
# Env: BENCH_BUILD (programs in $BENCH_BUILD/bin), BENCH_WORK (scratch);
# LST2HTML_BENCH_MB sets the size of the large list (default 50).
set -eu
bin="$BENCH_BUILD/bin"
work="$BENCH_WORK/lst2html"
size_mb="${LST2HTML_BENCH_MB:-50}"
rm -rf "$work" && mkdir -p "$work/large" "$work/small"
trap 'rm -rf "$work"' EXIT
"$bin/gen_list" "$size_mb" "$work/large" --volumes 12
"$bin/gen_list" $((size_mb / 5)) "$work/small" --volumes 12
"$bin/lst2html" -o "$work/out" "$work/large" </dev/null >"$work/summary.txt"
bytes=$(du -sb "$work/out" | cut -f1)
echo "list: $(du -sh "$work/large" | cut -f1) in 12 volumes; $(cut -d, -f1 "$work/summary.txt" | sed 's/^lst2html: //')"
echo "edition: $(ls "$work/out" | wc -l) files, $((bytes / 1048576)) MiB"

hyperfine --warmup 2 --runs 10 --shell=bash --style basic --export-csv "$work/times.csv" \
  "'$bin/lst2html' -o '$work/out' '$work/large' >/dev/null" \
  "cat '$work/large'/INTERRUP.? >/dev/null; head -c $bytes /dev/zero >'$work/floor.out'" >/dev/null
# The median: robust on a machine that is busy with other work.
median() { awk -F, -v n="$1" 'NR == n + 1 { print $4 }' "$work/times.csv"; }
awk -v t="$(median 1)" -v f="$(median 2)" 'BEGIN {
  printf "lst2html %.0f ms, floor %.0f ms: ratio %.2f (goal <= 3)%s\n", t * 1000, f * 1000, t / f, t / f <= 3 ? "" : "  MISSED"
}'

peak() { /usr/bin/time -f %M "$bin/lst2html" -o "$work/out-$2" "$1" </dev/null 2>&1 >/dev/null | tail -1; }
entries() { "$bin/lst2html" -o "$work/out-n" "$1" </dev/null | sed 's/^lst2html: \([0-9]*\) entr.*/\1/'; }
if [ -x /usr/bin/time ]; then
  small=$(peak "$work/small" s) large=$(peak "$work/large" l)
  ns=$(entries "$work/small") nl=$(entries "$work/large")
  awk -v a="$small" -v b="$large" -v na="$ns" -v nb="$nl" 'BEGIN {
    printf "peak memory: %d KB for %d entries, %d KB for %d entries: %.0f bytes more per added entry\n",
           a, na, b, nb, (b - a) * 1024 / (nb - na)
  }'
fi
