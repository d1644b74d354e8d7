"""Takes the pictures of the windows that the READMEs and the AppStream metadata show, on the
sample banks laid out as walk.Bank says (so every run shows the same questions), clicking and
typing as a candidate would:

    /usr/bin/python3 -m pytest tests/app/walks/screenshots.py [--bin BIN_DIR] [--shots OUT_DIR]

BIN_DIR holds theory-exam, exam-bank and bank-import (default: build/bin, the Release build);
OUT_DIR receives km1-picture-question.png, km4-multiple-choice.png, review.png,
practice-start.png, practice-wrong-answer.png, practice-night.png, practice-zoomed.png and
practice-knowledge.png (default: docs/screenshots). Run it again
whenever a window changes. Not a test_ file: it writes into the source tree unless told."""

import re
import shutil
import subprocess
from pathlib import Path

import pyatspi

from conftest import SOURCE
from walk import WalkError, find, find_all, has_state, wait_for

# Where the pointer waits while a picture is taken, so that nothing is hovered.
AWAY = ("1000", "760")


class Cards:
    """The answer card's buttons, found once: they stay while their names follow the paper."""

    def __init__(self, window):
        self.buttons = wait_for("the answer card", lambda: find_all(find(window, "panel", "答题卡"), "push button"))

    def __getitem__(self, number):
        return self.buttons[number - 1]

    def on_show(self, number, review=False):
        look = f"第{number}题，当前题" + ("，" if review else "")
        return wait_for(f"question {number} on show", lambda: self[number].name.startswith(look))


def click(program, node):
    """A click in the middle of the control, then the pointer out of the way."""
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1",
                    "mousemove", "--sync", *AWAY], env=program.desktop.environment, check=True)


def picture_shown(window, pictured):
    """Waits until the question's picture box says it shows a picture, when it has one."""
    if pictured:
        wait_for("the question's picture to show",
                 lambda: find(window, "filler", "题目图片").description == "有图片")


def capture(program, title, out, name):
    subprocess.run(["xdotool", "mousemove", "--sync", *AWAY], env=program.desktop.environment, check=True)
    window = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(program.process.pid),
                             "--name", f"^{re.escape(title)}$"], env=program.desktop.environment,
                            capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["import", "-window", window, "-depth", "8", str(out / f"{name}.png")],
                   env=program.desktop.environment, check=True)
    print(f"screenshots: {out / name}.png")


def pictured_ids(bank):
    column = bank.column("picture")
    return {int(row[0]) for row in bank.questions if row[column]}


def first_on_paper(bank, kind, pictured=None):
    for question in bank.paper:
        if question.type == kind and (pictured is None or question.id in pictured):
            return question
    return None


def answer_by_click(program, cards, number, button):
    """Clicks an answer button of question `number`; auto-advance moves on to the next."""
    click(program, button)
    cards.on_show(number + 1)


