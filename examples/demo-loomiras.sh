#!/usr/bin/env bash
# Makes the viewer's menu INTERRUP.SUM with loomsum in a copy of the sample
# list, then says how to start LOOMIRAS on it (it needs a terminal of at
# least 80 x 25).
set -eu
list=${DEMO_LIST:-examples/list}
bin=${DEMO_BIN:-build/bin}
work="${DEMO_OUT:-examples/out}/loomiras/list"
rm -rf "$work"
mkdir -p "$work"
cp "$list"/INTERRUP.[A-Z] "$work"/
"$bin/loomsum" "$work"
echo "Start the viewer on it in a terminal of 80 x 25 or more:  LOOMIRAS=$work $bin/loomiras"
echo "Keys: arrows, PgUp/PgDn, Home/End to move; Enter opens an entry, Esc goes back;"
echo "F2 searches, F3 finds the next match, F1 shows the help, Esc in the menu exits."
