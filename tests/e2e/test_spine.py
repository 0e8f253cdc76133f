"""The program starts idle, a game is chosen from the File menu with the keyboard, its
instructions are shown, and closing the window ends the program cleanly."""

import harness

BUTTONS = ("开始(&S)", "说明(&I)", "排行榜(&R)")
NUMBER_INSTRUCTIONS_START = "数字推测游戏：\n方法：根据游戏给出的一组四个数字"


class Spine(harness.TestCase):
    def test_idle_window_then_a_chosen_game_and_its_instructions(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        for button in BUTTONS:
            self.assertFalse(q.is_enabled(button), button)
        self.assertTrue(q.is_enabled("文件(&F)"))
        self.assertTrue(q.is_checked("游戏音乐(&M)"))

        q.choose_file_menu_item(1)
        q.wait_title("数字推测")
        for button in BUTTONS:
            q.wait_enabled(button)
        self.assertFalse(q.is_enabled("文件(&F)"))
        self.assertTrue(q.is_focused("开始(&S)"))

        q.key("alt+i")
        text = q.wait_alert(contains="数字推测游戏")
        self.assertTrue(text.startswith(NUMBER_INSTRUCTIONS_START), text)
        self.assertNotIn("\r", text)
        self.assertTrue(text.endswith("数与数之间的关系也会越复杂。"), text)
        q.dismiss_alert()

        self.assertEqual(q.close(), 0)

    def test_escape_switches_the_music_off_and_on(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.key("Escape")
        q.wait_checked("游戏音乐(&M)", False)
        q.key("Escape")
        q.wait_checked("游戏音乐(&M)", True)
        self.assertEqual(q.close(), 0)


if __name__ == "__main__":
    harness.main()
