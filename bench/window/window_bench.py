"""Start-up time and idle memory of the real window beside a bare wxWidgets frame.

    window_bench.py <bare frame program> <window-only program> <rankings bench program>

Every program runs in turn on one X server, warmed first (the first GTK program on a fresh
server probes OpenGL, which costs time and memory the later ones skip), in an order that
rotates from round to round. Start-up runs from exec until a screen reader can read the
window's title; memory is the resident set once the program has been idle for a while. Each
round compares every program with the bare frame of the same round, so a machine that is
busier in one round than in another moves both sides alike; the ratios' median and spread
are printed. The game's window alone (its menus, lists and buttons in a program that does
nothing else) shows how much of the difference the window's own controls make.

QUENBO_BENCH_RUNS sets the number of rounds (20). QUENBO_BENCH_OTHER_DIST names the folder of
another build (another commit's dist/linux) to launch in the same rounds, with sound and a full
ranking file, so two builds compare under the same load.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/e2e"))
import harness  # noqa: E402

RUNS = int(os.environ.get("QUENBO_BENCH_RUNS", "20"))
# Finer than the tests' polling, so the poll adds little to what is timed.
START_UP_POLL_SECONDS = 0.005
QUENBO_TITLE = "Quenbo(1.1)"
BARE_TITLE = "Bare frame"
WINDOW_ONLY_TITLE = "Window only"


class Variant:
    def __init__(self, name, title, program=None, env=None, run_dir=None, dist=None):
        self.name = name
        self.title = title
        self.program = program
        self.env = env
        self.run_dir = run_dir
        self.dist = dist
        self.start_ups = []
        self.resident = []
        self.peaks = []


def memory_kib(pid):
    """(resident, peak resident) of the process."""
    fields = dict(line.split(":", 1) for line in
                  Path(f"/proc/{pid}/status").read_text().splitlines() if ":" in line)
    return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])


def launch(variant, display):
    program = harness.Quenbo(display=display.name, program=variant.program, env=variant.env,
                             run_dir=variant.run_dir, dist=variant.dist)
    program.poll_seconds = START_UP_POLL_SECONDS
    try:
        program.start()
        program.wait_title(variant.title)
        start_up = time.monotonic() - program.started_at
        program.poll_seconds = harness.Quenbo.poll_seconds
        program.wait_at_rest()
        resident, peak = memory_kib(program.pid)
        if program.close() != 0:
            raise RuntimeError(f"{variant.name} did not end with code 0")
    finally:
        program.stop()
    return start_up, resident, peak


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    low, _, high = statistics.quantiles(values, n=4, method="inclusive")
    return low, high


def spread(values, unit="", scale=1.0, digits=2):
    values = [v * scale for v in values]
    low, high = quartiles(values)
    return (f"median {statistics.median(values):.{digits}f}{unit}, middle half "
            f"{low:.{digits}f}-{high:.{digits}f}{unit}, all {min(values):.{digits}f}-"
            f"{max(values):.{digits}f}{unit}")


def load():
    return " ".join(f"{value:.1f}" for value in os.getloadavg())


def report(variants, bare, load_before):
    print(f"\n{RUNS} rounds, each program once per round in rotating order, one warmed X server;"
          f" load average {load_before} before, {load()} after ({os.cpu_count()} processors)")
    print("start-up, exec to the readable title:")
    for variant in variants:
        print(f"  {variant.name:34} {spread(variant.start_ups, ' ms', 1000, 0)}")
    print("idle resident memory:")
    for variant in variants:
        print(f"  {variant.name:34} {spread(variant.resident, ' MiB', 1 / 1024, 1)}"
              f"  (peak median {statistics.median(variant.peaks) / 1024:.1f} MiB)")
    print("against the bare frame of the same round:")
    for variant in variants:
        if variant is bare:
            continue
        start_up = [a / b for a, b in zip(variant.start_ups, bare.start_ups)]
        memory = [a / b for a, b in zip(variant.resident, bare.resident)]
        print(f"  {variant.name:34} start-up ratio {spread(start_up, 'x')}")
        print(f"  {'':34} memory ratio   {spread(memory, 'x')}")


def main():
    bare_program, window_only_program, rankings_bench = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="quenbo-bench-window-") as scratch, \
            harness.Display() as display:
        def full_rankings(name):
            folder = Path(scratch) / name
            folder.mkdir()
            subprocess.run([rankings_bench, "--write-full-table", str(folder)], check=True)
            return folder

        bare = Variant("bare wx frame with a list box", BARE_TITLE, program=bare_program)
        variants = [
            Variant("Quenbo, sound, 40 rankings", QUENBO_TITLE, run_dir=full_rankings("ranked")),
            # No such sound driver: the program runs as on a machine without a sound device.
            Variant("Quenbo, sound off, no rankings", QUENBO_TITLE,
                    env={"SDL_AUDIODRIVER": "none"}),
            Variant("the game's window alone", WINDOW_ONLY_TITLE, program=window_only_program),
            bare,
        ]
        if os.environ.get("QUENBO_BENCH_OTHER_DIST"):
            variants.insert(1, Variant("other build, sound, 40 rankings", QUENBO_TITLE,
                                       run_dir=full_rankings("other"),
                                       dist=os.environ["QUENBO_BENCH_OTHER_DIST"]))
        load_before = load()
        for variant in variants:  # warms the X server and the file cache; not counted
            launch(variant, display)
        for round_number in range(RUNS):
            shift = round_number % len(variants)
            for variant in variants[shift:] + variants[:shift]:
                start_up, resident, peak = launch(variant, display)
                variant.start_ups.append(start_up)
                variant.resident.append(resident)
                variant.peaks.append(peak)
            print(f"round {round_number + 1}/{RUNS}: " + ", ".join(
                f"{v.start_ups[-1] * 1000:.0f} ms" for v in variants), flush=True)
        report(variants, bare, load_before)


if __name__ == "__main__":
    harness.enter_session()
    main()
