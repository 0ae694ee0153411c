#!/usr/bin/env bash
# lsthelpc on a large generated list: time against cat over the same file
# (target: at most 6 times as long) and peak memory per 10,000 entries
# (it should grow with the entries only, never with their text).
# Env: BENCH_BUILD (programs in $BENCH_BUILD/bin), BENCH_WORK (scratch);
# LSTHELP_BENCH_ENTRIES sets the size of the timed list (default 100000).
set -eu
bin="$BENCH_BUILD/bin"
work="$BENCH_WORK/lsthelp"
entries="${LSTHELP_BENCH_ENTRIES:-100000}"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

gen="$bin/lsthelp_gen_list"
lsthelpc="$bin/lsthelpc"
list="$work/big.lst"
"$gen" "$entries" >"$list"
echo "list: $entries entries, $(wc -l <"$list") lines, $(($(wc -c <"$list") / 1048576)) MiB"

# Time: lsthelpc writes its output file, cat writes a copy of the list.
# hyperfine's own report (and its warnings about a busy machine) is shown
# only when it fails.
hyperfine --warmup 2 --runs 10 --export-csv "$work/times.csv" \
  "cat '$list' >'$work/copy.lst'" \
  "'$lsthelpc' '$list' '$work/out.txt' </dev/null" >"$work/hyperfine.log" 2>&1 || {
  cat "$work/hyperfine.log"; exit 1; }
# CSV columns: command, mean, stddev, median, user, system, min, max (seconds).
awk -F, 'NR == 2 { cm = $2; cd = $4 } NR == 3 { lm = $2; ld = $4 }
  END {
    printf "time: cat mean %.1f ms (median %.1f), lsthelpc mean %.1f ms (median %.1f)\n",
           cm * 1000, cd * 1000, lm * 1000, ld * 1000
    printf "ratio: mean %.2f, median %.2f (target <= 6: %s)\n", lm / cm, ld / cd, ld / cd <= 6 ? "met" : "NOT met"
  }' "$work/times.csv"
rm -f "$work/copy.lst" "$work/out.txt"

# Peak memory (KiB) of one conversion of a list of $1 entries with $2 text
# lines each.
peak() {
  "$gen" "$1" "$2" >"$work/mem.lst"
  /usr/bin/time -f %M "$lsthelpc" "$work/mem.lst" /dev/null </dev/null 2>&1 >/dev/null | tail -1
  rm -f "$work/mem.lst"
}
small=$(peak 20000 4)
large=$(peak 120000 4)
wordy=$(peak 20000 40)
awk -v s="$small" -v l="$large" -v w="$wordy" 'BEGIN {
  printf "memory: 20000 entries %d KiB, 120000 entries %d KiB: %.0f KiB per 10000 entries\n",
         s, l, (l - s) / 10
  printf "memory: 20000 entries with ten times the text %d KiB (%+d KiB)\n", w, w - s
}'
