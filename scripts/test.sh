#!/usr/bin/env bash
# Builds with the address and undefined-behaviour sanitizers (installing what is missing)
# and runs every test. SKYRONDEL_TEST_PRESET=debug runs without the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${SKYRONDEL_TEST_PRESET:-asan}"
scripts/setup.sh "$preset"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
ctest --preset "$preset" "$@"
