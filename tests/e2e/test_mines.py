"""The coordinate minesweeper played from the keyboard and read like a screen reader: the start
cell, moves with a refusal at the edge, a flag set and taken back, the Ctrl status line, and
digging cell after cell until a mine goes off, with the report of every mine."""

import re

import harness

LIST = "扫雷列表框"
CELL = re.compile(r"X：(\d+)；Y：(\d+)；(周围有[1-8]颗地雷。|周围无雷。)?(已标记为雷区。)?")
STATUS = re.compile(r"目前已经过(\d+)秒，已做过(\d+)处标记，已挖过(\d+)处地区。")
LOST = "你挖到了地雷，地雷爆炸了！\n扫雷任务没有全部完成，游戏结束。"
REPORT_START = re.compile(r"你一共扫清地雷0个，用时\d+秒。\n以下是雷区内所有地雷的坐标位置：")
MINE = re.compile(r"\n地雷(\d+)：X(\d+)，Y(\d+)；")


def cell_line(line):
    return CELL.fullmatch(line)


def status_line(flags):
    return lambda line: (m := STATUS.fullmatch(line)) is not None and int(m[2]) == flags and m


def snake():
    """Every cell once, each a single arrow key from the one before: row by row, upward."""
    for y in range(1, 13):
        xs = range(1, 13) if y % 2 else range(12, 0, -1)
        for x in xs:
            yield x, y


class Minesweeper(harness.TestCase):
    def test_move_flag_status_and_dig_until_a_mine(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(3)
        q.wait_title("经典扫雷")
        q.press_button("开始(&S)")
        q.wait_list_line("X：1；Y：1；")
        self.assertEqual(q.focused_list(), (LIST, "X：1；Y：1；"))
        self.assertFalse(q.is_enabled("开始(&S)"))

        # Left and Down are refused at the corner; Up then goes one row up from (1, 1).
        q.key("Left", "Down", "Up")
        q.wait_list_line("X：1；Y：2；")
        q.key("Right")
        q.wait_list_line("X：2；Y：2；")
        q.key("Down", "Left")
        q.wait_list_line("X：1；Y：1；")

        q.key("Return")
        q.wait_list_line("X：1；Y：1；已标记为雷区。")
        q.key("ctrl")
        status = q.wait_list_line(status_line(1))
        self.assertEqual(STATUS.fullmatch(status)[3], "0", status)
        q.key("Return")
        q.wait_list_line("X：1；Y：1；")
        q.key("ctrl")
        q.wait_list_line(status_line(0))
        q.key("Up")
        q.wait_list_line("X：1；Y：2；")
        q.key("Down")
        q.wait_list_line("X：1；Y：1；")

        mine = self.dig_until_a_mine(q)

        self.assertEqual(q.wait_alert(contains="地雷爆炸"), LOST)
        report = q.dismiss_alert_for_next("你一共扫清地雷")
        self.assertRegex(report, REPORT_START)
        mines = [(int(x), int(y)) for _, x, y in MINE.findall(report)]
        self.assertEqual([int(k) for k, _, _ in MINE.findall(report)], list(range(1, 21)))
        self.assertEqual(mines, sorted(set(mines)), "twenty distinct mines, by X then Y")
        self.assertIn(mine, mines)
        self.assertEqual(q.dismiss_alert_for_next("本轮得分"), "本轮得分0\n！")
        q.dismiss_alert()
        q.wait_title("Quenbo(1.1)")
        self.assertFalse(q.is_enabled(LIST))
        self.assertEqual(q.close(), 0)

    def dig_until_a_mine(self, q):
        """Walks the field from (1, 1) digging every cell not dug yet; returns the mine's cell."""
        cells = list(snake())
        first_dig = True
        for (x, y), following in zip(cells, cells[1:] + [None]):
            here = f"X：{x}；Y：{y}；"
            line = q.wait_list_line(lambda l: l.startswith(here) and cell_line(l))
            if cell_line(line)[3] is None:
                q.key("space")
                found = q.wait(lambda: q.alert_text() or self.dug_line(q, here),
                               f"the dig at {here} to be told")
                if q.alert_text() is not None:
                    return x, y
                self.assertTrue(cell_line(found)[3], found)
                if first_dig:
                    first_dig = False
                    self.check_dug_cell_is_refused_and_counted(q, found)
            if following is None:
                break
            step = {(1, 0): "Right", (-1, 0): "Left", (0, 1): "Up"}[
                (following[0] - x, following[1] - y)]
            q.key(step)
        self.fail("the whole field was walked without meeting a mine")

    @staticmethod
    def dug_line(q, here):
        found = q.focused_list()
        return found is not None and found[1].startswith(here) and \
            cell_line(found[1]) is not None and cell_line(found[1])[3] is not None and found[1]

    def check_dug_cell_is_refused_and_counted(self, q, line):
        # Digging it again changes nothing; the status that follows counts at least this cell.
        q.key("space", "ctrl")
        status = STATUS.fullmatch(q.wait_list_line(status_line(0)))
        self.assertGreaterEqual(int(status[3]), 1)
        self.assertIsNone(q.alert_text())
        # A step away and back announces the dug cell as before.
        q.key("Up", "Down")
        self.assertEqual(q.wait_list_line(line), line)


if __name__ == "__main__":
    harness.main()
