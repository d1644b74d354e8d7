"""The pieces every walk through the real program uses.

A walk starts its own X server (Xvfb picks a free display itself), its own D-Bus session and
AT-SPI bus on it, and the program with records in a folder of its own. It finds every control
through the accessible tree by its name and role, sends real key events (XTEST, as a keyboard
does) to the window with the focus, waits for the state it expects with a limit that fails with
a clear message, and reads what the program kept through store-json, the records library's own
reader.

libatspi connects to one bus for the life of a process, so one walk runs in one Python process:
CTest starts each on its own (tests/app/walks/CMakeLists.txt).
"""

import atexit
import csv
import json
import os
import re
import signal
import subprocess
import time
from pathlib import Path

import pyatspi

# Seconds to wait for a state before giving up; a sanitizer build on a busy machine is slow.
PATIENCE = float(os.environ.get("WALK_PATIENCE", "90"))
# Every run draws the same paper (lay_out_bank says why); these are the seeds shown by exam-bank.
SOME_SEEDS = ("0.0000001,0.5,0.9999999", "1,0.25,0.7531")


class WalkError(AssertionError):
    pass


def wait_for(what, state, timeout=None):
    """Polls state() until it gives something true and returns that; fails naming `what` once
    `timeout` seconds (PATIENCE by default) have passed. An accessible that goes away while it is
    read counts as not yet."""
    deadline = time.monotonic() + (PATIENCE if timeout is None else timeout)
    problem = None
    while True:
        try:
            value = state()
            if value:
                return value
        except OSError:
            raise
        except Exception as error:  # the tree changed while it was read, or the store is not there yet
            problem = error
        if time.monotonic() > deadline:
            detail = f" (last error: {problem})" if problem else ""
            raise WalkError(f"waited {PATIENCE if timeout is None else timeout:g} s for {what}{detail}")
        time.sleep(0.05)


