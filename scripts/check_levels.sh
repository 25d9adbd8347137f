#!/usr/bin/env bash
# Plays the built-in levels headless, as a player would, and says for each whether it was won
# (tests/levelcheck/LevelCheck.cpp). Without options it checks the sample the tests run (ids
# 1-10 and a few later levels); --all checks every level. The other options go to the checker:
# --seed N, --jobs N (copies of the game played at once), --angles N (aims tried per turn),
# --ids 1,2,3, --verbose. Exits 1 when a level was not won.
# SKYRONDEL_TEST_PRESET picks the build (default release; asan and debug work too).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${SKYRONDEL_TEST_PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target level_check >/dev/null
exec "build/$preset/tests/level_check" "$@"
