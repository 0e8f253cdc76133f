#!/usr/bin/env bash
# Holds keys down in the real Quenbo.exe under Wine and Xvfb, as a player holding Return or
# Space does: the auto-repeats of a key already held when a box opens must leave the box up,
# a message box as well as the input box, until the key is pressed again; a message box that
# the key repeated into is presented again when the key is let go; a key pressed in the box
# repeats as usual. The number game opens a box at every step.
# Arguments: Quenbo.exe and window_probe.exe. Runs inside a Wine session (wine-session.sh).
set -euo pipefail
QUENBO_EXE=$1
PROBE_EXE=$2
source "$(dirname "$0")/e2e-session.sh"

readonly VK_RETURN=13
# Holds Return until a box with the text is up and the keyboard has repeated the key into it,
# then lets go. Without the filter the repeats would have dismissed the box and those after it.
# A message box is then opened anew with the same words, for the screen reader that echoed the
# repeats to read it whole; an input box stays as it is.
hold_return_into_box() {
  local text=$1 kind=$2 shown box
  xdotool keydown Return
  shown=$(probe wait-box "$text" 30) || fail "holding Return gave no box with \"$text\"; $shown"
  probe wait-repeats "$VK_RETURN" 30 >/dev/null || fail "the held Return does not repeat"
  box=$(probe box-handle "$text" 0 | tr -d '\r') || fail "the box with \"$text\" went: $box"
  xdotool keyup Return
  if [ "$kind" = message ]; then
    shown=$(probe wait-box-again "$box|$text" 30) ||
      fail "letting go of Return did not present \"$text\" again: $shown"
  else
    shown=$(probe wait-box "$text" 30) || fail "the input box \"$text\" did not stay: $shown"
    [ "$(probe box-handle "$text" 0 | tr -d '\r')" = "$box" ] ||
      fail "the input box \"$text\" was opened anew"
  fi
}
# The fifth term of a sequence of degree three or less, from the four in the number box's text.
fifth_term() {
  python3 -c '
import sys
for line in sys.stdin:
    terms = [t for t in line.strip().split("，") if t]
    if len(terms) == 4 and all(t.lstrip("-").isdigit() for t in terms):
        a = [int(t) for t in terms]
        print(4 * a[3] - 6 * a[2] + 4 * a[1] - a[0])
'
}

start_quenbo
select_game 2 "数字推测"
# Return held on the Start button: the game starts and its first message box stays.
hold_return_into_box "目前难度为1级" message
key Return
prompt=$(probe wait-box "本轮的四个数字" 30) || fail "no number box: $prompt"
answer=$(fifth_term <<<"$prompt")
[ -n "$answer" ] || fail "no four terms in: $prompt"
xdotool type --delay 60 -- "$answer"
# Return held in the input box: the answer is taken once, the verdict stays.
hold_return_into_box "答案正确" message
key Return
probe wait-box "目前难度为2级" 30 >/dev/null || fail "the second level did not begin"
# Return held on a message box: the input box that follows opens and stays.
hold_return_into_box "本轮的四个数字" input
# A key pressed in the box repeats into the entry.
xdotool keydown 1
typed=$(probe wait-box "111" 30) || { xdotool keyup 1; fail "a held 1 did not repeat: $typed"; }
xdotool keyup 1
xdotool type --delay 60 "x"
key Return
confirm_box "答案错误" >/dev/null
confirm_box "本轮得分5" >/dev/null
probe wait-box "请输入您的大名" 30 >/dev/null || fail "a score of 5 earned no ranking place"
xdotool type --delay 60 "Holder"
key Return
confirm_box "Holder" >/dev/null
probe wait-title "Quenbo(1.1)" 30 >/dev/null || fail "the window is not idle after the game"
close_quenbo
echo "boxes stay up under held keys, and keys pressed in a box repeat"
