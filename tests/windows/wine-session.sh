# Sourced by the Windows test stage: a Wine prefix of the tests' own, set up once, with a
# persistent server so that CTest is not held up by Wine's background processes.
#   wine_session_start FOLDER   prefix and private home under FOLDER; exports the variables
#   wine_session_stop           ends this prefix's server only

wine_session_start() {
  local folder=$1
  export WINEPREFIX="$folder/prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  # ALSA's null device lets winmm play (and MCI open MP3s) on a machine without a sound card.
  export HOME="$folder/home"
  mkdir -p "$HOME"
  printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
  wineserver -k 2>/dev/null || true  # a server left over from an earlier run
  if [ ! -f "$WINEPREFIX/.quenbo-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver -w
    wine regedit /S "$(winepath -w "$(dirname "${BASH_SOURCE[0]}")/wine-settings.reg")" \
      >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.quenbo-ready"
  fi
  wineserver -p
  wine wineboot >/dev/null 2>&1
  # wineboot leaves Wine's desktop process running for a moment, without a display, and a
  # program that opens a window meanwhile gets no display either: wait until it has ended.
  for _ in $(seq 300); do wine_desktop_running || break; sleep 0.1; done
}

wine_desktop_running() {
  local pid
  for pid in $(pgrep -f 'explorer\.exe /desktop'); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      return 0
  done
  return 1
}

wine_session_stop() {
  wineserver -k 2>/dev/null || true
}
