#!/usr/bin/env bash
# The sound practice and the volume keys in the real Quenbo.exe under Wine and Xvfb: 帮助 →
# 声音练习 in the idle window lists the games, then the chosen one's sounds; with a game selected
# it fills the shooting game's list box, the list moves through its lines itself, Escape
# gives the selected game back; F7 and F8 change the effects volume without moving the focus,
# and the settings file beside the program (its folder can be written) keeps it.
# Arguments: Quenbo.exe and window_probe.exe. Runs inside a Wine session (wine-session.sh).
set -euo pipefail
QUENBO_EXE=$1
PROBE_EXE=$2
source "$(dirname "$0")/e2e-session.sh"


settings="$work/settings.ini"
appdata_settings="$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Quenbo/settings.ini"
rm -f "$settings" "$appdata_settings"

start_quenbo
# In the idle window the practice asks for the game first, in the hint's list box.
key alt+h Down Return
probe wait-focus "声音练习：上下光标键选择游戏*" 30 >/dev/null || fail "the idle practice did not open"
expect_line "快枪射击" Down
expect_line "数字推测" Down
expect_line "数字推测声音练习，共4个声音*" Return
expect_line "答对了" Down
expect_line "选择游戏请按Alt+F，帮助请按Alt+H。" Escape
select_game 1 "快枪射击"
key alt+h Down Return
probe wait-focus "快枪射击声音练习，共42个声音*" 30 >/dev/null || fail "the practice did not open"
expect_line "一枪靶出现，最左边" Down
expect_line "一枪靶出现，左边" Down
expect_line "打开排行榜" End
expect_line "一枪靶出现，最左边" Home Down
expect_line "开始(&S)" Escape

# Each change is written at once: three steps down, then up past the top.
wait_for_setting() {
  for _ in $(seq 300); do grep -qx "$1"$'\r' "$settings" 2>/dev/null && return 0; sleep 0.1; done
  fail "the settings file $settings does not read $1: $(cat -A "$settings" 2>&1)"
}
key F7 F7 F7
wait_for_setting "effects=70"
key F8 F8 F8 F8
wait_for_setting "effects=100"
probe wait-focus "开始(&S)" 5 >/dev/null || fail "a volume key moved the focus"
probe wait-title "快枪射击" 5 >/dev/null || fail "the title changed"
close_quenbo
[ ! -e "$appdata_settings" ] || fail "a program in a writable folder wrote its settings to %APPDATA%"
echo "the sound practice moves through its lines and the volume keys keep the focus"
