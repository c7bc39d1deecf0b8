#!/usr/bin/env bash
# zeph --stage: one summary line and one line of counts on stdout, the same for the same seed and input script in two
# processes and another for another seed; the run record holds the run's event log.
set -u
zeph=$1
failed=0
pattern='^run [A-Z]+ [A-Z_0-9]+ (WIN|LOSS|UNFINISHED) boss_hp=[0-9]+/[0-9]+ hp=[0-9]+/[0-9]+ meters=[0-9]+ frames=[0-9]+ log=[0-9a-f]{16}$'
counts='^counts spawns=[0-9]+ pickups=[0-9]+ contacts=[0-9]+$'
script=$(mktemp)
record=$(mktemp)
trap 'rm -f "$script" "$record"' EXIT
printf '@120 key down RightArrow\n@121 key up RightArrow\n@200 key down UpArrow\n@201 key up UpArrow\n' >"$script"

play() {
  local data
  data=$(mktemp -d)
  "$zeph" --data-dir "$data" --seed "$1" --frames "${frames:-400}" --input "$script" --stage "$2" STAGE_1 "${@:3}" 2>/dev/null
  local code=$?
  rm -rf "$data"
  return $code
}

for world in CITY PIRATE; do
  first=$(play 7 "$world"); code=$?
  lines=$(printf '%s\n' "$first" | grep -c .)
  if [ $code -ne 0 ] || [ "$lines" -ne 2 ] || ! grep -Eq "$pattern" <<<"$(head -1 <<<"$first")" ||
    ! grep -Eq "$counts" <<<"$(tail -1 <<<"$first")"; then
    echo "FAIL $world summary: exit $code, $lines lines: $first"; failed=1
  fi
  if ! grep -q "^run $world STAGE_1 " <<<"$first" || grep -q " frames=0 " <<<"$first"; then
    echo "FAIL $world did not play: $first"; failed=1
  fi
  second=$(play 7 "$world" --record "$record")
  if [ "$first" != "$second" ]; then
    echo "FAIL $world same seed, different runs: $first / $second"; failed=1
  fi
  spawns=$(sed -nE 's/^counts spawns=([0-9]+) .*/\1/p' <<<"$second")
  recorded=$(grep -Ec '^[0-9]+ run [0-9]+ spawn ' "$record")
  if ! grep -Eq "^[0-9]+ run 0 start $world STAGE_1" "$record" || [ "$recorded" != "$spawns" ]; then
    echo "FAIL $world record: $recorded spawns recorded, $spawns in the summary"; failed=1
  fi
  # Long enough for the spawns to draw from the generator.
  seven=$(frames=1200 play 7 "$world" | head -1)
  eight=$(frames=1200 play 8 "$world" | head -1)
  if [ "${seven##* log=}" = "${eight##* log=}" ]; then
    echo "FAIL $world seeds 7 and 8 give the same log: $seven"; failed=1
  fi
done
exit $failed
