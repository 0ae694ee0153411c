#!/usr/bin/env bash
# Runs two builds of the converters on the same lists and compares every
# output byte, message and exit code: the check that a faster build still
# writes what the old one wrote.
# Usage: bench/compare.sh OLD_BIN NEW_BIN [WORK]
#   OLD_BIN, NEW_BIN: directories holding skevor, peldoran, lsthelpc,
#   tolvarin, lst2ng, lst2html, loomsum (and gen_list, lsthelp_gen_list in
#   either, for the lists).
# Lists: the sample list, and generated ones of several sizes and seeds,
# CR LF and LF only, in volumes and as one INTERRUP.LST, most of them with
# the odd lines readers get wrong. COMPARE_LARGE=1 adds a 40 MB list;
# COMPARE_KEEP=1 keeps the results in WORK. lst2ng runs scripted in every
# heading style, lst2html makes the whole edition, loomsum the summary.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
old=$(cd "$1" && pwd) new=$(cd "$2" && pwd)
work=${3:-$(mktemp -d /tmp/compare.XXXXXX)}
rm -rf "$work" && mkdir -p "$work/lists"
# The list generators of the benchmark build; either build may have them.
gen="$new/gen_list" lsthelp_gen="$new/lsthelp_gen_list"
[ -x "$gen" ] || gen="$old/gen_list"
[ -x "$lsthelp_gen" ] || lsthelp_gen="$old/lsthelp_gen_list"

