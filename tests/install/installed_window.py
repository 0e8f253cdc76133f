"""The installed program, started as its desktop entry starts it, as an ordinary player: it
opens idle, finds its data where the package put it, and closes cleanly.

Run inside the clean root by in_clean_root.py, with the harness beside it."""

import configparser
import os
import tempfile
from pathlib import Path

import harness

DESKTOP_ENTRY = Path("/usr/share/applications/quenbo.desktop")
DATA = Path("/usr/share/games/quenbo")


def desktop_command():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(DESKTOP_ENTRY, encoding="utf-8")
    return entry["Desktop Entry"]["Exec"]


class InstalledWindow(harness.TestCase):
    def test_idle_window_readme_and_close(self):
        command = desktop_command()
        self.assertTrue(os.path.isabs(command) and os.access(command, os.X_OK), command)
        with tempfile.TemporaryDirectory() as scratch:
            scratch = Path(scratch)
            # Stands in for the system's opener: writes down the file it was handed.
            opener = scratch / "bin" / "xdg-open"
            opener.parent.mkdir()
            opener.write_text('#!/bin/sh\nprintf "%s\\n" "$@" > "$OPENED.part"\n'
                              'mv "$OPENED.part" "$OPENED"\n')
            opener.chmod(0o755)
            opened = scratch / "opened"
            q = self.start(installed=command, env={
                "PATH": f"{opener.parent}:{os.environ['PATH']}", "OPENED": str(opened)})
            q.wait_title("Quenbo(1.1)")
            for button in ("开始(&S)", "说明(&I)", "排行榜(&R)"):
                self.assertFalse(q.is_enabled(button), button)
            self.assertTrue(q.is_enabled("文件(&F)"))
            self.assertTrue(q.is_checked("游戏音乐(&M)"))
            # The sound library, which the program opens itself, is there to be opened.
            q.wait(lambda: "libSDL2_mixer" in Path(f"/proc/{q.pid}/maps").read_text(),
                   "the sound library in the program")

            q.choose_menu_item("帮助(&H)", 0)
            q.wait(opened.exists, "the opener to be called")
            self.assertEqual(opened.read_text().splitlines(), [str(DATA / "readme.txt")])
            self.assertEqual(q.close(), 0)
            self.assertNotIn("sound is off", q.log())


if __name__ == "__main__":
    harness.main()
