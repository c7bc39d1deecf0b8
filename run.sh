#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and plays it headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPH_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target zeph
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT
./build/release/zeph --data-dir "$data_dir" "$@"
