"""Starts the built program several times on a private X server and prints how long it takes
from exec until a screen reader can read the idle window's title, and how much memory the
idle program has used at most (its peak resident set)."""

import os
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/e2e"))
import harness  # noqa: E402

RUNS = int(os.environ.get("QUENBO_BENCH_RUNS", "7"))


def peak_memory_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def measure_once():
    with harness.Quenbo() as quenbo:
        quenbo.wait_title("Quenbo(1.1)")
        start_up = time.monotonic() - quenbo.started_at
        quenbo.wait_at_rest()
        peak = peak_memory_kib(quenbo.pid)
        if quenbo.close() != 0:
            raise RuntimeError("the program did not end with code 0")
        return start_up, peak


def main():
    start_ups, peaks = zip(*(measure_once() for _ in range(RUNS)))
    print(f"window start-up to the readable idle title, {RUNS} runs (50 ms polling):")
    print(f"  median {statistics.median(start_ups) * 1000:.0f} ms, "
          f"min {min(start_ups) * 1000:.0f} ms, max {max(start_ups) * 1000:.0f} ms")
    print(f"peak resident memory of the idle program: median {statistics.median(peaks) / 1024:.1f}"
          f" MiB, max {max(peaks) / 1024:.1f} MiB")


if __name__ == "__main__":
    harness.enter_session()
    main()
