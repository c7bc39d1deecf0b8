#!/usr/bin/env bash
# The main road, played by zeph with the input scripts of scripts/play on one data folder: a first
# start, the Pirate's first stage won from the main menu and its second lost after the game over's
# replay, the store, the store's order delivered again after a restart, the ability, character,
# costume and settings screens, then a second start and a third one without the local save. Checks
# the screens each start shows, in order, the runs' summary lines and the saved record after each
# step.
set -u
zeph=$1
plays=$(cd "$(dirname "$0")/../../scripts/play" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

# Plays one start (more zeph options may follow); its log goes to $dir/<name>.log, its output to
# $dir/<name>.out.
play() {
  local name=$1 script=$2
  shift 2
  if ! "$zeph" --data-dir "$dir/data" --frames 5000 --input "$plays/$script" "$@" >"$dir/$name.out" \
    2>"$dir/$name.log"; then
    fail "$name: zeph exited non-zero: $(grep -m1 ' E ' "$dir/$name.log")"
  fi
}

# The screens, dialogs and main-menu views the start showed, one per line.
shown() {
  sed -n -e 's/^[0-9]* I Showing kvo::zeph::\([A-Za-z]*\) on .*/\1/p' \
    -e 's/^[0-9]* I \[ViewMain\] Showing \([A-Za-z]*\)$/\1/p' "$dir/$1.log" | tr '\n' ' '
}

expect_shown() {
  local name=$1 want=$2
  local got
  got=$(shown "$name")
  [ "$got" = "$want " ] || fail "$name showed: $got; expected: $want"
}

# Fields of the saved player record and the settings, as key=value lines.
record() {
  python3 - "$dir/data/persistent" <<'EOF'
import json, sys
folder = sys.argv[1]
user = json.load(open(folder + "/PROD_lu3.dat"))
# The settings are written once one is changed.
try:
    settings = json.load(open(folder + "/PROD_ls.dat"))
except FileNotFoundError:
    settings = {"IsMusicMuted": False}
skins = user["SkinDataMap"].get("character_veska") or {}
pirate = user["Stats"]["CharacterStats"]["character_nubbo"]["S"]["episode_1"]["S"]
fields = {
    "Ink": user["Ink"],
    "VuzezEdir": user["VuzezEdir"],
    "GDPRConsentStatus": user["GDPRConsentStatus"],
    "ActiveCharacter": user["ActiveCharacter"],
    "UnlockedCharacters": ",".join(user["UnlockedCharacters"]),
    "VeskaSkin": skins.get("CharacterSkinID"),
    "OwnedCharacterSkins": ",".join(user["OwnedCharacterSkins"]),
    "MAGNET": user["AbilityLevels"]["MAGNET"],
    "FreeGiftCollected": user["FreeGiftRewardTracking"]["LastCollectedUTC"] > 0,
    "Orders": ",".join(t["TransactionID"] + ":" + t["DefinitionID"] for t in user["IAPTransactions"]),
    "IsMusicMuted": settings["IsMusicMuted"],
    # The goals met per stage of the Pirate (1: won); the next stage opens after a win.
    "PirateGoals": ",".join(str(g) for g in user["EpisodeGoalMap"].get("episode_1", {}).get("GoalData", [])),
    "PirateStage1": f"W{pirate['stage_1']['W']}/L{pirate['stage_1']['L']}",
    "PirateStage2": f"W{pirate['stage_2']['W']}/L{pirate['stage_2']['L']}",
    "DailyStreak": user["DailyRewardTracking"]["StreakLength"],
}
for k, v in fields.items():
    print(f"{k}={v}")
EOF
}

expect_record() {
  local name=$1
  shift
  local saved
  saved=$(record 2>&1) || { fail "$name: no readable record: $saved"; return; }
  for want in "$@"; do
    grep -qxF "$want" <<<"$saved" || fail "$name: saved $(grep "^${want%%=*}=" <<<"$saved"), expected $want"
  done
}

preloader="LoaderGenericController ViewPreloaderController"
later_start="$preloader ViewMainController"

# 1. The first start on an empty folder.
play first cold_start.txt
expect_shown first "$preloader ErrorPrivacyConsentController ErrorAgeController PromptOskelMessageController \
ViewMainController ChangelogController ErrorGenericController PromptFoundersSkinRewardController"
expect_record first "Ink=10" "VuzezEdir=0" "GDPRConsentStatus=AGREED" "FreeGiftCollected=False" "IsMusicMuted=False" \
  "PirateGoals=" "PirateStage1=W0/L0" "DailyStreak=0"

# 2. The Pirate from the main menu: the tutorial, STAGE_1 won, its cards, REPLAY into STAGE_2, lost
# without input, the revive offer refused, its cards, BACK TO MENU and the daily reward collected.
# Each run prints its own summary line (its own log's hash) and counts; its rewards are saved once:
# 286 Vuzez Edir for the win, 28 for the loss and 100 from the daily reward.
play road pirate_road.txt --seed 1 --frames 20000
expect_shown road "$preloader ViewMainController ErrorGenericController PromptTutorialController \
GameMainController ViewGameController PromptGameOverController ViewGameReplayController GameMainController \
ViewGameController PromptGameOverController ViewMainController PromptDailyRewardController"
runs=$(grep -A1 '^run ' "$dir/road.out" | sed 's/^counts .*/counts/')
want_runs="run PIRATE STAGE_1 WIN boss_hp=0/15 hp=8/12 meters=1062 frames=9671 log=0ac05579096e47dd
counts
run PIRATE STAGE_2 LOSS boss_hp=36/36 hp=0/12 meters=293 frames=3043 log=62708334fcadb54c
counts"
[ "$runs" = "$want_runs" ] || fail "road printed: $runs; expected: $want_runs"
road=("PirateGoals=1" "PirateStage1=W1/L0" "PirateStage2=W0/L1" "DailyStreak=1")
expect_record road "Ink=10" "VuzezEdir=414" "${road[@]}"

# 3. The store: the gift claimed, two bundles and an Ink pack bought, each confirmed with the store.
play store store.txt
account="ErrorGenericController ModalAccountController ErrorGenericController"
expect_shown store "$later_start ModalStoreController ErrorGenericController $account $account \
ModalStoreController $account"
bought="ORDER-000001:zph_bundle_veska_starter,ORDER-000002:zph_bundle_mini,ORDER-000003:zph_ink_tier_1"
expect_record store "Ink=1185" "VuzezEdir=3014" "FreeGiftCollected=True" "UnlockedCharacters=character_veska" \
  "Orders=$bought"
grep -q '"state":"Pending"' "$dir/data/store/orders.json" && fail "store: an order is left unconfirmed"

# 4. The store hands the Ink pack's order over again at the next start, as when the game stopped
# before the store heard its confirmation: it is confirmed and not granted again. Then the ability,
# the character and her costume, and the settings.
python3 - "$dir/data/store/orders.json" <<'EOF'
import json, sys
ledger = json.load(open(sys.argv[1]))
ledger["orders"].append({"id": "ORDER-000003", "product": "zph_ink_tier_1", "type": "Consumable", "state": "Pending"})
open(sys.argv[1], "w").write(json.dumps(ledger))
EOF
play character character_and_settings.txt
grep -q "\[IAP\] - Order already awarded - ORDER-000003" "$dir/character.log" ||
  fail "character: the order delivered again was not recognised"
expect_shown character "$later_start AbilityUpgradeControl ErrorGenericController ErrorGenericController \
CharacterSelectControl CharacterCustomizationControl ErrorGenericController ModalSettingsController"
kept=("Ink=985" "VuzezEdir=1924" "ActiveCharacter=VESKA" "VeskaSkin=veska_studio_glow"
  "OwnedCharacterSkins=nubbo_studio_glow,veska_studio_glow" "MAGNET=3" "IsMusicMuted=True" "Orders=$bought"
  "${road[@]}")
expect_record character "${kept[@]}"
grep -q '"state":"Pending"' "$dir/data/store/orders.json" && fail "character: the order is still unconfirmed"

# 5. A second start goes straight to the main menu and keeps everything; so does a third one after
# the local save is deleted, from the cloud copy.
play second warm_start.txt
expect_shown second "$later_start"
expect_record second "${kept[@]}"
rm -f "$dir/data/persistent/PROD_lu3.dat" "$dir/data/persistent/PROD_lu3.dat.bak"
play third warm_start.txt
expect_shown third "$later_start"
grep -q "Resolution: USE_SERVER_AND_SAVE" "$dir/third.log" || fail "third: the cloud copy was not used"
expect_record third "${kept[@]}"

[ $failed -eq 0 ] && echo "ok the main road"
exit $failed
