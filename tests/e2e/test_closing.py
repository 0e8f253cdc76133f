"""A close is honoured at once in any state: a signal or the window manager's close while a box
is open or the game waits ends the box, abandons the game (its score never entered unless its
place was earned already), keeps the rankings and ends the program with code 0."""

import os
import re
import signal
import tempfile
import time
from pathlib import Path

import harness

# Far below what a player takes to answer the boxes left, or the swap game's ten seconds of
# moving bowls; the program itself needs a fraction of it (the closing note gives figures).
PROMPT_CLOSE_LIMIT = 3.0
PROMPT_START = "本轮的四个数字分别为："
RANKING_HEADING = "以下为数字推测的排行榜："


def fifth_term(prompt):
    line = next(line for line in prompt.splitlines() if line.endswith("，"))
    terms = [int(term) for term in re.findall(r"-?\d+", line)]
    return terms[3] + terms[1] - terms[0]


def play_number_game_to_the_score_box(q):
    """Solves level 1 (5 points) and misses level 2; returns at the open score box."""
    q.choose_file_menu_item(1)
    q.wait_title("数字推测")
    q.press_button("开始(&S)")
    q.wait_alert(contains="目前难度为1级")
    q.dismiss_alert()
    q.answer_input_box(str(fifth_term(q.wait_input_box(contains=PROMPT_START))))
    q.wait_alert(contains="答案正确")
    q.dismiss_alert_for_next(contains="目前难度为2级")
    q.dismiss_alert()
    q.wait_input_box(contains=PROMPT_START)
    q.answer_input_box("not a number")
    q.wait_alert(contains="答案错误")
    q.dismiss_alert_for_next(contains="本轮得分5")


def play_number_game_to_the_name_prompt(q):
    """Plays to the score box of 5 points, dismisses it and returns at the open name prompt."""
    play_number_game_to_the_score_box(q)
    q.dismiss_alert()
    q.wait_input_box(contains="请输入您的大名")


def enter_name(q, name):
    q.answer_input_box(name)
    return q.wait_alert(contains=RANKING_HEADING)


def number_ranking(q):
    """The number game's ranking box as a player opens it from the idle window."""
    q.wait_title("Quenbo(1.1)")
    q.choose_file_menu_item(1)
    q.wait_title("数字推测")
    q.press_button("排行榜(&R)")
    text = q.wait_alert(contains=RANKING_HEADING)
    q.dismiss_alert()
    return text


class Closing(harness.TestCase):
    def assert_ends_cleanly(self, q, close):
        start = time.monotonic()
        close()
        code = q.exit_code(timeout=PROMPT_CLOSE_LIMIT)
        elapsed = time.monotonic() - start
        print(f"closed in {elapsed * 1000:.0f} ms", flush=True)
        self.assertEqual(code, 0)

    def test_a_signal_or_the_close_button_ends_an_open_box_or_wait(self):
        def instructions_box(q):
            q.choose_file_menu_item(1)
            q.press_button("说明(&I)")
            q.wait_alert(contains="数字推测游戏")

        def number_question(q):
            q.choose_file_menu_item(1)
            q.press_button("开始(&S)")
            q.wait_alert(contains="目前难度为1级")
            q.dismiss_alert()
            q.wait_input_box(contains=PROMPT_START)

        def moving_bowls(q):
            q.choose_file_menu_item(2)
            q.press_button("开始(&S)")
            q.wait_alert(contains="当前难度：1级")
            q.dismiss_alert()
            q.wait_no_alert()  # the bowls move now, for about ten seconds

        cases = [
            ("SIGTERM, a message box", instructions_box, signal.SIGTERM),
            ("SIGHUP, a number box", number_question, signal.SIGHUP),
            ("SIGINT, the swap game's wait", moving_bowls, signal.SIGINT),
            ("the window's close, a number box", number_question, None),
        ]
        for what, reach, signal_number in cases:
            with self.subTest(what):
                q = self.start()
                q.wait_title("Quenbo(1.1)")
                reach(q)
                if signal_number is None:
                    self.assert_ends_cleanly(q, q.close)
                else:
                    self.assert_ends_cleanly(q, lambda: os.kill(q.pid, signal_number))
                q.stop()

    def test_a_place_earned_is_kept_whatever_ends_the_name_prompt(self):
        """The game is over once its score is shown: a close on the score box or the name box
        keeps the place, with the name typed so far or 无名氏 when nothing was typed."""
        with tempfile.TemporaryDirectory() as folder:
            run_dir = Path(folder) / "run"
            q = self.start(run_dir=run_dir)
            q.wait_title("Quenbo(1.1)")
            play_number_game_to_the_name_prompt(q)
            self.assertIn("first", enter_name(q, "first"))
            # Closed while the list of the new entry is still open: the entry is already kept.
            self.assert_ends_cleanly(q, lambda: os.kill(q.pid, signal.SIGTERM))
            q.stop()

            cases = [
                ("the window's close, a name typed", "second", None),
                ("SIGTERM, nothing typed", "", signal.SIGTERM),
                ("SIGHUP, a name typed", "third", signal.SIGHUP),
                ("SIGTERM, only blanks typed", " \u3000\u00a0", signal.SIGTERM),
                ("SIGTERM on the score box, before the name is asked", None, signal.SIGTERM),
            ]
            for what, typed, signal_number in cases:
                with self.subTest(what):
                    q = self.start(run_dir=run_dir)
                    if typed is None:
                        play_number_game_to_the_score_box(q)
                    else:
                        play_number_game_to_the_name_prompt(q)
                    if typed:
                        q.type_text(typed)
                        q.wait(lambda: q.entry_text() == typed, f"{typed!r} in the box")
                    if signal_number is None:
                        self.assert_ends_cleanly(q, q.close)
                    else:
                        self.assert_ends_cleanly(q, lambda: os.kill(q.pid, signal_number))
                    q.stop()

            q = self.start(run_dir=run_dir)
            ranking = number_ranking(q)
            names = re.findall(r"\d+、\s*(\S+?)：", ranking)
            self.assertEqual(names, ["first", "second", "无名氏", "third", "无名氏", "无名氏"])
            self.assertEqual(q.close(), 0)
            print(f"closes during the name prompt: {len(cases)}, places kept: {len(names) - 1}",
                  flush=True)


if __name__ == "__main__":
    harness.main()
