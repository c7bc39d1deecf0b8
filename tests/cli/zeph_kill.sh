#!/usr/bin/env bash
# zeph killed (SIGKILL) at frames spread over a stage's loading, its run and its ending never leaves
# a torn or empty save: the next start reaches the main menu with the last completed save.
set -u
zeph=$1
plays=$(cd "$(dirname "$0")/../../scripts/play" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
end=2400
failed=0

# The start-up flow on an empty folder saves a player record holding the starting Ink; the Pirate's
# runs from the main menu follow, so later starts (warm_start.txt) find the main road's folder.
if ! "$zeph" --data-dir "$root/saved" --frames 3000 --input "$plays/cold_start.txt" >/dev/null 2>&1; then
  echo "FAIL the first start"; exit 1
fi
if ! "$zeph" --data-dir "$root/saved" --seed 1 --frames 20000 --input "$plays/pirate_road.txt" >/dev/null 2>&1; then
  echo "FAIL the runs from the main menu"; exit 1
fi

# The frame the child's run record has reached (its lines begin with their frame).
reached() {
  local last
  last=$(tail -n 1 "$1" 2>/dev/null | cut -d' ' -f1)
  [[ $last =~ ^[0-9]+$ ]] && echo "$last" || echo 0
}

# One round: plays the stage on a copy of the folder, kills the child once its record reaches the
# frame, then starts again on that folder and checks what the start found.
round() {
  local folder=$1 world=$2 frame=$3
  local dir="$root/$folder-$world-$frame"
  if [ "$folder" = saved ]; then cp -r "$root/saved" "$dir"; else mkdir -p "$dir"; fi
  "$zeph" --data-dir "$dir" --seed 5 --frames "$end" --record "$dir.record" --stage "$world" STAGE_1 \
    >/dev/null 2>&1 &
  local child=$!
  while kill -0 "$child" 2>/dev/null && [ "$(reached "$dir.record")" -lt "$frame" ]; do sleep 0.002; done
  kill -KILL "$child" 2>/dev/null
  wait "$child" 2>/dev/null
  local killed
  killed=$(reached "$dir.record")
  local save="$dir/persistent/PROD_lu3.dat"
  local what="$folder $world killed at frame $killed"
  if [ -e "$save" ]; then
    local first last
    first=$(head -c 1 "$save")
    last=$(tail -c 1 "$save")
    if [ ! -s "$save" ] || [ "$first" != "{" ] || [ "$last" != "}" ]; then
      echo "FAIL $what: torn save"; return 1
    fi
  elif [ "$folder" = saved ]; then
    echo "FAIL $what: the save is gone"; return 1
  fi
  # The stage asks for no consent: on a folder without the start-up flow's save the next start is
  # a first one.
  local script=cold_start.txt
  [ "$folder" = saved ] && script=warm_start.txt
  local log
  log=$("$zeph" --data-dir "$dir" --frames 3000 --input "$plays/$script" 2>&1 >/dev/null)
  local code=$?
  if [ $code -ne 0 ] || ! grep -q "Main menu ready" <<<"$log"; then
    echo "FAIL $what: the next start did not reach the main menu (exit $code)"; return 1
  fi
  if grep -q "LOAD LOCAL USER DATA" <<<"$log"; then
    echo "FAIL $what: $(grep -m1 "LOAD LOCAL USER DATA" <<<"$log")"; return 1
  fi
  # The saved player keeps the starting Ink of the first start; a new player's record has none.
  if [ "$folder" = saved ] && ! grep -q "Saving Local User Data.*Ink: [1-9]" <<<"$log"; then
    echo "FAIL $what: the next start lost the saved player"; return 1
  fi
  echo "ok $what"
}

# Loading (the first save at frame 33), the run (a save at 1844) and the last frames before the end.
points="1 30 34 60 400 1200 1845 2390"
pids=()
for frame in $points; do
  for folder in saved empty; do
    world=CITY
    [ $((frame % 2)) -eq 0 ] && world=PIRATE
    round "$folder" "$world" "$frame" >"$root/result-$(printf %05d "$frame")-$folder" &
    pids+=($!)
    # Four rounds at a time.
    if [ ${#pids[@]} -ge 4 ]; then
      wait "${pids[0]}" || failed=1
      pids=("${pids[@]:1}")
    fi
  done
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
cat "$root"/result-*
exit $failed
