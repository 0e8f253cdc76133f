#!/usr/bin/env bash
# Writers killed mid-write on both systems: the file always reads whole, a killed writer's
# temporary file is "<name>.tmp-<process id>" beside the file, and the next write removes it.
# Arguments: the Linux and the Windows sealed-tool. Runs inside a Wine session (wine-session.sh).
set -euo pipefail
linux_tool=$1
windows_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
others() { ls -A "$1" | grep -vx ranking.scfg || true; }
# Near the size limit, so that a write takes long enough to be cut in the middle.
head -c 700000 /dev/zero | tr '\0' 'x' >"$work/plain"

# Kills rewriting writers until one leaves its temporary file; the file reads whole after each.
check_system() {
  local system=$1 folder="$work/$1"
  mkdir -p "$folder"
  local file="$folder/ranking.scfg" path=$folder/ranking.scfg
  [ "$system" = windows ] && path=$(winepath -w "$file")
  tool() { if [ "$system" = windows ]; then wine "$windows_tool" "$@"; else "$linux_tool" "$@"; fi; }
  tool write "$path" qb <"$work/plain" || fail "$system: first write"
  local kills=0 left=""
  while [ -z "$left" ] && [ $kills -lt 200 ]; do
    # Started directly, not through the function, so that $! is the writer itself.
    if [ "$system" = windows ]; then
      wine "$windows_tool" rewrite "$path" qb <"$work/plain" &
    else
      "$linux_tool" rewrite "$path" qb <"$work/plain" &
    fi
    local writer=$!
    # Until the writer has begun a write: a file beside the ranking file.
    for _ in $(seq 500); do
      [ -n "$(others "$folder")" ] && break
      sleep 0.01
    done
    sleep "0.0$((RANDOM % 10))"
    kill -KILL $writer 2>/dev/null || true
    wait $writer 2>/dev/null || true
    kills=$((kills + 1))
    tool read "$path" qb | cmp -s - "$work/plain" || fail "$system: the file did not read whole after kill $kills"
    left=$(others "$folder")
  done
  [ -n "$left" ] || fail "$system: no kill in $kills cut a write"
  [[ $left =~ ^ranking\.scfg\.tmp-[0-9]+$ ]] || fail "$system: a killed write left $left"
  printf 'next\r\n' | tool write "$path" qb || fail "$system: the write after the kills"
  [ -z "$(others "$folder")" ] || fail "$system: the next write left: $(others "$folder")"
  echo "$system: $kills kills, the file whole after each, $left removed by the next write"
}
check_system linux
check_system windows
