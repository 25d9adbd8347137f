#!/usr/bin/env bash
# Starts the game headless many times on fresh data directories with the file writes' sync
# made free (a preloaded fsync that does nothing, as on a fast disk or a tmpfs), and fails
# when a start does not reach the game: start-up must finish whatever the timing of its
# asynchronous loads. Not part of the default test run (it takes minutes).
#   scripts/stress-startup.sh [BINARY] [RUNS] [PARALLEL]
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/asan/app/skyrondel}"
runs="${2:-200}"
parallel="${3:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'int fsync(int fd){(void)fd;return 0;}\nint fdatasync(int fd){(void)fd;return 0;}\n' > "$work/nosync.c"
cc -shared -fPIC -o "$work/nosync.so" "$work/nosync.c"
# The data directories on a tmpfs where there is one.
base="$work"
[[ -d /dev/shm && -w /dev/shm ]] && base="$(mktemp -d /dev/shm/skyrondel-stress.XXXXXX)"
trap 'rm -rf "$work"; [[ "$base" != "$work" ]] && rm -rf "$base"' EXIT
export binary work base
start_once() {
  local data out
  data="$(mktemp -d "$base/data.XXXXXX")"
  out="$(ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD="$work/nosync.so" SDL_AUDIODRIVER=dummy \
    SDL_VIDEODRIVER=dummy timeout 120 "$binary" --headless --unpaced --seed 1 --frames 120 --data-dir "$data" 2>&1)" || true
  grep -q "=== START ===" <<<"$out" || { echo "run $1 did not start:"; tail -n 5 <<<"$out"; }
  rm -rf "$data"
}
export -f start_once
failed="$(seq 1 "$runs" | xargs -P "$parallel" -I{} bash -c 'start_once {}')"
if [[ -n "$failed" ]]; then
  echo "$failed"
  echo "$(grep -c 'did not start' <<<"$failed") of $runs starts did not reach the game" >&2
  exit 1
fi
echo "all $runs starts reached the game"
