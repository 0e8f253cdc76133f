"""End-to-end harness: the real Quenbo window on a private X server, read like a screen reader.

Each `Quenbo` runs the built program from a fresh folder (a copy of `quenbo` beside links to
the dist's sounds/, music/ and readme.txt, so ranking.scfg lands there) on its own Xvfb with
openbox, with SDL's dummy sound driver. It reads the window through AT-SPI and types with
xdotool. Every wait polls a condition until a timeout; nothing sleeps a fixed time.

A test file:

    import harness

    class Spine(harness.TestCase):
        def test_title(self):
            q = self.start()                      # a running Quenbo, ended after the test
            q.wait_title("Quenbo(1.1)")
            q.choose_file_menu_item(1)            # 0 shooting, 1 number, 2 swap, 3 mines
            q.press_button("说明(&I)")           # captions with or without "&"
            text = q.wait_alert(contains="数字推测游戏")
            q.dismiss_alert()
            self.assertEqual(q.close(), 0)        # the exit code

    if __name__ == "__main__":
        harness.main()                            # runs the file inside its own D-Bus session

harness.enter_session() does the same for a script that is no unittest file (a benchmark).

Quenbo(run_dir=None, dist=None, timeout=30, env=None, display=None, program=None,
       installed=None)
    run_dir: a folder to run in and keep (e.g. to start twice on one ranking.scfg); by default
    a temporary folder that is removed at the end. dist: the built program's folder (default
    $QUENBO_DIST_DIR, else dist/linux). env: more environment variables for the program.
    display: an X display that already runs with a window manager, to run on instead of a
    private one (a `Display`'s name, for programs that run in turn on one display).
    program: another wx program to run the same way instead of the dist's quenbo (a benchmark's
    baseline). installed: an installed program to start where it is, in run_dir as its working
    folder, instead of a copy. `start()`/`stop()`, or use it as a context manager.
Display(timeout=30): a private Xvfb with openbox; `name` is its X display (":12").
    `start()`/`stop()`, or use it as a context manager.
Reading:  title(), is_enabled(name), is_checked(name), is_focused(name), alert_text(),
          input_box_text(), entry_text(), entry_selection(), readme_box_text(), readme_box_field() (its
          accessible), focused_list() -> (list name, selected line) or None,
          size(name=None) -> (width, height) in pixels of the named control, or of the window
Waiting:  wait(condition, what), wait_title(title), wait_enabled(name, enabled=True),
          wait_active() (the main window has the keyboard),
          wait_at_rest() (no processor time used for a while),
          wait_checked(name, checked=True), wait_alert(contains=""), wait_no_alert(),
          wait_input_box(contains=""), wait_readme_box() -> its text,
          wait_list_line(line or predicate) -> the line,
          wait_box_has_keyboard(), watch_box_key_presses() -> KeyPresses (count())
Acting:   key(*keys) (xdotool names: "Return", "ctrl", "alt+F4"), key_down(key), key_up(key),
          type_text(text),
          press_button(name), choose_file_menu_item(index), choose_menu_item(caption, index),
          dismiss_alert(),
          dismiss_alert_for_next(contains="") -> the next box's text (boxes shown back to back),
          answer_input_box(text), cancel_input_box(), close() -> exit code (closes the window
          through the window manager, as its close button does)
Other:    run_dir, pid, display, started_at (time.monotonic() at its start), exit_code(timeout),
          log() (the program's output), screenshot(path), end_display() (the X server goes
          away under the program, as at a log-out)
A name is what a screen reader says: a caption without its "&" ("开始(S)") or a list box name
("扫雷列表框"). `press_button` and the name lookups take captions with "&" as well.
"""

import ctypes
import filecmp
import functools
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SESSION_MARK = "QUENBO_E2E_SESSION"
PR_SET_PDEATHSIG = 1


