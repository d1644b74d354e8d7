"""A paper survives a crash: a few km4 questions answered by key, the program killed with
SIGKILL and started again on the same records. It asks whether to go on; Return goes on, and the
paper comes back with the same answers, card looks, question on show and time left, and takes the
next answer on the question that was on show."""

import re
import signal

from walk import WalkError, find, find_all, wait_for

KM4_SECONDS = 30 * 60


def cards(window):
    return [card.name for card in find_all(find(window, "panel", "答题卡"), "push button")]


def test_a_paper_killed_while_answered_comes_back_as_it_was(start, lay_out, tools, work):
    bank = lay_out("km4")
    assert all(question.type == 0 for question in bank.paper[:5]), "questions 1 to 5 of the km4 paper are judgements"
    home = work / "records-data"

    first = start(bank, data_home=home)
    window = first.window(bank.caption)
    # Answered once the clock runs, so that the time saved is the time left.
    wait_for("the clock to count down", lambda: find(window, "label", re.compile("剩余时间29分[0-9]+秒")))
    first.focus(bank.caption)
    first.keys("y", "n", "y", "y", "n")
    wait_for("card 6 to be the question on show", lambda: cards(window)[5] == "第6题，当前题")
    assert all(name.endswith("已作答") for name in cards(window)[:5]), cards(window)[:5]

    def saved_on_question_6():
        papers = tools.records(home, bank)["papers"]
        return papers[0] if papers and papers[0]["current"] == 6 else None

    before = wait_for("the paper saved with question 6 on show", saved_on_question_6)
    assert before["answers"][:6] == [1, 2, 1, 1, 2, 0], before["answers"]
    assert KM4_SECONDS - 100 < before["secondsLeft"] < KM4_SECONDS, before["secondsLeft"]

    first.kill(signal.SIGKILL)

    again = start(bank, data_home=home)
    again.window("信息：")
    again.focus("信息：")
    again.keys("Return")
    wait_for("the question to go after Return", lambda: not again.has_window("信息："))
    window = again.window(bank.caption)
    wait_for("card 6 on show again", lambda: cards(window)[5] == "第6题，当前题")
    assert all(name.endswith("已作答") for name in cards(window)[:5]), cards(window)[:5]

    papers = wait_for("the new run's own paper replaced by the one resumed",
                      lambda: (found := tools.records(home, bank)["papers"]) and len(found) == 1 and found)
    after = papers[0]
    assert after["answers"] == before["answers"]
    assert after["looks"] == before["looks"]
    assert after["current"] == before["current"]
    assert before["secondsLeft"] - 2 <= after["secondsLeft"] <= before["secondsLeft"], (before, after)

    again.focus(bank.caption)
    again.keys("y")
    wait_for("card 7 on show after answering question 6", lambda: cards(window)[6] == "第7题，当前题")
    answered = wait_for("the answer to question 6 saved",
                        lambda: (paper := tools.records(home, bank)["papers"][0])["current"] == 7 and paper)
    assert answered["answers"][:7] == [1, 2, 1, 1, 2, 1, 0], answered["answers"]
    if len(tools.records(home, bank)["papers"]) != 1:
        raise WalkError("a second paper appeared after answering on")
