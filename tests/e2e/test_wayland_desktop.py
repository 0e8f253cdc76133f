"""On a Wayland desktop the game takes the path it takes on X: its window opens through the X
server (XWayland on a real desktop), where the held-key filter works, unless the player chose a
backend with GDK_BACKEND. Here a headless Wayland compositor runs beside Xvfb, and the program
is told of both, as a program on a Wayland desktop is."""

import os
import subprocess
import time
from pathlib import Path

import harness
import test_held_keys


class WaylandDesktop(harness.TestCase):
    # Borrowed, not inherited: the held-key tests themselves run in their own file.
    hold_on_in_the_box = test_held_keys.HeldKeys.hold_on_in_the_box
    return_held_into_the_number_prompt = \
        test_held_keys.HeldKeys.return_held_into_the_number_prompt

    def setUp(self):
        # The player's own choice is what the program must not override; the test sets none.
        os.environ.pop("GDK_BACKEND", None)
        socket = f"quenbo-wayland-{os.getpid()}"
        runtime = Path(os.environ["XDG_RUNTIME_DIR"])
        compositor = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--idle-time=0",
             "--no-config"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=harness._end_with_harness)
        self.addCleanup(lambda: (compositor.terminate(), compositor.wait()))
        deadline = time.monotonic() + 30
        while not (runtime / socket).exists():
            self.assertIsNone(compositor.poll(), "the Wayland compositor ended")
            self.assertLess(time.monotonic(), deadline, "the Wayland compositor did not start")
            time.sleep(0.05)
        self.wayland = {"WAYLAND_DISPLAY": socket}

    def test_the_window_opens_on_the_x_display_and_filters_held_keys(self):
        q = self.start(env=self.wayland)
        q.wait_title("Quenbo(1.1)")
        q.wait(q._main_window_id, "the main window on the X display")
        self.return_held_into_the_number_prompt(q)

    def test_a_backend_the_player_chose_is_kept(self):
        # Proves the compositor above takes windows: told to, GTK opens the window there.
        q = self.start(env={**self.wayland, "GDK_BACKEND": "wayland"})
        q.wait_title("Quenbo(1.1)")
        self.assertIsNone(q._main_window_id(), "the window opened on X despite GDK_BACKEND")


if __name__ == "__main__":
    harness.main()
