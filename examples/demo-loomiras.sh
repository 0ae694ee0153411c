#!/usr/bin/env bash
# Makes the viewer's menu INTERRUP.SUM with loomsum in a copy of the sample
# list, then says how to start LOOMIRAS on it (it needs a terminal of at
# least 80 x 25).
set -eu
work="$DEMO_OUT/loomiras/list"
rm -rf "$work"
mkdir -p "$work"
cp "$DEMO_LIST"/INTERRUP.[A-Z] "$work"/
log="$DEMO_OUT/loomiras/loomsum.log"
"$DEMO_BIN/loomsum" "$work" 2>"$log" || { cat "$log" >&2; exit 1; }
echo "loomiras: $work with its menu INTERRUP.SUM; in a terminal of 80 x 25 or more:" \
     "LOOMIRAS=$work $DEMO_BIN/loomiras (F1 help, Esc ends)"
