#!/usr/bin/env bash
# zeph killed (SIGKILL) at frames spread over the store's claim and purchases: the next start
# reaches the main menu with a readable record, and every order the store took is granted exactly
# once (never lost, never twice).
set -u
zeph=$1
plays=$(cd "$(dirname "$0")/../../scripts/play" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0

# The folder of the main road before the store: the first start and the Pirate's two runs.
if ! "$zeph" --data-dir "$root/first" --frames 3000 --input "$plays/cold_start.txt" >/dev/null 2>&1; then
  echo "FAIL the first start"; exit 1
fi
if ! "$zeph" --data-dir "$root/first" --seed 1 --frames 20000 --input "$plays/pirate_road.txt" >/dev/null 2>&1; then
  echo "FAIL the runs from the main menu"; exit 1
fi

# The frame the child's run record has reached (its lines begin with their frame).
reached() {
  local last
  last=$(tail -n 1 "$1" 2>/dev/null | cut -d' ' -f1)
  [[ $last =~ ^[0-9]+$ ]] && echo "$last" || echo 0
}

# What the record holds against what the store's orders grant: Ink and Vuzez Edir before the store
# plus the free gift and each order's contents, each order once.
check_grants() {
  python3 - "$1" "$root/first" <<'EOF'
import json, sys
folder = sys.argv[1]
user = json.load(open(folder + "/persistent/PROD_lu3.dat"))
before = json.load(open(sys.argv[2] + "/persistent/PROD_lu3.dat"))
try:
    ledger = json.load(open(folder + "/store/orders.json"))
except FileNotFoundError:  # the store has taken no order yet
    ledger = {"nextOrder": 1, "orders": []}
grants = {"zph_bundle_veska_starter": (1000, 0), "zph_bundle_mini": (125, 2500), "zph_ink_tier_1": (50, 0)}
taken = ["ORDER-%06d" % n for n in range(1, ledger["nextOrder"])]
awarded = [t["TransactionID"] for t in user["IAPTransactions"] if t.get("TransactionID")]
products = {t["TransactionID"]: t["DefinitionID"] for t in user["IAPTransactions"] if t.get("TransactionID")}
problems = []
if sorted(awarded) != taken:
    problems.append("orders taken %s, granted %s" % (taken, awarded))
if any(o["state"] == "Pending" for o in ledger["orders"]):
    problems.append("an order is still pending")
ink = before["Ink"] + sum(grants[products[o]][0] for o in set(awarded) if o in products)
gift = 100 if user["FreeGiftRewardTracking"]["LastCollectedUTC"] > 0 else 0
vuzez = before["VuzezEdir"] + gift + sum(grants[products[o]][1] for o in set(awarded) if o in products)
if (user["Ink"], user["VuzezEdir"]) != (ink, vuzez):
    problems.append("Ink %d Vuzez Edir %d, expected %d and %d" % (user["Ink"], user["VuzezEdir"], ink, vuzez))
print("; ".join(problems))
sys.exit(1 if problems else 0)
EOF
}

round() {
  local frame=$1
  local dir="$root/kill-$frame"
  cp -r "$root/first" "$dir"
  "$zeph" --data-dir "$dir" --frames 3000 --record "$dir.record" --input "$plays/store.txt" >/dev/null 2>&1 &
  local child=$!
  while kill -0 "$child" 2>/dev/null && [ "$(reached "$dir.record")" -lt "$frame" ]; do sleep 0.001; done
  kill -KILL "$child" 2>/dev/null
  wait "$child" 2>/dev/null
  local what
  what="killed at frame $(reached "$dir.record")"
  local log
  log=$("$zeph" --data-dir "$dir" --frames 3000 --input "$plays/warm_start.txt" 2>&1 >/dev/null)
  local code=$?
  if [ $code -ne 0 ] || ! grep -q "Main menu ready" <<<"$log"; then
    echo "FAIL $what: the next start did not reach the main menu (exit $code)"; return 1
  fi
  if grep -q "LOAD LOCAL USER DATA" <<<"$log"; then
    echo "FAIL $what: $(grep -m1 "LOAD LOCAL USER DATA" <<<"$log")"; return 1
  fi
  local problems
  if ! problems=$(check_grants "$dir" 2>&1); then
    echo "FAIL $what: $problems"; return 1
  fi
  echo "ok $what"
}

# The claim (600), the bundles (750, 1100), the Ink pack (1650) and the frames around them.
points="50 599 600 601 650 749 750 751 752 900 1099 1100 1101 1102 1400 1649 1650 1651 1652 1800"
pids=()
for frame in $points; do
  round "$frame" >"$root/result-$(printf %05d "$frame")" &
  pids+=($!)
  if [ ${#pids[@]} -ge 4 ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
cat "$root"/result-*
exit $failed
