#!/usr/bin/env bash
# Converts the sample list with skevor into $DEMO_OUT/skevor/INTLIST.SRC.
# skevor reads the list from the current directory and keeps its menu files
# there while it runs, so it works in a scratch copy of the list.
set -eu
out="$DEMO_OUT/skevor"
work="$out/list"
mkdir -p "$out"
rm -rf "$work"
cp -R "$DEMO_LIST" "$work"
(cd "$work" && "$DEMO_BIN/skevor" >"$out/INTLIST.SRC" 2>"$out/skevor.log")
rm -rf "$work"
topics=$(grep -c '^\.topic ' "$out/INTLIST.SRC" || true)
lists=$(grep -c '^\.list' "$out/INTLIST.SRC" || true)
echo "skevor: $out/INTLIST.SRC, QuickHelp source of $topics topics and $lists menus (messages in skevor.log)"
