"""Fixtures of the walks: the desktop of each walk, the build's programs, the banks laid out from
the samples, and the program started on them with records of its own."""

import signal
import tempfile
from pathlib import Path

import pytest

from walk import Bank, Desktop, Program, Tools

SOURCE = Path(__file__).resolve().parents[3]


def _interrupt(number, frame):
    raise KeyboardInterrupt(f"signal {number}")


def pytest_configure(config):
    # A walk stopped from outside (CTest's limit) still stops what it started, at exit.
    signal.signal(signal.SIGTERM, _interrupt)
    # pyatspi calls libatspi's older names for its interfaces.
    config.addinivalue_line("filterwarnings", "ignore::DeprecationWarning:pyatspi.*")


def pytest_addoption(parser):
    parser.addoption("--bin", help="folder of theory-exam, exam-bank and bank-import (default: build/bin)")
    parser.addoption("--store-json", help="the records reader (default: store-json in --bin)")
    parser.addoption("--shots", help="folder for the screenshots (default: docs/screenshots)")


@pytest.fixture(scope="session")
def tools(request):
    bin_dir = Path(request.config.getoption("--bin") or SOURCE / "build" / "bin").resolve()
    reader = request.config.getoption("--store-json") or bin_dir / "store-json"
    return Tools(bin_dir, reader)


@pytest.fixture(scope="session")
def work():
    with tempfile.TemporaryDirectory(prefix="theory-walk.") as folder:
        yield Path(folder)


@pytest.fixture(scope="session")
def desktop(work):
    """This walk's X server, D-Bus session and AT-SPI bus (one a process: walk.py says why)."""
    started = Desktop(work)
    yield started
    started.stop()


@pytest.fixture(scope="session")
def lay_out(tools, work):
    """lay_out("km1") is the km1 sample laid out as walk.Bank says, once a walk."""
    banks = {}

    def bank(sample):
        if sample not in banks:
            banks[sample] = Bank(tools, SOURCE / "samples" / sample, work / sample)
        return banks[sample]

    return bank


@pytest.fixture
def start(desktop, tools, work):
    """start(bank, *options, data_home=None) starts theory-exam on the bank with records in
    data_home (a new folder when none is given); every program started is ended afterwards."""
    started = []

    def program(bank, *options, data_home=None):
        home = data_home or tempfile.mkdtemp(prefix="records.", dir=work)
        running = Program(desktop, tools, home, *options, bank.folder)
        running.data_home = Path(home)
        started.append(running)
        return running

    yield program
    for running in started:
        running.kill()
