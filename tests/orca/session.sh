#!/bin/bash
# Runs a command beside the Orca screen reader with no sound card and no desktop: a private PID
# namespace (Orca's "already running?" check sees only this session, and everything in it dies
# with it), Xvfb, openbox, a private D-Bus session, speech-dispatcher whose only output module
# appends each utterance to a file and plays nothing, and Orca writing every utterance to its
# debug log, which speech.py reads.
#   usage: session.sh OUTDIR COMMAND [ARGUMENT...]
# The command runs once the desktop is up, with ORCA_DEBUG_LOG naming Orca's log; Orca may
# still be starting. The session ends with the command's exit code. OUTDIR keeps the logs.
set -u
here=$(cd "$(dirname "$0")" && pwd)

case "${ORCA_SESSION_STAGE:-}" in
"")
  out=$1
  mkdir -p "$out" && out=$(cd "$out" && pwd) && rm -rf "${out:?}"/*
  mkdir -p "$out/home/.local/share/orca" "$out/runtime" && chmod 700 "$out/runtime"
  cp "$here"/orca-settings/* "$out/home/.local/share/orca/"
  export ORCA_SESSION_STAGE=namespace
  export HOME=$out/home XDG_RUNTIME_DIR=$out/runtime XDG_CONFIG_HOME=$out/home/.config \
         XDG_DATA_HOME=$out/home/.local/share XDG_CACHE_HOME=$out/home/.cache \
         LANG=C.UTF-8 GDK_BACKEND=x11 SPEECH_CAPTURE_FILE=$out/spoken.txt
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY NO_AT_BRIDGE
  exec unshare --pid --fork --kill-child --mount-proc "$0" "$out" "${@:2}"
  ;;
namespace)
  out=$1
  exec 3>"$out/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  exec 3>&-
  for _ in $(seq 600); do [ -s "$out/display" ] && break; sleep 0.05; done
  [ -s "$out/display" ] || { echo "session: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(cat "$out/display") ORCA_SESSION_STAGE=bus
  # The namespace's first process: when it ends, the kernel ends every other one.
  exec dbus-run-session -- "$0" "$@" 2>"$out/dbus.log"
  ;;
esac

# ---- inside the session bus
out=$1
shift
openbox --sm-disable --startup "touch $out/openbox-ready" >"$out/openbox.log" 2>&1 &
speech-dispatcher -d -t 0 -C "$here/speech-dispatcher" -L "$out" -l 3 \
  >"$out/speech-dispatcher.log" 2>&1
for _ in $(seq 600); do
  [ -e "$out/openbox-ready" ] && [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
  sleep 0.05
done
orca --debug-file "$out/orca-debug.out" >"$out/orca.log" 2>&1 &
ORCA_DEBUG_LOG=$out/orca-debug.out "$@"
