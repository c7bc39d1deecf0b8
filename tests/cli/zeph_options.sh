#!/usr/bin/env bash
# zeph's command line: --help exits 0; every bad option or value exits 2 with one line on stderr.
set -u
zeph=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

out=$("$zeph" --help 2>&1); code=$?
if [ $code -ne 0 ]; then
  echo "FAIL help: exit $code"; failed=1
fi
for option in "--data-dir DIR" "--seed N" "--frames N" "--input FILE" "--record FILE" "--realtime" \
  "--stage EPISODE STAGE" "--help"; do
  if ! grep -Eq -- "^  $option( |\$)" <<<"$out"; then
    echo "FAIL help does not describe $option"; failed=1
  fi
done

printf '@10 key down Nowhere\n' >"$data/bad_script.txt"

while IFS='|' read -r name args; do
  [ -z "$name" ] && continue
  args=${args//DATA/$data}
  # shellcheck disable=SC2086
  err=$("$zeph" --data-dir "$data" $args 2>&1 >/dev/null); code=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ $code -ne 2 ] || [ "$lines" -ne 1 ]; then
    echo "FAIL $name: exit $code, $lines lines: $err"; failed=1
  fi
done <<'CASES'
unknown option|--fast
frames zero|--frames 0
frames negative|--frames -5
frames not a number|--frames ten
seed negative|--seed -1
seed too large|--seed 4294967296
seed in hex|--seed 0x10
value missing|--frames
stage unknown world|--stage MOON STAGE_1
stage unknown stage|--stage CITY STAGE_99
stage lower case|--stage city stage_1
stage without its stage|--stage CITY
input missing|--input /nonexistent/script.txt
input not a script|--input DATA/bad_script.txt
record not writable|--record /nonexistent/run.record
CASES
exit $failed
