"""The sounds of the "sounds" folder: WAV cues and the shooting game's MP3 target sounds.

Each design is rendered once and written at one or more places in the stereo field:
positions 1 (far left) to 5 (far right), or None for a centred sound.
"""

from soundgen.pitch import note
from soundgen.render import Layer, Noise, Sound, Tone

POSITIONS = range(1, 6)
HARDNESSES = range(1, 6)
# The three bowls of the swap game: 1 the middle, 2 the left, 3 the right one.
BOWL_POSITION = {1: 3, 2: 1, 3: 5}
# An exchange sounds between the two bowls it moves: 2 left and middle, 3 right and middle.
EXCHANGE_POSITION = {2: 2, 3: 4}

SQUARE = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))
BRASS = ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.35), (5, 0.25), (6, 0.15))
BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))
STRING = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12))


def gunshot():
    return [
        Layer(Noise(0.35, attack=0.0005, decay=0.05), "lowpass 3500"),
        Layer(Noise(0.05, decay=0.008), "highpass 3000", db=-2),
        Layer(Tone(0.25, 140, to=45, decay=0.06), db=-3),
    ]


def explosion(length, cutoff, rumble, crackle_db):
    return [
        Layer(Noise(length, attack=0.003, decay=length / 4), f"lowpass {cutoff}"),
        Layer(Noise(length * 0.7, decay=length / 8), "bandpass 2000 0.7q tremolo 23 80",
              at=0.02, db=crackle_db),
        Layer(Tone(length * 0.9, rumble, to=rumble / 2, decay=length / 3), db=-1),
    ]


def dig():
    return [
        Layer(Noise(0.14, attack=0.01, decay=0.04), "bandpass 900 0.8q"),
        Layer(Noise(0.03, decay=0.006), "highpass 3000", db=-8),
    ]


def click(at, db=0.0):
    return [
        Layer(Noise(0.015, decay=0.003), "highpass 1500", at=at, db=db),
        Layer(Tone(0.02, 3200, decay=0.004), at=at, db=db - 3),
    ]


def blips(*freqs):
    return [Layer(Tone(0.1, freq, partials=((1, 1.0), (2, 0.2)), decay=0.05), at=0.075 * i)
            for i, freq in enumerate(freqs)]


def notes(names, spacing, length, partials, decay, start=0.0, db=0.0):
    return [Layer(Tone(length, note(name), partials=partials, decay=decay),
                  at=start + spacing * i, db=db) for i, name in enumerate(names.split())]


def aim():
    # The gun turning one notch: a ratchet tick-tack.
    return Sound([
        Layer(Noise(0.03, decay=0.006), "highpass 2500"),
        Layer(Tone(0.06, 1800, partials=((1, 1.0), (2.7, 0.5)), decay=0.012), db=-4),
        Layer(Tone(0.05, 220, decay=0.015), at=0.005, db=-10),
        Layer(Noise(0.02, decay=0.004), "highpass 4000", at=0.05, db=-6),
    ])


def spring(hardness):
    # A target jumping up on its spring: the pitch rises and wobbles. A harder target is lower,
    # rings with more overtones, wobbles slower and lands with a heavier thud.
    heavy = hardness - 1
    base = (520, 430, 350, 285, 230)[heavy]
    partials = ((1, 1.0), (2, 0.15 + 0.1 * heavy), (3, 0.05 + 0.08 * heavy), (4.2, 0.04 * heavy))
    return Sound([
        Layer(Tone(0.55 + 0.05 * heavy, base, to=base * 1.5, partials=partials, attack=0.005,
                   decay=0.25, wobble=(13 - 1.5 * heavy, 0.12, 0.35))),
        Layer(Noise(0.02, decay=0.004), "highpass 2000", db=-10),
        Layer(Tone(0.12, 90 - 5 * hardness, decay=0.03), db=-20 + 3.5 * hardness),
    ], "pad 0 0.15 reverb 20")


