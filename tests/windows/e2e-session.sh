# Sourced by the end-to-end scenarios: an X server, the program under Wine, keys through
# xdotool and what the window shows through window_probe. Expects QUENBO_EXE and PROBE_EXE.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
cp "$QUENBO_EXE" "$work/Quenbo.exe"
xvfb_pid=
quenbo_pid=
# Wine's desktop process for this display, which inherited our output: left behind, it would
# keep CTest waiting for the end of that output after the scenario has ended.
end_wine_desktop() {
  local pid
  for pid in $(pgrep -f 'explorer\.exe /desktop'); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" &&
      kill "$pid" 2>/dev/null
  done
  return 0
}
cleanup() {
  [ -n "$quenbo_pid" ] && kill "$quenbo_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && end_wine_desktop
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Xvfb's own choice (-displayfd alone) trusts lock files; a server whose lock file has gone
# still holds its socket, and our programs would open their windows there. So the display
# taken is one with neither.
display_taken() { [ -e "/tmp/.X$1-lock" ] || grep -aq "/tmp/.X11-unix/X$1\$" /proc/net/unix; }
for display in $(seq 20 99); do
  display_taken "$display" && continue
  Xvfb ":$display" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
    2>/dev/null &
  xvfb_pid=$!
  while kill -0 "$xvfb_pid" 2>/dev/null && [ ! -s "$work/display" ]; do sleep 0.05; done
  [ -s "$work/display" ] && break
  xvfb_pid=
done
[ -n "$xvfb_pid" ] || fail "Xvfb did not start"
export DISPLAY=":$display"

# A Wine prefix of the scenario's own, made fresh in its work folder and ended with it, for a
# scenario that installs or changes what the system settles once per prefix.
use_fresh_prefix() {
  export WINEPREFIX="$work/prefix"
  trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
  wineboot --init >/dev/null 2>&1
  wine regedit /S "$(winepath -w "$(dirname "${BASH_SOURCE[0]}")/wine-settings.reg")" >/dev/null 2>&1
  wineserver -w
}

probe() { wine "$PROBE_EXE" "$@"; }
key() { xdotool key --delay 60 "$@"; }
# Wine draws every window inside its desktop window, and with no window manager the keys go
# to the window under the pointer. (Giving the desktop the X focus would take Wine's own
# focus away from the program.)
point_at_desktop() { xdotool mousemove 700 550; }
# Waits for a box in front that shows the text, prints it, and dismisses it with Return.
confirm_box() {
  local shown
  shown=$(probe wait-box "$1" 60) || fail "expected a box with \"$1\"; $shown"
  key Return
  printf '%s\n' "$shown"
}
start_quenbo() {
  wine "$work/Quenbo.exe" &
  quenbo_pid=$!
  probe wait-shown "Quenbo(1.1)" 90 >"$work/shown" || fail "the window did not come up idle: $(cat "$work/shown")"
  point_at_desktop
}
# Chooses the nth item of the File menu (the menu opens on its first item) and waits for
# that game's title.
select_game() {
  local item=$1 title=$2
  key alt+f
  for _ in $(seq 2 "$item"); do key Down; done
  key Return
  probe wait-title "$title" 30 >/dev/null || fail "the File menu did not select $title"
  probe wait-focus "开始(&S)" 30 >/dev/null || fail "the Start button has no focus"
}
close_quenbo() {
  key alt+F4
  local status=0
  wait "$quenbo_pid" || status=$?
  quenbo_pid=
  [ "$status" = 0 ] || fail "Quenbo.exe exited with $status"
}

# Presses the keys, then waits for the focused list to read the line.
expect_line() {
  local line=$1
  shift
  key "$@"
  probe wait-focus "$line" 30 >/dev/null || fail "after $*: expected the line \"$line\""
}
# The fifth term of a sequence of degree three or less, from the number box showing its first
# four.
fifth_term() {
  printf '%s\n' "$1" | python3 -c '
import sys
for line in sys.stdin:
    terms = [t for t in line.strip().split("，") if t]
    if len(terms) == 4 and all(t.lstrip("-").isdigit() for t in terms):
        a = [int(t) for t in terms]
        print(4 * a[3] - 6 * a[2] + 4 * a[1] - a[0])
'
}
# Answers the open first level with the right number and the second with text that is no
# number, which ends the game with 5 points.
solve_one_level_then_miss() {
  xdotool type --delay 60 -- "$1"
  key Return
  confirm_box "答案正确" >/dev/null
  confirm_box "目前难度为2级" >/dev/null
  probe wait-box "本轮的四个数字" 30 >/dev/null || fail "no second number box"
  xdotool type --delay 60 "abc"
  key Return
  confirm_box "答案错误" >/dev/null
  confirm_box "本轮得分5" >/dev/null
}
