#!/usr/bin/env bash
# Plays the number game in the real Quenbo.exe under Wine and Xvfb: keys go in through
# xdotool, and window_probe reads back the title, the boxes and the focus. One level is
# solved, the next answered with text that is no number; the score earns a ranking place,
# closing exits with 0, and a second run finds the name in the saved ranking. On the way, the
# names a screen reader reads through MSAA: the list boxes by their labels, each entry by its
# whole prompt.
# Arguments: Quenbo.exe and window_probe.exe. Runs inside a Wine session (wine-session.sh).
set -euo pipefail
QUENBO_EXE=$1
PROBE_EXE=$2
source "$(dirname "$0")/e2e-session.sh"
HINT="选择游戏请按Alt+F，帮助请按Alt+H。"

# The first line of what wait-names found must name the entry by the prompt and show the
# prompt as the label directly before it.
expect_entry_named() {
  local names=$1 prompt=$2
  [ "$(head -n 1 <<<"$names")" = "$prompt"$'\t'"$prompt" ] ||
    fail "the entry is not named by its prompt \"$prompt\": $names"
}

start_quenbo
names=$(probe wait-names "扫雷列表框" 30) || fail "the list boxes have no names: $names"
expected=$'开始(S)\t\n说明(I)\t\n排行榜(R)\t\n射击列表框\t射击列表框\n'
expected+=$'换位猜物列表框\t换位猜物列表框\n扫雷列表框\t扫雷列表框\n操作提示\t操作提示'
[ "$names" = "$expected" ] || fail "the controls in tab order are not named as expected: $names"
# What to do next: the idle window's hint has the focus, for NVDA to read.
probe wait-focus "$HINT" 30 >/dev/null || fail "the idle window's hint has no focus at start"
select_game 2 "数字推测"
key Return
confirm_box "目前难度为1级" >/dev/null

prompt=$(probe wait-box "本轮的四个数字" 30) || fail "no number box: $prompt"
answer=$(fifth_term "$prompt")
[ -n "$answer" ] || fail "no four terms in: $prompt"
terms=$(tr -d '\r' <<<"$prompt" | grep -E '^(-?[0-9]+，){4}$')
names=$(probe wait-names "本轮的四个数字" 30) || fail "no names in the number box: $names"
expect_entry_named "$names" "本轮的四个数字分别为：\\n$terms\\n请根据这四个数字的变化规律推测并输入第五个数字的值。"
solve_one_level_then_miss "$answer"

names=$(probe wait-names "请输入您的大名" 30) || fail "a score of 5 earned no ranking place"
expect_entry_named "$names" "您以跻身数字推测排行榜，恭喜！\\n请输入您的大名，以供载入史册！"
key ctrl+a
xdotool type --delay 60 "Tester"
key Return
confirm_box "Tester" >/dev/null
probe wait-title "Quenbo(1.1)" 30 >/dev/null || fail "the window is not idle after the game"
probe wait-focus "$HINT" 30 >/dev/null || fail "the idle window's hint has no focus after the game"
close_quenbo
[ "$(head -c 4 "$work/ranking.scfg")" = QNBS ] || fail "no sealed ranking file beside the program"

# The ranking survives the restart.
start_quenbo
select_game 2 "数字推测"
key Tab Tab Return
ranking=$(confirm_box "数字推测的排行榜") || fail "the Ranking button showed no ranking"
[[ "$ranking" == *"Tester"* ]] || fail "the saved name is missing from: $ranking"

# No players' guide beside the program: the usage item says so, as on Linux.
rm -f "$work/readme.txt"
key alt+h i
missing=$(confirm_box "找不到使用说明文件") || fail "no box for the missing guide: $missing"
[[ "$missing" == *"readme.txt"* ]] || fail "the box does not name the guide: $missing"
close_quenbo
echo "number game played, ranked, saved and shown again; a missing guide is told"
