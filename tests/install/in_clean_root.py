"""Inside the clean root, as root: installs the package, runs the installed program as an
ordinary player, and purges the package again, checking each step. Exits non-zero on the
first failed check.

    in_clean_root.py PACKAGE.deb"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
PLAYER = "player"


def run(*command, check=True):
    result = subprocess.run(command, capture_output=True, text=True)
    if check and result.returncode != 0:
        fail(f"{' '.join(command)} ended with {result.returncode}:\n"
             f"{result.stdout}{result.stderr}")
    return result


def fail(message):
    print(f"in_clean_root: {message}", file=sys.stderr)
    sys.exit(1)


def installed_paths():
    listed = run("dpkg-query", "-L", "quenbo").stdout.splitlines()
    return [Path(p) for p in listed if p.startswith("/")]


def check_installed():
    status = run("dpkg-query", "-W", "-f=${Status}", "quenbo").stdout
    if status != "install ok installed":
        fail(f"the package is {status!r} after installing it")
    paths = set(installed_paths())
    for wanted in ("/usr/games/quenbo", "/usr/share/games/quenbo/readme.txt",
                   "/usr/share/games/quenbo/sounds/trigger1.wav",
                   "/usr/share/games/quenbo/sounds/target55.mp3",
                   "/usr/share/games/quenbo/music/begin.mp3",
                   "/usr/share/applications/quenbo.desktop",
                   "/usr/share/icons/hicolor/scalable/apps/quenbo.svg"):
        if Path(wanted) not in paths or not Path(wanted).exists():
            fail(f"{wanted} was not installed")


def run_window_test_as_player():
    run("useradd", "--create-home", PLAYER)
    # The player reads the tests from a folder of their own, whatever the checkout allows.
    tests = Path(tempfile.mkdtemp(prefix="quenbo-install-test-"))
    for name in ("installed_window.py", "../e2e/harness.py"):
        shutil.copy(HERE / name, tests)
    shutil.chown(tests, PLAYER)
    result = subprocess.run(
        ["runuser", "-u", PLAYER, "--", "env", "-i", f"HOME=/home/{PLAYER}", f"USER={PLAYER}",
         "PATH=/usr/local/bin:/usr/bin:/bin:/usr/games", "PYTHONDONTWRITEBYTECODE=1",
         "/usr/bin/python3", str(tests / "installed_window.py")],
        cwd=tests)
    if result.returncode != 0:
        fail("the installed program's window test failed")


def check_purged(paths):
    # A purged package is unknown to dpkg, or known as not installed.
    status = run("dpkg-query", "-W", "-f=${Status}", "quenbo", check=False).stdout
    if status and not status.endswith(" not-installed"):
        fail(f"the package is still {status!r} after purging it")
    left = [str(p) for p in paths if p.exists() and not p.is_dir()]
    left += [str(p) for p in paths if p.is_dir() and "quenbo" in str(p)]
    if left:
        fail("left behind after purging: " + ", ".join(left))


def main():
    package = sys.argv[1]
    run("dpkg", "--install", package)
    check_installed()
    paths = installed_paths()
    run_window_test_as_player()
    run("dpkg", "--purge", "quenbo")
    check_purged(paths)
    print("in_clean_root: installed, ran and purged cleanly")


if __name__ == "__main__":
    main()
