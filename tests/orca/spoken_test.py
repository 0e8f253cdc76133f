"""What a player hears: the real game played from the keyboard under the Orca screen reader,
checked by the words Orca speaks (its debug log holds every utterance). Runs inside session.sh:

    session.sh OUTDIR /usr/bin/python3 spoken_test.py JUNIT_XML

One program is played through from start to end, step after step; each step presses its keys
and waits for the utterances it expects, never for a fixed time. A step that fails leaves the
program where the next steps cannot go on, so they are reported as not reached. Every utterance,
with the step it followed, is kept in OUTDIR/heard.txt.
"""

import os
import re
import sys
import time
import traceback
import xml.etree.ElementTree as ElementTree
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[0] / "e2e"))
import harness  # noqa: E402
import speech  # noqa: E402
from test_held_keys import dig_with_space_held_until_a_mine  # noqa: E402
from test_mines import LOST  # noqa: E402

TIMEOUT = 30
KEY_ECHO = re.compile(r"(left |right )?[A-Za-z0-9]+ ")
BOX = "alert Quenbo."
GUIDE_FOURTH_LINE = ("Quenbo 是为盲人和低视力朋友制作的听觉小游戏合集，共有四个游戏：快枪射击、数字推测、"
                     "换位猜物、经典扫雷。")
NUMBER_INSTRUCTIONS = (
    "数字推测游戏：\n"
    "方法：根据游戏给出的一组四个数字，分析其规律并推测第五个数字的值，填写在编辑框内后按回车输入，"
    "回答正确即得分。\n"
    "回答正确一题，便可以进入下一难度，难度越高，数值越大，并且数与数之间的关系也会越复杂。")
NUMBER_PROMPT = re.compile(r"本轮的四个数字分别为：\n(-?\d+)，(-?\d+)，(-?\d+)，(-?\d+)，\n"
                           r"请根据这四个数字的变化规律推测并输入第五个数字的值。 text\.")
NAME_PROMPT = "您以跻身数字推测排行榜，恭喜！\n请输入您的大名，以供载入史册！ text."
PLAYER = "orca"
# Columns padded to 4, 20, 10 and 10 bytes of GBK; the number puzzle has no rank titles.
RANKING = f"以下为数字推测的排行榜：\n1、 {PLAYER}：{' ' * 14}5分；{' ' * 5}。{' ' * 8}\n"
RANKING_LINE = f"\\d+、 {PLAYER}：{' ' * 14}5分；{' ' * 5}。{' ' * 8}\n"
# Games of the number puzzle played one after another, each box answered once it is heard.
QUICK_GAMES = 3
# How long Space stays down once the minesweeper's loss box is up, repeating into it.
HELD_SECONDS = 1.5
IDLE_HINT = "选择游戏请按Alt+F，帮助请按Alt+H。"
SHOOTING_STATUS = re.compile(r"目前难度为1级，本轮还剩([12]?\d|30)秒，弹匣里还有30发子弹，已击倒枪靶0个，"
                             r"枪口对准从左数第2个方位。")
STATUS = re.compile(r"目前已经过\d+秒，已做过0处标记，已挖过0处地区。")
PAUSED = "游戏已暂停，按回车键继续。"
CHOICE_HEADING = "声音练习：上下光标键选择游戏，回车键听这个游戏的声音，Esc键结束."
NUMBER_PRACTICE_HEADING = ("数字推测声音练习，共4个声音：上下光标键逐个试听，空格键再听一遍，"
                           "回车或Esc键结束.")
MINE_PRACTICE_HEADING = ("经典扫雷声音练习，共10个声音：上下光标键逐个试听，空格键再听一遍，"
                         "回车或Esc键结束.")


