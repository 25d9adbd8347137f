#!/usr/bin/env bash
# Builds with the address and undefined-behaviour sanitizers (installing what is missing)
# and runs every test. SKYRONDEL_TEST_PRESET=debug runs without the sanitizers; then the
# developer panels' tests in the dev preset (SKYRONDEL_TEST_DEV=0 leaves them out).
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
