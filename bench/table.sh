#!/usr/bin/env bash
# Prints benchmark rows (bench/lib.sh, bench_row: program, time ms, floor
# ms, ratio, target ratio, peak KiB at 5 MB and at 50 MB, tab-separated) as
# one table. Usage: bench/table.sh ROWS_FILE
set -eu
awk -F'\t' '
  function row(a, b, c, d, e, f, g, h) {
    printf "| %-10s | %8s | %8s | %6s | %6s | %-6s | %13s | %14s |\n", a, b, c, d, e, f, g, h
  }
  BEGIN {
    row("Program", "Time ms", "Floor ms", "Ratio", "Target", "Met", "Peak 5 MB KiB", "Peak 50 MB KiB")
    print "|------------|---------:|---------:|-------:|-------:|--------|--------------:|---------------:|"
  }
  {
    met = $4 == "-" || $5 == "-" ? "-" : ($4 + 0 <= $5 + 0 ? "yes" : sprintf("%+.0f%%", ($4 / $5 - 1) * 100))
    row($1, $2, $3, $4, $5, met, $6, $7)
  }' "$1"
