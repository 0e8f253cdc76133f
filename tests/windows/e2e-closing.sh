#!/usr/bin/env bash
# Closing the real Quenbo.exe under Wine in any state: a close asked for by another program
# while a message box or the number box is open ends the box, abandons the game and exits
# with 0 at once; an entry already made is kept, and so is a place being named. The end of
# the session (wineboot) keeps an entry whose earlier save failed and a place being named, and
# lets the system end the program.
# Arguments: Quenbo.exe and window_probe.exe. Runs inside a Wine session (wine-session.sh).
set -euo pipefail
QUENBO_EXE=$1
PROBE_EXE=$2
source "$(dirname "$0")/e2e-session.sh"

# Far below the time a player needs to answer the boxes left; the program needs a fraction.
close_limit_ms=5000

milliseconds() { date +%s%3N; }
# Closes from outside and checks that the program ends cleanly and soon.
close_from_outside() {
  local what=$1 start status=0
  start=$(milliseconds)
  probe close - 0 >/dev/null || fail "no window to close ($what)"
  wait "$quenbo_pid" || status=$?
  quenbo_pid=
  local took=$(( $(milliseconds) - start ))
  [ "$status" = 0 ] || fail "Quenbo.exe exited with $status after a close during $what"
  [ "$took" -lt "$close_limit_ms" ] || fail "a close during $what took $took ms"
  echo "closed during $what in $took ms"
}
# From the idle window to the open name prompt of a number game worth 5 points.
number_game_to_the_name_prompt() {
  select_game 2 "数字推测"
  key Return
  confirm_box "目前难度为1级" >/dev/null
  local prompt answer
  prompt=$(probe wait-box "本轮的四个数字" 30) || fail "no number box: $prompt"
  answer=$(fifth_term "$prompt")
  solve_one_level_then_miss "$answer"
  probe wait-box "请输入您的大名" 30 >/dev/null || fail "a score of 5 earned no ranking place"
}
type_name() {
  type_unconfirmed "$1"
  key Return
}
type_unconfirmed() {
  key ctrl+a
  xdotool type --delay 60 "$1"
  probe wait-box "$1" 30 >/dev/null || fail "the name box does not hold $1"
}
# Ends the session as the system does at logoff, and starts a new one.
end_session() {
  local start status=0
  start=$(milliseconds)
  wine wineboot --end-session --force --kill >/dev/null 2>&1 || true
  wait "$quenbo_pid" || status=$?
  quenbo_pid=
  echo "the session ended the program in $(( $(milliseconds) - start )) ms (exit status $status)"
  wine wineboot >/dev/null 2>&1 || true
}
# Opens the number game's ranking from the idle window; the box's text is left in $ranking.
show_ranking() {
  select_game 2 "数字推测"
  key Tab Tab Return
  ranking=$(confirm_box "数字推测的排行榜") || fail "the Ranking button showed no ranking"
}

start_quenbo
select_game 2 "数字推测"
key Return
probe wait-box "目前难度为1级" 30 >/dev/null || fail "no level box"
close_from_outside "the level message box"

start_quenbo
select_game 2 "数字推测"
key Return
confirm_box "目前难度为1级" >/dev/null
probe wait-box "本轮的四个数字" 30 >/dev/null || fail "no number box"
close_from_outside "the number box"

start_quenbo
number_game_to_the_name_prompt
type_name "First"
probe wait-box "First" 30 >/dev/null || fail "the list shows no new entry"
close_from_outside "the list of the new entry"
# The game is over once the name is asked for: a close keeps the place with the name typed.
start_quenbo
number_game_to_the_name_prompt
type_unconfirmed "Second"
close_from_outside "the name box"
start_quenbo
show_ranking
[[ "$ranking" == *"First"* ]] || fail "the entry made before the close is missing: $ranking"
[[ "$ranking" == *"Second"* ]] || fail "the place named at the close is missing: $ranking"
close_quenbo

# A folder in the place of the lock file makes the save fail; the player is told.
start_quenbo
rm -f "$work/ranking.scfg.lock"
mkdir "$work/ranking.scfg.lock"
number_game_to_the_name_prompt
type_name "Late"
confirm_box "Late" >/dev/null
notice=$(confirm_box "排行榜未能保存") || fail "no word of the failed save"
[[ "$notice" == *"下次保存时会再试一次"* ]] || fail "the notice says: $notice"
probe wait-title "Quenbo(1.1)" 30 >/dev/null || fail "the window is not idle after the game"
rmdir "$work/ranking.scfg.lock"
# The session ends: the program keeps what it owes the file, then the system ends it.
end_session
# The session ends while the player names an earned place.
start_quenbo
number_game_to_the_name_prompt
type_unconfirmed "Third"
end_session
start_quenbo
show_ranking
[[ "$ranking" == *"Late"* ]] || fail "the entry kept at the end of the session is missing: $ranking"
[[ "$ranking" == *"Third"* ]] || fail "the place named at the session's end is missing: $ranking"
close_quenbo
echo "closes in any state honoured, entries kept, the end of the session saved"
