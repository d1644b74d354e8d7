"""Whole papers sat with the keyboard alone, with real key events to the real window on the km4
and km1 samples: the jump box and Home answer what they reach, every question is answered by its
keys (every fifth wrong), the paper is handed in and reviewed, and a new one is drawn. The cards'
names say what the window shows; the records say what was kept."""

import re

import pytest

from walk import find, find_all, tab_to, wait_for

VERDICT = re.compile("第[0-9]+题，(当前题，)?答(对|错)")


def cards(window):
    return [card.name for card in find_all(find(window, "panel", "答题卡"), "push button")]


def verdicts(window):
    return [name for name in cards(window) if VERDICT.fullmatch(name)]


def current(window, number):
    return wait_for(f"question {number} on show", lambda: cards(window)[number - 1] == f"第{number}题，当前题")


def answer_keys(question):
    """The keys that answer a question of the paper (every fifth wrong) and the answer code they
    leave: single choices go by letter and by digit in turn; a multiple choice ticks its boxes one
    key each, then Right moves on."""
    wrong = question.number % 5 == 0
    if question.type == 0:
        key = question.key(wrong)
        return [key], 1 if key == "y" else 2
    if question.type == 1:
        key = question.key(wrong)
        digit = "abcd".index(key) + 1
        return [key if question.number % 2 else str(digit)], digit
    ticks = question.answer[0] if wrong else question.answer
    return ["abcd"[int(tick) - 1] for tick in ticks] + ["Right"], int(ticks)


def saved(tools, home, bank):
    papers = tools.records(home, bank)["papers"]
    return papers[0] if papers else None


@pytest.mark.parametrize("sample", ["km4", "km1"])
def test_a_whole_paper_is_sat_reviewed_and_renewed_by_keys(sample, start, lay_out, tools, work):
    bank = lay_out(sample)
    home = work / f"records-{sample}"
    program = start(bank, data_home=home)
    window = program.window(bank.caption)
    program.focus(bank.caption)
    current(window, 1)
    assert verdicts(window) == [], "the cards show verdicts before any answer"

    # A jump by the box followed by an answer letter answers the question jumped to, and Home
    # leaves the focus on question 1's first option, where Space ticks it. With auto-advance on,
    # each answer moves on to the next question.
    assert bank.paper[0].type == 0, "question 1 is a judgement"
    target = next(question.number for question in bank.paper if question.type == 1)
    tab_to(program, window, "text", "跳转到第几题")
    program.keys(*str(target), "b")
    current(window, target + 1)
    paper = wait_for(f"question {target} answered B",
                     lambda: (p := saved(tools, home, bank)) and p["answers"][target - 1] == 2 and p)
    assert paper["current"] == target + 1
    program.keys("Home", "space")
    current(window, 2)
    paper = wait_for("question 1 answered A", lambda: (p := saved(tools, home, bank)) and p["answers"][0] == 1 and p)
    assert paper["current"] == 2
    program.keys("Home")
    current(window, 1)

    expected = []
    for question in bank.paper:
        keys, code = answer_keys(question)
        program.keys(*keys)
        expected.append(code)
    last = len(bank.paper)
    current(window, last)
    paper = wait_for("every answer saved", lambda: (p := saved(tools, home, bank)) and p["answers"][:last] == expected)
    program.keys("End", "Left", "Home", "Right", "Home")
    current(window, 1)
    tab_to(program, window, "push button", "交卷")
    program.keys("space")
    program.window("信息：")
    program.focus("信息：")
    program.keys("Return")
    wait_for("the result box to close", lambda: not program.has_window("信息："))
    program.focus(bank.caption)
    program.keys("Right", "End", "Left", "Home")
    current_review = wait_for("question 1 on show in review",
                              lambda: re.fullmatch("第1题，当前题，答(对|错)", cards(window)[0]))
    assert current_review
    shown = verdicts(window)
    assert any(name.endswith("答对") for name in shown) and any(name.endswith("答错") for name in shown), shown

    exams = tools.records(home, bank)["exams"]
    assert len(exams) == 1
    right = sum(1 for question in bank.paper if question.number % 5 != 0)
    assert exams[0]["answers"] == expected
    assert exams[0]["score"] == right * 100 // last

    tab_to(program, window, "push button", "重新出卷")
    program.keys("space")
    wait_for("the new paper's cards without verdicts", lambda: verdicts(window) == [] and cards(window)[0] == "第1题，当前题")
