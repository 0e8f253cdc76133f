"""The number puzzle played as a screen-reader user plays it: the four terms are read from the
input box, the law is worked out, and the fifth term is typed."""

import re

import harness

PROMPT_START = "本轮的四个数字分别为："


def shown_terms(prompt):
    """The four numbers of the prompt's line that lists them, each followed by "，"."""
    line = next(line for line in prompt.splitlines() if line.endswith("，"))
    return [int(term) for term in re.findall(r"-?\d+", line)]


class NumberPuzzle(harness.TestCase):
    def read_linear_puzzle(self, q):
        prompt = q.wait_input_box(contains=PROMPT_START)
        terms = shown_terms(prompt)
        self.assertEqual(len(terms), 4, prompt)
        step = terms[1] - terms[0]
        self.assertEqual([b - a for a, b in zip(terms, terms[1:])], [step] * 3, terms)
        return terms[3] + step

    def test_the_fifth_term_typed_passes_to_level_two_and_a_wrong_one_ends_the_game(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(1)
        q.wait_title("数字推测")
        q.press_button("开始(&S)")
        q.wait_alert(contains="目前难度为1级")
        q.dismiss_alert()

        q.answer_input_box(str(self.read_linear_puzzle(q)))
        q.wait_alert(contains="答案正确，你真有才！再接再厉！")
        q.dismiss_alert_for_next(contains="目前难度为2级")
        q.dismiss_alert()

        # A negative number that cannot be the answer, typed with its sign.
        answer = self.read_linear_puzzle(q)
        q.answer_input_box(str(-abs(answer) - 1))
        q.wait_alert(contains="答案错误，非常抱歉！")
        # The score of level 1 stands; on an empty list it asks for a name.
        score = q.dismiss_alert_for_next(contains="本轮得分")
        self.assertEqual(score, "本轮得分5\n！")
        q.dismiss_alert()
        # A blank name is asked again, offered selected: typing replaces it.
        q.wait_input_box()
        q.type_text("  ")
        q.wait(lambda: q.entry_text() == "  ", "the blank name typed")
        q.key("Return")
        q.wait(lambda: q.entry_selection() == (0, 2), "the blank name offered again, selected")
        self.assertIn("请输入您的大名", q.input_box_text())
        q.type_text("tester")
        q.key("Return")
        self.assertIn("\n1、 tester：", q.wait_alert(contains="tester"))
        q.dismiss_alert()
        q.wait_title("Quenbo(1.1)")
        self.assertTrue(q.is_enabled("文件(&F)"))
        self.assertEqual(q.close(), 0)

    def test_a_cancelled_box_is_judged_as_zero(self):
        q = self.start()
        q.wait_title("Quenbo(1.1)")
        q.choose_file_menu_item(1)
        q.press_button("开始(&S)")
        q.wait_alert(contains="目前难度为1级")
        q.dismiss_alert()

        answer = self.read_linear_puzzle(q)
        q.cancel_input_box()
        verdict = q.wait_alert(contains="答案")
        expected = "答案正确" if answer == 0 else "答案错误"
        self.assertIn(expected, verdict)


if __name__ == "__main__":
    harness.main()
