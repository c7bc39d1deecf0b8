#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and plays it headless: without arguments a
# first start on an empty data folder (consent, tap to begin, the main menu's prompts), the
# Pirate's first stage won from the main menu and its second lost after the game over's replay, the store,
# the ability, character and settings screens, a second start on the same folder and a third
# without the local save, the first stage of each world played from the main menu on a copy of
# the first start's folder with its summary line, and each world's first stage won with an input
# script through --stage;
# with arguments, one run of zeph with them.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
launcher=()
# Reuses earlier compiles of the same sources when ccache is there.
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPH_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build/release -j "$(nproc)" --target zeph zeph-cs
if [ "$#" -gt 0 ]; then
  exec ./build/release/zeph "$@"
fi
data_dir=$(mktemp -d)
first_dir=$(mktemp -d)
trap 'rm -rf "$data_dir" "$first_dir"' EXIT
echo "== First start (empty data folder)"
./build/release/zeph --data-dir "$data_dir" --frames 3000 --input scripts/play/cold_start.txt
cp -R "$data_dir/." "$first_dir"
echo "== PIRATE STAGE_1 won from the main menu, REPLAY into STAGE_2 lost, the revive refused, seed 1"
./build/release/zeph --data-dir "$data_dir" --seed 1 --frames 20000 --input scripts/play/pirate_road.txt 2>/dev/null
echo "== The store (free gift, two bundles, an Ink pack)"
./build/release/zeph --data-dir "$data_dir" --frames 3000 --input scripts/play/store.txt
# The store hands the Ink pack's order over again, as when the game stopped before confirming it:
# the next start recognises it and grants nothing twice.
order='{"id":"ORDER-000003","product":"zph_ink_tier_1","type":"Consumable","state":"Pending"}'
sed -i -e "s/\"orders\":\[\]/\"orders\":[$order]/" -e t -e "s/\]}\$/,$order]}/" "$data_dir/store/orders.json"
echo "== The order delivered again; the ability, character, costume and settings screens"
./build/release/zeph --data-dir "$data_dir" --frames 4000 --input scripts/play/character_and_settings.txt
echo "== Second start (same data folder)"
./build/release/zeph --data-dir "$data_dir" --frames 3000 --input scripts/play/warm_start.txt
echo "== Third start (the local save deleted: the cloud copy comes back)"
rm -f "$data_dir/persistent/PROD_lu3.dat" "$data_dir/persistent/PROD_lu3.dat.bak"
./build/release/zeph --data-dir "$data_dir" --frames 3000 --input scripts/play/warm_start.txt
echo "== Files in the data folder"
find "$data_dir" -type f | sed "s|^$data_dir/||" | sort
# The first stage of each world from the main menu, each on a copy of the first start's folder:
# the Pirate's is open, the others are bought with Vuzez Edir that customer service grants first.
# Each script plays the tutorial, wins the run by taps and swipes, goes back to the main menu and
# quits; zeph ends with the run's summary line and its counts.
for world in PIRATE CITY JUNKYARD LIBRARY; do
  script="scripts/play/$(echo "$world" | tr '[:upper:]' '[:lower:]')_from_menu.txt"
  echo "== $world STAGE_1 from the main menu, seed 1, $script"
  menu_dir=$(mktemp -d)
  cp -R "$first_dir/." "$menu_dir"
  if [ "$world" != PIRATE ]; then
    python3 scripts/play/grant_vuzez_edir.py "$menu_dir" 30000 ./build/release/zeph-cs
  fi
  ./build/release/zeph --data-dir "$menu_dir" --seed 1 --frames 20000 --input "$script" 2>/dev/null
  rm -rf "$menu_dir"
done
# The first stage of each world with a fixed seed and an input script that wins:
# the run ends when the boss's hit points are gone and it runs away.
for world in CITY JUNKYARD LIBRARY PIRATE; do
  script="scripts/play/$(echo "$world" | tr '[:upper:]' '[:lower:]')_stage_1.txt"
  echo "== $world STAGE_1, seed 1, $script"
  stage_dir=$(mktemp -d)
  ./build/release/zeph --data-dir "$stage_dir" --stage "$world" STAGE_1 --seed 1 --frames 16000 --input "$script" 2>/dev/null
  rm -rf "$stage_dir"
done
