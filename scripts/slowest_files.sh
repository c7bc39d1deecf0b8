#!/usr/bin/env bash
# Prints the slowest compile steps of the last build of each output, from ninja's log.
#   scripts/slowest_files.sh [build dir (build/test)] [how many (25)]
# Also prints the sum of all step times and the span from the first start to the last end.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/test}
count=${2:-25}
log="$dir/.ninja_log"
[ -f "$log" ] || { echo "no $log: build first" >&2; exit 1; }
# Columns: start ms, end ms, mtime, output, hash; a later line for an output replaces an earlier one.
awk -F'\t' -v count="$count" '
  /^#/ { next }
  { start[$4] = $1; end[$4] = $2 }
  END {
    first = -1; last = 0; total = 0
    for (o in start) {
      d = end[o] - start[o]; total += d
      if (first < 0 || start[o] < first) first = start[o]
      if (end[o] > last) last = end[o]
      printf "%8.1f s  %s\n", d / 1000, o | "sort -rn | head -n " count
    }
    close("sort -rn | head -n " count)
    printf "%d steps, %.0f s summed, %.0f s from first start to last end\n", length(start), total / 1000, (last - first) / 1000
  }' "$log"
