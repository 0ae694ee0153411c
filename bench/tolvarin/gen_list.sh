#!/usr/bin/env bash
# Writes a large synthetic interrupt list as volumes INTERRUP.A, INTERRUP.B, ...
# Usage: gen_list.sh DIR MEGABYTES [VOLUMES]
# Entries are sorted by interrupt number across the volumes and use the
# features TOLVARIN treats specially: flags, register keywords, bold
# keywords, table captions and references, and long lines.
set -eu
dir=$1 mb=$2 volumes=${3:-20}
mkdir -p "$dir"
awk -v dir="$dir" -v total=$((mb * 1024 * 1024)) -v volumes="$volumes" 'BEGIN {
  per = total / volumes; entry = 0; table = 0
  for (v = 0; v < volumes; v++) {
    f = sprintf("%s/INTERRUP.%c", dir, 65 + v)
    printf "Interrupt List, synthetic volume %d\t\tfor benchmarks\r\n", v + 1 > f
    printf "Copyright (c) nobody; generated text\r\n" > f
    if (v == 0) {
      printf "--------!---FLAGS----------------------------\r\n" > f
      printf "\tU - undocumented function, u - partially documented function\r\n" > f
      printf "--------!---CATEGORIES-----------------------\r\n" > f
      printf "\tD - DOS kernel, V - video, B - BIOS, M - multiplex\r\n" > f
    }
    size = 0
    while (size < per) {
      n = int(entry * 256 / (total / 1000)); if (n > 255) n = 255
      ah = entry % 256; entry++
      cat = substr("DVBM", entry % 4 + 1, 1)
      line = sprintf("--------%s-%02X%02X-------------------------------", cat, n, ah)
      printf "%s\r\n", line > f; size += length(line) + 2
      flag = (entry % 5 == 0) ? "U " : ""
      line = sprintf("INT %02X %s- SYSTEM %d - FUNCTION %d {GENERATED}", n, flag, n, entry)
      printf "%s\r\n", line > f; size += length(line) + 2
      printf "\tAH = %02Xh\r\n\tDS:DX -> buffer\r\n", ah > f
      printf "Return:\tCF clear if successful\r\n\t    AX = handle \\ value\r\n" > f
      table++
      printf "Notes:\tsee also #%04d and #%04d for details\r\n", table % 10000, (table + 1) % 10000 > f
      printf "\tthis function is provided by the generator only; the text is made up\r\n" > f
      printf "\tto give each entry about the size of an entry of the real list, with\r\n" > f
      printf "\ta few lines of notes, a table and some references to other entries.\r\n" > f
      printf "Program: GENERATOR is a benchmark helper that writes list-shaped text\r\n" > f
      printf "Warning: the values below mean nothing at all\r\n" > f
      printf "(Table %04d)\r\nValues for status code:\r\n 00h\tsuccessful\r\n 01h\tfailed \x82\r\n", table % 10000 > f
      printf " 02h\tinvalid function number\r\n 03h\tfile not found\r\n 04h\tpath not found\r\n" > f
      printf " 05h\ttoo many open files\r\n 06h\taccess denied\r\n" > f
      if (entry % 7 == 0) {
        long = "\tThis is a long explanatory line that goes on and on"
        while (length(long) < 160) long = long " and on"
        printf "%s #%04d more text at the end of it\r\n", long, table % 10000 > f
      }
      printf "SeeAlso: AH=%02Xh,#%04d\r\n", (ah + 1) % 256, table % 10000 > f
      size += 820
    }
    close(f)
  }
}'
