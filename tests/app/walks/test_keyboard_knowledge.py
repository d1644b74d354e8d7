"""专项练习 and 智能练习 with the keyboard alone, on the real window over the AT-SPI bus with the
km1 sample: three down the list is 专项练习, Enter puts the focus in its table of topics and Enter
there practises the topic; the topic goes on after the question answered when chosen again; one
more down is 智能练习, whose Enter puts the focus on 开始智能练习, and Space starts a run of 20."""

import re

import pyatspi

from walk import find, focused, has_state, wait_for


def start_page(program, bank):
    title = "练习 — " + bank.caption
    window = program.window(title)
    wait_for("the list of modes with the focus",
             lambda: has_state(find(window, "list", "练习方式"), pyatspi.STATE_FOCUSED))
    program.focus(title)
    return window


def heading(window, pattern):
    return wait_for(f"the heading {pattern}", lambda: find(window, "label", re.compile(pattern)))


def named_focus(window, name):
    return wait_for(f"{name} with the focus",
                    lambda: (item := focused(window)) is not None and item.name.startswith(name))


def test_topics_and_smart_practice_by_keys(start, lay_out, tools, work):
    bank = lay_out("km1")
    order = bank.practice_order()
    home = work / "records-data"
    program = start(bank, "--practice", data_home=home)
    window = start_page(program, bank)

    # The topics' table lists the types first: its first row is 判断题.
    program.keys("Down", "Down", "Down")
    named_focus(window, "专项练习")
    program.keys("Return")
    wait_for("the topics' table with the focus",
             lambda: has_state(find(window, "table", "专项：选中一项按 Enter 开始练习"), pyatspi.STATE_FOCUSED))
    program.keys("Return")
    heading(window, "专项练习：判断题　第 1 / [0-9]+ 题(　.+)?")
    first = next(q for q in order if q.type == 0)
    program.keys(first.key())
    wait_for("the answer kept", lambda: first.id in [s["question"] for s in tools.records(home, bank)["practice"]])

    program.keys("Escape")
    start_page(program, bank)
    named_focus(window, "专项练习")
    program.keys("Return")
    wait_for("the topics' table with the focus",
             lambda: has_state(find(window, "table", "专项：选中一项按 Enter 开始练习"), pyatspi.STATE_FOCUSED))
    program.keys("Return")
    heading(window, "专项练习：判断题　第 2 / [0-9]+ 题(　.+)?")

    program.keys("Escape")
    start_page(program, bank)
    program.keys("Down")
    named_focus(window, "智能练习")
    program.keys("Return")
    wait_for("开始智能练习 with the focus",
             lambda: has_state(find(window, "push button", "开始智能练习"), pyatspi.STATE_FOCUSED))
    program.keys("space")
    heading(window, "智能练习　第 1 / 20 题")
    program.kill()
