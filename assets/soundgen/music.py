"""The four music loops of the "music" folder.

Each piece lasts 20 s and repeats without a seam: every voice fills the 20 s exactly, sustained
tones complete whole cycles in it, and the reverberation that rings past the end is folded back
onto the start, where the repeat will carry it.
"""

import math

from soundgen.pitch import chord, hz, midi
from soundgen.loudness import MP3_PEAK, MUSIC_TARGET, level, loudness
from soundgen.render import PEAK, RATE, sox, write_mp3

LENGTH = 20.0
REVERB_TAIL = 3


# Instruments: the sox effects chain of one note of n samples at a frequency.
def pluck(n, freq):
    return ["synth", f"{n}s", "pluck", freq, "fade", "0", f"{n}s", f"{min(n, 2000)}s"]


def bell(n, freq):
    return ["synth", f"{n}s", "sine", freq, "fade", "l", "200s", f"{n}s", f"{n - 200}s"]


def soft(n, freq):
    return ["synth", f"{n}s", "triangle", freq, "fade", "h", f"{n // 3}s", f"{n}s", f"{n // 3}s"]


def bass(n, freq):
    return ["synth", f"{n}s", "triangle", freq, "fade", "q", "200s", f"{n}s", f"{n // 3}s"]


def lead(n, freq):
    sounding = n * 3 // 4  # staccato
    return ["synth", f"{sounding}s", "square", freq, "lowpass", "2500",
            "fade", "200s", f"{sounding}s", f"{sounding // 2}s", "pad", "0", f"{n - sounding}s"]


def drone(n, freq):
    # Whole cycles of the tone and of its swell in the piece's length, so the seam is unheard.
    cycles = round(freq * LENGTH)
    return ["synth", f"{n}s", "sine", cycles / LENGTH, "tremolo", 4 / LENGTH, "40"]


def tick(n, _freq):
    sounding = min(n, 2000)
    return ["synth", f"{sounding}s", "whitenoise", "highpass", "7000",
            "fade", "l", "0", f"{sounding}s", f"{sounding}s", "pad", "0", f"{n - sounding}s"]


def kick(n, _freq):
    sounding = min(n, 8000)
    return ["synth", f"{sounding}s", "sine", "110:40",
            "fade", "l", "0", f"{sounding}s", f"{sounding}s", "pad", "0", f"{n - sounding}s"]


class Voice:
    """One line of notes for one instrument: (length in units, MIDI number or None for a rest),
    placed from -1 (left) to 1 (right) with its peak at `db` before the voices are mixed."""

    def __init__(self, instrument, notes, pan=0.0, db=0.0):
        self.instrument, self.notes, self.pan, self.db = instrument, notes, pan, db


class Piece:
    def __init__(self, name, units, voices):
        self.name, self.units, self.voices = name, units, voices


def line(text):
    """Notes written as "E5/3 D5/1 -/2": name (or - for a rest) / length in units."""
    notes = []
    for token in text.split():
        name, length = token.split("/")
        notes.append((int(length), None if name == "-" else midi(name)))
    return notes


def each_bar(chords, octave, pattern):
    """A pattern over the tones of each bar's chord: (length, index into the chord's tones
    stacked upward over two octaves, or None for a rest)."""
    notes = []
    for symbol in chords.split():
        tones = chord(symbol, octave)
        stacked = tones + [t + 12 for t in tones] + [t + 24 for t in tones]
        notes += [(length, None if index is None else stacked[index]) for length, index in pattern]
    return notes


def held(chords, octave, index, units):
    return each_bar(chords, octave, [(units, index)])


def begin():
    # The menu: a calm C major song over plucked arpeggios.
    chords = "C Am F G C Am Dm G"
    return Piece("begin", 64, [
        Voice(bell, line("E5/3 D5/1 C5/2 E5/2 A5/4 G5/2 E5/2 F5/3 E5/1 D5/2 C5/2 D5/6 -/2 "
                         "E5/3 D5/1 C5/2 G5/2 A5/3 B5/1 C6/2 A5/2 F5/3 E5/1 D5/2 F5/2 "
                         "G5/4 B4/2 D5/2"), pan=-0.2),
        Voice(pluck, each_bar(chords, 4, [(1, i) for i in (0, 1, 2, 3, 2, 1, 0, 1)]),
              pan=0.35, db=-5),
        Voice(bass, each_bar(chords, 2, [(4, 0), (4, 2)]), db=-9),
        Voice(soft, held(chords, 4, 1, 8), pan=-0.5, db=-16),
        Voice(soft, held(chords, 4, 2, 8), pan=0.5, db=-16),
    ])


