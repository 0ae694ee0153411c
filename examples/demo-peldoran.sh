#!/usr/bin/env bash
# Converts the sample list with peldoran, once whole and once as a partial
# transcription with a filter file. peldoran works in the current directory
# (list, configuration, include files, temporary files), so it runs in a
# scratch copy.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work="$DEMO_OUT/peldoran"
mkdir -p "$work"
cp "$DEMO_LIST"/* "$work"/
cp "$here"/peldoran/* "$work"/
cd "$work"
"$DEMO_BIN/peldoran" -nofilter >interrup.txt 2>full.log
"$DEMO_BIN/peldoran" -fsample.flt >partial.txt 2>partial.log
topics() { grep -c '^!TOPIC' "$1"; }
echo "peldoran: $work/interrup.txt, MAKEHELP source of $(topics interrup.txt) topics;" \
     "partial.txt, $(topics partial.txt) topics with the filter sample.flt"
