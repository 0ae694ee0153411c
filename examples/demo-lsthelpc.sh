#!/usr/bin/env bash
# Converts one volume of the sample list, and a small list of entries
# without category letters (the only divider lines lsthelpc takes as
# entries), into MAKEHELP source with SeeAlso links.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$DEMO_OUT/lsthelpc"
mkdir -p "$out"
# Standard input from /dev/null: the final wait for a key returns at once.
"$DEMO_BIN/lsthelpc" "$DEMO_LIST/INTERRUP.A" "$out/INTERRUP.TXT" </dev/null
"$DEMO_BIN/lsthelpc" "$here/lsthelpc/SAMPLE.LST" "$out/SAMPLE.TXT" </dev/null
for f in "$out"/*.TXT; do
  echo "$(basename "$f"): $(grep -c '^!TOPIC' "$f") topics, $(tr -cd '\004' <"$f" | wc -c) links"
done