def test_take_the_screenshots(request, start, lay_out, tools, work):
    out = Path(request.config.getoption("--shots") or SOURCE / "docs" / "screenshots").resolve()
    out.mkdir(parents=True, exist_ok=True)

    # km1: a few questions answered, then a single-choice question with a picture, answered and
    # come back to.
    km1 = lay_out("km1")
    pictured = pictured_ids(km1)
    exam = start(km1)
    window = exam.window(km1.caption)
    card = Cards(window)
    card.on_show(1)
    buttons = {name: find(window, "push button", name) for name in ("正确", "错误")}
    for number, button in enumerate(["正确", "错误", "正确", "正确", "错误", "正确"], start=1):
        answer_by_click(exam, card, number, buttons[button])
    shown = first_on_paper(km1, 1, pictured)
    if shown is None:
        raise WalkError("the km1 paper has no single-choice question with a picture")
    click(exam, card[shown.number])
    card.on_show(shown.number)
    click(exam, find_all(window, "radio button")[1])
    card.on_show(shown.number + 1)
    click(exam, find(window, "push button", "上一题"))
    card.on_show(shown.number)
    picture_shown(window, True)
    capture(exam, km1.caption, out, "km1-picture-question")
    exam.kill()

    # km4: every judgement answered 正确 and every single choice A, then the first multiple-choice
    # question with a picture gets two boxes ticked.
    km4 = lay_out("km4")
    pictured = pictured_ids(km4)
    exam = start(km4)
    window = exam.window(km4.caption)
    card = Cards(window)
    card.on_show(1)
    right = find(window, "push button", "正确")
    for number in range(1, 21):
        answer_by_click(exam, card, number, right)
    letters = {letter: find_all(window, "push button", f"选 {letter}")[0] for letter in "AB"}
    for number in range(21, 46):
        answer_by_click(exam, card, number, letters["A"])
    first = first_on_paper(km4, 2)
    shown = first_on_paper(km4, 2, pictured) or first
    if first is None:
        raise WalkError("the km4 paper has no multiple-choice question")
    click(exam, card[shown.number])
    card.on_show(shown.number)
    for option in (0, 2):
        box = find_all(window, "check box", re.compile("[A-D]：.*"))[option]
        click(exam, box)
        wait_for("the box ticked", lambda: has_state(box, pyatspi.STATE_CHECKED))
    picture_shown(window, shown.id in pictured)
    capture(exam, km4.caption, out, "km4-multiple-choice")

    # The other multiple-choice questions get A and B, then the paper is handed in; review opens
    # on the question above.
    for number in range(first.number, 51):
        if number == shown.number:
            continue
        click(exam, card[number])
        card.on_show(number)
        for letter in ("A", "B"):
            click(exam, letters[letter])
            wait_for(f"box {letter} ticked", lambda: has_state(
                find(window, "check box", re.compile(f"{letter}：.*")), pyatspi.STATE_CHECKED))
    click(exam, find(window, "push button", "交卷"))
    exam.window("信息：")
    exam.focus("信息：")
    exam.keys("Return")
    wait_for("the result box to close", lambda: not exam.has_window("信息："))
    click(exam, card[shown.number])
    card.on_show(shown.number, review=True)
    picture_shown(window, shown.id in pictured)
    capture(exam, km4.caption, out, "review")
    exam.kill()

    # Practice on km1, by keys: the first twelve questions in order, every third answered wrong,
    # then the start page; then the first single-choice question with a picture and an
    # explanation page, answered wrong. The explanation pages are those the build lays out beside
    # the program's km1 sample, named by explainid, which the bank laid out keeps.
    if not (tools.bin / "tiku").is_dir():
        raise WalkError(f"no explanation pages in {tools.bin / 'tiku'}; build the sample banks first")
    shutil.copytree(tools.bin / "tiku", km1.folder / "tiku", dirs_exist_ok=True)
    order = km1.practice_order()
    title = "练习 — " + km1.caption
    practice = start(km1, "--practice")
    window = practice.window(title)
    wait_for("the list of modes with the focus",
             lambda: has_state(find(window, "list", "练习方式"), pyatspi.STATE_FOCUSED))
    practice.focus(title)
    practice.keys("Return")
    for n in range(1, 13):
        practice.keys(order[n - 1].key(wrong=n % 3 == 0), "Right")
    wait_for("question 13 on show", lambda: find(window, "label", re.compile(".*　第 13 / [0-9]+ 题(　.+)?")))
    practice.keys("Escape")
    wait_for("the start page after twelve answers",
             lambda: has_state(find(window, "list", "练习方式"), pyatspi.STATE_FOCUSED)
             and find(window, "list item", re.compile("错题本\u30004")))
    capture(practice, title, out, "practice-start")
    position = next((n for n, question in enumerate(order, start=1) if question.type == 1 and question.pictured), None)
    if position is None:
        raise WalkError("km1 has no single choice with a picture")
    practice.keys("Return", "Home", *["Right"] * (position - 1))
    wait_for(f"question {position} on show",
             lambda: find(window, "label", re.compile(f".*　第 {position} / [0-9]+ 题(　.+)?")))
    practice.keys(order[position - 1].key(wrong=True))
    wait_for("the correct answer told", lambda: find(window, "label", re.compile("正确答案：.*")))
    wait_for("the explanation page inside", lambda: find(window, "label", "题解"))
    picture_shown(window, True)
    capture(practice, title, out, "practice-wrong-answer")

    # The same question with the whole window at 200% and the run's answer card open.
    practice.keys("ctrl+plus", "ctrl+plus", "ctrl+plus", "ctrl+plus", "k")
    wait_for("the answer card", lambda: find(window, "list", re.compile("答题卡.*")))
    capture(practice, title, out, "practice-zoomed")

    # 预计通过率 once there is enough to go on: the first 60 questions in order, one in four wrong,
    # then the start page with its figure, band and basis, the card closed and the zoom back at 100%.
    # Escape on the card goes to the question chosen there; K then hides the card.
    practice.keys("Escape", "k", "ctrl+0", "Escape")
    wait_for("the start page", lambda: has_state(find(window, "list", "练习方式"), pyatspi.STATE_FOCUSED))
    practice.keys("Return", "Home")
    for n in range(1, 61):
        practice.keys(order[n - 1].key(wrong=n % 4 == 0), "Right")
    practice.keys("Escape")
    wait_for("the pass probability on the start page",
             lambda: find(window, "label", re.compile("预计通过率 [0-9]+%（.*")))
    capture(practice, title, out, "practice-knowledge")

    # The same start page in 夜间模式, switched on by its box, in a window opened afresh at its
    # own size on the same records.
    practice.kill()
    practice = start(km1, "--practice", data_home=practice.data_home)
    window = practice.window(title)
    wait_for("the pass probability on the start page",
             lambda: find(window, "label", re.compile("预计通过率 [0-9]+%（.*")))
    night = find(window, "check box", "夜间模式")
    click(practice, night)
    wait_for("夜间模式 on", lambda: has_state(night, pyatspi.STATE_CHECKED))
    capture(practice, title, out, "practice-night")
