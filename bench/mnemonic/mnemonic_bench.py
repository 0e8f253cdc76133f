"""How long a button's key takes to open its box: from the key sent until a screen reader can
read the box, through AT-SPI. Alt+S (with the focus on 说明), Alt+I and Alt+R (with the focus on
开始) beside Return on the focused button, in the number puzzle; prints the median and the 90th
percentile of each.

    mnemonic_bench.py [BASELINE_DIST]

With a baseline folder (another build's dist/linux, also taken from $QUENBO_BENCH_BASELINE),
both programs are measured in turns, side by side on the same machine.
"""

import os
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import harness  # noqa: E402
from timed_keys import KeyPresser  # noqa: E402

ROUNDS = int(os.environ.get("QUENBO_BENCH_ROUNDS", "4"))
TIMES_PER_ROUND = 5
NO_BOX_SECONDS = 3
START, INSTRUCTIONS, RANKING = "开始(&S)", "说明(&I)", "排行榜(&R)"
NAME_PROMPT = "请输入您的大名"
# (what is measured, the button with the focus, the key, what the box says)
CASES = [("Alt+S", INSTRUCTIONS, "Alt_L+s", "数字推测开始！"),
         ("Alt+I", START, "Alt_L+i", "数字推测游戏："),
         ("Alt+R", START, "Alt_L+r", "排行榜"),
         ("Return on 说明", INSTRUCTIONS, "Return", "数字推测游戏："),
         ("Return on 开始", START, "Return", "数字推测开始！")]


def focus(q, name):
    if not q.is_focused(name):
        q._named(name).queryComponent().grabFocus()
        q.wait(lambda: q.is_focused(name), f"the focus on {name}")


def timed_box(q, keys, focused, key, text):
    """Seconds from the key until a box saying `text` is readable, or None when none opens within
    NO_BOX_SECONDS; then closes it and whatever follows, back to the chosen game."""
    focus(q, focused)
    q.wait_active()
    pressed = keys.press(key)
    while not ((shown := q.alert_text()) is not None and text in shown):
        if time.monotonic() - pressed > NO_BOX_SECONDS:
            q.key("Escape")  # a menu with the same letter may have opened instead
            return None
        time.sleep(0.001)
    seconds = time.monotonic() - pressed
    back_to_the_game(q)
    return seconds


def back_to_the_game(q):
    """Closes every box until the window waits again with the number puzzle chosen; a game
    that has begun is ended by cancelling its input box, and a place it earned is named."""
    def settled():
        if q.input_box_text() is not None:
            return "input"
        if q.alert_text() is not None:
            return "alert"
        return q.title() in ("数字推测", "Quenbo(1.1)") and q.title()
    while (state := q.wait(settled, "a box or the waiting window")) != "数字推测":
        if state in ("input", "alert"):
            q.wait_box_has_keyboard()
            shown = q.input_box_text(), q.alert_text()
            if state == "input" and NAME_PROMPT in shown[0]:
                # A place earned is named: the box asks again until a name is given.
                q.type_text("bench")
                q.key("Return")
            else:
                q.key("Escape" if state == "input" else "Return")
            q.wait(lambda: (q.input_box_text(), q.alert_text()) != shown, "the box to close")
        else:
            q.choose_file_menu_item(1)
            q.wait_title("数字推测")


def measure_round(dist):
    with harness.Quenbo(dist=dist) as q:
        q.poll_seconds = 0.01
        keys = KeyPresser(q.display)
        try:
            q.wait_title("Quenbo(1.1)")
            q.choose_file_menu_item(1)
            q.wait_title("数字推测")
            samples = {name: [] for name, *_ in CASES}
            for _ in range(TIMES_PER_ROUND):
                for name, focused, key, text in CASES:
                    samples[name].append(timed_box(q, keys, focused, key, text))
            return samples
        finally:
            keys.close()


def main():
    current = Path(os.environ.get("QUENBO_DIST_DIR") or harness.ROOT / "dist/linux")
    builds = {"this build": current}
    baseline = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("QUENBO_BENCH_BASELINE")
    if baseline:
        builds["baseline"] = Path(baseline)
    samples = {build: {name: [] for name, *_ in CASES} for build in builds}
    for _ in range(ROUNDS):
        # In turns, so a busier moment of the machine falls on both.
        for build, dist in builds.items():
            for name, values in measure_round(dist).items():
                samples[build][name] += values
    print("A button's key until its box is readable (AT-SPI polled every ~1 ms), in ms:")
    print(f"  {'':16}" + "".join(f"{build + ' median':>22}{'p90':>8}" for build in builds))
    for name, *_ in CASES:
        row = f"  {name:16}"
        for build in builds:
            ms = sorted(s * 1000 for s in samples[build][name] if s is not None)
            if len(ms) < len(samples[build][name]):
                row += f"{'no box ' + str(len(samples[build][name]) - len(ms)):>22}{'':>8}"
                continue
            p90 = ms[min(len(ms) - 1, round(0.9 * (len(ms) - 1)))]
            row += f"{statistics.median(ms):22.0f}{p90:8.0f}"
        print(row)


if __name__ == "__main__":
    harness.enter_session()
    main()
