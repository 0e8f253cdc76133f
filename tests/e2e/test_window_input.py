"""How the window passes the player's input on: arrow keys reach the running game's list box,
keys pressed while the game waits are dropped, and a termination signal closes the window."""

import os
import signal

import harness

SWAP_PROMPT = "请选择硬币的位置：左光标，左方；右光标，右方；下光标，中间"
SWAP_VERDICTS = ("回答正确", "你答错了")


class WindowInput(harness.TestCase):
    def start_swap_game(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(2)
        q.wait_title("换位猜物")
        q.press_button("开始(&S)")
        q.wait_alert(contains="当前难度：1级")
        q.dismiss_alert()
        return q

    def test_a_key_pressed_while_the_bowls_move_is_dropped(self):
        q = self.start_swap_game()
        self.assertTrue(q.is_checked("游戏音乐(&M)"))
        # The bowls are exchanged for about ten seconds now; Escape would switch the music.
        q.key("Escape")
        self.assertIsNone(q.focused_list(), "the exchanges ended before the key was pressed")
        q.wait_list_line(SWAP_PROMPT)
        self.assertTrue(q.is_checked("游戏音乐(&M)"))
        # Had the first Escape been kept for later, this one would switch the music back on.
        q.key("Escape")
        q.wait_checked("游戏音乐(&M)", False)

    def test_an_arrow_key_answers_the_swap_game(self):
        q = self.start_swap_game()
        self.assertEqual(q.wait_list_line(SWAP_PROMPT), SWAP_PROMPT)
        self.assertEqual(q.focused_list()[0], "换位猜物列表框")
        q.key("Down")
        verdict = q.wait_alert(contains="你")
        self.assertTrue(any(v in verdict for v in SWAP_VERDICTS), verdict)

    def test_a_termination_signal_closes_the_window_cleanly(self):
        for signal_number in (signal.SIGTERM, signal.SIGINT):
            q = self.start()
            q.wait_title("Quenbo(1.1)")
            # Nothing else is going on in the window that could carry the close along.
            q.wait_at_rest()
            os.kill(q.pid, signal_number)
            self.assertEqual(q.exit_code(timeout=10), 0, signal_number)


if __name__ == "__main__":
    harness.main()