def game2():
    # The number puzzle: a thoughtful A minor music box.
    chords = "Am F C G Dm E"
    return Piece("game2", 96, [
        Voice(bell, each_bar(chords, 5, [(1, i) for i in (0, 2, 3, 4, 3, 2, 1, 2) * 2]),
              pan=0.3, db=-4),
        Voice(pluck, line("A4/8 C5/8 A4/8 F4/8 G4/8 E4/8 D4/8 B3/8 F4/8 A4/8 G#4/8 B4/8"),
              pan=-0.3, db=-6),
        Voice(soft, held(chords, 2, 0, 16), db=-4),
        Voice(soft, held(chords, 3, 1, 16), pan=-0.5, db=-16),
        Voice(soft, held(chords, 3, 2, 16), pan=0.5, db=-16),
    ])


def game3():
    # The cup game: a playful oom-pah-pah waltz in F major.
    chords = "F F C7 C7 C7 C7 F F F F Bb Bb F C7 F F"
    pah = [(2, None), (1, 0), (1, None), (1, 0), (1, None)]
    oom = [(2, 0), (4, None), (2, 2), (4, None)]
    return Piece("game3", 96, [
        Voice(lead, line("A4/2 C5/2 F5/2 E5/1 F5/1 G5/2 F5/2 E5/2 G4/2 C5/2 Bb4/2 A4/1 G4/1 "
                         "E4/2 G4/2 Bb4/2 E5/2 D5/1 E5/1 G5/2 E5/2 F5/4 C5/2 A4/4 -/2 "
                         "A4/2 C5/2 F5/2 A5/2 G5/1 F5/1 E5/2 D5/2 F5/2 Bb5/2 A5/1 G5/1 "
                         "F5/2 D5/2 C5/2 F5/2 A5/2 G5/2 E5/2 C5/2 F5/6 -/2 C5/2 E5/2"),
              pan=0.1, db=-5),
        Voice(pluck, each_bar(" ".join(chords.split()[::2]), 2, oom), db=-3),
        *[Voice(pluck, each_bar(chords, 3, [(length, None if i is None else i + tone)
                                            for length, i in pah]), pan=pan, db=-10)
          for tone, pan in ((1, -0.4), (2, 0.0), (3, 0.4))],
    ])


def game4():
    # Minesweeper: a tense E minor with a drone, a ticking clock and a heartbeat.
    chords = "Em Em C C Am Am B B"
    return Piece("game4", 64, [
        Voice(drone, [(64, midi("E2"))], db=-8),
        Voice(drone, [(64, midi("B2"))], db=-12),
        Voice(pluck, each_bar(chords, 2, [(1, i) for i in (0, 0, 3, 0, 2, 0, 3, 2)]), db=-5),
        Voice(tick, [(1, 0)] * 64, pan=0.5, db=-18),
        Voice(kick, [(1, 0), (7, 0)] * 8, db=-6),
        Voice(bell, line("B4/4 -/4 G4/2 A4/2 B4/4 C5/4 -/4 E5/2 D5/2 C5/4 A4/4 -/4 "
                         "C5/2 B4/2 A4/4 F#4/4 -/4 D#5/4 B4/4"), pan=-0.3, db=-6),
    ])


def render_voice(voice, unit_samples, path):
    # One sox effects chain per note; sox plays the chains one after the other. Note edges are
    # counted from the piece's start, so rounding never lets a voice drift.
    chains, units = [], 0
    for length, number in voice.notes:
        n = round((units + length) * unit_samples) - round(units * unit_samples)
        units += length
        rest = ["synth", f"{n}s", "sine", "0"]  # a 0 Hz sine is silence
        chains += ([":"] if chains else []) + (
            rest if number is None else voice.instrument(n, hz(number)))
    placed = path.with_suffix(".placed.wav")
    sox("-r", RATE, "-c", "1", "-n", "-b", "32", path, *chains)
    angle = (voice.pan + 1) * math.pi / 4
    sox(path, "-b", "32", placed, "gain", "-n", voice.db,
        "remix", f"1v{math.cos(angle):.6f}", f"1v{math.sin(angle):.6f}")
    return placed


def write_piece(piece, folder, work):
    total = round(LENGTH * RATE)
    unit_samples = total / piece.units
    for voice in piece.voices:
        assert sum(length for length, _ in voice.notes) == piece.units, piece.name
    voices = [render_voice(voice, unit_samples, work / f"{piece.name}.voice{i}.wav")
              for i, voice in enumerate(piece.voices)]
    mixed, head, tail = (work / f"{piece.name}.{part}.wav" for part in ("mix", "head", "tail"))
    sox("-m", *voices, "-b", "32", mixed, "pad", "0", REVERB_TAIL, "reverb", "40", "50", "80")
    sox(mixed, "-b", "32", head, "trim", "0", f"{total}s")
    sox(mixed, "-b", "32", tail, "trim", f"{total}s")
    joined, looped = (work / f"{piece.name}.{part}.wav" for part in ("joined", "loop"))
    sox("-m", "-v", "1", head, "-v", "1", tail, "-b", "32", joined, "gain", "-n", PEAK)
    level(joined, looped, loudness(joined), MUSIC_TARGET, MP3_PEAK, bits=16)
    write_mp3(looped, folder / f"{piece.name}.mp3", 96, "j")


def pieces():
    return [begin(), game2(), game3(), game4()]
