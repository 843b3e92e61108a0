#!/bin/sh
# The program refuses a data folder whose levels file lists 19 levels: one line naming the file, exit 1,
# before any scene loads (headless and under a script alike).
game="$1"
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
cp "$(dirname "$0")/../../data/"*.json "$dir"/
printf '{"Levelscash": [0], "levels": [%s{"pieces": []}]}' \
    "$(i=1; while [ $i -lt 19 ]; do printf '{"pieces": []},'; i=$((i + 1)); done)" >"$dir/levels.json"
want="gearbolt: $dir/levels.json lists 19 levels; the game needs exactly 20"
for mode in "--seconds 1" "--script /dev/null"; do
    # shellcheck disable=SC2086
    GEARBOLT_DATA="$dir" "$game" --headless --save :memory: $mode 2>"$dir/err" >"$dir/out"
    rc=$?
    cat "$dir/err"
    [ $rc -eq 1 ] || { echo "FAIL ($mode): exit code $rc, expected 1"; exit 1; }
    [ "$(grep -c '^gearbolt: ' "$dir/err")" -eq 1 ] && grep -qxF "$want" "$dir/err" ||
        { echo "FAIL ($mode): expected the one line: $want"; exit 1; }
    grep -q "Scene Loaded" "$dir/err" "$dir/out" && { echo "FAIL ($mode): a scene was loaded"; exit 1; }
done
echo "refused as expected"
