#!/usr/bin/env bash
# LOOMIRAS is a full-screen viewer: the demo only says how to start it on the
# sample list (it needs a terminal of at least 80 x 25).
set -eu
list=${DEMO_LIST:-examples/list}
bin=${DEMO_BIN:-build/bin}
echo "LOOMIRAS views the sample list in a terminal of 80 x 25 or more. Start it with:"
echo "  LOOMIRAS=$list $bin/loomiras"
echo "Keys: arrows, PgUp/PgDn, Home/End to move; Enter opens an entry, Esc goes back;"
echo "F2 searches, F3 finds the next match, F1 shows the help, Esc in the menu exits."
