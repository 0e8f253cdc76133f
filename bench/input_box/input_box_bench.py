"""How long a typed answer takes to be judged: from the Return key pressed in an input box until
a screen reader can read the next box, through AT-SPI. Plays the number puzzle over and over
(a right answer, a wrong one, then the name for the ranking when one is asked) and prints the
median and the 90th percentile.

    input_box_bench.py [BASELINE_DIST]

With a baseline folder (another build's dist/linux, also taken from $QUENBO_BENCH_BASELINE),
both programs are measured in turns, side by side on the same machine, and the ratio of their
medians is printed too.
"""

import os
import re
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import harness  # noqa: E402
from timed_keys import KeyPresser  # noqa: E402

ROUNDS = int(os.environ.get("QUENBO_BENCH_ROUNDS", "4"))
GAMES_PER_ROUND = 2
PROMPT_START = "本轮的四个数字分别为："


def linear_answer(prompt):
    line = next(line for line in prompt.splitlines() if line.endswith("，"))
    terms = [int(term) for term in re.findall(r"-?\d+", line)]
    return terms[3] + terms[1] - terms[0]


def timed_answer(q, keys, text, next_box):
    """Types the answer, presses Return, and returns the seconds until next_box() is true."""
    q.wait_input_box()
    q.key("ctrl+a")
    q.type_text(text)
    q.wait(lambda: q.entry_text() == text, f"the typed answer {text!r}")
    pressed = keys.press("Return")
    while not next_box():
        if time.monotonic() - pressed > 10:
            raise RuntimeError("no box followed the answer")
        time.sleep(0.001)
    return time.monotonic() - pressed


def play_one_game(q, keys):
    """One number puzzle from the idle window back to it; returns its measured waits."""
    alert = lambda: q.alert_text() is not None  # noqa: E731
    q.wait_title("Quenbo(1.1)")
    q.choose_file_menu_item(1)
    q.press_button("开始(&S)")
    q.dismiss_alert()
    samples = [timed_answer(q, keys, str(linear_answer(q.wait_input_box(PROMPT_START))), alert)]
    q.dismiss_alert_for_next("目前难度为2级")
    q.dismiss_alert()
    samples.append(timed_answer(q, keys, "999999999", alert))
    q.dismiss_alert_for_next("本轮得分")
    q.key("Return")
    # The name is asked while the score earns a place among the ten.
    asked = q.wait(lambda: (q.input_box_text() is not None and "name") or
                   (q.alert_text() is None and q.title() == "Quenbo(1.1)" and "idle"),
                   "the name prompt or the idle window")
    if asked == "name":
        samples.append(timed_answer(q, keys, "bench", alert))
        q.dismiss_alert()
    return samples


def measure_round(dist):
    with harness.Quenbo(dist=dist) as q:
        keys = KeyPresser(q.display)
        try:
            samples = []
            for _ in range(GAMES_PER_ROUND):
                samples += play_one_game(q, keys)
            q.wait_title("Quenbo(1.1)")
            if q.close() != 0:
                raise RuntimeError("the program did not end with code 0")
            return samples
        finally:
            keys.close()


def describe(name, samples):
    ms = sorted(s * 1000 for s in samples)
    p90 = ms[min(len(ms) - 1, round(0.9 * (len(ms) - 1)))]
    print(f"  {name}: {len(ms)} answers, median {statistics.median(ms):.0f} ms, "
          f"90th percentile {p90:.0f} ms, min {ms[0]:.0f} ms, max {ms[-1]:.0f} ms")
    return statistics.median(ms)


def main():
    current = Path(os.environ.get("QUENBO_DIST_DIR") or harness.ROOT / "dist/linux")
    builds = {"this build": current}
    baseline = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("QUENBO_BENCH_BASELINE")
    if baseline:
        builds["baseline"] = Path(baseline)
    samples = {name: [] for name in builds}
    for _ in range(ROUNDS):
        # In turns, so a busier moment of the machine falls on both.
        for name, dist in builds.items():
            samples[name] += measure_round(dist)
    print("Return in an input box until the next box is readable (AT-SPI polled every ~1 ms):")
    medians = {name: describe(name, values) for name, values in samples.items()}
    if "baseline" in medians:
        ratio = medians["this build"] / medians["baseline"]
        print(f"  median of this build / baseline: {ratio:.2f}")


if __name__ == "__main__":
    harness.enter_session()
    main()