def fall():
    # A target dropping back unhit: a sinking tone, then the thud of it lying down.
    return Sound([
        Layer(Tone(0.5, 330, to=110, partials=((1, 1.0), (2, 0.3), (3, 0.1)), attack=0.01,
                   decay=0.25, wobble=(8, 0.06, 0.3))),
        Layer(Noise(0.1, decay=0.03), "lowpass 400", at=0.4, db=-4),
        Layer(Tone(0.12, 70, decay=0.04), at=0.4, db=-4),
    ], "pad 0 0.15 reverb 20")


def coin():
    # A coin dropping into a bowl and bouncing twice.
    ring = ((1, 1.0), (1.47, 0.6), (2.09, 0.4), (2.56, 0.25))
    return Sound([Layer(Tone(0.35, 3100, partials=ring, decay=0.12), at=at, db=db)
                  for at, db in ((0, 0), (0.14, -5), (0.23, -10))])


def exchange():
    # Two bowls sliding past each other over the table, knocking as they start and stop.
    knock = Tone(0.1, 420, partials=((1, 1.0), (2.3, 0.4)), decay=0.025)
    return Sound([
        Layer(Noise(0.45, attack=0.15), "bandpass 700 0.7q tremolo 9 40", db=-3),
        Layer(knock, db=-2),
        Layer(knock, at=0.42, db=-2),
    ])


def knock():
    # The player taps the chosen bowl.
    return Sound([
        Layer(Tone(0.18, 880, partials=((1, 1.0), (2.71, 0.45), (5.1, 0.2)), decay=0.04)),
        Layer(Noise(0.01, decay=0.002), "highpass 2000", db=-6),
    ])


