#!/usr/bin/env bash
# zeph --stage: one summary line on stdout, the same for the same seed and input script.
set -u
zeph=$1
failed=0
pattern='^run [A-Z]+ [A-Z_0-9]+ (WIN|LOSS|UNFINISHED) boss_hp=[0-9]+/[0-9]+ hp=[0-9]+/[0-9]+ meters=[0-9]+ frames=[0-9]+ spawns=[0-9]+ pickups=[0-9]+ contacts=[0-9]+ log=[0-9a-f]{16}$'
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf '@120 key down RightArrow\n@121 key up RightArrow\n@200 key down UpArrow\n@201 key up UpArrow\n' >"$script"

play() {
  local data
  data=$(mktemp -d)
  "$zeph" --data-dir "$data" --seed "$1" --frames 400 --input "$script" --stage "$2" STAGE_1 2>/dev/null
  local code=$?
  rm -rf "$data"
  return $code
}

for world in CITY PIRATE; do
  first=$(play 7 "$world"); code=$?
  lines=$(printf '%s\n' "$first" | grep -c .)
  if [ $code -ne 0 ] || [ "$lines" -ne 1 ] || ! grep -Eq "$pattern" <<<"$first"; then
    echo "FAIL $world summary: exit $code, $lines lines: $first"; failed=1
  fi
  if ! grep -q "^run $world STAGE_1 " <<<"$first" || grep -q " frames=0 " <<<"$first"; then
    echo "FAIL $world did not play: $first"; failed=1
  fi
  second=$(play 7 "$world")
  if [ "$first" != "$second" ]; then
    echo "FAIL $world same seed, different runs: $first / $second"; failed=1
  fi
done
exit $failed