def enter_session():
    """Runs the calling script again inside a D-Bus session of its own, unless it is in one."""
    if os.environ.get(SESSION_MARK) == "1":
        _end_with_harness()  # the session's end ends the script too
        return
    # The accessibility bus puts its socket in the runtime folder (else in ~/.cache): a
    # private one keeps sessions that run side by side from meeting on one bus.
    runtime = tempfile.mkdtemp(prefix="quenbo-e2e-session-")
    # The session's temporary folders go there too, so they go with it even after a crash.
    os.mkdir(os.path.join(runtime, "tmp"))
    env = dict(os.environ, **{SESSION_MARK: "1", "XDG_RUNTIME_DIR": runtime,
                              "TMPDIR": os.path.join(runtime, "tmp")})
    try:
        code = subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=env,
                               preexec_fn=_end_with_harness)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(code)


def main():
    """Runs the calling test file's unittest cases inside a D-Bus session of their own."""
    enter_session()
    run_tests()


def run_tests():
    """Runs the calling file's unittest cases and exits: 0 only when they ran and all passed. A
    file that collects no test fails, so a renamed or misspelt test cannot pass unseen."""
    result = unittest.main(module="__main__", verbosity=2, exit=False).result
    if result.testsRun == 0:
        print(f"{sys.argv[0]}: no test ran", file=sys.stderr)
        sys.exit(1)
    sys.exit(0 if result.wasSuccessful() else 1)


@functools.cache
def _atspi():
    # Imported late: it must meet the session bus that main() has set up.
    import pyatspi
    return pyatspi


def _end_with_harness():
    # The calling process is killed when its parent dies, even by a test timeout.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _screen_name(name):
    return name.replace("&", "")


class KeyPresses:
    """Counts the key presses, auto-repeats included, that the X server sends to the window that
    has the keyboard (from the moment it has it). XInput 2 lets any client watch a window's keys
    beside the program that owns it."""

    _GENERIC_EVENT = 35
    _XI_KEY_PRESS = 2
    _XI_ALL_MASTER_DEVICES = 1

    class _EventMask(ctypes.Structure):
        _fields_ = [("deviceid", ctypes.c_int), ("mask_len", ctypes.c_int),
                    ("mask", ctypes.POINTER(ctypes.c_ubyte))]

    class _Event(ctypes.Structure):
        # The head of an XGenericEventCookie, padded to the size of an XEvent.
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("extension", ctypes.c_int), ("evtype", ctypes.c_int),
                    ("padding", ctypes.c_long * 20)]

    def __init__(self, display):
        self._x = x = ctypes.CDLL("libX11.so.6")
        xi = ctypes.CDLL("libXi.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_int)]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(self._Event)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xi.XISelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(self._EventMask), ctypes.c_int]
        self._xi = xi
        self._display = x.XOpenDisplay(display.encode())
        if not self._display:
            raise AssertionError(f"cannot open the display {display}")
        self._count = 0
        self._window = None
        self._watch_focus()

    def _watch_focus(self):
        """Watches the window that has the keyboard now. The window manager may give a box the
        keyboard a moment after the box says it is active: when the keyboard has moved, the
        count starts again at the window that has it."""
        window, revert = ctypes.c_ulong(), ctypes.c_int()
        self._x.XGetInputFocus(self._display, ctypes.byref(window), ctypes.byref(revert))
        if window.value == self._window:
            return
        mask_bits = (ctypes.c_ubyte * 4)(1 << self._XI_KEY_PRESS)
        mask = self._EventMask(self._XI_ALL_MASTER_DEVICES, len(mask_bits), mask_bits)
        self._xi.XISelectEvents(self._display, window.value, ctypes.byref(mask), 1)
        self._x.XFlush(self._display)
        self._drain()
        self._window = window.value
        self._count = 0

    def _drain(self):
        event = self._Event()
        presses = 0
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, ctypes.byref(event))
            if event.type == self._GENERIC_EVENT and event.evtype == self._XI_KEY_PRESS:
                presses += 1
        return presses

    def count(self):
        self._watch_focus()
        self._count += self._drain()
        return self._count

    def close(self):
        self._x.XCloseDisplay(self._display)


def _wait_for(condition, what, timeout):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


