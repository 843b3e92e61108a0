#!/bin/bash
# course_tool.sh GEARBOLT — the city course tool ends with its one result line and exit code: a drift run
# won by the autopilot, and a time trial nobody drives, which runs out.
set -u
game=$1
fails=0
out=$("$game" --headless --save :memory: --autopilot --course 0 --mode drift 2>/dev/null)
rc=$?
echo "$out (exit $rc)"
[[ $rc == 0 && $out =~ ^course\ 0\ complete\ in\ [0-9]+\.[0-9]\ s$ ]] || { echo "FAIL: a won run"; fails=1; }
out=$("$game" --headless --save :memory: --course 3 --mode time 2>/dev/null)
rc=$?
echo "$out (exit $rc)"
[[ $rc == 1 && $out == "course 3 failed: time ran out" ]] || { echo "FAIL: a lost run"; fails=1; }
"$game" --course 7 --mode drift >/dev/null 2>&1
rc=$?
[[ $rc == 2 ]] || { echo "FAIL: --mode with a parkour course exits $rc, not 2"; fails=1; }
exit $fails