def stays(what, state, seconds):
    """Checks that state() stays false for `seconds`: for what must NOT happen after an action."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if state():
                raise WalkError(f"{what} happened")
        except (WalkError, OSError):
            raise
        except Exception:  # the tree changed while it was read
            pass
        time.sleep(0.05)


def _read_line(fd, what, process):
    """The first line written to the pipe fd, once the process writes it."""
    text = b""
    while not text.endswith(b"\n"):
        chunk = os.read(fd, 256)
        if not chunk:
            raise WalkError(f"{what} ended without saying where it listens (exit {process.poll()})")
        text += chunk
    os.close(fd)
    return text.decode().strip()


class Desktop:
    """An X server, a D-Bus session and the AT-SPI bus, started here and stopped by stop()."""

    def __init__(self, work):
        self.work = Path(work)
        self._processes = []
        atexit.register(self.stop)
        self.display = ":" + self._with_address(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"], "Xvfb")
        self.bus = self._with_address(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "dbus-daemon")
        # The AT-SPI bus's socket goes in the runtime folder, else in the user's cache under the
        # display's number: a folder of the walk's own keeps it from any other bus.
        runtime = self.work / "runtime"
        runtime.mkdir(mode=0o700)
        self.environment = dict(os.environ, DISPLAY=self.display, DBUS_SESSION_BUS_ADDRESS=self.bus,
                                XDG_RUNTIME_DIR=str(runtime))
        self.environment.pop("AT_SPI_BUS_ADDRESS", None)
        self.environment.pop("XDG_DATA_HOME", None)
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi-bus-launcher")
        wait_for("the AT-SPI bus on the session", self._a11y_bus_up)
        # libatspi reads where to connect from the environment when it is first used, not when
        # pyatspi is imported.
        os.environ.update(DISPLAY=self.display, DBUS_SESSION_BUS_ADDRESS=self.bus, XDG_RUNTIME_DIR=str(runtime))
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def _start(self, command, name, **options):
        log = open(self.work / f"{name}.log", "ab")
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                                   env=getattr(self, "environment", None), **options)
        self._processes.append(process)
        return process

    def _with_address(self, command, name):
        read_end, write_end = os.pipe()
        command = [part.replace("{fd}", str(write_end)) for part in command]
        process = self._start(command, name, pass_fds=(write_end,))
        os.close(write_end)
        return _read_line(read_end, name, process)

    def _a11y_bus_up(self):
        asked = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                                "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                               env=self.environment, capture_output=True, text=True)
        return "boolean true" in asked.stdout

    def stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


class Bank:
    """A bank folder laid out from a sample beside the walk: the same questions, settings and
    pictures, every id moved to 2^25 + 4 * id. The program draws its paper with Jet's Rnd, which
    reads its argument as a single-precision number; at that size a Single has no digits left for
    the seed's fraction, so every seed draws the same paper, which the walks can know in advance.
    """

    def __init__(self, tools, sample, folder):
        self.folder = Path(folder)
        source = self.folder / "source"
        source.mkdir(parents=True)
        sample = Path(sample)
        with open(sample / "config.csv", newline="", encoding="utf-8") as config:
            rows = list(csv.reader(config))
        (source / "config.csv").write_bytes((sample / "config.csv").read_bytes())
        self.subject, self.caption = rows[1][0], rows[1][2]
        with open(sample / "shiti.csv", newline="", encoding="utf-8") as questions:
            rows = list(csv.reader(questions))
        self.header, self.questions = rows[0], rows[1:]
        for row in self.questions:
            row[0] = str(33554432 + 4 * int(row[0]))
        with open(source / "shiti.csv", "w", newline="", encoding="utf-8") as out:
            csv.writer(out, lineterminator="\n").writerows([self.header] + self.questions)
        subprocess.run(["cp", "-r", str(sample / "picture"), str(self.folder / "picture")], check=True)
        tools.run("exam-bank", "build", source, self.folder / "data.mdb")
        papers = [tools.run("exam-bank", "paper", self.folder, "--seeds", seeds) for seeds in SOME_SEEDS]
        if papers[0] != papers[1]:
            raise WalkError(f"the {sample.name} bank draws different papers for different seeds")
        # The paper, one question a line: number, id, type, answer, title.
        self.paper = [PaperQuestion(*line.split("\t")[:4]) for line in papers[0].splitlines() if line]

    def column(self, name):
        return self.header.index(name)

    def practice_order(self):
        """The judgements and single choices in id order, as practice runs them."""
        kind, answer, picture = self.column("type"), self.column("answer"), self.column("picture")
        order = [PracticeQuestion(int(row[0]), int(row[kind]), row[answer], row[picture] != "")
                 for row in self.questions if row[kind] in ("0", "1")]
        return sorted(order, key=lambda question: question.id)


class PaperQuestion:
    def __init__(self, number, question_id, kind, answer):
        self.number, self.id, self.type, self.answer = int(number), int(question_id), int(kind), answer

    def key(self, wrong=False):
        """The key that answers it, right or wrong (a multiple choice: its first box's key)."""
        return answer_key(self.type, self.answer, wrong)


class PracticeQuestion:
    def __init__(self, question_id, kind, answer, pictured):
        self.id, self.type, self.answer, self.pictured = question_id, kind, answer, pictured

    def key(self, wrong=False):
        return answer_key(self.type, self.answer, wrong)


def answer_key(kind, answer, wrong):
    """y or n for a judgement (answer 1 is 正确), a to d for a choice."""
    if kind == 0:
        return "y" if (answer == "1") != wrong else "n"
    first = int(answer[0])
    return "abcd"[(first % 4 if wrong else first - 1)]


class Tools:
    """The programs of the build under test: theory-exam, exam-bank, bank-import and store-json."""

    def __init__(self, bin_dir, reader):
        self.bin = Path(bin_dir)
        self.reader = Path(reader)
        for program in ("theory-exam", "exam-bank", "bank-import"):
            if not os.access(self.bin / program, os.X_OK):
                raise WalkError(f"no {self.bin / program}; build it first")

    def run(self, program, *arguments):
        done = subprocess.run([str(self.bin / program), *map(str, arguments)], capture_output=True, text=True)
        if done.returncode != 0:
            raise WalkError(f"{program} {' '.join(map(str, arguments))} ended with {done.returncode}: {done.stderr}")
        return done.stdout

    def records(self, data_home, bank):
        """What the records store in data_home holds for the bank (tests/records/store_json.cpp)."""
        done = subprocess.run([str(self.reader), str(Path(data_home) / "theory-exam" / "records.sqlite"),
                               bank.subject, bank.caption], capture_output=True, text=True)
        if done.returncode != 0:
            raise WalkError(f"store-json: {done.stderr.strip()}")
        return json.loads(done.stdout)


class Program:
    """theory-exam under the desktop's X server and buses, with records in data_home."""

    def __init__(self, desktop, tools, data_home, *arguments):
        self.desktop = desktop
        self.log = open(desktop.work / "theory-exam.log", "ab")
        environment = dict(desktop.environment, XDG_DATA_HOME=str(data_home), QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([str(tools.bin / "theory-exam"), *map(str, arguments)], env=environment,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        atexit.register(self.kill)

    def kill(self, signal_number=signal.SIGTERM):
        if self.process.poll() is None:
            self.process.send_signal(signal_number)
            self.process.wait(30)

    def application(self):
        """The program's accessible application, once it is on the bus."""
        def ours():
            for application in pyatspi.Registry.getDesktop(0):
                if application is not None and application.get_process_id() == self.process.pid:
                    return application
            if self.process.poll() is not None:
                raise WalkError(f"theory-exam ended with {self.process.returncode}; see {self.log.name}")
            return None

        return wait_for("theory-exam on the AT-SPI bus", ours)

    def window(self, name):
        """The program's showing window (frame or dialog) called `name`, once it shows."""
        try:
            return wait_for(f"a window called {name}", lambda: self._top_level(name))
        except WalkError as error:
            raise WalkError(f"{error}; {self.seen()}") from None

    def seen(self):
        """What the bus shows and the program said, for a message that it is not what was expected."""
        try:
            applications = [(application.name, application.get_process_id(),
                             [(window.name, window.getRoleName(), showing(window),
                               [label.name for label in find_all(window, "label")] if window.getRoleName() == "alert"
                               else []) for window in application])
                            for application in pyatspi.Registry.getDesktop(0) if application is not None]
        except Exception as error:
            applications = f"unreadable: {error}"
        self.log.flush()
        said = Path(self.log.name).read_text(errors="replace")[-2000:]
        return (f"theory-exam (pid {self.process.pid}, exit {self.process.poll()}); applications on the bus: "
                f"{applications}; its log ends: {said!r}")

    def _top_level(self, name):
        for window in self.application():
            if window is not None and window.name == name and showing(window):
                return window
        return None

    def has_window(self, name):
        return self._top_level(name) is not None

    def focus(self, title):
        """Gives the window with this title the X input focus, as clicking into it would."""
        found = wait_for(f"an X window called {title}", lambda: subprocess.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name", f"^{re.escape(title)}$"],
            env=self.desktop.environment, capture_output=True, text=True).stdout.split())
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], env=self.desktop.environment, check=True,
                       timeout=PATIENCE)

    def keys(self, *keys):
        """Real key events, as a keyboard sends them, to the window with the input focus."""
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], env=self.desktop.environment, check=True)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def has_state(node, state):
    return node.getState().contains(state)


