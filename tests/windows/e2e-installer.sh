#!/usr/bin/env bash
# The Windows installer as a player meets it, in a Wine prefix of its own made fresh: a silent
# install puts the program folder in Program Files, a Start-menu shortcut and an entry in
# Add/Remove Programs, replacing an earlier version installed before it; the program started
# from the shortcut's target comes up idle, read through MSAA, and a score it saves goes to
# the player's %APPDATA%\Quenbo; a silent uninstall leaves nothing of the program and keeps
# the player's files.
# Arguments: the .msi, the Quenbo.exe it holds, window_probe.exe and the program's icon (for
# the earlier version's installer, made here from the same folder).
set -euo pipefail
MSI=$1
QUENBO_EXE=$2
PROBE_EXE=$3
ICON=$4
source "$(dirname "$0")/e2e-session.sh"

use_fresh_prefix

drive="$WINEPREFIX/drive_c"
folder="$drive/Program Files/Quenbo"
# The Start menu of all users, where Wine's installer may use the installing user's instead.
shortcuts=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Quenbo 听觉游戏.lnk"
           "$drive/users/$(whoami)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quenbo 听觉游戏.lnk")
appdata="$drive/users/$(whoami)/AppData/Roaming/Quenbo"
# A registry key and all below it, as regedit exports them (UTF-8 here); empty when missing.
registry() {
  rm -f "$work/export.reg"
  wine regedit /E "$(winepath -w "$work/export.reg")" "$1" >/dev/null 2>&1 || true
  if [ -f "$work/export.reg" ]; then iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r'; fi
}
uninstall_entries='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'
installed_products='HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products'

# An earlier version first, which the new one replaces.
"$(dirname "$0")/../../scripts/make-msi" "$(dirname "$QUENBO_EXE")" "$ICON" "$work/earlier" \
  "$work/earlier.msi" 1.0.0.0
wine msiexec /i "$(winepath -w "$work/earlier.msi")" /qn || fail "the earlier version did not install"
registry "$uninstall_entries" | grep -qxF '"DisplayVersion"="1.0.0.0"' ||
  fail "the earlier version has no Add/Remove Programs entry"

wine msiexec /i "$(winepath -w "$MSI")" /qn || fail "the silent install failed"
for file in Quenbo.exe readme.txt LICENSE.txt sounds/correct.wav music; do
  [ -e "$folder/$file" ] || fail "the install left out $file"
done
cmp -s "$folder/Quenbo.exe" "$QUENBO_EXE" || fail "the installed Quenbo.exe is not the one built"
shortcut=$(for link in "${shortcuts[@]}"; do if [ -f "$link" ]; then echo "$link"; fi; done)
[ -n "$shortcut" ] || fail "no Start-menu shortcut \"Quenbo 听觉游戏\""
entry=$(registry "$uninstall_entries")
for expected in '"DisplayName"="Quenbo 听觉游戏"' '"DisplayVersion"="1.1.0.0"' \
                '"Publisher"="Quenbo 开发者"'; do
  grep -qxF "$expected" <<<"$entry" || fail "Add/Remove Programs lacks $expected: $entry"
done
[ "$(grep -c '^"DisplayName"="Quenbo' <<<"$entry")" = 1 ] ||
  fail "the earlier version was not replaced: $entry"
# Add/Remove Programs shows the product's icon, kept by Windows Installer.
icon=$(registry "$installed_products" | sed -nE 's/^"ProductIcon"="(.+)"$/\1/p' | sed 's/\\\\/\\/g')
[ -n "$icon" ] && [ -s "$(winepath -u "$icon")" ] || fail "the installed product has no icon"

# The shortcut's target, as Windows resolves it, is the installed program.
target=$(wine "$PROBE_EXE" shortcut-target "$(winepath -w "$shortcut")" 0 | tr -d '\r')
[ "$(readlink -f "$(winepath -u "$target")")" = "$(readlink -f "$folder/Quenbo.exe")" ] ||
  fail "the shortcut points to $target"
start_quenbo_at() {
  wine "$1" &
  quenbo_pid=$!
  probe wait-shown "Quenbo(1.1)" 90 >"$work/shown" || fail "the installed program did not come up idle: $(cat "$work/shown")"
  point_at_desktop
}
start_quenbo_at "$target"
names=$(probe wait-names "扫雷列表框" 30) || fail "the idle window's controls have no names: $names"
head -n 1 <<<"$names" | grep -qF '开始(S)' || fail "the Start button is not named: $names"

select_game 2 "数字推测"
key Return
confirm_box "目前难度为1级" >/dev/null
prompt=$(probe wait-box "本轮的四个数字" 30) || fail "no number box: $prompt"
solve_one_level_then_miss "$(fifth_term "$prompt")"
probe wait-names "请输入您的大名" 30 >/dev/null || fail "a score of 5 earned no ranking place"
key ctrl+a
xdotool type --delay 60 "Installed"
key Return
confirm_box "Installed" >/dev/null
probe wait-title "Quenbo(1.1)" 30 >/dev/null || fail "the window is not idle after the game"
close_quenbo
[ "$(head -c 4 "$appdata/ranking.scfg" 2>/dev/null)" = QNBS ] ||
  fail "the score was not saved to %APPDATA%\\Quenbo"
[ ! -e "$folder/ranking.scfg" ] || fail "the program wrote its rankings into Program Files"

wine msiexec /x "$(winepath -w "$MSI")" /qn || fail "the silent uninstall failed"
[ ! -e "$folder" ] || fail "the uninstall left $(find "$folder" | head -n 3)"
for link in "${shortcuts[@]}"; do [ ! -e "$link" ] || fail "the uninstall left $link"; done
! registry "$uninstall_entries" | grep -qF 'Quenbo' ||
  fail "the uninstall left the Add/Remove Programs entry"
[ "$(head -c 4 "$appdata/ranking.scfg" 2>/dev/null)" = QNBS ] ||
  fail "the uninstall took the player's rankings"
echo "installed silently over an earlier version, played from the shortcut, saved to %APPDATA%, uninstalled cleanly"
