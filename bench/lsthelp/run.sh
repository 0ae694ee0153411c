#!/usr/bin/env bash
# lsthelpc on a generated list of about 50 MB in one file, converted to a
# file, against the I/O floor: reading the list (lsthelpc reads it twice,
# the floor once) and writing as many bytes as its output. Target: at most
# 2 x the floor. Its peak memory grows with the entries, whose headers it
# holds between its passes, never with their text.
# The list is the shared generator's with the category letters taken out of
# its divider lines, so that every entry is one for lsthelpc.
set -eu
. "$(dirname "$0")/../lib.sh"
lsthelpc="$bench_bin/lsthelpc"
work="$BENCH_WORK/lsthelp"
mkdir -p "$work"

plain() {  # plain NAME MB: the list of that size without category letters
  local list
  list=$(bench_list "$1" "$2")
  [ -f "$list.plain" ] || sed -E 's/^--------[A-Za-z]-/----------/' "$list" >"$list.plain"
  echo "$list.plain"
}
large=$(plain one50 50)
small=$(plain one5 5)

"$lsthelpc" "$large" "$work/out.txt" </dev/null >/dev/null
out=$(wc -c <"$work/out.txt")
echo "lsthelpc: list $(wc -c <"$large") bytes, $(grep -c '^----------[0-9A-F]' "$large") entries; output $out bytes"

bench_time "$lsthelpc $large $work/out.txt" "$(bench_floor_cmd "$work/floor.out" "$out" "$large")" "$large"
bench_row lsthelpc 2 "$(bench_peak "$work" "$lsthelpc" "$small" /dev/null)" "$(bench_peak "$work" "$lsthelpc" "$large" /dev/null)"

# The same entries with ten times their text.
"$bench_bin/lsthelp_gen_list" 20000 4 >"$work/plain.lst"
"$bench_bin/lsthelp_gen_list" 20000 40 >"$work/wordy.lst"
echo "lsthelpc: peak memory on 20000 entries $(bench_peak "$work" "$lsthelpc" "$work/plain.lst" /dev/null) KiB;" \
  "with ten times the text $(bench_peak "$work" "$lsthelpc" "$work/wordy.lst" /dev/null) KiB"
rm -f "$work"/*.lst "$work"/*.txt "$work/floor.out"

# The full-screen edition: the same core behind its windows, against a
# front end that shows nothing (lsthelp needs a terminal, so it runs here on
# its cell model).
"$bench_bin/lsthelp_gen_list" 100000 >"$work/screen.lst"
"$bench_bin/lsthelp_fullscreen_bench" "$work/screen.lst" 5
rm -f "$work/screen.lst"
