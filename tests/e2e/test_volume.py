"""The volume keys as a player meets them, heard through the mix: F5/F6 move the music, F7/F8
the effects, in steps of ten percent from anywhere in the window, during a game too, with no box
and no move of the focus; each step is heard at once, and the volumes hold in the next run."""

import tempfile
from pathlib import Path

import harness
from mix_capture import MixCapture, RATE, expected_frames

MUSIC_SWITCH = "游戏音乐(&M)"


class Volume(harness.TestCase):
    def heard_after(self, q, capture, *keys):
        """The sound the keys make, pressed in silence."""
        capture.wait_quiet(q)
        start = capture.position()
        q.key(*keys)
        return capture.wait_sound(q, start)

    def test_steps_are_heard_kept_and_never_move_the_focus(self):
        scratch = Path(self.enterContext(tempfile.TemporaryDirectory()))
        data = scratch / "data"
        capture = MixCapture(scratch / "first.raw")
        run_dir = scratch / "run"
        q = self.start(run_dir=run_dir, env={**capture.env(), "XDG_DATA_HOME": str(data)})
        cue = lambda name, percent=100: expected_frames(q.dist / "sounds" / f"{name}.wav", percent)
        q.wait_title("Quenbo(1.1)")
        q.wait_active()

        # The menu music, from 60 % down to nothing: the bottom's cue, then silence.
        q.key(*["F5"] * 6)
        capture.wait_quiet(q, RATE)
        # One step up and the music is back, and goes on.
        start = capture.position()
        q.key("F6")
        q.wait(lambda: capture.position() > start + 2 * RATE, "two seconds of mix")
        self.assertFalse(capture.silent_since(capture.position() - RATE // 2), "no music")

        # With the music switched off, a cue says so.
        q.key("Escape")
        q.wait_checked(MUSIC_SWITCH, False)
        self.assertEqual(self.heard_after(q, capture, "F6"), cue("musicoff"))

        # The effects: a cue at the new loudness, the top's own cue, the bottom's, at the
        # lowest step so that it is heard.
        q.choose_file_menu_item(3)
        q.wait_title("经典扫雷")
        self.assertTrue(q.is_focused("开始(&S)"))
        self.assertEqual(self.heard_after(q, capture, "F7"), cue("volume", 90))
        self.assertEqual(self.heard_after(q, capture, "F8"), cue("volumemax"))
        q.key(*["F7"] * 10)
        self.assertEqual(self.heard_after(q, capture, "F7"), cue("volumemin", 10))
        self.assertTrue(q.is_focused("开始(&S)"))
        self.assertIsNone(q.alert_text())

        # During a game: the game's list keeps the focus and its line.
        q.press_button("开始(&S)")
        line = q.wait_list_line(lambda text: text.startswith("X：1；Y：1；"))
        self.assertEqual(self.heard_after(q, capture, "F8"), cue("volume", 10))
        self.assertEqual(q.focused_list(), ("扫雷列表框", line))
        self.assertIsNone(q.alert_text())
        q.key("Up")
        q.wait_list_line(lambda text: text.startswith("X：1；Y：2；"))
        self.assertEqual(q.close(), 0)
        # Kept beside the program, like the rankings, in a folder it can write.
        self.assertEqual((q.run_dir / "settings.ini").read_bytes(),
                         b"; Quenbo settings: volumes in percent, 0 to 100 in steps of 10\r\n"
                         b"[volume]\r\nmusic=20\r\neffects=10\r\n")

        # The next run starts where this one ended: one step up from 10 %.
        capture = MixCapture(scratch / "second.raw")
        q = self.start(run_dir=run_dir, env={**capture.env(), "XDG_DATA_HOME": str(data)})
        q.wait_title("Quenbo(1.1)")
        q.wait_active()
        q.key("Escape")
        q.wait_checked(MUSIC_SWITCH, False)
        self.assertEqual(self.heard_after(q, capture, "F8"), cue("volume", 20))
        self.assertEqual(q.close(), 0)

    def test_a_garbled_settings_file_means_the_defaults(self):
        scratch = Path(self.enterContext(tempfile.TemporaryDirectory()))
        settings = scratch / "data" / "quenbo" / "settings.ini"
        settings.parent.mkdir(parents=True)
        settings.write_bytes(b"\xff\xfe[volume]\nmusic=loud\neffects=33\n\x00\x01")
        capture = MixCapture(scratch / "mix.raw")
        q = self.start(env={**capture.env(), "XDG_DATA_HOME": str(scratch / "data")})
        cue = lambda name, percent=100: expected_frames(q.dist / "sounds" / f"{name}.wav", percent)
        q.wait_title("Quenbo(1.1)")
        q.wait_active()
        q.key("Escape")
        q.wait_checked(MUSIC_SWITCH, False)
        self.assertEqual(self.heard_after(q, capture, "F8"), cue("volumemax"))
        self.assertEqual(self.heard_after(q, capture, "F7"), cue("volume", 90))
        self.assertEqual(q.close(), 0)
        self.assertIn(b"music=60\r\neffects=90\r\n", (q.run_dir / "settings.ini").read_bytes())


if __name__ == "__main__":
    harness.main()
