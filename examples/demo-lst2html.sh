#!/usr/bin/env bash
# Builds the HTML edition of the sample list in $DEMO_OUT/lst2html and says
# where to open it.
set -eu
out="$DEMO_OUT/lst2html"
"$DEMO_BIN/lst2html" -o "$out" "$DEMO_LIST" </dev/null >/dev/null
echo "file://$(cd "$out" && pwd)/index.html"
