#!/usr/bin/env bash
# Configures and builds one build tree, printing only what matters: compiler
# output (warnings, errors) and failures, no progress lines. Uses Ninja where
# it is installed, else Makefiles; a tree keeps the generator it was made with.
#   scripts/build.sh DIR [-DVAR=VALUE ...] [TARGET ...]
set -eu -o pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
options=() targets=()
for arg in "$@"; do
  case $arg in
    -D*) options+=("$arg") ;;
    *) targets+=("$arg") ;;
  esac
done
if [ -f "$dir/CMakeCache.txt" ]; then
  ninja=$([ -f "$dir/build.ninja" ] && echo 1 || echo 0)
else
  ninja=$(command -v ninja >/dev/null && echo 1 || echo 0)
fi
if [ "$ninja" = 1 ]; then
  options+=(-G Ninja)
else
  options+=(-G "Unix Makefiles" -DCMAKE_RULE_MESSAGES=OFF)
fi
cmake -S . -B "$dir" "${options[@]}" >/dev/null

build=(cmake --build "$dir" -j "${JOBS:-2}")
[ ${#targets[@]} -eq 0 ] || build+=(--target "${targets[@]}")
if [ "$ninja" = 1 ]; then
  "${build[@]}" -- --quiet | { grep -v '^ninja: no work to do\.$' || true; }
else
  "${build[@]}" -- --no-print-directory | { grep -v '^\[ *[0-9]*%\] Built target ' || true; }
fi
