"""Note names and chord symbols as the sound designs write them."""

import re

STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
ALTERATION = {"": 0, "#": 1, "b": -1}


def midi(name):
    """MIDI number of a note name such as "A4", "F#3" or "Bb5"."""
    letter, alteration, octave = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name).groups()
    return 12 * (int(octave) + 1) + STEPS[letter] + ALTERATION[alteration]


def hz(number):
    return 440 * 2 ** ((number - 69) / 12)


def note(name):
    return hz(midi(name))


def chord(symbol, octave):
    """MIDI numbers of a chord such as "Am", "Bb" or "C7", root in the given octave."""
    root, alteration, minor, seventh = re.fullmatch(r"([A-G])([#b]?)(m?)(7?)", symbol).groups()
    base = midi(f"{root}{alteration}{octave}")
    intervals = [0, 3 if minor else 4, 7] + ([10] if seventh else [])
    return [base + i for i in intervals]
