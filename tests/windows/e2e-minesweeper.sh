#!/usr/bin/env bash
# Walks the minesweeper field of the real Quenbo.exe under Wine and Xvfb: the arrow keys,
# Return and Ctrl pressed alone reach the game through its list box, whose one line follows
# the cursor; a key with Shift held is ignored; closing in the middle of a game exits with 0.
# Pause and P hold the game under a box; F2 shows the status line again. The game is started with Alt+S after its
# instructions box.
# Arguments: Quenbo.exe and window_probe.exe. Runs inside a Wine session (wine-session.sh).
set -euo pipefail
QUENBO_EXE=$1
PROBE_EXE=$2
source "$(dirname "$0")/e2e-session.sh"


start_quenbo
select_game 4 "经典扫雷"
# After a box the focus is back on the button that opened it, and Alt+S presses Start.
key alt+i
confirm_box "扫雷游戏" >/dev/null
probe wait-focus "说明(&I)" 30 >/dev/null || fail "the focus did not return to the button"
key alt+s
probe wait-focus "X：1；Y：1；" 30 >/dev/null || fail "the field did not open at X 1, Y 1"
expect_line "X：2；Y：1；" Right
expect_line "X：2；Y：2；" Up
expect_line "X：1；Y：2；" Left
expect_line "X：1；Y：1；" Down
expect_line "X：1；Y：1；已标记为雷区。" Return
expect_line "目前已经过*" ctrl
# Pause, and P on the list, hold the game under a box; Return lets it go on.
key Pause
confirm_box "游戏已暂停，按回车键继续。" >/dev/null
probe wait-focus "目前已经过*" 30 >/dev/null || fail "the focus did not return to the field"
key p
confirm_box "游戏已暂停，按回车键继续。" >/dev/null
probe wait-focus "目前已经过*" 30 >/dev/null || fail "the focus did not return after P"
# F2 shows the last message again, here the status line, and not the pause box.
key F2
confirm_box "目前已经过" >/dev/null
probe wait-focus "目前已经过*" 30 >/dev/null || fail "the focus did not return after F2"
expect_line "X：2；Y：1；" shift+Right Right
probe wait-title "经典扫雷" 5 >/dev/null || fail "the title changed during the game"
close_quenbo
echo "minesweeper keys reach the game and its line follows the cursor"
