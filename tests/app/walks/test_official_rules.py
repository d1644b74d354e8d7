"""The official rules in the real window, driven with real key events as a candidate would:
交卷 with questions left asks first, 继续考试 keeps the paper and 确定交卷 hands it in; --seeds
gives the first paper and 重新出卷 fresh seeds; eleven wrong km1 answers bring the box that says
the paper cannot pass, and only once. (The clock reaching 0:00 hands the paper in: that is
tests/ui/official_rules_window_test.cpp's, on the window's own clock.)"""

import re

from walk import find, find_all, focused, tab_to, wait_for

OFFICIAL = "（正式考试规则）"
GIVEN_SEEDS = [0.1234567, 0.7654321, 0.5]


def cards(window):
    return [card.name for card in find_all(find(window, "panel", "答题卡"), "push button")]


def current(window, number):
    return wait_for(f"question {number} on show", lambda: cards(window)[number - 1] == f"第{number}题，当前题")


def reviewed(window):
    names = cards(window)
    return any(re.search("答对$", name) for name in names) and any(re.search("答错$", name) for name in names)


def answer(program, bank, numbers, wrong=False):
    for number in numbers:
        question = bank.paper[number - 1]
        assert question.type == 0, f"question {number} is no judgement"
        program.keys(question.key(wrong))


def saying(program, text):
    """The box called 信息： that says text (a pattern), when it shows."""
    for window in program.application():
        if window is not None and window.name == "信息：" and find_all(window, "label", re.compile(f".*{text}.*")):
            return window
    return None


def box(program, text, keys, button=None):
    """Waits for the box called 信息： that says text, gives it the focus, Tabs to its button
    when one is named and presses the keys; then waits for that box to go. A box that asks has
    the focus on 继续考试 first, so that a stray key hands nothing in."""
    shown = wait_for(f"the box that says {text}", lambda: saying(program, text))
    program.focus("信息：")
    if button:
        wait_for("the focus on 继续考试", lambda: (node := focused(shown)) is not None and node.name == "继续考试")
        tab_to(program, shown, "push button", button)
    program.keys(*keys)
    wait_for(f"the box that says {text} to close", lambda: saying(program, text) is None)


def hand_in(program, window, title):
    """交卷, 确定交卷 in its question, and the result box closed: the review shows."""
    tab_to(program, window, "push button", "交卷")
    program.keys("space")
    box(program, "确定交卷吗", ["space"], button="确定交卷")
    box(program, "得分", ["Return"])
    program.focus(title)
    wait_for("the review's verdicts on the cards", lambda: reviewed(window))


def test_hand_in_with_questions_left_asks_first(start, lay_out):
    bank = lay_out("km1")
    title = bank.caption + OFFICIAL
    program = start(bank, "--official-rules")
    window = program.window(title)
    program.focus(title)
    answer(program, bank, [1, 2, 3])
    current(window, 4)
    tab_to(program, window, "push button", "交卷")
    program.keys("space")
    box(program, "您还有97题未作答，确定交卷吗？", ["Escape"])
    program.focus(title)
    assert not reviewed(window), "继续考试 handed the paper in"
    assert find(window, "push button", "交卷")
    hand_in(program, window, title)


def test_given_seeds_draw_the_first_paper_and_a_new_paper_fresh_ones(start, lay_out, tools):
    bank = lay_out("km1")
    title = bank.caption + OFFICIAL
    program = start(bank, "--official-rules", "--seeds", ",".join(map(str, GIVEN_SEEDS)))
    window = program.window(title)

    def seeds():
        papers = tools.records(program.data_home, bank)["papers"]
        return papers[0]["seeds"] if papers else None

    assert wait_for("the first paper saved", seeds) == GIVEN_SEEDS
    program.focus(title)
    answer(program, bank, [1, 2])
    current(window, 3)
    hand_in(program, window, title)
    tab_to(program, window, "push button", "重新出卷")
    program.keys("space")
    fresh = wait_for("a new paper saved", seeds)
    assert fresh != GIVEN_SEEDS, "重新出卷 drew the given seeds again"


def test_eleven_wrong_answers_bring_the_box_once(start, lay_out):
    bank = lay_out("km1")
    title = bank.caption + OFFICIAL
    program = start(bank, "--official-rules")
    window = program.window(title)
    program.focus(title)
    answer(program, bank, range(1, 11), wrong=True)
    # The box would come before the next question shows.
    current(window, 11)
    assert saying(program, "") is None, "the box showed before the eleventh wrong answer"
    answer(program, bank, [11], wrong=True)
    box(program, "您已答错11题，本次考试成绩不合格。", ["Escape"])
    program.focus(title)
    answer(program, bank, range(12, 15), wrong=True)
    current(window, 15)
    assert saying(program, "") is None, "the box showed again after the twelfth wrong answer"
