#!/usr/bin/env bash
# Converts the first volume of the sample list with lsthelpc into MAKEHELP
# source with SeeAlso links. lsthelpc reads the older form of the list, so
# the volume's category letters are first turned into "-" (as the README
# shows); examples/lsthelpc/SAMPLE.LST is a small list in that form.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$DEMO_OUT/lsthelpc"
mkdir -p "$out"
sed 's/^--------[A-Za-z]-/----------/' "$DEMO_LIST/INTERRUP.A" >"$out/OLDFORM.A"
# Standard input from /dev/null: the final wait for a key returns at once.
"$DEMO_BIN/lsthelpc" "$out/OLDFORM.A" "$out/INTERRUP.TXT" </dev/null >"$out/lsthelpc.log"
"$DEMO_BIN/lsthelpc" "$here/lsthelpc/SAMPLE.LST" "$out/SAMPLE.TXT" </dev/null >>"$out/lsthelpc.log"
counts() { echo "$(grep -c '^!TOPIC' "$1") topics, $(tr -cd '\004' <"$1" | wc -c) links"; }
echo "lsthelpc: $out/INTERRUP.TXT, MAKEHELP source of INTERRUP.A ($(counts "$out/INTERRUP.TXT"));" \
     "SAMPLE.TXT ($(counts "$out/SAMPLE.TXT"))"
