#!/usr/bin/env bash
# Quenbo.exe under Wine with no sound driver at all, as on a machine without a sound card: one
# box says so over the window that is up, and a game still plays. The idle window's hint takes
# the focus at start and again once the box is gone.
# Arguments: Quenbo.exe and window_probe.exe. Runs inside a Wine session (wine-session.sh).
set -euo pipefail
QUENBO_EXE=$1
PROBE_EXE=$2
source "$(dirname "$0")/e2e-session.sh"
HINT="选择游戏请按Alt+F，帮助请按Alt+H。"

# Wine's sound drivers turned off for this program: winmm then has no output device.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv,wineoss.drv,winecoreaudio.drv="
start_quenbo
told=$(confirm_box "没有可用的声音设备")
[[ "$told" == *"请接好耳机或音箱，然后重新启动本程序；游戏仍然可以进行。"* ]] ||
  fail "the no-device box says: $told"
probe wait-focus "$HINT" 30 >/dev/null || fail "the hint has no focus after the box"
select_game 4 "经典扫雷"
key Return
probe wait-focus "X：1；Y：1；" 30 >/dev/null || fail "the minesweeper did not start"
expect_line "X：1；Y：2；" Up
close_quenbo
echo "no sound device: told once, and the minesweeper still plays"
