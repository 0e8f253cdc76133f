#!/usr/bin/env bash
# High DPI: the window and its buttons are scaled by the display's DPI, read by GetWindowRect
# at 96 DPI (the layout's own pixels) and at 192 DPI (twice as large), in a Wine prefix of this
# test's own whose DPI is set between the runs.
# Arguments: Quenbo.exe and window_probe.exe.
set -euo pipefail
QUENBO_EXE=$1
PROBE_EXE=$2
source "$(dirname "$0")/e2e-session.sh"

use_fresh_prefix

# The sizes at a DPI, as "NAME<tab>WIDTH<tab>HEIGHT" lines.
sizes_at() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
  start_quenbo
  probe sizes - 0 | tr -d '\r' || fail "no sizes at $1 DPI"
  close_quenbo
  wineserver -w
}
size_of() { awk -F'\t' -v name="$1" '$1 == name { print $2 "x" $3 }' <<<"$2"; }

normal=$(sizes_at 96)
[ "$(size_of window "$normal")" = 400x300 ] || fail "at 96 DPI the window is not 400x300: $normal"
[ "$(size_of '排行榜(&R)' "$normal")" = 100x30 ] || fail "at 96 DPI a button is not 100x30: $normal"
large=$(sizes_at 192)
[ "$(size_of window "$large")" = 800x600 ] || fail "at 192 DPI the window is not 800x600: $large"
[ "$(size_of '排行榜(&R)' "$large")" = 200x60 ] || fail "at 192 DPI a button is not 200x60: $large"
echo "the window and its buttons scale with the DPI: $(size_of window "$normal") and $(size_of window "$large")"
