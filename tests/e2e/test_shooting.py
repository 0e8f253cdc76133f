"""A round of the shooting gallery played from the keyboard: the game is chosen from the File
menu, level 1 is announced, the gun is turned, fired and reloaded, and after its sixty ticks
the round is judged, scored and the window goes back to idle."""

import re
import time

import harness

SHOOTING_LIST = "射击列表框"
PAUSED = "游戏已暂停，按回车键继续。"
LEVEL_ONE = "新一轮的射击即将开始，请做好准备！\n目前难度为1级。"
RESULT = re.compile(r"本次射击共击倒枪靶(\d+)个，子弹击中数为(\d+)发，命中率为(\d+)%。\n"
                    r"你未能达到进入下一轮射击的要求，很遗憾，只能退出比赛，祝你下次成功！")
# Sixty ticks of half a second; the bound leaves room for a busy machine's reading delays.
SHORTEST_ROUND_SECONDS = 25
ROUND_TIMEOUT_SECONDS = 150


class Shooting(harness.TestCase):
    def test_a_round_played_by_keyboard_is_judged_after_sixty_ticks(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(0)
        q.wait_title("快枪射击")
        q.press_button("开始(&S)")
        self.assertEqual(q.wait_alert(contains="目前难度为"), LEVEL_ONE)
        q.dismiss_alert()
        started = time.monotonic()

        q.wait(lambda: (q.focused_list() or ("",))[0] == SHOOTING_LIST,
               "the shooting list to take the keys")
        self.assertTrue(q.is_enabled(SHOOTING_LIST))
        # At most three shots go off, so no more than three targets can fall: the round fails
        # whatever the random targets did.
        up_presses = 3
        q.key("Left", "Up", "Right", "Right", "Down", "shift+Up", "Up", "Left", "Up")

        result = q.wait(lambda: (t := q.alert_text()) is not None and "本次射击" in t and t,
                        "the round's result", timeout=ROUND_TIMEOUT_SECONDS)
        self.assertGreaterEqual(time.monotonic() - started, SHORTEST_ROUND_SECONDS)
        match = RESULT.fullmatch(result)
        self.assertIsNotNone(match, result)
        downed, hits, rate = map(int, match.groups())
        self.assertLessEqual(downed, hits)
        self.assertLessEqual(hits, up_presses)
        if hits == 0:
            self.assertEqual(rate, 0)
        else:
            # Every hit was one of at most three shots.
            self.assertGreaterEqual(rate, hits * 100 // up_presses)
            self.assertLessEqual(rate, 100)
        # The score box follows at once: there is no moment without a box to wait for.
        q.key("Return")

        score = rate * (hits + downed * 10) // 200
        self.assertEqual(q.wait_alert(contains="本轮得分"), f"本轮得分{score}\n！")
        q.dismiss_alert()
        if score > 0:
            q.answer_input_box("e2e")
            ranking = q.wait_alert(contains="排行榜")
            self.assertTrue(ranking.startswith("以下为快枪射击的排行榜："), ranking)
            self.assertIn("e2e", ranking)
            q.dismiss_alert()

        q.wait_title("Quenbo(1.1)")
        q.wait_enabled("文件(&F)")
        self.assertFalse(q.is_enabled(SHOOTING_LIST))
        self.assertFalse(q.is_enabled("开始(&S)"))
        self.assertEqual(q.close(), 0)

    def test_a_paused_round_ends_as_many_seconds_after_it_resumed_as_it_had_left(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(0)
        q.wait_title("快枪射击")
        q.press_button("开始(&S)")
        q.wait_alert(contains="目前难度为")
        q.dismiss_alert()
        q.wait(lambda: (q.focused_list() or ("",))[0] == SHOOTING_LIST,
               "the shooting list to take the keys")
        # Some of the round is played before the pause.
        q.wait(lambda: q.key("ctrl") or 0 < seconds_left(q.focused_list()[1]) < 28,
               "the round to have run a while")
        left_at_pause = seconds_left(q.focused_list()[1])

        q.key("Pause")
        paused_at = time.monotonic()
        self.assertEqual(q.wait_alert(contains="暂停"), PAUSED)
        # The player is away for longer than the round had left: nothing happens meanwhile.
        # (This is the player's absence, not a wait for the program.)
        time.sleep(left_at_pause + 3)
        self.assertEqual(q.alert_text(), PAUSED)
        q.key("Return")
        q.wait_no_alert()
        resumed = time.monotonic()
        q.key("ctrl")
        left_at_resume = seconds_left(q.wait_list_line(lambda line: "本轮还剩" in line))
        # The status line was read a moment before the pause.
        self.assertLessEqual(left_at_resume, left_at_pause)
        self.assertGreaterEqual(left_at_resume, left_at_pause - 2, "the pause spent the round")

        q.wait(lambda: (t := q.alert_text()) is not None and "本次射击" in t,
               "the round's result", timeout=ROUND_TIMEOUT_SECONDS)
        # The last tick of the round can be half a second short of its seconds left.
        self.assertGreaterEqual(time.monotonic() - resumed, left_at_resume - 1)
        self.assertGreaterEqual(resumed - paused_at, left_at_pause + 3)
        self.assertEqual(q.close(), 0)


def seconds_left(status_line):
    match = re.search(r"本轮还剩(\d+)秒", status_line)
    return int(match.group(1)) if match else -1


if __name__ == "__main__":
    harness.main()
