#!/usr/bin/env bash
# Converts the sample list with lst2ng into $DEMO_OUT/lst2ng, its answers
# typed from a pipe: Y, the list directory and Enter, the output directory
# and Enter, heading style 3, any key to start.
set -eu
out="$DEMO_OUT/lst2ng"
mkdir -p "$out"
printf 'Y%s\r%s\r3 ' "$DEMO_LIST" "$out" | "$DEMO_BIN/lst2ng" >"$out/lst2ng.log"
guides=$(find "$out" -name 'QV[0-9]*' | wc -l)
entries=$(cat "$out"/QV[0-9]* | grep -c '^!Short: ' || true)
echo "lst2ng: $out ($guides guide source files with $entries short entries, link script QVINT, batch file CQV.BAT; its screen in lst2ng.log)"
