"""Practice with the keyboard alone, as a candidate would, with real key events to the real
window on the km1 sample: twenty questions in order, every fourth answered wrong; the program
ended and started again goes on at question 21; the wrong ones are in 错题本, and one answered
right twice leaves it; a question starred in the exam's review is in 收藏. What happened is read
back from the records through the store's own calls."""

import re

import pyatspi

from walk import find, focused, has_state, tab_to, wait_for


def start_page(program, bank):
    """Starts practice, or waits for its start page again, with the list of modes focused."""
    title = "练习 — " + bank.caption
    window = program.window(title)
    wait_for("the list of modes with the focus",
             lambda: has_state(find(window, "list", "练习方式"), pyatspi.STATE_FOCUSED))
    program.focus(title)
    return window


def on_question(window, position):
    """Waits for the practice page to show the question at this position of its run."""
    return wait_for(f"question {position} of the run on show",
                    lambda: find(window, "label", re.compile(f".*　第 {position} / [0-9]+ 题(　.+)?")))


def mode_focused(window, name):
    return wait_for(f"{name} chosen in the list of modes",
                    lambda: (item := focused(window)) is not None and item.name.startswith(name + "\u3000"))


def test_practice_by_keys_is_kept_resumed_and_empties_the_book(start, lay_out, tools, work):
    bank = lay_out("km1")
    order = bank.practice_order()
    home = work / "records-data"

    def records():
        return tools.records(home, bank)

    program = start(bank, "--practice", data_home=home)
    window = start_page(program, bank)
    # Enter on 顺序练习 goes on where practice stopped: question 1.
    program.keys("Return")
    on_question(window, 1)
    for n in range(1, 21):
        program.keys(order[n - 1].key(wrong=n % 4 == 0), "Right")
    on_question(window, 21)
    kept = wait_for("twenty answers kept", lambda: len((held := records())["practice"]) == 20 and held)
    assert sum(stat["timesWrong"] for stat in kept["practice"]) == 5
    assert sorted(entry["question"] for entry in kept["book"]) == [order[n - 1].id for n in (4, 8, 12, 16, 20)]
    program.kill()

    # Started again, it goes on at question 21.
    program = start(bank, "--practice", data_home=home)
    window = start_page(program, bank)
    program.keys("Return")
    on_question(window, 21)
    program.keys(order[20].key())
    kept = wait_for("the answer to question 21 kept", lambda: len((held := records())["practice"]) == 21 and held)
    assert order[20].id in [stat["question"] for stat in kept["practice"]]

    # The first wrong one, answered right twice, leaves the book. Esc: back to the start page,
    # its list on 顺序练习; five down is 错题本.
    first_wrong = order[3]
    program.keys("Escape")
    start_page(program, bank)
    program.keys("Down", "Down", "Down", "Down", "Down")
    mode_focused(window, "错题本")
    program.keys("Return")
    on_question(window, 1)
    program.keys(first_wrong.key())
    kept = wait_for("a right answer in the book's run kept",
                    lambda: [e for e in records()["book"] if e["question"] == first_wrong.id and e["rightStreak"] == 1])
    program.keys("Escape")
    start_page(program, bank)
    mode_focused(window, "错题本")
    program.keys("Return")
    on_question(window, 1)
    program.keys(first_wrong.key())
    book = wait_for("question 4 out of the book",
                    lambda: (entries := records()["book"]) and first_wrong.id not in [e["question"] for e in entries]
                    and entries)
    assert len(book) == 4, book
    program.kill()

    # A question starred in the exam's review is in 收藏.
    exam = start(bank, data_home=home)
    window = exam.window(bank.caption)
    exam.focus(bank.caption)
    tab_to(exam, window, "push button", "交卷")
    exam.keys("space")
    exam.window("信息：")
    exam.focus("信息：")
    exam.keys("Return")
    wait_for("the result box to close", lambda: not exam.has_window("信息："))
    exam.focus(bank.caption)
    exam.keys("Home", "S")
    starred = bank.paper[0]
    wait_for("question 1 of the paper starred", lambda: starred.id in records()["favourites"])
    exam.kill()

    program = start(bank, "--practice", data_home=home)
    window = start_page(program, bank)
    program.keys("Down", "Down", "Down", "Down", "Down", "Down")
    mode_focused(window, "收藏")
    program.keys("Return")
    on_question(window, 1)
    program.keys(starred.key())
    wait_for("收藏 to practise the question starred in review",
             lambda: starred.id in [stat["question"] for stat in records()["practice"]])
