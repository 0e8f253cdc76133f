"""The Debian package as a player gets it: built from this build with CPack, its fields,
desktop entry, icons, manual page and licence checked, Debian's own checks (lintian, AppStream)
passed without an error or a warning, then installed in a clean root (a throw-away overlay of this machine),
the installed program started as its desktop entry does and checked idle, and the package
purged again without a trace. Needs root; skipped (code 77) otherwise."""

import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
import harness  # noqa: E402 -- found beside this folder

HERE = Path(__file__).resolve().parent
BUILD = Path(os.environ.get("QUENBO_BUILD_DIR", HERE.parents[1] / "build/release"))
SKIPPED = 77
# The libraries the program opens itself (the sound library, and ALSA to quiet it), which no
# tool reads from the program file.
LOADED_AT_RUN_TIME = ["libSDL2_mixer-2.0.so.0", "libasound.so.2"]


def output(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, check=True,
                          **options).stdout


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="quenbo-package-")
        work = Path(cls.scratch.name)
        subprocess.run(["cpack", "-G", "DEB", "-B", str(work / "cpack")], cwd=BUILD, check=True,
                       stdout=subprocess.DEVNULL)
        cls.deb = next((work / "cpack").glob("*.deb"))
        cls.files = work / "files"
        subprocess.run(["dpkg-deb", "-x", str(cls.deb), str(cls.files)], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def field(self, name):
        return output("dpkg-deb", "-f", str(self.deb), name).strip()

    def test_named_and_described_as_a_game(self):
        architecture = output("dpkg", "--print-architecture").strip()
        self.assertEqual(self.deb.name, f"quenbo_1.1_{architecture}.deb")
        self.assertEqual((self.field("Package"), self.field("Version"), self.field("Section"),
                          self.field("Architecture")), ("quenbo", "1.1", "games", architecture))

    def test_depends_names_the_package_of_every_library_the_program_links_or_loads(self):
        depends = {re.match(r"[^\s(]+", alternative.strip()).group(0)
                   for group in self.field("Depends").split(",")
                   for alternative in group.split("|")}
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]",
                            output("readelf", "-d", str(self.files / "usr/games/quenbo")))
        self.assertIn("libwx_gtk3u_core-3.2.so.0", needed)
        for library in needed + LOADED_AT_RUN_TIME:
            owners = output("dpkg-query", "-S", f"*/{library}").splitlines()
            packages = {owner.split(":")[0] for owner in owners}
            self.assertTrue(packages & depends, f"{library} ({packages}) is not in Depends")

    def test_desktop_entry_and_icon(self):
        entry = self.files / "usr/share/applications/quenbo.desktop"
        subprocess.run(["desktop-file-validate", str(entry)], check=True)
        text = entry.read_text(encoding="utf-8")
        for line in ("Exec=/usr/games/quenbo", "Icon=quenbo", "Categories=Game;",
                     "Name=Quenbo Audio Games", "Name[zh_CN]=Quenbo 听觉游戏"):
            self.assertIn(line + "\n", text)
        icon = self.files / "usr/share/icons/hicolor/scalable/apps/quenbo.svg"
        self.assertTrue(icon.read_text().lstrip().startswith("<?xml"))

    def test_debian_checks_pass_without_error_or_warning(self):
        lintian = subprocess.run(["lintian", "--fail-on", "error,warning", str(self.deb)],
                                 capture_output=True, text=True)
        self.assertEqual(lintian.returncode, 0, lintian.stdout + lintian.stderr)
        self.assertNotRegex(lintian.stdout, r"(?m)^[EW]: ")
        metainfo = self.files / "usr/share/metainfo/io.github.quenbo.quenbo.metainfo.xml"
        appstream = subprocess.run(["appstreamcli", "validate", "--no-net", str(metainfo)],
                                   capture_output=True, text=True)
        self.assertEqual(appstream.returncode, 0, appstream.stdout + appstream.stderr)
        self.assertNotRegex(appstream.stdout, r"(?m)^[EW]: ")

    def test_licence_manual_and_changelog(self):
        doc = self.files / "usr/share/doc/quenbo"
        copyright_text = (doc / "copyright").read_text()
        self.assertTrue(copyright_text.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        self.assertIn("Copyright: 2026 the Quenbo developers\nLicense: Expat\n", copyright_text)
        changelog = output("zcat", str(doc / "changelog.gz"))
        self.assertTrue(changelog.startswith("quenbo (1.1) "))
        manual = output("man", "-l", "-Tutf8", str(self.files / "usr/share/man/man6/quenbo.6.gz"),
                        env=dict(os.environ, MANWIDTH="200", LC_ALL="C.UTF-8"))
        manual = re.sub(r".\x08", "", manual)  # bold and underline as a terminal draws them
        for words in ("NAME", "quenbo - four audio mini-games", "KEYS", "ranking.scfg",
                      "settings.ini", "/usr/share/games/quenbo"):
            self.assertIn(words, manual)

    def test_icons_drawn_at_every_size(self):
        for size in (48, 64, 128, 256):
            icon = self.files / f"usr/share/icons/hicolor/{size}x{size}/apps/quenbo.png"
            self.assertEqual(output("identify", "-format", "%w %h %m", str(icon)),
                             f"{size} {size} PNG")

    def test_installs_runs_and_purges_cleanly_in_a_clean_root(self):
        result = subprocess.run([str(HERE / "clean-root"), "/usr/bin/python3",
                                 str(HERE / "in_clean_root.py"), str(self.deb)],
                                env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        self.assertEqual(result.returncode, 0)


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("test_install: skipped, installing a package needs root")
        sys.exit(SKIPPED)
    harness.run_tests()
