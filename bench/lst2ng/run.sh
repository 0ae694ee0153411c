#!/usr/bin/env bash
# lst2ng, scripted, on a generated 50 MB list in volumes, against the I/O
# floor of the same run: reading the volumes once, plus writing as many
# bytes as lst2ng wrote. Target: at most 2 times the floor; peak memory the
# same on a 5 MB and a 50 MB list. The lists are the shared generator's with
# an entry for interrupt 00h put in front of the first entry: the comments
# that lst2ng makes of the list's introduction end at its divider line.
set -eu
. "$(dirname "$0")/../lib.sh"
lst2ng="$bench_bin/lst2ng"
work="$BENCH_WORK/lst2ng"
rm -rf "$work" && mkdir -p "$work"

# with_int00 NAME MB: a copy of that shared list with the entry of INT 00.
with_int00() {
  local from dir="$work/$1"
  from=$(bench_list "$1" "$2" --volumes 12)
  mkdir -p "$dir" && cp "$from"/INTERRUP.? "$dir"/
  awk '!done && /^--------[^!]-/ {
         printf "--------C-00---------------------------------\r\n"
         printf "INT 00 - CPU-generated - DIVIDE ERROR\r\n\tthe entries begin here\r\n"
         done = 1
       } { print }' "$from/INTERRUP.A" >"$dir/INTERRUP.A"
  echo "$dir"
}
large=$(with_int00 vol50 50)
small=$(with_int00 vol5 5)
keys() { printf 'Y%s/\r%s/\r3 ' "$1" "$2" >"$3"; }
keys "$large" "$work/out" "$work/keys50"
keys "$small" "$work/out" "$work/keys5"

mkdir -p "$work/out"
"$lst2ng" <"$work/keys50" >/dev/null
files=$(find "$work/out" -type f | wc -l)
written=$(cat "$work/out"/* | wc -c)
echo "lst2ng: list $(bench_bytes $(bench_inputs "$large")) bytes; output $written bytes in $files files"

# Each run writes into a new directory, as a user's first run does; replacing
# files costs the file system more (ext4 writes a truncated file back when it
# is closed), and the floor replaces only one.
BENCH_SHELL=1 BENCH_PREPARE="rm -rf '$work/out' '$work/floor.out' && mkdir '$work/out'" \
  bench_time "'$lst2ng' <'$work/keys50' >/dev/null" \
  "$(bench_floor_cmd "$work/floor.out" "$written" $(bench_inputs "$large"))" $(bench_inputs "$large")
peak() {  # peak KEYS: peak memory of one run into a new directory
  rm -rf "$work/out" && mkdir -p "$work/out"
  /usr/bin/time -f %M "$lst2ng" <"$1" 2>&1 >/dev/null | tail -1
}
bench_row lst2ng 2 "$(peak "$work/keys5")" "$(peak "$work/keys50")"
rm -rf "$work"
