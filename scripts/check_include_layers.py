#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

The libraries form a one-way chain: the framework (with its own subsystems in order), its add-ons, the
3D engine, Actorium, Gridwell, the racing world, the game shell. A few edges that the design forces are
allowed by name below; everything else that points upward is an error.
"""
import os
import re
import sys

# Rank of a path below source/, by its leading directories; the longest match wins.
LAYERS = [
    ("quorvel/core/", 0), ("quorvel/math/", 1), ("quorvel/system/", 1), ("quorvel/network/", 1),
    ("quorvel/development/", 1),
    ("quorvel/graphics/", 2), ("quorvel/audio/", 2),
    ("quorvel/application/", 3), ("quorvel/game/", 3),
    ("quorvel/express/", 10),
    ("pyl/", 20), ("actorium/", 30), ("gridwell/", 40),
    ("physics/", 50), ("entities/", 50), ("core/", 50), ("renderer/", 50),
    ("scenes/", 60), ("entities_2d/", 60), ("game/", 60), ("user_interface/", 60),
    ("development_tools/", 60), ("", 60),
    # The built-in self-tests exercise every library below them.
    ("quorvel/tests/", 70),
]

# (including path prefix, included path) pairs the design needs.
ALLOWED_UPWARD = [
    # Audio fades are timed in the game layer's timer values.
    ("quorvel/audio/", "quorvel/game/qv_game_timer.h"),
    # Track objects ask the game shell's scene manager for the gameplay scene.
    ("entities/", "scenes/"),
]

# The framework's implementation headers stay inside the framework, except the renderer's, which the 3D
# engine and the add-ons draw through, and the throw-on-error handler's, whose exception the shader
# manager's hot reload catches to keep the old program when an edited shader fails.
SHARED_IMPLEMENTATION_HEADERS = [
    "quorvel/graphics/implementation/qvi_renderer.h",
    "quorvel/core/implementation/qvi_exceptional_error_handler.h",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def rank_of(path):
    best = None
    for prefix, rank in LAYERS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, rank)
    return best[1]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    source_root = os.path.join(root, "source")
    # Gridwell's headers are included as "gridwell/..." from its own include root.
    problems = []
    for directory, _, files in os.walk(source_root):
        for name in files:
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            full = os.path.join(directory, name)
            relative = os.path.relpath(full, source_root).replace(os.sep, "/")
            if relative.startswith("gridwell/source/"):
                relative = relative[len("gridwell/source/"):]
            own_rank = rank_of(relative)
            with open(full, encoding="utf-8", errors="replace") as handle:
                for number, line in enumerate(handle, 1):
                    match = INCLUDE.match(line)
                    if not match or "/" not in match.group(1):
                        continue
                    included = match.group(1)
                    if not os.path.exists(os.path.join(source_root, included)) and not os.path.exists(
                            os.path.join(source_root, "gridwell/source", included)):
                        continue  # a relative include or a third-party header
                    if any(relative.startswith(a) and included.startswith(b) for a, b in ALLOWED_UPWARD):
                        continue
                    if rank_of(included) > own_rank:
                        problems.append(f"{relative}:{number}: includes \"{included}\" from a layer above")
                    elif (included.startswith("quorvel/") and "/implementation/" in included
                          and included not in SHARED_IMPLEMENTATION_HEADERS
                          and (not relative.startswith("quorvel/") or relative.startswith("quorvel/express/"))):
                        problems.append(f"{relative}:{number}: includes the framework's internal \"{included}\"")
    for problem in problems:
        print(problem)
    print(f"include layers: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