class Display:
    """A private X server with a window manager, for one program or several in turn."""

    def __init__(self, timeout=30.0):
        self.timeout = timeout
        self.name = None
        self._work = Path(tempfile.mkdtemp(prefix="quenbo-display-"))
        self._processes = []

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self.name = self._start_x_server()
        self._start_window_manager()
        return self

    def stop(self):
        # openbox, then the X server under it.
        for process in reversed(self._processes):
            if process.poll() is not None:
                continue
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self._work, ignore_errors=True)

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                preexec_fn=_end_with_harness,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._processes.append(xvfb)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + self.timeout
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                raise AssertionError("Xvfb did not report its display")
            number += chunk
        os.close(read_end)
        return ":" + number.decode().strip()

    def _start_window_manager(self):
        ready = self._work / "openbox-ready"
        self._processes.append(subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", f"touch {ready}"],
            env=dict(os.environ, DISPLAY=self.name), preexec_fn=_end_with_harness,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        _wait_for(ready.exists, "openbox", self.timeout)


class Quenbo:
    # How often a wait asks again; a benchmark asks more often to time more finely.
    poll_seconds = 0.05

    def __init__(self, run_dir=None, dist=None, timeout=30.0, env=None, display=None,
                 program=None, installed=None):
        self._display = display
        self.dist = Path(dist or os.environ.get("QUENBO_DIST_DIR") or ROOT / "dist/linux")
        self.program = Path(program) if program else self.dist / "quenbo"
        self.installed = Path(installed) if installed else None
        self.timeout = timeout
        self._extra_env = env or {}
        self._work = Path(tempfile.mkdtemp(prefix="quenbo-e2e-"))
        self.run_dir = Path(run_dir) if run_dir else self._work / "run"
        self._own_display = None
        self._closing = []
        self._program = None
        self._app = None
        self._env = None

    # ---- life

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self._prepare_run_dir()
        if self._display is None:
            self._own_display = Display(self.timeout).start()
        # The tools run in the tests' environment; the program in that and its own variables.
        self._env = dict(os.environ, DISPLAY=self._display or self._own_display.name,
                         LANG="C.UTF-8")
        # A data folder of its own: the rankings go there when the run folder is read-only, one
        # left in the tester's home would be read instead of the run folder's, and the tester's
        # own settings stay untouched.
        program_env = {**self._env, "SDL_AUDIODRIVER": "dummy",
                       "XDG_DATA_HOME": str(self._work / "data"), **self._extra_env}
        program_env.pop("NO_AT_BRIDGE", None)
        with open(self._work / "quenbo.log", "wb") as out:
            self.started_at = time.monotonic()
            command = self.installed or self.run_dir / self.program.name
            self._program = subprocess.Popen([str(command)],
                                             cwd=self.run_dir, env=program_env, stdout=out,
                                             stderr=subprocess.STDOUT,
                                             preexec_fn=_end_with_harness)
        self.wait(lambda: self._frame() is not None, "the main window on AT-SPI")
        return self

    def stop(self):
        while self._closing:
            self._closing.pop()()
        # The program first, then its own display.
        if self._program is not None and self._program.poll() is None:
            self._program.terminate()
            try:
                self._program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._program.kill()
                self._program.wait()
        if self._own_display is not None:
            self._own_display.stop()
        shutil.rmtree(self._work, ignore_errors=True)

    @property
    def pid(self):
        return self._program.pid

    @property
    def display(self):
        """The X display the program runs on (":12")."""
        return self._env["DISPLAY"]

    def exit_code(self, timeout=None):
        try:
            return self._program.wait(timeout=timeout or self.timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end") from None

    def log(self):
        return (self._work / "quenbo.log").read_text(errors="replace")

    def _prepare_run_dir(self):
        self.run_dir.mkdir(parents=True, exist_ok=True)
        if self.installed:
            return
        program = self.run_dir / self.program.name
        # A second window in the same folder runs the copy the first one runs.
        if not (program.exists() and filecmp.cmp(self.program, program)):
            shutil.copy2(self.program, program)
        for name in ("sounds", "music", "readme.txt"):
            link = self.run_dir / name
            if (self.dist / name).exists() and not link.exists():
                link.symlink_to(self.dist / name)

    # ---- waiting

    def wait(self, condition, what, timeout=None):
        """Polls condition() until it returns a true value, which it returns. what names the
        condition in the failure; a callable is asked at the timeout, for the state then."""
        deadline = time.monotonic() + (timeout or self.timeout)
        last_error = None
        while True:
            if self._program is not None and self._program.poll() is not None:
                raise AssertionError(f"the program ended (code {self._program.returncode}) "
                                     f"while waiting for {self._described(what)}\n{self.log()}")
            try:
                value = condition()
                if value:
                    return value
            except Exception as error:  # the window may change under the reader; ask again
                last_error = error
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {self._described(what)}; "
                                     f"last error: {last_error}")
            time.sleep(self.poll_seconds)

    @staticmethod
    def _described(what):
        if not callable(what):
            return what
        try:
            return what()
        except Exception as error:  # the window changed under the reader
            return f"(not described: {error})"

    def wait_title(self, title):
        self.wait(lambda: self.title() == title,
                  lambda: f"the title {title!r} (now {self.title()!r})")

    def wait_enabled(self, name, enabled=True):
        self.wait(lambda: self.is_enabled(name) == enabled, f"{name} enabled={enabled}")

    def wait_checked(self, name, checked=True):
        self.wait(lambda: self.is_checked(name) == checked, f"{name} checked={checked}")

    def wait_alert(self, contains=""):
        return self.wait(lambda: (t := self.alert_text()) is not None and contains in t and t,
                         f"a message box containing {contains!r}")

    def wait_no_alert(self):
        self.wait(lambda: self.alert_text() is None, "the message box to close")

    def wait_box_has_keyboard(self):
        """Waits until a message box or an input box has the keyboard focus."""
        pyatspi = _atspi()
        self.wait(lambda: any(box.getState().contains(pyatspi.STATE_ACTIVE) for box in
                              self._toplevels(pyatspi.ROLE_ALERT) + self._input_boxes()),
                  "a box with the keyboard")

    def watch_box_key_presses(self):
        """A KeyPresses that counts, from now on, the presses sent to the box that has the
        keyboard (once one has it); closed after the test."""
        self.wait_box_has_keyboard()
        presses = KeyPresses(self.display)
        self._closing.append(presses.close)
        return presses

    def wait_readme_box(self):
        return self.wait(self.readme_box_text, "the players' guide box")

    def wait_input_box(self, contains=""):
        return self.wait(lambda: (t := self.input_box_text()) is not None and contains in t and t,
                         f"an input box containing {contains!r}")

    def wait_active(self):
        """Waits until the main window has the keyboard, so that keys reach it."""
        self.wait(lambda: self._frame().getState().contains(_atspi().STATE_ACTIVE),
                  "the main window to have the keyboard")

    def wait_at_rest(self, quiet_seconds=0.5):
        """Waits until the program has used no processor time for quiet_seconds."""
        def cpu_ticks():
            fields = Path(f"/proc/{self.pid}/stat").read_text().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime, stime
        state = {"ticks": cpu_ticks(), "since": time.monotonic()}

        def quiet():
            ticks = cpu_ticks()
            if ticks != state["ticks"]:
                state.update(ticks=ticks, since=time.monotonic())
            return time.monotonic() - state["since"] >= quiet_seconds
        self.wait(quiet, "the program to be at rest")

    def wait_list_line(self, expected):
        """Waits until the focused list box's selected line is `expected` (a text) or passes it
        (a predicate); returns the line."""
        matches = expected if callable(expected) else (lambda line: line == expected)

        def line():
            found = self.focused_list()
            return found is not None and matches(found[1]) and found[1]
        return self.wait(line,
                         lambda: f"a focused list line {expected!r} (now {self.focused_list()!r})")

    # ---- reading

    def _application(self):
        if self._app is None:
            for app in _atspi().Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self._program.pid:
                    self._app = app
        return self._app

    def _toplevels(self, role):
        app = self._application()
        if app is None:
            return []
        # Windows come and go: read them from the program, not from what was seen before.
        app.clear_cache()
        showing = _atspi().STATE_SHOWING
        return [w for w in app
                if w is not None and w.getRole() == role and w.getState().contains(showing)]

    def _frame(self):
        frames = self._toplevels(_atspi().ROLE_FRAME)
        return frames[0] if frames else None

    @staticmethod
    def _walk(accessible):
        yield accessible
        for child in accessible:
            if child is not None:
                yield from Quenbo._walk(child)

    def _named(self, name):
        name = _screen_name(name)
        for accessible in self._walk(self._frame()):
            if accessible.name == name:
                return accessible
        raise AssertionError(f"nothing named {name!r} in the window")

    def _has_state(self, name, state):
        return self._named(name).getState().contains(state)

    @staticmethod
    def _labels(window):
        pyatspi = _atspi()
        return "\n".join(a.name for a in Quenbo._walk(window)
                         if a.getRole() == pyatspi.ROLE_LABEL and a.name)

    def title(self):
        return self._frame().name

    def size(self, name=None):
        accessible = self._named(name) if name else self._frame()
        extents = accessible.queryComponent().getExtents(_atspi().DESKTOP_COORDS)
        return (extents.width, extents.height)

    def is_enabled(self, name):
        return self._has_state(name, _atspi().STATE_SENSITIVE)

    def is_checked(self, name):
        return self._has_state(name, _atspi().STATE_CHECKED)

    def is_focused(self, name):
        return self._has_state(name, _atspi().STATE_FOCUSED)

    def alert_text(self):
        """The text of the open message box, or None."""
        alerts = self._toplevels(_atspi().ROLE_ALERT)
        return self._labels(alerts[0]) if alerts else None

    def input_box_text(self):
        """The prompt of the open input box, or None."""
        boxes = self._input_boxes()
        return self._labels(boxes[0]) if boxes else None

    def entry_text(self):
        """What the open input box's entry holds, or None."""
        fields = [f for box in self._input_boxes() for f in self._text_fields(box, "SINGLE")]
        return fields[0].queryText().getText(0, -1) if fields else None

    def entry_selection(self):
        """(start, end) of the text selected in the open input box's entry, or None."""
        fields = [f for box in self._input_boxes() for f in self._text_fields(box, "SINGLE")]
        if not fields or fields[0].queryText().getNSelections() == 0:
            return None
        return tuple(fields[0].queryText().getSelection(0))

    def readme_box_field(self):
        """The read-only text field of the open players' guide box, or None."""
        fields = [f for box in self._boxes_with_text("MULTI")
                  for f in self._text_fields(box, "MULTI")]
        return fields[0] if fields else None

    def readme_box_text(self):
        """The text the open players' guide box shows, or None."""
        field = self.readme_box_field()
        return field.queryText().getText(0, -1) if field is not None else None

    def _input_boxes(self):
        return self._boxes_with_text("SINGLE")

    def _boxes_with_text(self, lines):
        # GTK shows wx's dialogs as frames or dialogs: the top-level windows with a text field
        # (one line for an input box, several for the guide) and no menu bar.
        pyatspi = _atspi()
        windows = self._toplevels(pyatspi.ROLE_DIALOG) + self._toplevels(pyatspi.ROLE_FRAME)
        return [w for w in windows
                if not any(a.getRole() == pyatspi.ROLE_MENU_BAR for a in self._walk(w))
                and self._text_fields(w, lines)]

    def _text_fields(self, window, lines):
        pyatspi = _atspi()
        state = getattr(pyatspi, f"STATE_{lines}_LINE")
        return [a for a in self._walk(window)
                if a.getRole() == pyatspi.ROLE_TEXT and a.getState().contains(state)]

    def focused_list(self):
        """(name, selected line) of the list box that has the keyboard focus, or None."""
        pyatspi = _atspi()
        for accessible in self._walk(self._frame()):
            if accessible.getRole() == pyatspi.ROLE_TABLE and \
                    accessible.getState().contains(pyatspi.STATE_FOCUSED):
                selected = [c.name for c in accessible
                            if c is not None and c.getState().contains(pyatspi.STATE_SELECTED)]
                return accessible.name, (selected[0] if selected else "")
        return None

    # ---- acting

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self._env, check=True)

    def key(self, *keys):
        self._xdotool("key", "--delay", "50", *keys)

    def key_down(self, key):
        """Presses the key and keeps it down: the X server repeats it until key_up."""
        self._xdotool("keydown", key)

    def key_up(self, key):
        self._xdotool("keyup", key)

    def type_text(self, text):
        # "--" ends the options: a text such as "-9" is typed, not read as one.
        self._xdotool("type", "--delay", "80", "--", text)

    def press_button(self, name):
        """Gives the button the keyboard focus and presses space, as a player does."""
        self.wait_enabled(name)
        # Not through the AT-SPI click action: it blocks while the box it opens is up.
        if not self.is_focused(name):
            self._named(name).queryComponent().grabFocus()
            self.wait(lambda: self.is_focused(name), f"the focus on {name}")
        self.key("space")

    def choose_file_menu_item(self, index):
        """Chooses item `index` (0 first) of the File menu from the keyboard."""
        self.choose_menu_item("文件(&F)", index)

    def choose_menu_item(self, menu_caption, index):
        """Opens a menu by its mnemonic (Alt+F for "文件(&F)"), goes down to item `index`
        (0 first) with the arrow key and chooses it with Return."""
        pyatspi = _atspi()
        self.wait_active()
        self.wait_enabled(menu_caption)
        menu = self._named(menu_caption)
        mnemonic = menu_caption[menu_caption.index("&") + 1].lower()
        self.key(f"alt+{mnemonic}")
        # The menu opens with its first item selected.
        self.wait(lambda: menu.getChildAtIndex(0).getState().contains(pyatspi.STATE_SELECTED),
                  f"the menu {menu_caption}")
        item = menu.getChildAtIndex(index)
        if index > 0:
            self.key(*["Down"] * index)
        self.wait(lambda: item.getState().contains(pyatspi.STATE_SELECTED), f"menu item {index}")
        self.key("Return")
        self.wait(lambda: not menu.getState().contains(pyatspi.STATE_SELECTED), "the menu to close")

    def dismiss_alert(self):
        self.wait_alert()
        self.key("Return")
        self.wait_no_alert()

    def dismiss_alert_for_next(self, contains=""):
        """Dismisses a message box that another, with a different text, follows at once (no
        moment without a box to wait for); returns the text of the next one."""
        shown = self.wait_alert()
        self.key("Return")
        return self.wait(lambda: (t := self.alert_text()) is not None and t != shown and
                         contains in t and t, f"the next message box containing {contains!r}")

    def answer_input_box(self, text):
        self.wait_input_box()
        self.key("ctrl+a")
        if text:
            self.type_text(text)
        self.key("Return")
        self.wait(lambda: self.input_box_text() is None, "the input box to close")

    def cancel_input_box(self):
        self.wait_input_box()
        self.key("Escape")
        self.wait(lambda: self.input_box_text() is None, "the input box to close")

    def close(self):
        """Closes the main window as its close button does; returns the exit code."""
        # Through the window manager, not Alt+F4: openbox now and then misses that key.
        window = self.wait(self._main_window_id, "the main window at the window manager")
        subprocess.run(["wmctrl", "-i", "-c", window], env=self._env, check=True)
        return self.exit_code()

    def _main_window_id(self):
        listing = subprocess.run(["wmctrl", "-l", "-p"], env=self._env, capture_output=True,
                                 text=True, check=True).stdout
        title = self.title()
        for line in listing.splitlines():
            window, _desktop, pid, *rest = line.split(None, 4)
            if int(pid) == self.pid and rest[-1:] == [title]:
                return window
        return None

    def end_display(self):
        """Ends the X server (and its window manager) under the running program."""
        xvfb = self._own_display._processes[0]
        xvfb.kill()
        xvfb.wait()

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", str(path)], env=self._env, check=True)


class TestCase(unittest.TestCase):
    """A unittest case whose programs are stopped, and their folders removed, after each test."""

    def start(self, **options):
        quenbo = Quenbo(**options)
        self.addCleanup(quenbo.stop)
        return quenbo.start()
