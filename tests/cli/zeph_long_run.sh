#!/usr/bin/env bash
# The hardest stage (the pirate boss's NIGHTMARE_RERUN5: most minions, fastest attacks, the boss
# rising again after each death) for as long as the committed script keeps the character alive:
# MINUTES simulated minutes, the boss killed and risen once. The run neither crashes nor ends. What
# only a leak moves (update handles, run clock calls and subscribers, DeltaTimeManager animators) is
# at the last minute no more than at minute 1; what follows the track (actors, tweens, pooled items
# out of their pools) stays within a quarter above its peak of minutes 1 to 5; and the pools and
# scene objects keep only their peaks: the last three minutes add less than 2 %, and no pool holds
# more than it made.
set -u
zeph=$1
script="$(cd "$(dirname "$0")/../../scripts/play" && pwd)/pirate_nightmare_long_run.txt"
data=$(mktemp -d)
trap 'rm -rf "$data" "$data.record"' EXIT
minutes=10
frames=$((minutes * 3600 + 120))
summary=$("$zeph" --data-dir "$data" --seed 9 --frames "$frames" --input "$script" \
  --record "$data.record" --stage PIRATE NIGHTMARE_RERUN5 2>/dev/null)
code=$?
echo "$summary"
if [ $code -ne 0 ] || ! grep -q "^run PIRATE NIGHTMARE_RERUN5 UNFINISHED " <<<"$summary"; then
  echo "FAIL the run did not last $minutes minutes: exit $code"; exit 1
fi
if [ "$(grep -Ec '^[0-9]+ run [0-9]+ hp BOSS 0->' "$data.record")" -lt 1 ]; then
  echo "FAIL the boss did not rise"; exit 1
fi
python3 - "$data.record" "$minutes" <<'PY'
import re, sys
census, pools = {}, {}
last = int(sys.argv[2])
mid = last - 3
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) > 2 and parts[1] == "census":
        fields = {k: int(v) for k, v in (p.split("=") for p in parts[2:])}
        fields["pool_in_use"] = fields["pool_made"] - fields["pooled"]
        census[fields.pop("minute")] = fields
    elif len(parts) > 2 and parts[1] == "pools":
        minute = int(parts[2].split("=")[1])
        pools[minute] = {m[1]: (int(m[2]), int(m[3])) for m in re.finditer(r"(\S+)=(\d+)/(\d+)", " ".join(parts[3:]))}
if any(m not in census or m not in pools for m in (1, mid, last)):
    sys.exit(f"FAIL no census for minute 1, {mid} or {last}")
for minute in (1, last):
    print(f"minute {minute}: " + " ".join(f"{k}={v}" for k, v in census[minute].items()))
failed = False
# Counts that only move when something is leaked: never above their minute-1 values.
for name in ["update_handles", "timer_calls", "delta_time_subscribers", "dtm_animators"]:
    if census[last][name] > census[1][name]:
        print(f"FAIL {name} grew: {census[1][name]} at minute 1, {census[last][name]} at minute {last}")
        failed = True
# Counts that follow what is on the track: within a quarter above their early peak.
for name in ["actors", "dtm_tweens", "dtm_sequences", "tweens", "pool_in_use"]:
    early = max(census[m][name] for m in range(1, 6) if m in census)
    if census[last][name] > early * 1.25:
        print(f"FAIL {name} grew: at most {early} in minutes 1 to 5, {census[last][name]} at minute {last}")
        failed = True
# A pool makes instances only past a new peak of use, and peaks stop rising. (What the pools hold
# rises whenever less is in use, so it is bounded by what they made, not compared over time.)
for name in ["objects", "pool_made"]:
    before, after = census[mid][name], census[last][name]
    if after > before * 1.02:
        print(f"FAIL {name} still grows: {before} at minute {mid}, {after} at minute {last}")
        failed = True
for key, (stored, made) in pools[last].items():
    if stored > made:
        print(f"FAIL pool {key} holds {stored} but made {made}")
        failed = True
grown = {k: (pools[1].get(k, (0, 0))[1], v[1]) for k, v in pools[last].items() if v[1] > pools[1].get(k, (0, 0))[1]}
print("pools made more after minute 1: " + (" ".join(f"{k}={a}->{b}" for k, (a, b) in grown.items()) or "none"))
sys.exit(1 if failed else 0)
PY