def wav_cues():
    """Designs of the WAV cues, by name."""
    return {
        "shootat": Sound(gunshot() + [
            # the bullet rings on the target's metal plate
            Layer(Tone(0.3, 2300, partials=((1, 1.0), (1.51, 0.6), (2.32, 0.4)), decay=0.06),
                  at=0.08, db=-3),
        ], "pad 0 0.1 reverb 25"),
        "shootoff": Sound(gunshot() + [
            # the bullet whines away off a stone
            Layer(Tone(0.45, 3200, to=1300, partials=((1, 1.0), (2, 0.2)), attack=0.02,
                       decay=0.2, wobble=(30, 0.01, 1)), at=0.06, db=-4),
        ], "pad 0 0.1 reverb 25"),
        "targetbomb": Sound(explosion(0.9, 900, 70, -8) + [
            Layer(Tone(0.6, 1200, partials=((1, 1.0), (1.38, 0.7), (2.08, 0.5)), decay=0.15),
                  db=-5),
        ], "pad 0 0.3 reverb 50"),
        "nobullet": Sound(click(0) + click(0.11, db=-2)),
        "clipin": Sound([
            Layer(Noise(0.16, attack=0.06), "bandpass 1800 0.8q", db=-6),
            Layer(Noise(0.03, decay=0.006), "bandpass 3000 1q", at=0.17),
            Layer(Tone(0.08, 650, partials=((1, 1.0), (2.4, 0.5)), decay=0.02), at=0.17, db=-4),
            Layer(Noise(0.02, decay=0.004), "highpass 2500", at=0.30, db=-3),
            Layer(Tone(0.06, 1100, decay=0.015), at=0.30, db=-6),
        ]),
        "correct": Sound(notes("E6 A6", 0.1, 0.6, BELL, 0.18), "pad 0 0.2 reverb 30"),
        "wrong": Sound([
            Layer(Tone(0.22, 196, partials=SQUARE, attack=0.01)),
            Layer(Tone(0.4, 147, partials=SQUARE, attack=0.01), at=0.25),
        ], "lowpass 2500"),
        "congratulations": Sound(
            notes("G4 C5 E5", 0.16, 0.15, BRASS, None)
            + notes("G5", 0, 0.42, BRASS, None, start=0.48)
            + notes("C5 E5 G5 C6", 0, 1.2, BRASS, 0.8, start=0.95)
            + notes("C6 E6 G6 C7", 0.07, 0.5, BELL, 0.2, start=1.0, db=-8),
            "lowpass 5000 pad 0 0.3 reverb 50"),
        "ranking": Sound(
            notes("C5 D5 E5 G5 A5 C6 D6 E6", 0.045, 0.6, STRING, 0.35)
            + notes("C6", 0, 1.0, BELL, 0.4, start=0.4, db=-2),
            "pad 0 0.2 reverb 40"),
        "play": Sound([
            # a referee's pea whistle
            Layer(Tone(0.45, 2700, partials=((1, 1.0), (2, 0.08)), attack=0.02,
                       wobble=(32, 0.04, 1)), "tremolo 32 60"),
            Layer(Noise(0.45, attack=0.02), "bandpass 2700 4q", db=-14),
        ]),
        "mineareastep": Sound([
            Layer(Noise(0.06, attack=0.004, decay=0.015), "lowpass 1200"),
            Layer(Tone(0.05, 110, decay=0.015), db=-6),
        ]),
        "cantstep": Sound([
            Layer(Tone(0.16, 90, partials=((1, 1.0), (2, 0.5), (3, 0.3)), decay=0.05)),
            Layer(Noise(0.05, decay=0.01), "lowpass 500"),
            Layer(Tone(0.14, 150, partials=SQUARE, decay=0.08), at=0.02, db=-8),
        ], "lowpass 700"),
        "mineareasign": Sound(blips(880, 1320) + [
            Layer(Noise(0.05, attack=0.01, decay=0.015), "bandpass 3000 1q", db=-10),
        ]),
        "mineareacancel": Sound(blips(1320, 880)),
        "cantdig": Sound([
            Layer(Tone(0.15, 1250, partials=((1, 1.0), (2.41, 0.5), (3.9, 0.3)), decay=0.03)),
            Layer(Noise(0.03, decay=0.006), "bandpass 2500 1q", db=-3),
            Layer(Tone(0.12, 160, partials=SQUARE, decay=0.04), db=-6),
        ]),
        # The mine blows up and the game is lost: louder than the rest.
        "minebomb": Sound(explosion(1.6, 600, 55, -8), "pad 0 0.5 reverb 60", louder=2),
        "mineremove1": Sound(dig() + [
            # a soft ping: there are mines around
            Layer(Tone(0.25, 1568, partials=((1, 1.0), (2, 0.2)), decay=0.07), at=0.1, db=-6),
        ]),
        # The volume keys: a soft tick at the new effects loudness, a high rising pair at the
        # top of the range, a low falling pair at the bottom, and a muffled little phrase for
        # a music change that cannot be heard because no music plays.
        "volume": Sound(notes("A5", 0, 0.12, ((1, 1.0), (2, 0.15)), 0.03)),
        "volumemax": Sound(notes("E6 B6", 0.09, 0.16, BELL, 0.05)),
        "volumemin": Sound(notes("E4 A3", 0.11, 0.2, ((1, 1.0), (2, 0.3)), 0.06)),
        "musicoff": Sound(notes("C5 E5 G5", 0.08, 0.09, SQUARE, 0.04) + [
            Layer(Tone(0.12, 98, partials=SQUARE, decay=0.05), at=0.26, db=-2),
        ], "lowpass 800"),
        "mineremove2": Sound(dig() + [
            # a rising sweep: the field opens around the cell
            Layer(Tone(0.45, 500, to=2000, partials=((1, 1.0), (2, 0.3)), attack=0.03,
                       decay=0.25, wobble=(18, 0.02, 1)), at=0.08, db=-3),
        ]),
    }


def designs():
    """Every sound of the folder: (design name, Sound, [(file name, position)])."""
    placed = [
        ("aim", aim(), [(f"trigger{p}.wav", p) for p in POSITIONS]),
        ("coin", coin(), [(f"hwcwcoin{b}.wav", p) for b, p in BOWL_POSITION.items()]),
        ("knock", knock(), [(f"hwcwanswer{b}.wav", p) for b, p in BOWL_POSITION.items()]),
        ("exchange", exchange(), [(f"hwcwchange{b}.wav", p) for b, p in EXCHANGE_POSITION.items()]),
        ("fall", fall(), [(f"targetoff{p}.mp3", p) for p in POSITIONS]),
    ]
    springs = [(f"spring{h}", spring(h), [(f"target{h}{p}.mp3", p) for p in POSITIONS])
               for h in HARDNESSES]
    centred = [(name, sound, [(f"{name}.wav", None)]) for name, sound in wav_cues().items()]
    return placed + springs + centred
