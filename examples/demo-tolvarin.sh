#!/usr/bin/env bash
# Converts the sample list into Windows help sources in $DEMO_OUT/tolvarin,
# with the sample configuration (two extra windows and two aliases).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$DEMO_OUT/tolvarin"
mkdir -p "$out"
cp "$here/tolvarin/TOLVARIN.CFG" "$out/"

run() {  # run SOURCE: one conversion, its console output indented
  local status=0
  (cd "$out" && "$DEMO_BIN/tolvarin" "$1" "$out" </dev/null) >"$out/console.txt" || status=$?
  tr '\r' '\n' <"$out/console.txt" | grep -v '^..$' | grep -v '^$' | sed 's/^/  /'
  return $status
}

# TOLVARIN takes every line that begins with "-" and holds eight hyphens for
# a divider. The sample list has plain lines of hyphens inside entries (for
# the other converters), where TOLVARIN stops as designed; the demo then
# converts a copy with those lines indented by one blank.
if ! run "$DEMO_LIST"; then
  echo "  (the sample list has lines of hyphens inside entries; converting a copy with them indented)"
  rm -rf "$out/list" && mkdir -p "$out/list" && cp "$DEMO_LIST"/* "$out/list/"
  for v in "$out"/list/INTERRUP.?; do sed -i 's/^\(-\{9,\}\r\{0,1\}\)$/ \1/' "$v"; done
  run "$out/list"
fi
echo "  made: $(cd "$out" && ls MERVAK.HPJ *.RTF | tr '\n' ' ')"
echo "  compile with: HC31.EXE MERVAK.HPJ"
