#!/usr/bin/env bash
# Converts the sample list in examples/list with every program that has been
# built, into examples/out/PROGRAM. Each demo-PROGRAM.sh prints one line: what
# it made and where (paths are shown from the top of the sources).
set -u -o pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export DEMO_BIN="$top/build/bin" DEMO_LIST="$top/examples/list" DEMO_OUT="$top/examples/out"
rm -rf "$DEMO_OUT"
mkdir -p "$DEMO_OUT"
failed=0
for script in "$top"/examples/demo-*.sh; do
  [ -f "$script" ] || continue
  prog=$(basename "$script" .sh); prog=${prog#demo-}
  [ -x "$DEMO_BIN/$prog" ] || continue
  status=0
  bash "$script" | sed -e "s|^$top/||" -e "s|\([^/]\)$top/|\1|g" || status=$?
  if [ "$status" != 0 ]; then
    echo "$prog: the demo failed (exit code $status)" >&2
    failed=1
  fi
done
exit $failed
