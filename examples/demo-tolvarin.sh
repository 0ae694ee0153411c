#!/usr/bin/env bash
# Converts the sample list into Windows help sources in $DEMO_OUT/tolvarin,
# with the sample configuration (two extra windows and two aliases).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$DEMO_OUT/tolvarin"
mkdir -p "$out"
cp "$here/tolvarin/TOLVARIN.CFG" "$out/"
status=0
(cd "$out" && "$DEMO_BIN/tolvarin" "$DEMO_LIST" "$out" </dev/null) >"$out/console.txt" || status=$?
if [ $status != 0 ]; then tail -n 3 "$out/console.txt" >&2; exit $status; fi
echo "tolvarin: $out/MERVAK.HPJ and $(cd "$out" && ls *.RTF | wc -l) RTF files, Windows help" \
     "sources (compile with HC31.EXE MERVAK.HPJ; messages in console.txt)"