class Heard:
    """The utterances Orca has spoken, read again from its log whenever they are asked for."""

    def __init__(self, log):
        self._log = log
        self._mark = 0

    def all(self):
        return [text for _, text in speech.utterances(self._log)]

    def mark(self):
        """What Orca says from now on answers what is done next."""
        self._mark = len(self.all())

    def press(self, q, *keys):
        self.mark()
        q.key(*keys)

    def since_keys(self):
        return self.all()[self._mark:]

    def wait(self, expected, what, timeout=TIMEOUT):
        """Waits until Orca has said, since the last keys, the utterances of `expected` one
        right after the other (each a text, or a pattern that matches the whole utterance);
        returns them, patterns as their matches."""
        expected = [e if isinstance(e, re.Pattern) else re.compile(re.escape(e)) for e in expected]
        deadline = time.monotonic() + timeout
        while True:
            # Orca's echo of a key may come between the utterances a step waits for.
            said = [u for u in self.since_keys() if not KEY_ECHO.fullmatch(u)]
            for start in range(len(said) - len(expected) + 1):
                found = [e.fullmatch(u) for e, u in zip(expected, said[start:])]
                if all(found):
                    return found
            if time.monotonic() > deadline:
                raise AssertionError(f"Orca did not say {what}; it said: {said}")
            time.sleep(0.05)


def linear_answer(match):
    terms = [int(match[i]) for i in range(1, 5)]
    return terms[3] + terms[1] - terms[0]


