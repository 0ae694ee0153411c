#!/usr/bin/env bash
# Converts the sample list in examples/list with every program that has been
# built, into examples/out/PROGRAM, and says what each one made.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
export DEMO_BIN="$top/build/bin" DEMO_LIST="$top/examples/list" DEMO_OUT="$top/examples/out"
rm -rf "$DEMO_OUT"
mkdir -p "$DEMO_OUT"
for script in "$top"/examples/demo-*.sh; do
  [ -f "$script" ] || continue
  prog=$(basename "$script" .sh); prog=${prog#demo-}
  [ -x "$DEMO_BIN/$prog" ] || continue
  echo "== $prog"
  bash "$script"
done
echo "Results are in $DEMO_OUT"
