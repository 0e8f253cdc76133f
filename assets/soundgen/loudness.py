"""How loud a sound is to a listener with headphones, in the manner of EBU R128.

The sound is filtered as the ear weighs it (sox's 38 Hz high-pass and +4 dB shelf above 1.5 kHz,
close to the K-weighting of ITU-R BS.1770), the powers of the two sides are added, and the
power is averaged over 400 ms blocks, 100 ms apart. Blocks below -70 dB, and those more than
10 dB under the louder ones, are left out, so a reverberation's tail or a pause does not make a
sound seem softer than it is. A cue shorter than one block is one block of its own length: a
short click is heard whole, not as a click inside silence.

A mono file is played on both sides, so it counts twice.
"""

import array
import math
import subprocess
import sys

from soundgen.render import PEAK, RATE, sox

TARGET = -18.0  # dB (LUFS): every cue and target sound, as played
MUSIC_TARGET = TARGET - 5  # the music lies under the cues
# The MP3 coder's ripple lifts a decoded peak by a few tenths of a dB.
MP3_PEAK = PEAK - 0.5
TWICE = 10 * math.log10(2)

WEIGHTING = ["highpass", "38", "treble", "4", "1500"]
BLOCK = round(0.4 * RATE)
HOP = round(0.1 * RATE)
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def decibels(power):
    return -0.691 + 10 * math.log10(power) if power > 0 else -math.inf


def played_frames(path):
    """The file as played, weighted, as (left, right) sample lists."""
    channels = int(subprocess.run(["soxi", "-c", str(path)], check=True, capture_output=True,
                                  text=True).stdout)
    both_sides = ["remix", "1", "1"] if channels == 1 else []
    raw = subprocess.run(["sox", "-D", "-V1", str(path), "-t", "f32", "-r", str(RATE), "-",
                          *both_sides, *WEIGHTING], check=True, capture_output=True).stdout
    values = array.array("f", raw)
    if sys.byteorder == "big":
        values.byteswap()
    return values[0::2], values[1::2]


def loudness(path):
    """Loudness of a sound file in dB (LUFS), -inf for silence."""
    left, right = played_frames(path)
    power = [l * l + r * r for l, r in zip(left, right)]
    length = min(BLOCK, len(power))
    if length == 0:
        return -math.inf
    starts = range(0, len(power) - length + 1, HOP)
    # Running sums make each block's mean one subtraction.
    sums = [0.0]
    for p in power:
        sums.append(sums[-1] + p)
    blocks = [(sums[s + length] - sums[s]) / length for s in starts]
    blocks = [b for b in blocks if decibels(b) > ABSOLUTE_GATE]
    if not blocks:
        return -math.inf
    gate = decibels(sum(blocks) / len(blocks)) + RELATIVE_GATE
    kept = [b for b in blocks if decibels(b) > gate]
    return decibels(sum(kept) / len(kept))


def peak(path):
    """The highest sample of a sound file, in dBFS."""
    stats = subprocess.run(["sox", "-D", "-V1", str(path), "-n", "stats"], check=True,
                           capture_output=True, text=True).stderr
    for line in stats.splitlines():
        if line.startswith("Pk lev dB"):
            return float(line.split()[3])
    raise ValueError(f"sox gave no peak for {path}")


def level(source, out, heard, wanted, top=PEAK, bits=32):
    """Writes `source`, heard at `heard` dB, into `out` at the loudness `wanted`, or as near
    below it as the peak `top` lets it come."""
    gain = min(wanted - heard, top - peak(source))
    sox(source, "-b", bits, out, "gain", f"{gain:.3f}")
