#!/usr/bin/env bash
# Runs the built game headless (--headless --unpaced --seed 1) over a level sheet of its own.
# The game reads its assets beside its program, so a scratch directory holds a link to the
# program and an assets tree of links to the real one, with the sheet as Configs/Level.json.
#   tests/data/sheets/play-with-sheet.sh SHEET [more game options]
# SKYRONDEL_GAME names another build of the game (default: the asan build).
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
sheet="$(realpath "$1")"
shift
game="${SKYRONDEL_GAME:-$root/build/asan/app/skyrondel}"
scratch="$(mktemp -d "$(dirname "$game")/sheet-run.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
ln "$game" "$scratch/skyrondel" 2>/dev/null || cp "$game" "$scratch/skyrondel"
mkdir -p "$scratch/assets/Configs"
for entry in "$root/assets"/*; do
  [[ $(basename "$entry") == Configs ]] || ln -s "$entry" "$scratch/assets/"
done
for entry in "$root/assets/Configs"/*; do
  [[ $(basename "$entry") == Level.json ]] || ln -s "$entry" "$scratch/assets/Configs/"
done
ln -s "$sheet" "$scratch/assets/Configs/Level.json"
"$scratch/skyrondel" --headless --unpaced --seed 1 "$@"
