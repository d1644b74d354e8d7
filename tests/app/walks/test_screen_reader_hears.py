"""What a screen reader hears of the practice and exam windows on the real AT-SPI bus.

The program runs on the km4 sample under an X server, a D-Bus session and an accessibility bus
of the test's own, with records of its own (XDG_DATA_HOME). A listener on the bus takes the
events Orca acts on without the focus moving: a notification that starts to show, whose name
Orca speaks. Controls are found by role and accessible name and pressed through their AT-SPI
actions; every wait is for an event or a state, with a deadline.

    /usr/bin/python3 -m pytest tests/app/walks/test_screen_reader_hears.py --bin build/bin
"""

import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[3]
PATIENCE = float(os.environ.get("WALK_PATIENCE", "60"))


def _read_line(stream, what):
    line = stream.readline().strip()
    if not line:
        raise RuntimeError(f"{what} said nothing")
    return line


@pytest.fixture(scope="module")
def desktop():
    """An X server, a session bus and the accessibility bus, all the test's own."""
    for tool in ("Xvfb", "dbus-daemon", "xdotool"):
        if shutil.which(tool) is None:
            pytest.skip(f"{tool} is missing (scripts/install-deps.sh --test)")
    launcher = Path("/usr/libexec/at-spi-bus-launcher")
    if not launcher.exists():
        pytest.skip("at-spi2-core is missing")
    work = Path(tempfile.mkdtemp(prefix="screen-reader-walk."))
    started = []
    try:
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                                pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        started.append(xvfb)
        os.close(write_fd)
        with os.fdopen(read_fd) as display:
            os.environ["DISPLAY"] = ":" + _read_line(display, "Xvfb")
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, text=True)
        started.append(bus)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = _read_line(bus.stdout, "dbus-daemon")
        started.append(subprocess.Popen([str(launcher), "--launch-immediately"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        yield work
    finally:
        for process in reversed(started):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(work, ignore_errors=True)


@pytest.fixture(scope="module")
def programs(request):
    """The folder of theory-exam, exam-bank and bank-import."""
    return Path(request.config.getoption("--bin") or ROOT / "build" / "bin").resolve()


@pytest.fixture(scope="module")
def bank(desktop, programs):
    folder = desktop / "km4"
    sample = ROOT / "samples" / "km4"
    (folder / "source").mkdir(parents=True)
    for name in ("config.csv", "shiti.csv"):
        shutil.copy(sample / name, folder / "source" / name)
    shutil.copytree(sample / "picture", folder / "picture")
    subprocess.run([str(programs / "exam-bank"), "build", str(folder / "source"), str(folder / "data.mdb")],
                   check=True, stdout=subprocess.DEVNULL)
    return folder


class Reader:
    """The notifications that showed, by name, in order, as a screen reader gets them."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib

        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.heard = []
        pyatspi.Registry.registerEventListener(self._hear, "object:state-changed:showing")

    def _hear(self, event):
        try:
            if event.detail1 == 1 and event.source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
                self.heard.append(event.source.name)
        except Exception:  # an object gone meanwhile says nothing
            pass

    def wait_for(self, what, test):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            while self.context.iteration(False):
                pass
            found = test()
            if found:
                return found
            time.sleep(0.02)
        raise AssertionError(f"waited in vain for {what}; heard: {self.heard[-5:]}; tree: {self.tree()}")

    def tree(self):
        """The showing controls with a name, for a failure's message."""
        names = []

        def walk(node, depth):
            try:
                if node.name:
                    names.append(f"{node.getRoleName()}:{node.name}")
                if depth < 30:
                    for i in range(node.childCount):
                        walk(node.getChildAtIndex(i), depth + 1)
            except Exception as error:
                names.append(f"!{error}")

        walk(self.pyatspi.Registry.getDesktop(0), 0)
        return names[:80]

    def hears(self, what, starts=None, contains=()):
        """Waits for a new notification that starts with `starts` and holds every `contains`."""
        seen = len(self.heard)

        def new():
            for name in self.heard[seen:]:
                if (starts is None or name.startswith(starts)) and all(c in name for c in contains):
                    return name
            return None

        return self.wait_for(what, new)

    def application(self):
        def found():
            desktop = self.pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == "theory-exam":
                    return app
            return None

        return self.wait_for("the program on the bus", found)

    def control(self, root, role, name):
        """The showing control of the role whose name starts with `name`."""
        def search(node):
            try:
                if node.getRole() == role and node.name.startswith(name) and \
                        node.getState().contains(self.pyatspi.STATE_SHOWING):
                    return node
                for i in range(node.childCount):
                    hit = search(node.getChildAtIndex(i))
                    if hit is not None:
                        return hit
            except Exception:
                pass
            return None

        return self.wait_for(f"{name} ({role})", lambda: search(root))

    def press(self, root, role, name):
        node = self.control(root, role, name)
        node.queryAction().doAction(0)


def test_each_question_and_each_verdict_is_heard(desktop, bank, programs):
    records = desktop / "records"
    records.mkdir()
    environment = dict(os.environ, XDG_DATA_HOME=str(records), QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([str(programs / "theory-exam"), "--practice", str(bank)], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        reader = Reader()
        app = reader.application()
        button = reader.pyatspi.ROLE_PUSH_BUTTON

        # Practice: each question with its number, type, text and options, and the verdict.
        reader.press(app, button, "从头开始")
        first = reader.hears("question 1", starts="第1题，判断题。", contains=("A，", "B，"))
        assert "雾天行车时" in first
        reader.press(app, button, "下一题")
        reader.hears("question 2", starts="第2题，判断题。")
        # An answer by key, as a screen reader's user gives it: the window has the keyboard focus.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^练习 — ", "windowfocus", "--sync"],
                       check=True, stdout=subprocess.DEVNULL, timeout=PATIENCE)
        subprocess.run(["xdotool", "key", "y"], check=True, timeout=PATIENCE)
        reader.hears("the verdict", contains=("回答错误", "正确答案：错"))
        reader.press(app, button, "下一题")
        reader.hears("question 3", starts="第3题")

        # The exam: question 1 as the paper shows, and the next one on 下一题.
        reader.press(app, button, "模拟考试")
        reader.hears("the exam's question 1", starts="第1题，")
        exam = reader.wait_for("the exam window", lambda: next(
            (w for w in app if w is not None and w.name.startswith("机动车驾驶人科目四")), None))
        reader.press(exam, button, "下一题")
        reader.hears("the exam's question 2", starts="第2题，")
    finally:
        program.terminate()
        try:
            program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            program.kill()
