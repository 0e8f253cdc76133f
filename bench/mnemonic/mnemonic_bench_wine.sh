#!/usr/bin/env bash
# The Windows build under Wine: Alt+S, Alt+I and Alt+R beside Return on the focused button,
# from the key sent into Wine's input queue until the box is in front with its text (timed by
# window_probe time-box). Prints the median and the slowest of each, in ms.
#   mnemonic_bench_wine.sh QUENBO_EXE PROBE_EXE [ROUNDS]
# Build both with scripts/build-windows (build/windows/Quenbo.exe, tests/windows/window_probe.exe).
set -euo pipefail
QUENBO_EXE=$(realpath "$1")
PROBE_EXE=$(realpath "$2")
rounds=${3:-5}
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/wine-session.sh"
wine_session_start "$root/build/windows/wine-bench"
source "$root/tests/windows/e2e-session.sh"
trap 'cleanup; wine_session_stop' EXIT

declare -A times
# Sends the chord, records how long its box took, closes the box and waits for the focus.
timed() {
  local name=$1 chord=$2 text=$3 focus_after=$4 ms
  ms=$(probe time-box "$chord|$text" 10) || fail "$name: no box with \"$text\""
  times[$name]+="$ms "
  key Return
  probe wait-focus "$focus_after" 30 >/dev/null || fail "$name: the focus did not come back"
}

start_quenbo
for _ in $(seq "$rounds"); do
  select_game 2 "数字推测"
  timed "Alt+R" "18+82" "以下为数字推测的排行榜" "排行榜(&R)"
  timed "Alt+I" "18+73" "数字推测游戏：" "说明(&I)"
  timed "Return on 说明" "13" "数字推测游戏：" "说明(&I)"
  ms=$(probe time-box "18+83|数字推测开始" 10) || fail "Alt+S: no start box"
  times["Alt+S"]+="$ms "
  key Return
  probe wait-box "本轮的四个数字" 30 >/dev/null || fail "no number box"
  key Escape
  confirm_box "答案错误" >/dev/null
  confirm_box "本轮得分0" >/dev/null
  probe wait-title "Quenbo(1.1)" 30 >/dev/null || fail "the game did not end"
done
close_quenbo

echo "Windows build under Wine: a button's key until its box is in front, ms:"
for name in "Alt+S" "Alt+I" "Alt+R" "Return on 说明"; do
  python3 -c 'import statistics, sys
ms = sorted(float(t) for t in sys.argv[2].split())
print(f"  {sys.argv[1]:16} median {statistics.median(ms):6.0f}   slowest {ms[-1]:6.0f}   ({len(ms)} times)")' \
    "$name" "${times[$name]}"
done
