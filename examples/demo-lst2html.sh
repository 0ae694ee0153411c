#!/usr/bin/env bash
# Builds the HTML edition of the sample list in $DEMO_OUT/lst2html and says
# where to open it.
set -eu
out="$DEMO_OUT/lst2html"
summary=$("$DEMO_BIN/lst2html" -o "$out" "$DEMO_LIST" </dev/null)
pages=$(echo "$summary" | sed -n 's/.*, \([0-9]*\) pages,.*/\1/p')
links=$(echo "$summary" | sed -n 's/.*, \([0-9]*\) links,.*/\1/p')
echo "lst2html: $out, an HTML edition of $pages pages with $links links; open file://$(cd "$out" && pwd)/index.html"
