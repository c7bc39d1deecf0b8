#!/usr/bin/env bash
# The winning input scripts in scripts/play: each world's first stage with seed 1 ends in a win with
# the boss's hit points gone, before the frame limit, and no contact is reported by a kind that
# has no contact rule.
set -u
zeph=$1
plays=$(cd "$(dirname "$0")/../../scripts/play" && pwd)
failed=0
for world in CITY JUNKYARD LIBRARY PIRATE; do
  script="$plays/$(echo "$world" | tr '[:upper:]' '[:lower:]')_stage_1.txt"
  data=$(mktemp -d)
  line=$("$zeph" --data-dir "$data" --stage "$world" STAGE_1 --seed 1 --frames 16000 --input "$script" 2>"$data.log")
  code=$?
  if grep -q "should handle collision" "$data.log"; then
    echo "FAIL $world: $(grep -m1 "should handle collision" "$data.log")"; failed=1
  fi
  rm -rf "$data" "$data.log"
  if [ $code -ne 0 ] || ! grep -Eq "^run $world STAGE_1 WIN boss_hp=0/[0-9]+ " <<<"$line"; then
    echo "FAIL $world: exit $code: $line"; failed=1
  fi
done
exit $failed