def descendants(node):
    """Every accessible under node, depth first."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_all(root, role, name=None):
    """The showing accessibles of this role under root, whose name is `name` (a string) or
    matches it (a compiled pattern)."""
    found = []
    for node in descendants(root):
        if node.getRoleName() != role or not showing(node):
            continue
        if name is None or (node.name == name if isinstance(name, str) else name.fullmatch(node.name)):
            found.append(node)
    return found


def find(root, role, name):
    """The one showing accessible of this role and name under root; fails when there is none."""
    found = find_all(root, role, name)
    if not found:
        raise WalkError(f"no {role} called {name}")
    return found[0]


def focused(root):
    """The accessible under root that has the keyboard focus, or None: the innermost, as a list
    and its current item both say they have it."""
    found = None
    for node in descendants(root):
        if has_state(node, pyatspi.STATE_FOCUSED) and has_state(node, pyatspi.STATE_SHOWING):
            found = node
    return found


def focus_path(root):
    node = focused(root)
    return node.path if node is not None else None


def tab_to(program, root, role, name, limit=90):
    """Presses Tab until the control of this role and name has the keyboard focus, waiting after
    each press for the focus to move."""
    for _ in range(limit):
        node = focused(root)
        if node is not None and node.getRoleName() == role and node.name == name:
            return node
        before = node.path if node is not None else None
        program.keys("Tab")
        wait_for(f"the focus to move on Tab towards the {role} {name}",
                 lambda: (path := focus_path(root)) is not None and path != before)
    raise WalkError(f"Tab never reached the {role} {name}")
