"""The cup-swapping game: arrow keys pressed while the bowls move are not taken as answers;
the answer is taken once the prompt line is in the focused list box."""

import harness

PROMPT = "请选择硬币的位置：左光标，左方；右光标，右方；下光标，中间"
RIGHT = "回答正确，真有你的！\n再接再厉！"
WRONG = "对不起，你答错了……\n祝你下次成功！"


class SwapGame(harness.TestCase):
    def test_arrows_before_the_prompt_do_nothing_and_one_after_it_answers(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(2)
        q.wait_title("换位猜物")
        q.press_button("开始(&S)")
        self.assertEqual(q.wait_alert(contains="当前难度"), "换位猜物，准备开始！\n当前难度：1级！")
        q.dismiss_alert()

        # The bowls move for more than ten seconds at level 1.
        q.key("Left", "Right", "Down")
        self.assertIsNone(q.focused_list(), "the exchanges ended before the keys were pressed")
        self.assertEqual(q.wait_list_line(PROMPT), PROMPT)
        self.assertEqual(q.focused_list()[0], "换位猜物列表框")
        # Escape switches the music off only after every key queued before it has been handled,
        # so an arrow kept from the exchanges would have opened its verdict by then.
        q.key("Escape")
        q.wait_checked("游戏音乐(&M)", False)
        self.assertIsNone(q.alert_text())
        self.assertEqual(q.focused_list(), ("换位猜物列表框", PROMPT))

        q.key("Down")
        verdict = q.wait(lambda: q.alert_text() in (RIGHT, WRONG) and q.alert_text(),
                         "the verdict of the answer")
        if verdict == RIGHT:
            q.dismiss_alert_for_next(contains="当前难度：2级！")
            q.dismiss_alert()
            q.wait_list_line(PROMPT)
        else:
            self.assertEqual(q.dismiss_alert_for_next(contains="本轮得分"), "本轮得分0\n！")
            q.dismiss_alert()
            q.wait_title("Quenbo(1.1)")
        self.assertEqual(q.close(), 0)


if __name__ == "__main__":
    harness.main()
