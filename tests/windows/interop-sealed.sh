#!/usr/bin/env bash
# A sealed file written by the Linux build opens in the Windows build and the other way round;
# a rewrite by the other build keeps the file's salt. Arguments: the Linux and the Windows
# sealed-tool. Runs inside a Wine session (wine-session.sh).
set -euo pipefail
linux_tool=$1
windows_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# GBK bytes and CR LF, as the ranking store holds them.
printf '[GAME]\r\n1=                 abc        \xbf\xec\xc7\xb9\xc9\xe4\xbb\xf7     120      \xb2\xcb\xc4\xf1\r\n' \
  >"$work/plain"
fail() { echo "FAIL: $*"; exit 1; }
windows_path() { winepath -w "$1"; }

"$linux_tool" write "$work/from-linux.scfg" qb <"$work/plain" || fail "Linux write"
wine "$windows_tool" read "$(windows_path "$work/from-linux.scfg")" qb >"$work/read-by-windows" ||
  fail "Windows read of the Linux file"
cmp "$work/plain" "$work/read-by-windows" || fail "Windows read other bytes than Linux wrote"

wine "$windows_tool" write "$(windows_path "$work/from-windows.scfg")" qb <"$work/plain" ||
  fail "Windows write"
"$linux_tool" read "$work/from-windows.scfg" qb >"$work/read-by-linux" ||
  fail "Linux read of the Windows file"
cmp "$work/plain" "$work/read-by-linux" || fail "Linux read other bytes than Windows wrote"

# Wrong passwords are refused by both.
status=0; "$linux_tool" read "$work/from-windows.scfg" qc >/dev/null || status=$?
[ "$status" = 4 ] || fail "Linux opened a Windows file under a wrong password (exit $status)"
status=0; wine "$windows_tool" read "$(windows_path "$work/from-linux.scfg")" qc >/dev/null ||
  status=$?
[ "$status" = 4 ] || fail "Windows opened a Linux file under a wrong password (exit $status)"

# A rewrite by the other build keeps salt and iteration count.
salt_before=$(od -An -tx1 -j8 -N20 "$work/from-linux.scfg")
printf 'changed\r\n' | wine "$windows_tool" write "$(windows_path "$work/from-linux.scfg")" qb ||
  fail "Windows rewrite"
salt_after=$(od -An -tx1 -j8 -N20 "$work/from-linux.scfg")
[ "$salt_before" = "$salt_after" ] || fail "the Windows rewrite changed salt or iterations"
[ "$("$linux_tool" read "$work/from-linux.scfg" qb)" = $'changed\r' ] ||
  fail "Linux read of the Windows rewrite"
echo "sealed files pass between Linux and Windows both ways"
