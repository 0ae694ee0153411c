#!/usr/bin/env bash
# lst2ng, scripted, on a generated 50 MB list in 8 volumes, against the I/O
# floor of the same run: cat of the volumes to /dev/null plus writing as many
# bytes as lst2ng wrote (head -c N /dev/zero to a file). Target: at most 2
# times the floor. Peak memory on a 5 MB and a 50 MB list should be the same.
# The lists come from the shared generator (bench/skevor, gen_list), with an
# entry for interrupt 00h put in front of the first entry: the comments that
# lst2ng makes of the list's introduction end at its divider line.
# Env: BENCH_BUILD (programs in $BENCH_BUILD/bin), BENCH_WORK (scratch).
set -eu
bin="$BENCH_BUILD/bin"
work="$BENCH_WORK/lst2ng"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# make_list MB DIR: the volumes INTERRUP.A, ... of about MB megabytes in DIR.
make_list() {
  mkdir -p "$2"
  "$bin/gen_list" "$1" "$2" --volumes 8
  awk '!done && /^--------[^!]-/ {
         printf "--------C-00---------------------------------\r\n"
         printf "INT 00 - CPU-generated - DIVIDE ERROR\r\n\tthe entries begin here\r\n"
         done = 1
       } { print }' "$2/INTERRUP.A" >"$2/a.tmp"
  mv "$2/a.tmp" "$2/INTERRUP.A"
}
# run_lst2ng LIST OUT: the scripted run with style 3.
keys() { printf 'Y%s/\r%s/\r3 ' "$1" "$2"; }

make_list 50 "$work/50"
make_list 5 "$work/5"
mkdir -p "$work/out"
keys "$work/50" "$work/out" >"$work/keys"
"$bin/lst2ng" <"$work/keys" >/dev/null
files=$(find "$work/out" -type f | wc -l)
written=$(cat "$work/out"/* | wc -c)
echo "list: $(cat "$work/50"/INTERRUP.* | wc -c) bytes in 8 volumes; lst2ng wrote $written bytes in $files files"

# Both write into new files: replacing existing ones costs the file system
# more (ext4 starts writing a truncated file back when it is closed).
hyperfine --warmup 2 --runs 15 --export-csv "$work/times.csv" \
  --prepare "rm -rf '$work/out' && mkdir '$work/out'" \
  "'$bin/lst2ng' <'$work/keys' >/dev/null" \
  --prepare "rm -f '$work/floor.out'" \
  "cat '$work/50'/INTERRUP.* >/dev/null && head -c $written /dev/zero >'$work/floor.out'" \
  --prepare "rm -rf '$work/empty' && mkdir '$work/empty'" \
  "for i in \$(seq $files); do : >'$work/empty/QV'\$i; done" \
  >"$work/hyperfine.log" 2>&1 || { cat "$work/hyperfine.log"; exit 1; }
# CSV columns: command, mean, stddev, median, user, system, min, max (seconds).
# The floor writes one file; lst2ng's many files cost the file system more
# than their bytes, shown by the third command alone.
awk -F, -v files="$files" 'NR == 2 { lm = $2; ld = $4 } NR == 3 { fm = $2; fd = $4 } NR == 4 { em = $2 }
  END {
    printf "time: lst2ng %.1f ms (median %.1f), floor %.1f ms (median %.1f); creating %d empty files alone %.1f ms\n",
           lm * 1000, ld * 1000, fm * 1000, fd * 1000, files, em * 1000
    printf "ratio to the floor: mean %.2f, median %.2f (target <= 2: %s)\n",
           lm / fm, ld / fd, ld / fd <= 2 ? "met" : "NOT met"
  }' "$work/times.csv"

# Peak memory (KiB) of one conversion of the list in DIR.
peak() {
  rm -rf "$work/out" && mkdir -p "$work/out"
  keys "$1" "$work/out" >"$work/keys"
  /usr/bin/time -f %M "$bin/lst2ng" <"$work/keys" 2>&1 >/dev/null | tail -1
}
small=$(peak "$work/5") large=$(peak "$work/50")
awk -v a="$small" -v b="$large" 'BEGIN {
  d = b - a; if (d < 0) d = -d
  printf "peak memory: %d KiB on 5 MB, %d KiB on 50 MB, difference %d KiB (target: flat, <= 1024)%s\n",
         a, b, d, d <= 1024 ? "" : "  MISSED"
}'
