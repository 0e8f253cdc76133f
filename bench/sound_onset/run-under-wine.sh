#!/usr/bin/env bash
# Runs the sound onset benchmark in a Wine prefix of its own, with ALSA writing every sound
# stream to a file that the benchmark watches.
#   run-under-wine.sh WORK_FOLDER BENCH_EXE RUN_DIRECTORY
set -euo pipefail
work=$1 bench=$2 run=$3
source "$(dirname "$0")/../../tests/windows/wine-session.sh"
wine_session_start "$work"
trap wine_session_stop EXIT
# After the session's own set-up: its home names ALSA's null device.
capture="$HOME/stream.raw"
cat >"$HOME/.asoundrc" <<CONF
pcm.!default { type plug slave { pcm quenbo_capture format S16_LE rate 44100 channels 2 } }
pcm.quenbo_capture { type file slave.pcm null file "$capture" format raw }
CONF
wine "$bench" "$(winepath -w "$run")" "$(winepath -w "$capture")"