def steps(q, heard):
    """The steps in playing order: (name, what it does)."""
    def menu_key(key):
        # Once the main window has the keyboard again after a box: a player waits for Orca to
        # name the window, and a key pressed before goes to no window at all.
        q.wait_active()
        heard.press(q, key)

    def title():
        heard.wait(["Quenbo(1.1) frame."], "the window title")

    def idle_hint_at_start():
        heard.wait([IDLE_HINT], "what to do next, with no key pressed")

    def idle_practice():
        menu_key("alt+h")
        heard.wait(["帮助(H) menu.", "使用说明(I)"], "the Help menu")
        heard.press(q, "Down")
        heard.wait(["声音练习(P)"], "the sound practice item, usable in the idle window")
        heard.press(q, "Return")
        heard.wait([CHOICE_HEADING], "the practice asking for the game")
        heard.press(q, "Down")
        heard.wait([re.compile(r"快枪射击\.?")], "the first game")
        heard.press(q, "Down")
        heard.wait([re.compile(r"数字推测\.?")], "the number puzzle")
        heard.press(q, "Return")
        heard.wait([NUMBER_PRACTICE_HEADING], "the number puzzle's practice heading")
        heard.press(q, "Down")
        heard.wait([re.compile(r"答对了\.?")], "the first sound's line")
        heard.press(q, "Escape")
        heard.wait([IDLE_HINT], "what to do next, once the practice has ended")

    def file_menu():
        menu_key("alt+f")
        heard.wait(["文件(F) menu.", "快枪射击(S)"], "the File menu and its first item")
        heard.press(q, "Down")
        heard.wait(["数字推测(M)"], "the second item")
        heard.press(q, "Return")
        # The new title is not always spoken when the focus moves at the same moment.
        q.wait_title("数字推测")
        heard.wait(["开始(S) push button."], "the focus on Start")

    def number_practice():
        # Played in boxes alone, the number puzzle shows its practice in the hint's list box.
        menu_key("alt+h")
        heard.wait(["帮助(H) menu.", "使用说明(I)"], "the Help menu")
        heard.press(q, "Down")
        heard.wait(["声音练习(P)"], "the sound practice item")
        heard.press(q, "Return")
        heard.wait([NUMBER_PRACTICE_HEADING], "the number puzzle's practice heading")
        heard.press(q, "Down")
        heard.wait([re.compile(r"答对了\.?")], "the first sound's line")
        heard.press(q, "Escape")
        heard.wait(["开始(S) push button."], "the focus back on Start after the practice")

    def guide_box():
        # The program runs with no opener for the guide: it shows the guide itself.
        menu_key("alt+h")
        heard.wait(["帮助(H) menu.", "使用说明(I)"], "the Help menu")
        heard.press(q, "Return")
        heard.wait(["使用说明 frame.", "使用说明： read only text.", "Quenbo(1.1) 使用说明."],
                   "the guide box with its first line")
        heard.press(q, "Down", "Down", "Down")
        heard.wait([GUIDE_FOURTH_LINE], "the guide's fourth line after three lines down")
        heard.press(q, "Escape")
        heard.wait(["开始(S) push button."], "the focus back on Start after the guide")

    def instructions_box():
        heard.press(q, "alt+i")
        heard.wait([BOX, NUMBER_INSTRUCTIONS, "OK push button."], "the whole instructions")
        heard.press(q, "Return")
        heard.wait(["开始(S) push button."], "the focus back on Start")

    prompt = {}

    def number_prompt():
        heard.press(q, "Return")
        heard.wait([BOX, "数字推测开始！\n目前难度为1级。"], "the first level's box")
        heard.press(q, "Return")
        prompt["match"] = heard.wait(["数字推测 frame.", NUMBER_PROMPT],
                                     "the input box with all four numbers")[1]

    def answer(text):
        heard.mark()
        q.type_text(text)
        q.wait(lambda: q.entry_text() == text, f"the typed {text} in the entry")
        heard.press(q, "Return")

    def verdicts():
        answer(str(linear_answer(prompt["match"])))
        heard.wait([BOX, "答案正确，你真有才！再接再厉！"], "the right answer's verdict")
        heard.press(q, "Return")
        heard.wait([BOX, "数字推测开始！\n目前难度为2级。"], "the second level's box")
        heard.press(q, "Return")
        heard.wait([NUMBER_PROMPT], "the second prompt with its four numbers")
        answer("999999")
        heard.wait([BOX, "答案错误，非常抱歉！\n祝你下次成功！"], "the wrong answer's verdict")

    def score_box():
        heard.press(q, "Return")
        heard.wait([BOX, "本轮得分5\n！", "OK push button."], "the score")

    def name_prompt():
        heard.press(q, "Return")
        heard.wait(["载入史册 frame.", NAME_PROMPT], "the whole name prompt")

    def ranking():
        answer(PLAYER)
        heard.wait([BOX, RANKING], "the ranking with the new name first")
        heard.press(q, "Return")
        q.wait_title("Quenbo(1.1)")
        heard.wait([IDLE_HINT], "what to do next, once the game's boxes are gone")

    def shooting_status():
        menu_key("alt+f")
        heard.wait(["文件(F) menu.", "快枪射击(S)"], "the File menu and its first item")
        heard.press(q, "Return")
        heard.wait(["开始(S) push button."], "the focus on Start")
        heard.press(q, "Return")
        heard.wait([BOX, "新一轮的射击即将开始，请做好准备！\n目前难度为1级。"], "the first round's box")
        heard.press(q, "Return")
        heard.wait(["射击列表框."], "the focus on the shooting list")
        heard.press(q, "Left")
        heard.press(q, "ctrl")
        heard.wait([SHOOTING_STATUS], "the round's state")
        # The round runs out unplayed: its verdict, the score, and the idle window again.
        heard.wait([BOX, re.compile(r"本次射击共击倒枪靶0个.*", re.S)], "the round's verdict",
                   timeout=TIMEOUT + 30)
        heard.press(q, "Return")
        heard.wait([BOX, "本轮得分0\n！"], "the score")
        heard.press(q, "Return")
        heard.wait([IDLE_HINT], "what to do next, after a game with no ranking place")

    def last_message_again():
        heard.press(q, "F2")
        heard.wait([BOX, "本轮得分0\n！", "OK push button."], "the score heard again")
        heard.press(q, "Return")
        heard.wait([IDLE_HINT], "the idle window's hint after the repeated box")

    def quick_games():
        # Each box opens the moment the one before it closes.
        for game in range(2, 2 + QUICK_GAMES):
            menu_key("alt+f")
            heard.wait(["文件(F) menu.", "快枪射击(S)"], "the File menu")
            heard.press(q, "Down", "Return")
            heard.wait(["开始(S) push button."], "the focus on Start")
            number_prompt()
            answer(str(linear_answer(prompt["match"])))
            heard.wait([BOX, "答案正确，你真有才！再接再厉！"], f"game {game}: the right answer's verdict")
            heard.press(q, "Return")
            heard.wait([BOX, "数字推测开始！\n目前难度为2级。"], f"game {game}: the second level's box")
            heard.press(q, "Return")
            heard.wait([NUMBER_PROMPT], f"game {game}: the second prompt")
            answer("999999")
            heard.wait([BOX, "答案错误，非常抱歉！\n祝你下次成功！"], f"game {game}: the wrong answer's verdict")
            score_box()
            name_prompt()
            answer(PLAYER)
            heard.wait([BOX, re.compile(f"以下为数字推测的排行榜：\n({RANKING_LINE}){{{game}}}")],
                       f"game {game}: the ranking with {game} names")
            heard.press(q, "Return")
            q.wait_title("Quenbo(1.1)")

    def mines_practice():
        q.choose_file_menu_item(3)
        q.wait_title("经典扫雷")
        q.wait(lambda: q.is_focused("开始(&S)"), "the focus on Start")
        menu_key("alt+h")
        heard.wait(["帮助(H) menu.", "使用说明(I)"], "the Help menu")
        heard.press(q, "Down")
        heard.wait(["声音练习(P)"], "the sound practice item")
        heard.press(q, "Return")
        heard.wait(["扫雷列表框.", "table with 11 rows 1 column", MINE_PRACTICE_HEADING],
                   "the practice list and its heading")
        heard.press(q, "Down")
        heard.wait(["走一步."], "the first sound's line")
        heard.press(q, "Down")
        heard.wait(["走不过去，到边了."], "the second sound's line")
        heard.press(q, "Escape")
        heard.wait(["开始(S) push button."], "the focus back on Start after the practice")

    def volume_keys():
        # Orca only echoes them: no box, no move of the focus, and Alt+I still works from Start.
        heard.press(q, "F7", "F8", "F5", "F6", "alt+i")
        heard.wait([BOX, re.compile("扫雷游戏：\n.*", re.S), "OK push button."],
                   "the instructions box opened from Start after the volume keys")
        said = heard.since_keys()
        before_box = said[:said.index(BOX)]
        assert all(u.strip() in {"F7", "F8", "F5", "F6", "left alt", "i"} for u in before_box), said
        heard.press(q, "Return")
        heard.wait(["开始(S) push button."], "the focus back on Start")

    def mines_line():
        # The minesweeper is selected, the focus on Start.
        heard.press(q, "Return")
        heard.wait(["扫雷列表框.", "table with 1 row 1 column", "X：1；Y：1；"],
                   "the list box and the first cell")
        heard.press(q, "Up")
        heard.wait(["X：1；Y：2；"], "the cell above")

    def status_line():
        heard.press(q, "ctrl")
        heard.wait([STATUS], "the status line")

    def pause_box():
        heard.press(q, "Pause")
        heard.wait([BOX, PAUSED], "the pause box")
        heard.press(q, "Return")
        heard.wait(["扫雷列表框."], "the focus back on the game's list")
        heard.press(q, "ctrl")
        heard.wait([STATUS], "the status line once the game goes on")

    def loss_box_under_held_space():
        # Space is held while digging on from where the game stands until a mine goes off,
        # and on in the loss box, whose every repeat Orca echoes.
        q.key("Down")  # from the status line back to a cell
        dig_with_space_held_until_a_mine(q)
        presses = q.watch_box_key_presses()
        held_since = time.monotonic()
        q.wait(lambda: time.monotonic() - held_since >= HELD_SECONDS and presses.count() >= 3,
               "Space to repeat into the loss box")
        heard.mark()
        q.key_up("space")
        heard.wait([LOST], "the whole loss box after Space is let go")
        heard.press(q, "Return")
        heard.wait([BOX, re.compile("你一共扫清地雷.*", re.S)], "the report after the loss box")

    return [("the window title", title),
            ("the idle window's hint at start", idle_hint_at_start),
            ("the sound practice in the idle window: a game, then its sounds", idle_practice),
            ("the File menu and a game chosen from it", file_menu),
            ("the number puzzle's sound practice, once it is selected", number_practice),
            ("the players' guide box, line by line", guide_box),
            ("a game's instructions box, whole", instructions_box),
            ("the number puzzle's prompt with its four numbers", number_prompt),
            ("the verdicts", verdicts),
            ("the score box", score_box),
            ("the ranking name prompt, whole", name_prompt),
            ("the ranking display, then the idle window's hint", ranking),
            (f"{QUICK_GAMES} more number puzzles, box after box", quick_games),
            ("the shooting gallery's Ctrl status line", shooting_status),
            ("F2, the last box heard again", last_message_again),
            ("the minesweeper's sound practice, line by line", mines_practice),
            ("the volume keys, which neither open a box nor move the focus", volume_keys),
            ("a minesweeper line after an arrow key", mines_line),
            ("the Ctrl status line", status_line),
            ("the pause box, and the game going on after it", pause_box),
            ("the loss box, heard whole once a Space held into it is let go",
             loss_box_under_held_space)]


