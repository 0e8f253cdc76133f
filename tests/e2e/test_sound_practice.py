"""Help → 声音练习 as a player meets it: read through AT-SPI, heard through the mix. The selected
game's list box (the hint's, for the number puzzle) lists its sounds under a heading, moving
through the lines plays each line's sound, Space plays it again, and Escape or Return gives the
selected game back without touching the music switch. In the idle window the hint's list box
lists the games first."""

import tempfile
from pathlib import Path

import harness
from mix_capture import MixCapture, RATE, expected_frames

BUTTONS = ("开始(&S)", "说明(&I)", "排行榜(&R)")
PRACTICE = "声音练习(&P)"
HOW_TO = "上下光标键逐个试听，空格键再听一遍，回车或Esc键结束"
PLACES = ("最左边", "左边", "正中", "右边", "最右边")

SHOOTING_LINES = (
    [f"{kind}出现，{place}" for kind in ("一枪靶", "两枪靶", "三枪靶", "四枪靶", "五枪靶")
     for place in PLACES]
    + [f"靶子落下，{place}" for place in PLACES]
    + [f"枪口转到{place}" for place in PLACES]
    + ["开枪打中靶子", "靶子被击碎", "开枪没打中", "没有子弹了", "换上新弹夹", "通过第十关",
       "打开排行榜"])
SWAP_LINES = [
    "新一轮开始", "硬币在左边的碗下", "硬币在中间的碗下，每轮开始时硬币也这样落下",
    "硬币在右边的碗下", "左边和中间的碗换位", "右边和中间的碗换位", "你选左边的碗",
    "你选中间的碗", "你选右边的碗", "答对了", "答错了", "通过第十关", "打开排行榜"]
MINE_LINES = [
    "走一步", "走不过去，到边了", "做上地雷标记", "取消地雷标记", "挖开，周围没有地雷",
    "挖开，周围有地雷", "这里已经挖过了", "挖到地雷，爆炸", "全部地雷都已标出", "打开排行榜"]
NUMBER_LINES = ["答对了", "答错了", "通过第十关", "打开排行榜"]
HINT = "操作提示"
IDLE_HINT = "选择游戏请按Alt+F，帮助请按Alt+H。"
CHOICE_HEADING = "声音练习：上下光标键选择游戏，回车键听这个游戏的声音，Esc键结束"


def heading(title, lines):
    return f"{title}声音练习，共{len(lines)}个声音：{HOW_TO}"


