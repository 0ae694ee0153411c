#!/usr/bin/env bash
# Sums up the sample list's volumes into the viewer's menu, $DEMO_OUT/loomsum/INTERRUP.SUM.
set -eu
out="$DEMO_OUT/loomsum"
mkdir -p "$out"
# Its one message says what it wrote and where.
"$DEMO_BIN/loomsum" -o "$out/INTERRUP.SUM" "$DEMO_LIST" 2>&1
