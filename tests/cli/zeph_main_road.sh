#!/usr/bin/env bash
# The main road outside the runs, played by zeph with the input scripts of scripts/play on one data
# folder: a first start, the store, the store's order delivered again after a restart, the ability,
# character, costume and settings screens, then a second start and a third one without the local
# save. Checks the screens each start shows, in order, and the saved record after each step.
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

# Plays one start; its log goes to $dir/<name>.log.
play() {
  local name=$1 script=$2
  if ! "$zeph" --data-dir "$dir/data" --frames 5000 --input "$plays/$script" >/dev/null 2>"$dir/$name.log"; then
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
later_start="$preloader ViewMainController ErrorGenericController"

# 1. The first start on an empty folder.
play first cold_start.txt
expect_shown first "$preloader ErrorPrivacyConsentController ErrorAgeController PromptOskelMessageController \
ViewMainController ChangelogController ErrorGenericController PromptFoundersSkinRewardController"
expect_record first "Ink=10" "VuzezEdir=0" "GDPRConsentStatus=AGREED" "FreeGiftCollected=False" "IsMusicMuted=False"

# 2. The store: the gift claimed, two bundles and an Ink pack bought, each confirmed with the store.
play store store.txt
account="ErrorGenericController ModalAccountController ErrorGenericController"
expect_shown store "$later_start ModalStoreController ErrorGenericController $account $account \
ModalStoreController $account"
bought="ORDER-000001:zph_bundle_veska_starter,ORDER-000002:zph_bundle_mini,ORDER-000003:zph_ink_tier_1"
expect_record store "Ink=1185" "VuzezEdir=2600" "FreeGiftCollected=True" "UnlockedCharacters=character_veska" \
  "Orders=$bought"
grep -q '"state":"Pending"' "$dir/data/store/orders.json" && fail "store: an order is left unconfirmed"

# 3. The store hands the Ink pack's order over again at the next start, as when the game stopped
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
kept=("Ink=985" "VuzezEdir=1510" "ActiveCharacter=VESKA" "VeskaSkin=veska_studio_glow"
  "OwnedCharacterSkins=nubbo_studio_glow,veska_studio_glow" "MAGNET=3" "IsMusicMuted=True" "Orders=$bought")
expect_record character "${kept[@]}"
grep -q '"state":"Pending"' "$dir/data/store/orders.json" && fail "character: the order is still unconfirmed"

# 4. A second start goes straight to the main menu and keeps everything; so does a third one after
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
