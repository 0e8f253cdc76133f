"""What a running Quenbo plays, as its sound device would get it: SDL's disk driver writes the
final mix, raw 16-bit stereo at 44.1 kHz, to a file in real time.

    capture = MixCapture(folder / "mix.raw")
    q = self.start(env=capture.env())
    start = capture.position()                    # frames mixed so far
    q.key("space")
    heard = capture.wait_sound(q, start)          # the frames of the next sound, once it ended
    assert heard == expected_frames(sounds / "clipin.wav", percent=90)

Every wait goes through the harness's q.wait, so it polls until a timeout."""

import array
import ctypes
import functools
import os
from pathlib import Path

RATE = 44100
AUDIO_S16SYS = 0x8010
SDL_INIT_AUDIO = 0x10
MIX_INIT_MP3 = 0x8
QUIET_FRAMES = RATE // 4  # a sound has ended after a quarter of a second of silence


class MixCapture:
    def __init__(self, path):
        self.path = Path(path)

    def env(self):
        return {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": str(self.path)}

    def frames(self, start=0):
        """[(left, right)] from frame `start` on."""
        samples = array.array("h")
        with open(self.path, "rb") as raw:
            raw.seek(start * 4)
            data = raw.read()
        samples.frombytes(data[:len(data) // 4 * 4])
        return list(zip(samples[0::2], samples[1::2]))

    def position(self):
        return self.path.stat().st_size // 4 if self.path.exists() else 0

    def wait_quiet(self, q, frames=QUIET_FRAMES):
        """Waits until the last `frames` frames mixed are silent."""
        def quiet():
            end = self.position()
            return end >= frames and not any(l or r for l, r in self.frames(end - frames))
        q.wait(quiet, "silence in the mix")

    def wait_sound(self, q, start):
        """Waits for the first sound mixed after frame `start` to begin and end; returns its
        frames, from its first sounding frame to its last."""
        def ended():
            heard = self.frames(start)
            sounding = [i for i, (l, r) in enumerate(heard) if l or r]
            if not sounding or len(heard) - sounding[-1] < QUIET_FRAMES:
                return None
            return heard[sounding[0]:sounding[-1] + 1]
        return q.wait(ended, f"a sound in the mix after frame {start}")

    def silent_since(self, start):
        return not any(l or r for l, r in self.frames(start))


class _MixChunk(ctypes.Structure):
    _fields_ = [("allocated", ctypes.c_int), ("abuf", ctypes.c_void_p), ("alen", ctypes.c_uint32),
                ("volume", ctypes.c_uint8)]


@functools.cache
def _mixer():
    """SDL_mixer in this process, open on SDL's silent dummy device in the game's format."""
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    mixer = ctypes.CDLL("libSDL2_mixer-2.0.so.0")
    sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    sdl.SDL_RWFromFile.argtypes = (ctypes.c_char_p, ctypes.c_char_p)
    mixer.Mix_LoadWAV_RW.restype = ctypes.POINTER(_MixChunk)
    mixer.Mix_LoadWAV_RW.argtypes = (ctypes.c_void_p, ctypes.c_int)
    mixer.Mix_FreeChunk.argtypes = (ctypes.POINTER(_MixChunk),)
    driver = os.environ.get("SDL_AUDIODRIVER")
    os.environ["SDL_AUDIODRIVER"] = "dummy"
    try:
        mixer.Mix_Init(MIX_INIT_MP3)
        if sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 or \
                mixer.Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 512) != 0:
            raise AssertionError("SDL_mixer did not open on the dummy device")
    finally:
        if driver is None:
            del os.environ["SDL_AUDIODRIVER"]
        else:
            os.environ["SDL_AUDIODRIVER"] = driver
    return sdl, mixer


def decoded_frames(sound_file):
    """The frames of a sound file as the game's mixer decodes and converts it."""
    sdl, mixer = _mixer()
    chunk = mixer.Mix_LoadWAV_RW(sdl.SDL_RWFromFile(bytes(Path(sound_file)), b"rb"), 1)
    if not chunk:
        raise AssertionError(f"SDL_mixer cannot decode {sound_file}")
    samples = array.array("h", ctypes.string_at(chunk.contents.abuf, chunk.contents.alen))
    mixer.Mix_FreeChunk(chunk)
    return list(zip(samples[0::2], samples[1::2]))


def scaled(sample, percent):
    """A sample as SDL_mixer mixes it at a volume in percent: the squared share of 128 steps,
    the product truncated toward zero."""
    volume = round((percent / 100) ** 2 * 128)
    product = sample * volume
    return product // 128 if product >= 0 else -(-product // 128)


def expected_frames(sound_file, percent=100):
    """What the mix holds when the game plays the file alone at that volume: from its first
    sounding frame to its last."""
    frames = [(scaled(l, percent), scaled(r, percent)) for l, r in decoded_frames(sound_file)]
    sounding = [i for i, (l, r) in enumerate(frames) if l or r]
    return frames[sounding[0]:sounding[-1] + 1]
