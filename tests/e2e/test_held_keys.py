"""A key held down never skips a box: the auto-repeats of a key that was down when a box opened
do not reach it, so each box stays until the player presses a key anew."""

import harness
from test_mines import LOST, cell_line, snake
from test_number_puzzle import PROMPT_START

REPORT = "你一共扫清地雷"
SCORE = "本轮得分0\n！"
# Presses the keyboard's auto-repeat sends into a box before the key is let go.
REPEATS = 3


def dig_with_space_held_until_a_mine(q):
    """Walks the field from the focused cell on, digging every cell with Space held down until
    the dig is told; at the mine it returns with Space still down."""
    cells = list(snake())
    here = tuple(map(int, cell_line(q.wait_list_line(cell_line)).groups()[:2]))
    cells = cells[cells.index(here):]
    for (x, y), following in zip(cells, cells[1:]):
        here = f"X：{x}；Y：{y}；"
        line = q.wait_list_line(lambda l: l.startswith(here) and cell_line(l))
        if cell_line(line)[3] is None:
            q.key_down("space")
            told = q.wait(lambda: (q.alert_text() and "mine") or dug(q, here),
                          f"the dig at {here} to be told")
            if told == "mine":
                return
            q.key_up("space")
        step = {(1, 0): "Right", (-1, 0): "Left", (0, 1): "Up"}[
            (following[0] - x, following[1] - y)]
        q.key(step)
    raise AssertionError("the whole field was walked without meeting a mine")


def dug(q, here):
    found = q.focused_list()
    return found is not None and found[1].startswith(here) and \
        cell_line(found[1]) is not None and cell_line(found[1])[3] is not None


class HeldKeys(harness.TestCase):
    def hold_on_in_the_box(self, q, key):
        """Keeps the held key down until the box that has just opened has been sent repeats of
        it, then lets it go."""
        presses = q.watch_box_key_presses()
        q.wait(lambda: presses.count() >= REPEATS, f"{key} to repeat into the box")
        q.key_up(key)

    def test_space_held_while_digging_leaves_every_box_up(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(3)
        q.press_button("开始(&S)")
        q.wait_list_line("X：1；Y：1；")
        dig_with_space_held_until_a_mine(q)
        self.hold_on_in_the_box(q, "space")
        q.wait_at_rest()
        self.assertEqual(q.alert_text(), LOST)
        self.assertIn(REPORT, q.dismiss_alert_for_next(REPORT))

        # Space pressed on purpose closes the report and is held on into the score box.
        q.key_down("space")
        self.assertEqual(q.wait_alert(contains="本轮得分"), SCORE)
        self.hold_on_in_the_box(q, "space")
        q.wait_at_rest()
        self.assertEqual(q.alert_text(), SCORE)
        # A press after the let-go is one on purpose.
        q.key("space")
        q.wait_no_alert()
        q.wait_title("Quenbo(1.1)")

    def test_return_held_into_the_number_prompt_answers_nothing(self):
        q = self.start()
        self.return_held_into_the_number_prompt(q)

    def return_held_into_the_number_prompt(self, q):
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(1)
        q.press_button("开始(&S)")
        q.wait_alert(contains="目前难度为1级")
        # Return on purpose closes the first box and is held on into the input box.
        q.key_down("Return")
        prompt = q.wait_input_box(contains=PROMPT_START)
        self.hold_on_in_the_box(q, "Return")
        # Typed after the repeats, so it lands once they have all been dealt with.
        q.type_text("7")
        q.wait(lambda: q.entry_text() == "7", "the typed 7 in the entry")
        self.assertEqual(q.input_box_text(), prompt)
        self.assertIsNone(q.alert_text())


if __name__ == "__main__":
    harness.main()
