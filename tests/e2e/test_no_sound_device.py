"""With no sound device the player is told once, in a box over the window that is up, and the
games still run."""

import harness

NO_DEVICE = ("没有可用的声音设备，听不到游戏的提示音、靶子的声音和背景音乐。\n"
             "请接好耳机或音箱，然后重新启动本程序；游戏仍然可以进行。")


class NoSoundDevice(harness.TestCase):
    def test_one_box_says_so_and_a_game_still_plays(self):
        # A driver SDL does not have: no device opens, as on a machine without a sound card.
        q = self.start(env={"SDL_AUDIODRIVER": "none-such"})
        q.wait_title("Quenbo(1.1)")
        self.assertEqual(q.wait_alert(), NO_DEVICE)
        q.dismiss_alert()
        q.choose_file_menu_item(3)
        q.press_button("开始(&S)")
        q.wait_list_line("X：1；Y：1；")
        q.key("Up")
        q.wait_list_line("X：1；Y：2；")
        self.assertIsNone(q.alert_text(), "told once a run")
        self.assertEqual(q.close(), 0)

    def test_a_device_that_opens_brings_no_box(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        # The sound set loads once the window is up; the hint is then read in peace.
        q.wait_list_line("选择游戏请按Alt+F，帮助请按Alt+H。")
        q.wait_at_rest()
        self.assertIsNone(q.alert_text())


if __name__ == "__main__":
    harness.main()
