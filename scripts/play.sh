#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release skyrondel # the game only, not the tests or benchmarks
exec build/release/app/skyrondel "$@"
