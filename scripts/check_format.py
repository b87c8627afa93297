#!/usr/bin/env python3
"""Fails when a C or C++ file is not laid out as the committed .clang-format says.

Each file is formatted in memory by clang-format 14 (other versions lay some constructs out differently) with the
nearest .clang-format above it, and compared with the file as it is; nothing is written. For each file that
differs, the first differing line is shown with what the formatter would make of it.

Files whose reports name the line they come from (LINE_KEEPING) keep every line where it is: in them the formatter's
layout holds wherever it keeps the number of lines (spacing, indentation, a statement broken at another place over as
many lines), and the places where it would join or split lines stay as written.

usage: check_format.py [--fix] [path ...]
  No path: every C/C++ file under source/, tests/, tools/ and bench/ that git tracks or would track (new files too,
  before `git add`), but the rejection test's fixtures. A directory path: every C/C++ file below it. --fix rewrites
  the files instead (the one-time reformat, or a file before its commit).
"""
import difflib
import os
import shutil
import subprocess
import sys

EXTENSIONS = (".h", ".hpp", ".c", ".cpp", ".inl")
TREES = ["source", "tests", "tools", "bench"]
# Files laid out wrongly on purpose: the rejection test's fixtures.
EXCLUDED = ["tests/format/"]
# Files whose reports name the line they come from (tests check those lines, some padded with comment lines to reach
# them): the formatter may not move their lines, so only its layout within the lines it keeps is checked.
LINE_KEEPING = [
    "source/quorvel/core/qv_defines.h",
    "source/quorvel/core/qv_dynamic_structure.h",
    "source/quorvel/core/qv_json_parser.cpp",
    "source/quorvel/core/qv_string.h",
    "source/quorvel/development/qv_config_object.cpp",
    "source/quorvel/audio/implementation/qvi_audio_data.cpp",
    "source/quorvel/math/qv_matrix.h",
    "source/quorvel/tests/",
    "source/gridwell/source/gridwell/racetrack_unit_test.cpp",
]


def find_formatter():
    for name in ("clang-format-14", "clang-format"):
        path = shutil.which(name)
        if path is None:
            continue
        version = subprocess.run([path, "--version"], capture_output=True, text=True).stdout
        if "version 14." in version:
            return path
    sys.exit("check_format: clang-format 14 is needed (apt-get install clang-format-14)")


def tracked_files(root):
    """Every C/C++ file git tracks below the trees, and every new one it would track (not ignored), but the fixtures."""
    listing = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "--"] + TREES, cwd=root,
                             capture_output=True, text=True, check=True)
    names = sorted(set(listing.stdout.split()))
    return [os.path.join(root, name) for name in names
            if name.endswith(EXTENSIONS) and not any(name.startswith(prefix) for prefix in EXCLUDED)
            and os.path.isfile(os.path.join(root, name))]


def is_line_keeping(root, path):
    relative = os.path.relpath(os.path.abspath(path), root).replace(os.sep, "/")
    return any(relative.startswith(prefix) for prefix in LINE_KEEPING)


def line_kept_layout(original, formatted):
    """The file with the formatter's layout taken wherever it keeps the number of lines, the rest as written."""
    before = original.splitlines(keepends=True)
    after = formatted.splitlines(keepends=True)
    result = []
    matcher = difflib.SequenceMatcher(None, before, after, autojunk=False)
    for tag, first, last, other_first, other_last in matcher.get_opcodes():
        if "replace" == tag and last - first == other_last - other_first:
            result += after[other_first:other_last]
        else:
            result += before[first:last]
    return "".join(result)


def files_below(path):
    if os.path.isfile(path):
        return [path]
    found = []
    for directory, subdirectories, names in os.walk(path):
        subdirectories.sort()
        found += [os.path.join(directory, name) for name in sorted(names) if name.endswith(EXTENSIONS)]
    return found


def files_to_compare(formatter, files):
    """The files one formatter run over them all flags; each is then compared on its own below.

    Starting the formatter costs far more than formatting a file, so one run over every file (nothing written)
    finds the few that differ."""
    flagged = set()
    for first in range(0, len(files), 500):
        batch = files[first:first + 500]
        result = subprocess.run([formatter, "--style=file", "--dry-run"] + batch, capture_output=True, text=True,
                                errors="surrogateescape")
        for line in result.stderr.splitlines():
            for path in batch:
                if line.startswith(path + ":"):
                    flagged.add(path)
        if 0 != result.returncode:
            # A file the formatter could not read: compare every file of the batch one by one, which reports it.
            flagged.update(batch)
    return [path for path in files if path in flagged]


def main():
    arguments = sys.argv[1:]
    fix = "--fix" in arguments
    paths = [argument for argument in arguments if argument != "--fix"]
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    files = [name for path in paths for name in files_below(path)] if paths else tracked_files(root)
    formatter = find_formatter()

    unformatted = 0
    for path in files_to_compare(formatter, files):
        with open(path, encoding="utf-8", errors="surrogateescape") as handle:
            original = handle.read()
        # --assume-filename makes the formatter find the .clang-format above the file, as when it reads the file.
        result = subprocess.run([formatter, "--style=file", "--assume-filename=" + os.path.abspath(path)],
                                input=original, capture_output=True, text=True, errors="surrogateescape")
        if 0 != result.returncode:
            print(f"{path}: clang-format failed: {result.stderr.strip()}")
            unformatted += 1
            continue
        wanted = line_kept_layout(original, result.stdout) if is_line_keeping(root, path) else result.stdout
        if wanted == original:
            continue
        unformatted += 1
        if fix:
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as handle:
                handle.write(wanted)
            print(f"{path}: reformatted")
            continue
        before = original.splitlines()
        after = wanted.splitlines()
        matcher = difflib.SequenceMatcher(None, before, after, autojunk=False)
        for tag, first, last, other_first, other_last in matcher.get_opcodes():
            if "equal" != tag:
                shown = before[first] if first < len(before) else "(end of file)"
                wanted = after[other_first] if other_first < len(after) else "(nothing)"
                print(f"{os.path.relpath(path)}:{first + 1}: not formatted: \"{shown.strip()}\" -> \"{wanted.strip()}\"")
                break
    verb = "reformatted" if fix else "not formatted"
    print(f"format: {unformatted} of {len(files)} file(s) {verb}")
    return 0 if fix or 0 == unformatted else 1


if __name__ == "__main__":
    sys.exit(main())
