#!/usr/bin/env bash
# Cuts seed inputs for the fuzz targets from the sample files:
#   make_seeds.sh SOURCE_DIR OUT_DIR
# OUT_DIR/list: each entry of the sample list (from its divider line to the
# next), each volume's header, each volume and companion whole, the volumes
# joined as a set, the window files of TOLVARIN's sample configuration as a
# set, and a volume with LF line ends; OUT_DIR/peldoran_cfg: the
# configuration and its head with each topic group alone; OUT_DIR/
# peldoran_include: the include files; OUT_DIR/tolvarin_cfg: the
# configuration and each of its sections alone; OUT_DIR/lst2ng_titles: a
# case table and each entry; OUT_DIR/lst2ng_sources: LST2NG's source files
# as a set (also with keys that choose a style of the user's), and the
# volumes with each companion alone; OUT_DIR/lst2html:
# the volumes as one list with the companions that are items.
set -eu
src=$1/examples
out=$2
export LC_ALL=C
rm -rf "$out"
mkdir -p "$out"/{list,peldoran_cfg,peldoran_include,tolvarin_cfg,lst2ng_titles,lst2ng_sources,lst2html}

# cut FILE PREFIX: the part before the first divider line, then each entry.
cut_entries() {
  awk -v dir="$out/list" -v p="$2" '
    /^--------/ { n++ }
    { f = sprintf("%s/%s.%03d", dir, p, n); printf "%s\n", $0 > f }
  ' "$1"
}
for v in "$src"/list/INTERRUP.? "$src"/lsthelpc/SAMPLE.LST; do
  cut_entries "$v" "entry.$(basename "$v")"
done
for f in "$src"/list/* "$src"/lsthelpc/SAMPLE.LST; do cp "$f" "$out/list/whole.$(basename "$f")"; done
{ cat "$src/list/INTERRUP.A"; printf '\xfe\xfe\xfe\xfe'; cat "$src/list/INTERRUP.B"; } >"$out/list/volumes.A+B"
{ cat "$src/list/PORTS.LST"; printf '\xfe\xfe\xfe\xfe'; cat "$src/list/MEMORY.LST"; printf '\xfe\xfe\xfe\xfe'
  cat "$src/list/INTERRUP.PRI"; } >"$out/list/windows.PORTS+MEMORY+PRI"
tr -d '\r' <"$src/list/INTERRUP.B" >"$out/list/lf.INTERRUP.B"

# PELDORAN: the head runs to the "=" line; then groups of five lines.
cfg=$src/peldoran/peldoran.cfg
cp "$cfg" "$out/peldoran_cfg/whole"
awk -v dir="$out/peldoran_cfg" '
  !body { head = head $0 "\n"; if ($0 ~ /^=/) body = 1; next }
  /^;/ { next }
  { group = group $0 "\n"; if (++k % 5 == 0) { printf "%s%s", head, group > sprintf("%s/group.%02d", dir, k / 5); group = "" } }
  END { printf "%s", head > (dir "/head") }
' "$cfg"
cp "$src"/peldoran/{peldoran.ref,peldoran.re2,peldoran.gui,notes.src,sample.flt} "$out/peldoran_include/"
cp "$src/list/INTERRUP.1ST" "$out/peldoran_include/"

# TOLVARIN: each "[section]" with its lines.
cfg=$src/tolvarin/TOLVARIN.CFG
cp "$cfg" "$out/tolvarin_cfg/whole"
awk -v dir="$out/tolvarin_cfg" '/^\[/ { n++ } n { printf "%s\n", $0 > sprintf("%s/section.%02d", dir, n) }' "$cfg"

# LST2NG: a case table before a file break, and the source directory as
# its target cuts it (empty pieces are missing files).
brk() { printf '\xfe\xfe\xfe\xfe'; }
convert() { printf 'Dos|DOS\r\nCpu|CPU\r\nMs Windows|MS Windows\r\n'; }
for e in "$out"/list/entry.*; do { convert; brk; cat "$e"; } >"$out/lst2ng_titles/$(basename "$e")"; done
companions=(GLOSSARY.LST MEMORY.LST PORTS.LST CMOS.LST 86BUGS.LST)
{ cat "$src/list/INTERRUP.A"; brk; cat "$src/list/INTERRUP.B"
  for c in "${companions[@]}"; do brk; cat "$src/list/$c"; done; brk; convert; } >"$out/lst2ng_sources/all"
{ cat "$out/lst2ng_sources/all"; brk; printf 'U%%f/%%s %%c -\r%%f %%c -\r%%c -\r'; } >"$out/lst2ng_sources/all+user-style"
for c in "${companions[@]}"; do
  { cat "$src/list/INTERRUP.A"; brk; cat "$src/list/INTERRUP.B"
    for d in "${companions[@]}"; do brk; [ "$d" != "$c" ] || cat "$src/list/$c"; done; } >"$out/lst2ng_sources/$c"
done

# lst2html: INTERRUP.LST, then PORTS.LST, MEMORY.LST and CMOS.LST.
{ cat "$src/list/INTERRUP.A" "$src/list/INTERRUP.B"
  for c in PORTS.LST MEMORY.LST CMOS.LST; do brk; cat "$src/list/$c"; done; } >"$out/lst2html/volumes+items"
cp "$src/lsthelpc/SAMPLE.LST" "$out/lst2html/"
