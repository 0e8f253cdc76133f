#!/usr/bin/env bash
# Short sounds for the audio tests: WAV cues and MP3s, written into the given folder.
set -euo pipefail
folder=$1
mkdir -p "$folder"
sox -R -r 44100 -c 1 -n -b 16 -D "$folder/tone.wav" synth 0.4 sine 440
sox -R -r 44100 -c 1 -n -b 16 -D "$folder/other.wav" synth 0.4 sine 660
sox -R -r 44100 -c 1 -n -b 16 -D "$folder/long.wav" synth 1 sine 550
lame --silent --resample 44.1 "$folder/tone.wav" "$folder/tone.mp3"
lame --silent --resample 44.1 "$folder/other.wav" "$folder/other.mp3"
sox -R -r 44100 -c 2 -n -b 16 -D "$folder/left.wav" synth 0.4 sine 440 remix 1 0 gain -3
lame --silent --resample 44.1 -m s "$folder/left.wav" "$folder/left.mp3"
head -c 300 "$folder/tone.mp3" >"$folder/cut.mp3"
echo "not a sound" >"$folder/text.mp3"
# A header without samples, a cut inside the first frame, and empty files.
head -c 44 "$folder/tone.wav" >"$folder/header.wav"
head -c 45 "$folder/tone.wav" >"$folder/halfframe.wav"
: >"$folder/empty.wav"
: >"$folder/empty.mp3"