def wait_for_orca(heard):
    """None once Orca has said it is on; else what went wrong."""
    deadline = time.monotonic() + 60
    while "Screen reader on." not in heard.all():
        if time.monotonic() > deadline:
            return "Orca did not say it is on within a minute"
        time.sleep(0.1)
    return None


def run(junit_path):
    out = Path(os.environ["ORCA_DEBUG_LOG"]).parent
    heard = Heard(os.environ["ORCA_DEBUG_LOG"])
    results = []
    transcript = []
    # Orca must be up before the window, or it never hears that the window opened.
    failure = wait_for_orca(heard)
    program_output = ""
    if failure is None:
        with harness.Quenbo(display=os.environ["DISPLAY"], timeout=TIMEOUT,
                            env={"PATH": "/nonexistent"}) as q:
            for name, step in steps(q, heard):
                started = time.monotonic()
                first_heard = len(heard.all())
                if failure is None:
                    try:
                        step()
                        problem = None
                    except Exception:  # noqa: BLE001 -- every fault is this step's failure
                        problem = traceback.format_exc()
                        failure = f"{name}: failed"
                else:
                    problem = f"not reached: {failure}"
                results.append((name, time.monotonic() - started, problem))
                transcript += [f"--- {name}"] + heard.all()[first_heard:]
            program_output = q.log()
    else:
        results.append(("Orca starts", 0.0, failure))
    transcript = [line.replace("\n", "⏎") for line in transcript]
    (out / "heard.txt").write_text("\n".join(transcript + ["--- program output", program_output]),
                                   encoding="utf-8")
    write_junit(junit_path, results)
    for name, seconds, problem in results:
        print(f"{'ok  ' if problem is None else 'FAIL'} {name} ({seconds:.1f} s)")
        if problem:
            print(problem)
    if not results:
        print("no step ran")
        return False
    return all(problem is None for _, _, problem in results)


def write_junit(path, results):
    suite = ElementTree.Element("testsuite", name="orca", tests=str(len(results)),
                                failures=str(sum(p is not None for _, _, p in results)))
    for name, seconds, problem in results:
        case = ElementTree.SubElement(suite, "testcase", name=name, classname="orca",
                                      time=f"{seconds:.3f}")
        if problem is not None:
            ElementTree.SubElement(case, "failure", message=problem.splitlines()[-1]).text = problem
    ElementTree.ElementTree(suite).write(path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    sys.exit(0 if run(sys.argv[1]) else 1)
