"""The ranking file as players meet it: two windows in one folder lose neither's entries, a
damaged file is kept aside with one word to the player, a failed save is told and tried again,
and the end of the X display still keeps what was earned."""

import tempfile
from pathlib import Path

import harness
from test_closing import enter_name, number_ranking, play_number_game_to_the_name_prompt

DAMAGED_NOTICE_START = "排行榜文件无法读取，可能已经损坏。\n原来的文件已原样保留为：\n"
DAMAGED_NOTICE_END = "\n新的成绩会记入新的排行榜文件。"
UNSAVED_NOTICE = ("排行榜未能保存：系统拒绝写入排行榜文件。\n"
                  "原来的排行榜文件完好无损，下次保存时会再试一次。")


class RankingFile(harness.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.run_dir = Path(folder.name) / "run"

    def test_two_windows_in_one_folder_keep_both_players_entries(self):
        first = self.start(run_dir=self.run_dir)
        second = self.start(run_dir=self.run_dir)
        first.wait_title("Quenbo(1.1)")
        second.wait_title("Quenbo(1.1)")

        play_number_game_to_the_name_prompt(first)
        enter_name(first, "alpha")
        first.dismiss_alert()
        # The second window read the file before the first one's entry; its list shows both.
        play_number_game_to_the_name_prompt(second)
        shown = enter_name(second, "beta")
        self.assertLess(shown.index("alpha"), shown.index("beta"), "the older equal score first")
        second.dismiss_alert()

        self.assertEqual(second.close(), 0)
        self.assertEqual(first.close(), 0)  # closed last, having read the file before "beta"
        third = self.start(run_dir=self.run_dir)
        ranking = number_ranking(third)
        self.assertIn("alpha", ranking)
        self.assertIn("beta", ranking)
        self.assertEqual(ranking.count("、"), 2, ranking)

    def test_a_damaged_file_is_kept_aside_and_the_player_told_once(self):
        self.run_dir.mkdir()
        damaged = b"QNBS but not a sealed ranking file at all"
        (self.run_dir / "ranking.scfg").write_bytes(damaged)

        q = self.start(run_dir=self.run_dir)
        notice = q.wait_alert(contains="排行榜文件无法读取")
        kept = sorted(self.run_dir.glob("ranking.scfg.damaged-*"))
        self.assertEqual(len(kept), 1)
        self.assertEqual(kept[0].read_bytes(), damaged)
        self.assertRegex(kept[0].name, r"^ranking\.scfg\.damaged-\d{8}-\d{6}$")
        self.assertEqual(notice, DAMAGED_NOTICE_START + str(kept[0]) + DAMAGED_NOTICE_END)
        q.dismiss_alert()

        play_number_game_to_the_name_prompt(q)
        enter_name(q, "fresh")
        q.dismiss_alert()
        self.assertEqual(q.close(), 0)

        q = self.start(run_dir=self.run_dir)
        self.assertIn("fresh", number_ranking(q))  # no word about the old file this time
        self.assertEqual(q.close(), 0)
        self.assertEqual(kept[0].read_bytes(), damaged)

    def test_a_failed_save_is_told_and_the_end_of_the_display_saves_it_again(self):
        q = self.start(run_dir=self.run_dir)
        q.wait_title("Quenbo(1.1)")
        # The lock file cannot be opened while a folder stands in its place.
        blocker = self.run_dir / "ranking.scfg.lock"
        blocker.mkdir()
        play_number_game_to_the_name_prompt(q)
        enter_name(q, "kept")
        self.assertEqual(q.dismiss_alert_for_next(contains="排行榜未能保存"), UNSAVED_NOTICE)
        q.dismiss_alert()
        self.assertFalse((self.run_dir / "ranking.scfg").exists())

        blocker.rmdir()
        q.end_display()  # the player's session ends without a word
        self.assertEqual(q.exit_code(), 0)
        q.stop()

        q = self.start(run_dir=self.run_dir)
        self.assertIn("kept", number_ranking(q))
        self.assertEqual(q.close(), 0)


if __name__ == "__main__":
    harness.main()