# The companion and include files every list gets beside it.
companions() {
  cp "$top"/examples/list/{86BUGS.LST,CATEGORY.KEY,CMOS.LST,GLOSSARY.LST,INTERRUP.1ST,INTERRUP.PRI,MEMORY.LST,PORTS.LST} "$1"/
  cp "$top"/examples/peldoran/* "$1"/
}

cases=()
add_case() {  # add_case NAME: the list is in $work/lists/NAME
  companions "$work/lists/$1"
  cases+=("$1")
}
mkdir -p "$work/lists/sample" && cp "$top"/examples/list/* "$work/lists/sample/" && add_case sample
gen_case() {  # gen_case NAME MB [gen_list options]: --volumes N makes volumes
  local name=$1 mb=$2; shift 2
  mkdir -p "$work/lists/$name"
  case " $* " in
    *" --volumes "*) "$gen" "$mb" "$work/lists/$name" "$@" ;;
    *) "$gen" "$mb" "$work/lists/$name/INTERRUP.LST" "$@" ;;
  esac
  add_case "$name"
}
gen_case vol-crlf-odd 3 --volumes 4 --seed 1 --odd
gen_case one-crlf-odd 3 --seed 2 --odd
gen_case vol-lf-odd 2 --volumes 3 --lf --seed 3 --odd
gen_case one-lf 2 --lf --seed 4
gen_case one-small-odd 0.2 --seed 5 --odd
gen_case vol-12 12 --volumes 12
gen_case one-crlf-odd2 1 --seed 6 --odd
gen_case vol-18-odd 4 --volumes 18 --seed 8 --odd
if [ "${COMPARE_LARGE:-0}" = 1 ]; then gen_case vol-40 40 --volumes 12 --seed 7; fi
mkdir -p "$work/lists/tolvarin-gen" && bash "$top/bench/tolvarin/gen_list.sh" "$work/lists/tolvarin-gen" 3 5 && add_case tolvarin-gen
mkdir -p "$work/lists/lsthelp-gen" && "$lsthelp_gen" 3000 >"$work/lists/lsthelp-gen/INTERRUP.LST" && add_case lsthelp-gen

# What a run leaves: standard output, standard error, the exit code, and
# every file of its directory.
run_in() {  # run_in RESULT_DIR WORK_DIR COMMAND...
  local res=$1 dir=$2; shift 2
  mkdir -p "$res"
  local rc=0
  (cd "$dir" && "$@" </dev/null >"$res/stdout" 2>"$res/stderr") || rc=$?
  echo "$rc" >"$res/rc"
}

# The list files lsthelpc reads on its own: each volume, and each with the
# category letters taken out of its divider lines (then every entry is one
# for lsthelpc).
lsthelp_inputs() {
  local f
  for f in "$1"/INTERRUP.LST "$1"/INTERRUP.[A-Z]; do
    [ -f "$f" ] && echo "$f" "$f.plain"
  done
  return 0
}
# TOLVARIN stops at any line that begins with "-" and holds eight hyphens
# but opens no entry; its copy of each list has those lines indented.
tolvarin_copy() {  # tolvarin_copy FROM TO
  mkdir -p "$2" && cp "$1"/* "$2"/
  local f
  for f in "$2"/INTERRUP.LST "$2"/INTERRUP.[A-Z]; do
    [ -f "$f" ] || continue
    LC_ALL=C awk '
      function keep(l, next_l) {
        return l !~ /^-/ || l ~ /^--------!-/ || (l ~ /^--------.-[0-9A-F][0-9A-F]/ && next_l ~ /^INT /)
      }
      NR > 1 { print (keep(held, $0) ? "" : " ") held }
      { held = $0 }
      END { if (NR) print (keep(held, "") ? "" : " ") held }' "$f" >"$f.t"
    mv "$f.t" "$f"
  done
}
# lst2ng's comments end at the divider of interrupt 00h: its copy of each
# list has that entry in front of the first one, and a case table
# (CONVERT.TXT) whose last line can push a title past its capacity.
lst2ng_copy() {  # lst2ng_copy FROM TO
  mkdir -p "$2" && cp "$1"/* "$2"/
  [ -f "$2/INTERRUP.A" ] || return 0
  LC_ALL=C awk '!done && /^--------[^!]-/ {
         printf "--------C-00---------------------------------\r\n"
         printf "INT 00 - CPU-generated - DIVIDE ERROR\r\n\tthe entries begin here\r\n"
         done = 1
       } { print }' "$1/INTERRUP.A" >"$2/INTERRUP.A"
  printf '%s\r\n' 'Dos|DOS' 'Bios|BIOS' 'Of |of ' 'Int |INT ' 'Xms|XMS Memory' 'E|EEEEEEEEEEEE' >"$2/CONVERT.TXT"
}
for c in "${cases[@]}"; do
  lst2ng_copy "$work/lists/$c" "$work/lists/$c.ng"
  mkdir -p "$work/lists/$c.ng-bare"
  cp "$work/lists/$c.ng"/INTERRUP.[A-Z] "$work/lists/$c.ng-bare"/ 2>/dev/null || true
  tolvarin_copy "$work/lists/$c" "$work/lists/$c.tolvarin"
  for f in $(lsthelp_inputs "$work/lists/$c"); do
    case $f in *.plain) sed -E 's/^--------[A-Za-z]-/----------/' "${f%.plain}" >"$f" ;; esac
  done
done

# run_keys RESULT_DIR WORK_DIR KEYS COMMAND...: run_in with the bytes of
# KEYS (a printf format) on standard input.
run_keys() {
  local res=$1 dir=$2 keys=$3; shift 3
  mkdir -p "$res"
  local rc=0
  # shellcheck disable=SC2059
  (cd "$dir" && printf "$keys" | "$@" >"$res/stdout" 2>"$res/stderr") || rc=$?
  echo "$rc" >"$res/rc"
}

# lst2ng, scripted, on LIST into a new directory: run_lst2ng D NAME LIST STYLE_KEYS
run_lst2ng() {
  local d=$1 name=$2 list=$3 style=$4
  rm -rf "$d/$name.out" && mkdir -p "$d/$name.out"
  run_keys "$d/$name" "$d" "Y$list/\r$d/$name.out/\r$style " "$bin/lst2ng"
}

run_all() {  # run_all BIN OUT
  local bin=$1 out=$2 c d f
  for c in "${cases[@]}"; do
    d="$out/$c"
    mkdir -p "$d"
    for prog in skevor peldoran-nofilter peldoran-filter; do
      rm -rf "$d/$prog.dir" && cp -R "$work/lists/$c" "$d/$prog.dir"
    done
    rm -f "$d/peldoran-filter.dir/peldoran.cfg"
    run_in "$d/skevor" "$d/skevor.dir" "$bin/skevor"
    run_in "$d/peldoran-nofilter" "$d/peldoran-nofilter.dir" "$bin/peldoran" -nofilter
    run_in "$d/peldoran-filter" "$d/peldoran-filter.dir" "$bin/peldoran" -fsample.flt
    local i=0
    for f in $(lsthelp_inputs "$work/lists/$c"); do
      i=$((i + 1))
      run_in "$d/lsthelpc-$i" "$work/lists/$c" "$bin/lsthelpc" "$f" "$d/lsthelpc-$i/OUT.TXT"
    done
    # tolvarin with the sample configuration and without one.
    mkdir -p "$d/tolvarin-cfg.out" "$d/tolvarin-plain.out" "$d/tolvarin-as-is.out"
    cp "$top/examples/tolvarin/TOLVARIN.CFG" "$d/tolvarin-cfg.out/"
    run_in "$d/tolvarin-cfg" "$d/tolvarin-cfg.out" "$bin/tolvarin" "$work/lists/$c.tolvarin" "$d/tolvarin-cfg.out"
    run_in "$d/tolvarin-plain" "$d/tolvarin-plain.out" "$bin/tolvarin" "$work/lists/$c.tolvarin" "$d/tolvarin-plain.out"
    run_in "$d/tolvarin-as-is" "$d/tolvarin-as-is.out" "$bin/tolvarin" "$work/lists/$c" "$d/tolvarin-as-is.out"
    # lst2ng: the list as it is (the whole first volume is comments), then
    # the copy with interrupt 00h and CONVERT.TXT in every style and a
    # user's own (repeated and unknown fields, a final "%"), and the copy
    # without companion files or case table.
    run_lst2ng "$d" lst2ng-as-is "$work/lists/$c" 3
    local s n=0
    for s in 1 2 3 4 5 'U%%c%%f%%s%%c%%f -\r %%F %%f%%%%s%%\r(%%c) %%s->\r' 'U\r\r\r'; do
      n=$((n + 1))
      run_lst2ng "$d" "lst2ng-style-$n" "$work/lists/$c.ng" "$s"
    done
    run_lst2ng "$d" lst2ng-bare "$work/lists/$c.ng-bare" 3
    # lst2html: the whole edition, and the references it leaves as text.
    run_in "$d/lst2html" "$d" "$bin/lst2html" -o "$d/lst2html.out" "$work/lists/$c"
    run_in "$d/lst2html-unresolved" "$d" "$bin/lst2html" --unresolved -o "$d/lst2html-unresolved.out" "$work/lists/$c"
    # loomsum to a file and to standard output.
    run_in "$d/loomsum" "$d" "$bin/loomsum" -o "$d/loomsum.sum" "$work/lists/$c"
    run_in "$d/loomsum-stdout" "$d" "$bin/loomsum" -o - "$work/lists/$c.ng"
  done
}

run_all "$old" "$work/old" &
run_all "$new" "$work/new" &
wait

# Paths inside messages name the build's own work directory, and TOLVARIN
# says how many seconds it took and stamps its title page with the time.
sed -i "s#$work/old#WORK#g; s#$work/new#WORK#g" $(grep -rl "$work/" "$work/old" "$work/new" 2>/dev/null) 2>/dev/null || true
sed -i 's/^The processing took [0-9]* seconds\./The processing took N seconds./' "$work"/old/*/tolvarin-*/stdout "$work"/new/*/tolvarin-*/stdout
sed -i 's/MERVAK\.HLP compiled [0-9]*-[0-9]*-[0-9]* - [0-9]*:[0-9]*\./MERVAK.HLP compiled STAMP./' \
  "$work"/old/*/tolvarin-*.out/*.RTF "$work"/new/*/tolvarin-*.out/*.RTF
if diff -r "$work/old" "$work/new" >"$work/diff.txt"; then
  runs=$(find "$work/new" -name rc | wc -l)
  bytes=$(du -sb "$work/new" | cut -f1)
  echo "compare: no difference in $runs runs over ${#cases[@]} lists ($((bytes / 1048576)) MiB of results)"
  [ "${COMPARE_KEEP:-0}" = 1 ] || rm -rf "$work"
else
  echo "compare: DIFFERENCES (kept in $work):"
  head -40 "$work/diff.txt"
  exit 1
fi
