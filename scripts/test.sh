#!/usr/bin/env bash
# Builds with the address and undefined-behaviour sanitizers (installing what is missing)
# and runs every test. SKYRONDEL_TEST_PRESET=debug runs without the sanitizers; then the
# developer panels' tests in the dev preset (SKYRONDEL_TEST_DEV=0 leaves them out), and the
# optimised game that play.sh builds, started headless (SKYRONDEL_TEST_RELEASE=0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${SKYRONDEL_TEST_PRESET:-asan}"
scripts/setup.sh "$preset"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
ctest --preset "$preset" "$@"
# The development build adds only the developer panels: build what tests them and run those.
if [ "${SKYRONDEL_TEST_DEV:-1}" = 1 ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target tests_screens
  build/dev/tests/tests_screens --gtest_filter='*Developer*:VariableEditor*:NotificationEditor*'
fi
# Some faults show only in the optimised build (a template left undefined, one inlined the
# wrong way): build the game as play.sh does and check that it starts and plays a while.
if [ "${SKYRONDEL_TEST_RELEASE:-1}" = 1 ]; then
  scripts/setup.sh release skyrondel
  data_dir="$(mktemp -d)"
  build/release/app/skyrondel --headless --unpaced --seed 1 --frames 300 --data-dir "$data_dir" \
    --input tests/data/input/win-then-lose.json | grep "=== WIN ===" >/dev/null
  rm -rf "$data_dir"
  echo "The optimised game started and won its first level."
fi
