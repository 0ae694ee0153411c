#!/usr/bin/env bash
# lsthelpc on a large generated list: time against cat over the same file
# (target: at most 6 times as long) and peak memory per 10,000 entries
# (it should grow with the entries only, never with their text).
# The list comes from the shared generator (bench/skevor, gen_list) with the
# category letters taken out of its divider lines, so that every entry is one
# for lsthelpc; without it, from this directory's own generator.
# Env: BENCH_BUILD (programs in $BENCH_BUILD/bin), BENCH_WORK (scratch);
# LSTHELP_BENCH_MB sets the size of the timed list (default 100).
set -eu
bin="$BENCH_BUILD/bin"
work="$BENCH_WORK/lsthelp"
size_mb="${LSTHELP_BENCH_MB:-100}"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
lsthelpc="$bin/lsthelpc"
own_gen="$bin/lsthelp_gen_list"

# make_list MB FILE: a list of about MB megabytes whose entries lsthelpc takes.
make_list() {
  if [ -x "$bin/gen_list" ]; then
    "$bin/gen_list" "$1" "$2.raw" >/dev/null
    sed -E 's/^--------[A-Za-z]-/----------/' "$2.raw" >"$2"
    rm -f "$2.raw"
  else
    "$own_gen" $(($1 * 950)) >"$2"  # about 1.1 KB per entry
  fi
}
entries() { grep -c '^----------[0-9A-F]' "$1" || true; }

list="$work/big.lst"
make_list "$size_mb" "$list"
echo "list: $(entries "$list") entries, $(wc -l <"$list") lines, $(($(wc -c <"$list") / 1048576)) MiB"

# Time: lsthelpc writes its output file, cat writes a copy of the list (the
# target's measure); cat to /dev/null, which only reads, is shown beside it.
# hyperfine's own report (and its warnings about a busy machine) is shown
# only when it fails.
hyperfine --warmup 2 --runs 10 --export-csv "$work/times.csv" \
  "cat '$list' >'$work/copy.lst'" \
  "'$lsthelpc' '$list' '$work/out.txt' </dev/null" \
  "cat '$list' >/dev/null" >"$work/hyperfine.log" 2>&1 || {
  cat "$work/hyperfine.log"; exit 1; }
# CSV columns: command, mean, stddev, median, user, system, min, max (seconds).
awk -F, 'NR == 2 { cm = $2; cd = $4 } NR == 3 { lm = $2; ld = $4 } NR == 4 { nm = $2 }
  END {
    printf "time: cat to a file %.1f ms (median %.1f), lsthelpc %.1f ms (median %.1f), cat to /dev/null %.1f ms\n",
           cm * 1000, cd * 1000, lm * 1000, ld * 1000, nm * 1000
    printf "ratio to cat to a file: mean %.2f, median %.2f (target <= 6: %s); to cat to /dev/null: %.2f\n",
           lm / cm, ld / cd, ld / cd <= 6 ? "met" : "NOT met", lm / nm
  }' "$work/times.csv"
rm -f "$list" "$work/copy.lst" "$work/out.txt"

# Peak memory (KiB) of one conversion of FILE.
peak() { /usr/bin/time -f %M "$lsthelpc" "$1" /dev/null </dev/null 2>&1 >/dev/null | tail -1; }

make_list 10 "$work/small.lst"
make_list 60 "$work/large.lst"
small_n=$(entries "$work/small.lst") large_n=$(entries "$work/large.lst")
small=$(peak "$work/small.lst") large=$(peak "$work/large.lst")
rm -f "$work/small.lst" "$work/large.lst"
awk -v sn="$small_n" -v ln="$large_n" -v s="$small" -v l="$large" 'BEGIN {
  printf "memory: %d entries %d KiB, %d entries %d KiB: %.0f KiB per 10000 entries\n",
         sn, s, ln, l, (l - s) / (ln - sn) * 10000
}'

# The same entries with ten times their text.
"$own_gen" 20000 4 >"$work/plain.lst"
"$own_gen" 20000 40 >"$work/wordy.lst"
plain=$(peak "$work/plain.lst") wordy=$(peak "$work/wordy.lst")
echo "memory: 20000 entries $plain KiB; with ten times the text $wordy KiB"

# The full-screen edition: the same core behind its windows, against a
# front end that shows nothing (lsthelp needs a terminal, so it runs here on
# its cell model).
"$own_gen" 100000 >"$work/screen.lst"
"$bin/lsthelp_fullscreen_bench" "$work/screen.lst" 5
