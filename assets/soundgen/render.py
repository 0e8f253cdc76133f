"""Turning sound designs into files.

Tones and noise bursts are computed here, sample by sample; sox filters, mixes, places and
converts them, and lame encodes the MP3s. Noise is drawn from a generator seeded by the sound's
name and sox runs with -R, so the same script always writes the same bytes.
"""

import array
import itertools
import math
import random
import subprocess
import sys
import wave
import zlib

RATE = 44100
RELEASE = 0.004  # every source ends at zero, so no sound ends in a click
PEAK = -1.1  # dBFS: the highest sample, under -1 dBFS even once rounded to 16 bits


def run(*command):
    subprocess.run([str(part) for part in command], check=True, stdin=subprocess.DEVNULL)


def sox(*arguments):
    # -R: repeatable noise and dither; -D: no dither, so silence stays exact zero.
    run("sox", "-R", "-D", "-V1", *arguments)


def samples(seconds):
    return round(seconds * RATE)


def envelope(length, attack, decay):
    """Gains over the sound's samples: a linear attack, an exponential decay (None: held), and
    a short release to zero at the end."""
    n = samples(length)
    attack_n, release_n = samples(attack), samples(RELEASE)
    gains = [min(1.0, i / attack_n) for i in range(attack_n)] + [1.0] * (n - attack_n)
    if decay:
        fall = math.exp(-1 / (decay * RATE))
        gains[attack_n:] = [fall ** i for i in range(n - attack_n)]
    for i in range(max(0, n - release_n), n):
        gains[i] *= (n - i) / release_n
    return gains


class Tone:
    """A pitched sound: partials over one phase, gliding from `freq` to `to`, with an
    optional wobble of the pitch (rate in Hz, depth as a fraction, dying away with `settle`)."""

    def __init__(self, length, freq, to=None, partials=((1, 1.0),), attack=0.003, decay=None,
                 wobble=None):
        self.length, self.freq, self.to = length, freq, to or freq
        self.partials, self.attack, self.decay, self.wobble = partials, attack, decay, wobble

    def phases(self):
        step = 2 * math.pi / RATE
        glide = math.log(self.to / self.freq) / self.length
        freqs = [self.freq * math.exp(glide * i / RATE) for i in range(samples(self.length))]
        if self.wobble:
            rate, depth, settle = self.wobble
            freqs = [f * (1 + depth * math.exp(-i / RATE / settle)
                          * math.sin(2 * math.pi * rate * i / RATE))
                     for i, f in enumerate(freqs)]
        return list(itertools.accumulate(f * step for f in freqs))

    def render(self, _seed):
        phases = self.phases()
        values = [0.0] * len(phases)
        for ratio, amplitude in self.partials:
            values = [v + amplitude * math.sin(ratio * p) for v, p in zip(values, phases)]
        return [v * g for v, g in zip(values, envelope(self.length, self.attack, self.decay))]


class Noise:
    """A burst of white noise; sox effects of its layer give it a colour."""

    def __init__(self, length, attack=0.001, decay=None):
        self.length, self.attack, self.decay = length, attack, decay

    def render(self, seed):
        draw = random.Random(seed).random
        return [(2 * draw() - 1) * g for g in envelope(self.length, self.attack, self.decay)]


class Layer:
    """A source with its own sox effects, starting `at` seconds into the sound, with its peak
    at `db` dBFS before the layers are mixed."""

    def __init__(self, source, effects="", at=0.0, db=0.0):
        self.source, self.effects, self.at, self.db = source, effects.split(), at, db


class Sound:
    """Layers mixed together, then the sound's own effects; the whole is levelled to the set's
    loudness, or `louder` dB above it (below when negative) where the sound means it."""

    def __init__(self, layers, effects="", louder=0.0):
        self.layers, self.effects, self.louder = layers, effects.split(), louder


def write_mono(values, path, peak_db=0.0, delay=0.0):
    """Writes 32-bit mono PCM, scaled to the given peak, after `delay` seconds of silence."""
    top = max((abs(v) for v in values), default=0.0) or 1.0
    scale = 2147483647 * 10 ** (peak_db / 20) / top
    pcm = array.array("i", bytes(4 * samples(delay)))
    pcm.extend(round(v * scale) for v in values)
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(4)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


def render_mono(sound, name, work):
    """Renders a sound into a 32-bit mono file in the folder `work`; returns its path."""
    parts = []
    for index, layer in enumerate(sound.layers):
        part = work / f"{name}.layer{index}.wav"
        values = layer.source.render(zlib.crc32(f"{name}/{index}".encode()))
        if layer.effects:
            source = work / f"{name}.source{index}.wav"
            write_mono(values, source)
            sox(source, "-b", "32", part, *layer.effects, "gain", "-n", layer.db,
                "pad", f"{samples(layer.at)}s")
        else:
            write_mono(values, part, layer.db, layer.at)
        parts.append(part)
    mono = work / f"{name}.mono.wav"
    # sox mixes at 1/n of each part, so the sum cannot clip before it is normalised.
    inputs = ["-m", *parts] if len(parts) > 1 else parts
    sox(*inputs, "-b", "32", mono, *sound.effects, "gain", "-n", PEAK)
    return mono


def placement(position):
    """sox remix of a mono sound to stereo, by equal-power panning of positions 1 (far left)
    to 5 (far right)."""
    angle = (position - 1) * math.pi / 8
    return ["remix", f"1v{math.cos(angle):.6f}", f"1v{math.sin(angle):.6f}"]


def write_wave(mono, path, position):
    """16-bit WAV placed at a position, or mono for a centred sound (None): the mixer plays a
    mono sound on both sides, and the file is half the size."""
    sox(mono, "-b", "16", path, *(placement(position) if position else []))


def write_mp3(stereo_source, path, bitrate, mode):
    # No ID3 tag and no ReplayGain; the LAME tag stays, it tells the decoder the padding to
    # drop, which keeps a music loop seamless.
    run("lame", "--quiet", "--noreplaygain", "--resample", "44.1", "-b", bitrate, "-m", mode,
        stereo_source, path)


def write_placed_mp3(mono, path, position, work):
    stereo = work / f"{path.stem}.stereo.wav"
    write_wave(mono, stereo, position)
    # Plain stereo: joint stereo would blur a sound placed hard to one side.
    write_mp3(stereo, path, 128, "s")
