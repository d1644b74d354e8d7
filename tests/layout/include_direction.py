#!/usr/bin/env python3
"""Fails when a file includes a folder that its own folder may not depend on.

Every folder of the program is a library of its own, and its dependencies point one way. A header
of another folder compiles wherever it is included (every library has the project's root on its
include path), so this check reads the includes themselves: each `#include "folder/..."` (or
<folder/...>) of a project folder must name the file's own folder or one that ALLOWED gives it.

Usage: include_direction.py ROOT      checks the tree at ROOT
       include_direction.py --self-test   shows that a wrong-way include fails the check
"""

import pathlib
import re
import sys
import tempfile

# What each folder may include besides itself: the one table of the build's direction. A new
# folder gets a row here before its first file.
ALLOWED = {
    "sqlite": set(),
    "bank": {"sqlite"},
    "exam": {"bank"},
    "import": {"bank", "sqlite"},
    "records": {"sqlite"},
    "practice": {"bank", "exam", "records"},
    "ui": {"bank", "exam", "practice"},
    "app": {"bank", "exam", "practice", "records", "ui"},
    "tools": {"bank", "exam"},
    # tests/<folder> may include what <folder> may, <folder> itself and the tests' own helpers
    # (tests/...); these rows add only what builds a fixture or reads back a result.
    "tests/bank": {"import", "tools"},  # images by the import helper's writer, banks by the Jet writer
    "tests/tools": {"import"},  # files the tools wrote, read back through libmdb
    "tests/samples": {"bank", "exam", "import", "tools"},  # the sample banks as the build makes them
    "tests/fuzz": {"bank"},
    "tests/practice": {"tools"},  # the sample bank's questions, read from its CSV sources
    "tests/records": {"practice"},  # the store keeps what practice's book rule decides
    "tests/ui": {"records"},  # a real records store behind the practice window
    "tests/app": {"sqlite"},  # a page of a running program's store damaged beneath it
}

# Folders of tests/ with no C++ of their own, and the test run's own checks.
TESTS_WITHOUT_SOURCES = {"layout", "node", "package", "sanitizer"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([A-Za-z0-9_.-]+)/([^>"]*)[>"]')


def project_folders():
    return {name for name in ALLOWED if "/" not in name}


def allowed_for(owner):
    """The folders a file under `owner` (a folder, or tests/<folder>) may include."""
    if owner.startswith("tests/"):
        tested = owner.split("/", 1)[1]
        return {tested, "tests"} | ALLOWED.get(tested, set()) | ALLOWED.get(owner, set())
    return {owner} | ALLOWED[owner]


def owner_of(path, root):
    parts = path.relative_to(root).parts
    if parts[0] == "tests":
        return "tests/" + parts[1] if len(parts) > 2 else None
    return parts[0]


def source_files(root):
    folders = project_folders()
    for top in sorted(root.iterdir()):
        if not top.is_dir():
            continue
        if top.name in folders:
            yield from sorted(p for p in top.rglob("*") if p.suffix in SOURCE_SUFFIXES)
        elif top.name == "tests":
            for area in sorted(p for p in top.iterdir() if p.is_dir() and p.name not in TESTS_WITHOUT_SOURCES):
                yield from sorted(p for p in area.rglob("*") if p.suffix in SOURCE_SUFFIXES and "node_modules" not in p.parts)


def unlisted_folders(root):
    """Folders with C++ that the table does not know: their includes would go unchecked."""
    known = project_folders() | {"tests", "bench", "samples", "scripts", "packaging", "docs"}
    for top in sorted(root.iterdir()):
        if top.is_dir() and not top.name.startswith((".", "build")) and top.name not in known:
            if any(p.suffix in SOURCE_SUFFIXES for p in top.rglob("*")):
                yield top.name
    tests = root / "tests"
    for area in sorted(p for p in tests.iterdir() if p.is_dir()) if tests.is_dir() else []:
        if area.name in TESTS_WITHOUT_SOURCES or area.name in project_folders() or f"tests/{area.name}" in ALLOWED:
            continue
        if any(p.suffix in SOURCE_SUFFIXES for p in area.rglob("*")):
            yield f"tests/{area.name}"


def violations(root):
    root = pathlib.Path(root)
    folders = project_folders() | {"tests"}
    unlisted = list(unlisted_folders(root))
    found = [f"{name}/: a folder with C++ that the table in {pathlib.Path(__file__).name} does not list"
             for name in unlisted]
    for path in source_files(root):
        owner = owner_of(path, root)
        if owner is None or owner in unlisted:
            continue
        allowed = allowed_for(owner)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) in folders and match.group(1) not in allowed:
                included = f"{match.group(1)}/{match.group(2)}"
                found.append(f"{path.relative_to(root)}:{number}: {owner}/ may not include {included}"
                             f" (it may include {', '.join(sorted(allowed))})")
    return found


def self_test():
    """A tree with includes both ways and a folder the table lacks: the check names the wrong
    includes and the folder, and nothing else."""
    with tempfile.TemporaryDirectory() as temp:
        root = pathlib.Path(temp)
        for folder, text in {"bank": '#include "bank/paper.h"\n', "exam": '#include "bank/paper.h"\n',
                             "ui": '#include "exam/session.h"\n#include <app/exam_run.h>\n'}.items():
            (root / folder).mkdir()
            (root / folder / "file.cpp").write_text(text, encoding="utf-8")
        (root / "tests" / "bank").mkdir(parents=True)
        (root / "tests" / "bank" / "file_test.cpp").write_text('#include "exam/session.h"\n', encoding="utf-8")
        (root / "widgets").mkdir()
        (root / "widgets" / "file.cpp").write_text('#include "app/exam_run.h"\n', encoding="utf-8")
        found = violations(root)
        expected = ["tests/bank/file_test.cpp:1: tests/bank/ may not include exam/session.h",
                    "ui/file.cpp:2: ui/ may not include app/exam_run.h",
                    "widgets/: a folder with C++ that the table in include_direction.py does not list"]
        if sorted(line.split(" (")[0] for line in found) != expected:
            print("the check did not find exactly the planted includes:", *found, sep="\n  ")
            return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = violations(argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
