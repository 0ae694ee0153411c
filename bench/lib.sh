# Shared by the benchmark scripts (bench/*/run.sh), sourced: generated lists,
# timing against the I/O floor, peak memory, and the one row per program
# that bench/run.sh puts into its table.
# Env: BENCH_BUILD (programs in $BENCH_BUILD/bin), BENCH_WORK (scratch),
# BENCH_ROWS (the rows file; rows are only printed without it),
# BENCH_ROUNDS (timing rounds, default 10).

bench_bin="$BENCH_BUILD/bin"

# bench_list NAME MB [gen_list options]: path of a generated list, made once
# per benchmark run and shared by the scripts. With --volumes it is a
# directory of volumes, else a file.
bench_list() {
  local name=$1 mb=$2; shift 2
  local dir="$BENCH_WORK/lists/$name"
  case " $* " in
    *" --volumes "*) local path=$dir ;;
    *) local path=$dir/INTERRUP.LST ;;
  esac
  if [ ! -e "$dir/.done" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    "$bench_bin/gen_list" "$mb" "$path" "$@" >/dev/null
    touch "$dir/.done"
  fi
  echo "$path"
}

# The list files of a list (a directory of volumes or one file), in order.
bench_inputs() {
  if [ -d "$1" ]; then ls "$1"/INTERRUP.[A-Z] "$1"/INTERRUP.LST 2>/dev/null; else echo "$1"; fi
}

bench_bytes() { cat "$@" | wc -c; }

# bench_appended_bytes LINE COMMAND...: run in the current directory, the
# bytes of its standard output from the first line that begins with LINE
# on. skevor and peldoran keep their menus and indexes in files on disk and
# append them at the end; that is what they write to files.
bench_appended_bytes() {
  local line=$1 out="$BENCH_WORK/appended.out"; shift
  "$@" >"$out" 2>/dev/null </dev/null
  local total at
  total=$(wc -c <"$out")
  at=$(grep -a -b -m1 -F "$line" "$out" | cut -d: -f1)
  rm -f "$out"
  echo $((total - at))
}

# bench_time PROGRAM_CMD FLOOR_CMD [INPUT...]: median wall times in seconds
# of the two commands (no shell; run in the current directory), set in
# BENCH_TIME and BENCH_FLOOR; with the INPUT files also those of cat and of
# sed 's/\\/\\\\/g' over them (output thrown away), for comparison, in
# BENCH_CAT and BENCH_SED. The machine may be shared and busy, so the
# commands alternate: rounds of two runs each, the median over all rounds.
# The floor replaces its output file from run to run as lsthelpc and
# tolvarin replace theirs (skevor and peldoran remove their files at the end
# instead), so that the file system's cost of freeing the old pages is in
# both times. BENCH_PREPARE, when set, runs before each run of the program
# (and of the floor); BENCH_SHELL=1 runs every command through bash (for a
# program that reads its standard input from a file).
bench_time() {
  local rounds=${BENCH_ROUNDS:-10} json="$BENCH_WORK/round.json" times="$BENCH_WORK/times.txt" r
  local program=$1 floor=$2; shift 2
  local commands=("$program" "$floor")
  if [ $# -gt 0 ]; then
    commands+=("cat $*" "sed 's/\\\\/\\\\\\\\/g' $*")
  fi
  local options=(-N)
  [ "${BENCH_SHELL:-0}" = 1 ] && options=(--shell=bash)
  if [ -n "${BENCH_PREPARE:-}" ]; then
    options+=(--prepare "$BENCH_PREPARE" --prepare "$BENCH_PREPARE")
    [ $# -gt 0 ] && options+=(--prepare true --prepare true)
  fi
  : >"$times"
  for ((r = 0; r < rounds; r++)); do
    hyperfine "${options[@]}" --warmup $((r == 0 ? 2 : 0)) --runs 2 --export-json "$json" \
      "${commands[@]}" >/dev/null 2>&1 || {
      echo "bench: a command failed: ${commands[*]}" >&2
      hyperfine "${options[@]}" --runs 1 "${commands[@]}" >&2 || true
      return 1
    }
    # Each result's "times" array, tagged with the command's place.
    awk '/"command":/ { k++ } /"times":/ { on = 1; next } on && /\]/ { on = 0 }
         on { gsub(/[ ,]/, ""); print k, $0 }' "$json" >>"$times"
  done
  median() { awk -v k="$1" '$1 == k { print $2 }' "$times" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  BENCH_TIME=$(median 1)
  BENCH_FLOOR=$(median 2)
  BENCH_CAT=$(median 3)
  BENCH_SED=$(median 4)
}

# bench_floor_cmd OUTPUT_FILE BYTES INPUT...: the floor command.
bench_floor_cmd() { echo "$bench_bin/io_floor $*"; }

# bench_peak DIR COMMAND...: peak memory (KiB) of one run in DIR.
bench_peak() {
  local dir=$1; shift
  (cd "$dir" && /usr/bin/time -f %M "$@" </dev/null 2>&1 >/dev/null | tail -1)
}

# bench_row PROGRAM TARGET PEAK_5MB PEAK_50MB: one row from bench_time's
# figures, printed and kept for bench/run.sh's table. Fields, tab-separated:
# program, time ms, floor ms, ratio, target ratio, peak KiB at 5 MB, at
# 50 MB, cat ms, sed ms ("-" where not measured).
bench_row() {
  local row
  row=$(awk -v p="$1" -v t="$BENCH_TIME" -v f="$BENCH_FLOOR" -v g="$2" -v a="$3" -v b="$4" \
    -v c="${BENCH_CAT:--}" -v s="${BENCH_SED:--}" 'BEGIN {
      printf "%s\t%.1f\t%.1f\t%.2f\t%s\t%s\t%s\t%s\t%s", p, t * 1000, f * 1000, t / f, g, a, b,
             c == "-" ? "-" : sprintf("%.1f", c * 1000), s == "-" ? "-" : sprintf("%.1f", s * 1000) }')
  echo "$row" | awk -F'\t' '{ printf "%s: %s ms, floor %s ms, ratio %s (target <= %s); cat %s ms, sed %s ms; peak memory %s KiB at 5 MB, %s KiB at 50 MB\n",
                               $1, $2, $3, $4, $5, $8, $9, $6, $7 }'
  if [ -n "${BENCH_ROWS:-}" ]; then echo "$row" >>"$BENCH_ROWS"; fi
}
