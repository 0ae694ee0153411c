#!/usr/bin/env bash
# LSTHELP is the full-screen edition of lsthelpc: it needs a terminal, so the
# demo only says how to start it on the sample list.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${DEMO_BIN:-build/bin}
echo "lsthelp: interactive; in a terminal of 80 x 25 or more: $bin/lsthelp $here/lsthelpc/SAMPLE.LST (the form asks for the output name; Tab to it, type, Enter)"
