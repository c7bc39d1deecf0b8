#!/usr/bin/env bash
# 30 simulated minutes of the hardest stage (the pirate boss's NIGHTMARE_RERUN5: most minions,
# fastest attacks, the boss rising again after each death). The character fires until the boss has
# died and risen twice, then runs on. The run neither crashes nor ends, what is in use at minute 30
# (actors, update handles, run clock calls and subscribers, DeltaTimeManager lists, tweens, pooled
# items out of their pools) is no more than in minutes 1 to 5, and the pools and scene objects have
# stopped growing: the last ten minutes add less than 5 %.
set -u
zeph=$1
data=$(mktemp -d)
trap 'rm -rf "$data" "$data.record" "$data.script"' EXIT
for ((frame = 200; frame < 23000; frame += 90)); do
  printf '@%d key down Space\n@%d key up Space\n' "$frame" $((frame + 1))
done >"$data.script"
frames=$((30 * 3600 + 120))
summary=$("$zeph" --data-dir "$data" --seed 9 --frames "$frames" --input "$data.script" \
  --record "$data.record" --stage PIRATE NIGHTMARE_RERUN5 2>/dev/null)
code=$?
echo "$summary"
if [ $code -ne 0 ] || ! grep -q "^run PIRATE NIGHTMARE_RERUN5 UNFINISHED " <<<"$summary"; then
  echo "FAIL the run did not last 30 minutes: exit $code"; exit 1
fi
if [ "$(grep -Ec '^[0-9]+ run [0-9]+ hp BOSS 0->' "$data.record")" -lt 2 ]; then
  echo "FAIL the boss did not rise twice"; exit 1
fi
python3 - "$data.record" <<'PY'
import sys
census = {}
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) > 2 and parts[1] == "census":
        fields = {k: int(v) for k, v in (p.split("=") for p in parts[2:])}
        fields["pool_in_use"] = fields["pool_made"] - fields["pooled"]
        census[fields.pop("minute")] = fields
if any(m not in census for m in (1, 20, 30)):
    sys.exit("FAIL no census for minute 1, 20 or 30")
for minute in (1, 30):
    print(f"minute {minute}: " + " ".join(f"{k}={v}" for k, v in census[minute].items()))
failed = False
# Counts that only move when something is leaked: never above their early values.
exact = ["update_handles", "timer_calls", "delta_time_subscribers", "dtm_animators"]
# Counts that follow what is on the track: within a quarter above their early peak.
noisy = ["actors", "dtm_tweens", "dtm_sequences", "tweens", "pool_in_use"]
for name in exact + noisy:
    early = max(census[m][name] for m in range(1, 6) if m in census)
    allowed = early if name in exact else early * 1.25
    if census[30][name] > allowed:
        print(f"FAIL {name} grew: at most {early} in minutes 1 to 5, {census[30][name]} at minute 30")
        failed = True
for name in ["objects", "pooled", "pool_made"]:
    before, after = census[20][name], census[30][name]
    if after > before * 1.05:
        print(f"FAIL {name} still grows: {before} at minute 20, {after} at minute 30")
        failed = True
sys.exit(1 if failed else 0)
PY
