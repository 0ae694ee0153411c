#!/usr/bin/env bash
# Prints benchmark rows (bench/lib.sh, bench_row: program, time ms, floor
# ms, ratio, target ratio, peak KiB at 5 MB and at 50 MB, cat ms, sed ms,
# tab-separated) as one table. Usage: bench/table.sh ROWS_FILE
set -eu
awk -F'\t' '
  function row(a, b, c, d, e, f, g, h, i, j, k) {
    printf "| %-9s | %7s | %6s | %8s | %6s | %7s | %6s | %-5s | %6s | %10s | %11s |\n", a, b, c, d, e, f, g, h, i, j, k
  }
  BEGIN {
    row("Program", "Time ms", "cat ms", "Floor ms", "sed ms", "x floor", "Target", "Met", "x sed", "Peak 5 MB", "Peak 50 MB")
    row("", "", "", "", "", "", "", "", "", "KiB", "KiB")
    print "|-----------|--------:|-------:|---------:|-------:|--------:|-------:|-------|-------:|-----------:|------------:|"
  }
  {
    met = $4 == "-" || $5 == "-" ? "-" : ($4 + 0 <= $5 + 0 ? "yes" : sprintf("%+.0f%%", ($4 / $5 - 1) * 100))
    cat = NF >= 8 ? $8 : "-"; sed = NF >= 9 ? $9 : "-"
    xsed = sed == "-" || sed + 0 == 0 ? "-" : sprintf("%.2f", $2 / sed)
    row($1, $2, cat, $3, sed, $4, $5, met, xsed, $6, $7)
  }' "$1"