class SoundPractice(harness.TestCase):
    def open_practice(self, q, game_index, title, list_name, lines):
        q.choose_file_menu_item(game_index)
        q.wait_title(title)
        q.wait_enabled(PRACTICE)
        q.choose_menu_item("帮助(&H)", 1)
        q.wait_list_line(heading(title, lines))
        self.assertEqual(q.focused_list()[0], list_name)
        for control in (*BUTTONS, PRACTICE):
            self.assertFalse(q.is_enabled(control), control)

    def read_every_line(self, q, lines):
        for line in lines:
            q.key("Down")
            q.wait_list_line(line)

    def wait_back_to_the_selected_game(self, q, list_name):
        q.wait(lambda: q.is_focused("开始(&S)"), "the focus back on Start")
        for control in (*BUTTONS, PRACTICE):
            self.assertTrue(q.is_enabled(control), control)
        self.assertFalse(q.is_enabled(list_name))

    def test_shooting_lines_and_their_sounds(self):
        scratch = Path(self.enterContext(tempfile.TemporaryDirectory()))
        capture = MixCapture(scratch / "mix.raw")
        q = self.start(env=capture.env())
        sounds = q.dist / "sounds"
        q.wait_title("Quenbo(1.1)")
        # The shooting game has no music: the mix holds the practice's sounds alone.
        self.open_practice(q, 0, "快枪射击", "射击列表框", SHOOTING_LINES)
        self.read_every_line(q, SHOOTING_LINES)

        # Moving onto a line plays its sound as the line is read.
        q.key("Home")
        q.wait_list_line(heading("快枪射击", SHOOTING_LINES))
        capture.wait_quiet(q)
        start = capture.position()
        q.key("Down")
        q.wait_list_line("一枪靶出现，最左边")
        self.assertEqual(capture.wait_sound(q, start), expected_frames(sounds / "target11.mp3"))

        q.key(*["Down"] * 30)
        q.wait_list_line("枪口转到最左边")
        capture.wait_quiet(q)
        start = capture.position()
        q.key("space")
        self.assertEqual(capture.wait_sound(q, start), expected_frames(sounds / "trigger1.wav"))
        start = capture.position()
        q.key("Down")
        q.wait_list_line("枪口转到左边")
        self.assertEqual(capture.wait_sound(q, start), expected_frames(sounds / "trigger2.wav"))

        # The heading has no sound.
        capture.wait_quiet(q)
        start = capture.position()
        q.key("Home")
        q.wait_list_line(heading("快枪射击", SHOOTING_LINES))
        q.wait(lambda: capture.position() > start + RATE // 2, "half a second of mix")
        self.assertTrue(capture.silent_since(start))

        q.key("Escape")
        self.wait_back_to_the_selected_game(q, "射击列表框")
        self.assertTrue(q.is_checked("游戏音乐(&M)"))
        self.assertEqual(q.title(), "快枪射击")

        # Return ends it too; then Escape is the music switch again and the game starts as ever.
        q.choose_menu_item("帮助(&H)", 1)
        q.wait_list_line(heading("快枪射击", SHOOTING_LINES))
        q.key("Return")
        self.wait_back_to_the_selected_game(q, "射击列表框")
        q.key("Escape")
        q.wait_checked("游戏音乐(&M)", False)
        q.press_button("开始(&S)")
        q.wait_alert(contains="射击")
        q.dismiss_alert()
        q.wait(lambda: q.focused_list() == ("射击列表框", ""), "the game's empty list")
        self.assertEqual(q.close(), 0)

    def test_number_swap_and_minesweeper_lines(self):
        for game_index, title, list_name, lines in ((1, "数字推测", HINT, NUMBER_LINES),
                                                    (2, "换位猜物", "换位猜物列表框", SWAP_LINES),
                                                    (3, "经典扫雷", "扫雷列表框", MINE_LINES)):
            with self.subTest(title):
                q = self.start()
                q.wait_title("Quenbo(1.1)")
                self.open_practice(q, game_index, title, list_name, lines)
                self.read_every_line(q, lines)
                q.key("Down")  # the last line stays
                q.key("Up")
                q.wait_list_line(lines[-2])
                q.key("Return")
                self.wait_back_to_the_selected_game(q, list_name)
                self.assertEqual(q.close(), 0)

    def test_in_the_idle_window_a_game_is_chosen_first(self):
        scratch = Path(self.enterContext(tempfile.TemporaryDirectory()))
        capture = MixCapture(scratch / "mix.raw")
        q = self.start(env=capture.env())
        sounds = q.dist / "sounds"
        q.wait_title("Quenbo(1.1)")
        q.wait_list_line(IDLE_HINT)
        q.key("Escape")  # the music off: the mix holds the practice's sounds alone
        q.wait_checked("游戏音乐(&M)", False)
        q.choose_menu_item("帮助(&H)", 1)
        q.wait_list_line(CHOICE_HEADING)
        self.assertEqual(q.focused_list()[0], HINT)
        self.assertFalse(q.is_enabled("文件(&F)"))
        self.read_every_line(q, ["快枪射击", "数字推测", "换位猜物", "经典扫雷"])
        q.key("Up", "Up")
        q.wait_list_line("数字推测")
        q.key("Return")
        q.wait_list_line(heading("数字推测", NUMBER_LINES))
        capture.wait_quiet(q)
        start = capture.position()
        q.key("Down")
        q.wait_list_line("答对了")
        self.assertEqual(capture.wait_sound(q, start), expected_frames(sounds / "correct.wav"))
        self.assertEqual(q.title(), "Quenbo(1.1)")

        q.key("Escape")
        q.wait_list_line(IDLE_HINT)
        q.wait_enabled("文件(&F)")
        self.assertFalse(q.is_checked("游戏音乐(&M)"))
        # Escape while the games are listed ends it as well; then it is the music switch again.
        q.choose_menu_item("帮助(&H)", 1)
        q.wait_list_line(CHOICE_HEADING)
        q.key("Escape")
        q.wait_list_line(IDLE_HINT)
        q.key("Escape")
        q.wait_checked("游戏音乐(&M)")
        self.assertEqual(q.close(), 0)


if __name__ == "__main__":
    harness.main()
