"""The program starts idle, a game is chosen from the File menu with the keyboard, its
instructions are shown, the players' guide opens with or without a program for it, and closing
the window ends the program cleanly."""

import os
import subprocess
import tempfile
from pathlib import Path

import harness

BUTTONS = ("开始(&S)", "说明(&I)", "排行榜(&R)")
IDLE_HINT = "选择游戏请按Alt+F，帮助请按Alt+H。"
NUMBER_INSTRUCTIONS_START = "数字推测游戏：\n方法：根据游戏给出的一组四个数字"


class Spine(harness.TestCase):
    def test_idle_window_then_a_chosen_game_and_its_instructions(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        for button in BUTTONS:
            self.assertFalse(q.is_enabled(button), button)
        self.assertTrue(q.is_enabled("文件(&F)"))
        self.assertTrue(q.is_checked("游戏音乐(&M)"))
        # What to do next, on the focused line a screen reader reads.
        self.assertEqual(q.wait_list_line(IDLE_HINT), IDLE_HINT)
        self.assertEqual(q.focused_list()[0], "操作提示")

        q.choose_file_menu_item(1)
        q.wait_title("数字推测")
        for button in BUTTONS:
            q.wait_enabled(button)
        self.assertFalse(q.is_enabled("文件(&F)"))
        self.assertTrue(q.is_focused("开始(&S)"))
        self.assertFalse(q.is_enabled("操作提示"), "the hint tells of the idle window only")

        q.key("alt+i")
        text = q.wait_alert(contains="数字推测游戏")
        self.assertTrue(text.startswith(NUMBER_INSTRUCTIONS_START), text)
        self.assertNotIn("\r", text)
        self.assertTrue(text.endswith("数与数之间的关系也会越复杂。"), text)
        q.dismiss_alert()

        self.assertEqual(q.close(), 0)

    def test_alt_and_a_buttons_letter_presses_it_before_a_menu_with_that_letter(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        # Nothing to press in the idle window: Alt+S opens 设置, whose letter is S too.
        self.assert_alt_s_opens_the_settings_menu(q)
        q.choose_file_menu_item(1)
        q.wait_title("数字推测")
        for focused, key, box in [("开始(&S)", "alt+r", "以下为数字推测的排行榜："),
                                  ("开始(&S)", "alt+i", "数字推测游戏："),
                                  ("说明(&I)", "alt+s", "数字推测开始！")]:
            q._named(focused).queryComponent().grabFocus()
            q.wait(lambda: q.is_focused(focused), f"the focus on {focused}")
            q.key(key)
            self.assertTrue(q.wait_alert().startswith(box), key)
            q.dismiss_alert()
        # The game has started: its input box is cancelled and the game is lost.
        q.cancel_input_box()
        q.dismiss_alert_for_next("本轮得分")
        q.dismiss_alert()
        q.wait_title("Quenbo(1.1)")
        self.assertEqual(q.close(), 0)

    def assert_alt_s_opens_the_settings_menu(self, q):
        pyatspi = harness._atspi()
        menu = q._named("设置(&S)")
        q.wait_active()
        q.key("alt+s")
        q.wait(lambda: menu.getState().contains(pyatspi.STATE_SELECTED), "the 设置 menu")
        q.key("Escape")
        q.wait(lambda: not menu.getState().contains(pyatspi.STATE_SELECTED), "the menu to close")

    def test_usage_item_hands_the_readme_to_the_default_opener_without_a_shell(self):
        with tempfile.TemporaryDirectory() as scratch:
            scratch = Path(scratch)
            # Stands in for the system's opener: writes down the arguments it was given.
            opener = scratch / "bin" / "xdg-open"
            opener.parent.mkdir()
            opener.write_text('#!/bin/sh\nprintf "%s\\n" "$#" "$@" > "$OPENED.part"\n'
                              'mv "$OPENED.part" "$OPENED"\n')
            opener.chmod(0o755)
            opened = scratch / "opened"
            # A shell reading this folder's name would run the command in it.
            run_dir = scratch / "Quenbo games $(touch shell-ran)"
            q = self.start(run_dir=run_dir, env={
                "PATH": f"{opener.parent}:{os.environ['PATH']}", "OPENED": str(opened)})
            q.wait_title("Quenbo(1.1)")

            q.choose_menu_item("帮助(&H)", 0)
            q.wait(opened.exists, "the opener to be called")
            self.assertEqual(opened.read_text().splitlines(), ["1", f"{run_dir}/readme.txt"])
            self.assertFalse((run_dir / "shell-ran").exists())
            self.assertFalse(Path("shell-ran").exists())
            self.assertEqual(q.close(), 0)

    def test_usage_item_shows_the_guide_itself_when_no_program_opens_it(self):
        pyatspi = harness._atspi()
        # No opener on the path, or one that fails; closed by Escape or by its button.
        cases = [("no opener", None, ["Escape"]),
                 ("a failing opener", "#!/bin/sh\nexit 4\n", ["Tab", "space"])]
        for what, opener_script, closing_keys in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as scratch:
                opener_folder = Path(scratch)
                if opener_script:
                    opener = opener_folder / "xdg-open"
                    opener.write_text(opener_script)
                    opener.chmod(0o755)
                q = self.start(env={"PATH": str(opener_folder)})
                guide = (q.run_dir / "readme.txt").read_text(encoding="utf-8-sig")
                q.wait_title("Quenbo(1.1)")
                q.choose_menu_item("帮助(&H)", 0)
                self.assertEqual(q.wait_readme_box(), guide)
                # The toolkit gives the field the focus once the box is on the screen.
                q.wait(lambda: q.readme_box_field().getState().contains(pyatspi.STATE_FOCUSED),
                       "the guide's text to have the focus")
                field = q.readme_box_field()
                state = field.getState()
                self.assertFalse(state.contains(pyatspi.STATE_EDITABLE))
                self.assertEqual(field.queryText().caretOffset, 0)
                q.key(*closing_keys)
                q.wait(lambda: q.readme_box_text() is None, "the guide box to close")
                self.assertEqual(q.close(), 0)

    def test_usage_item_says_so_when_the_guide_is_missing(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        (q.run_dir / "readme.txt").unlink()
        q.choose_menu_item("帮助(&H)", 0)
        self.assertEqual(q.wait_alert(contains="找不到使用说明文件"),
                         f"找不到使用说明文件：\n{q.run_dir}/readme.txt\n"
                         "请把 readme.txt 放回程序所在的文件夹。")
        q.dismiss_alert()
        self.assertEqual(q.close(), 0)

    def test_without_a_display_one_line_says_so(self):
        program = Path(os.environ.get("QUENBO_DIST_DIR") or harness.ROOT / "dist/linux") / "quenbo"
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        cases = [("no display named", env,
                  "no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n"),
                 ("a display that is not there", dict(env, DISPLAY=":1999"),
                  "no display: cannot connect to DISPLAY=:1999\n")]
        for what, program_env, said in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                ended = subprocess.run([str(program)], env=program_env, cwd=folder,
                                       capture_output=True, text=True, timeout=60)
                self.assertEqual((ended.returncode, ended.stderr), (1, said))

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
