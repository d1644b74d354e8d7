"""What a screen reader hears of the practice window through the real AT-SPI bus: on the km4
sample (its chapters included), every control that shows and takes the focus has a Chinese
name, on the start page and on a question answered wrong."""

import re

import pyatspi

from walk import descendants, find, has_state, wait_for

CHINESE = re.compile("[\u4e00-\u9fff]")


def unnamed_controls(application):
    """Every control that shows and takes the focus, and those of them without a Chinese name."""
    controls = [node for node in descendants(application)
                if has_state(node, pyatspi.STATE_SHOWING) and has_state(node, pyatspi.STATE_FOCUSABLE)]
    assert controls, "the screen reader hears no control at all"
    return [f"{node.getRoleName()}: {node.name!r}" for node in controls if not CHINESE.search(node.name)]


def test_every_control_of_the_practice_window_has_a_chinese_name(start, lay_out):
    bank = lay_out("km4")
    program = start(bank, "--practice")
    title = "练习 — " + bank.caption
    window = program.window(title)
    modes = wait_for("the list of modes with the focus",
                     lambda: (found := find(window, "list", "练习方式")) and has_state(found, pyatspi.STATE_FOCUSED)
                     and found)
    assert unnamed_controls(program.application()) == [], "start page"

    # 顺序练习 from question 1, a judgement, answered wrong.
    first = bank.practice_order()[0]
    assert first.type == 0
    program.focus(title)
    program.keys("Return", first.key(wrong=True))
    wait_for("the correct answer told after a wrong answer",
             lambda: find(window, "label", re.compile("正确答案：.*")))
    assert not has_state(modes, pyatspi.STATE_FOCUSED)
    assert unnamed_controls(program.application()) == [], "a question answered wrong"
