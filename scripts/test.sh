#!/usr/bin/env bash
# Runs every test of one build tree, printing failures with their output,
# skipped tests and the summary, but not a line per passed test.
#   scripts/test.sh DIR
set -eu -o pipefail
cd "$(dirname "$0")/../$1"
ctest --output-on-failure -j "${JOBS:-2}" |
  { grep -Ev '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$' || true; }
