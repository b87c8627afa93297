#!/usr/bin/env python3
"""Fails when a source file includes a header its layer may not see.

The libraries form a one-way chain: the framework (with its own subsystems in order), its add-ons, the 3D engine,
Actorium, Gridwell, the racing world (core, then physics, then the track objects and the camera), the game shell
(its data, interface toolkit, tools and services, then its 2D entities, then its scenes, then the entry).
Every include form counts: quoted, angle-bracketed (every library exports all of source/, so <pyl/...> compiles
anywhere) and relative ("../..."), each resolved to the file it names the way the compiler finds it. A few edges
that the design forces are allowed by name below; everything else that points upward is an error. Beyond the
order: a library's implementation/ headers stay inside it (but for the few shared by design), and only the
self-test harness includes from the built-in self-test units.

usage: check_include_layers.py [tree]   (a tree holding source/; the repository by default)
"""
import os
import re
import sys

# Rank of a path below source/ (Gridwell's files as "gridwell/..."), by its leading directories; the longest
# prefix wins. A file may include its own rank and below.
LAYERS = [
    ("quorvel/core/", 0), ("quorvel/math/", 1), ("quorvel/system/", 1), ("quorvel/network/", 1),
    ("quorvel/development/", 1),
    ("quorvel/graphics/", 2), ("quorvel/audio/", 2),
    ("quorvel/application/", 3), ("quorvel/game/", 3),
    ("quorvel/express/", 10),
    ("pyl/", 20), ("actorium/", 30), ("gridwell/", 40),
    ("core/", 50), ("physics/", 51), ("entities/", 52), ("renderer/", 52),
    # The game shell, in four ranks. Its data layer (the track table, profile, settings and leaderboard), the
    # interface toolkit, the developer tools and the shell's services at the top of source/ (directories, the
    # application, the menu input and the shader handles) first: every directory and top-level file not named
    # elsewhere falls here. Then the 2D entities and widgets, then the scenes, and the entry over them all, which
    # includes everything and which nothing includes.
    ("", 60), ("game/", 60), ("user_interface/", 60), ("development_tools/", 60),
    ("entities_2d/", 61),
    ("scenes/", 62),
    ("game_main.", 63), ("main.cpp", 63),
    # The built-in self-tests exercise every library below them; their harness runs them.
    ("quorvel/tests/", 70),
]

# Layers of one rank that stand side by side and never include each other.
SIBLINGS = [("entities/", "renderer/")]

# The library each path belongs to (longest prefix wins): implementation/ headers stay inside theirs.
LIBRARIES = [
    ("quorvel/", "quorvel"), ("quorvel/express/", "quorvel_express"),
    ("pyl/", "pyl"), ("actorium/", "actorium"), ("gridwell/", "gridwell"),
    ("core/", "skidrift_world"), ("physics/", "skidrift_world"), ("entities/", "skidrift_world"),
    ("renderer/", "skidrift_world"),
    ("", "skidrift_game"), ("main.cpp", "skidrift"),
]

# (including path prefix, included file) pairs the design needs.
ALLOWED_UPWARD = [
    # Audio fades are timed in the game layer's timer values.
    ("quorvel/audio/", "quorvel/game/qv_game_timer.h"),
    # Track objects ask the game shell's scene manager for the gameplay scene: these two seams only, so no hazard
    # can reach a menu scene.
    ("entities/", "scenes/scene_manager.h"),
    ("entities/", "scenes/gameplay_scene.h"),
    # The hand-overs of the game shell's menus: an entity reaches another scene only through the scene manager (which
    # also names the scenes for the back button), and these entities ask the one scene they belong to.
    ("entities_2d/", "scenes/scene_manager.h"),
    # A tile reads its scene's mouse and selection, and hands its track over through the scene's ChooseTrack.
    ("entities_2d/level_select_entity.cpp", "scenes/level_select_scene.h"),
    # The page buttons turn their scene's pages.
    ("entities_2d/level_select_page_entity.cpp", "scenes/level_select_scene.h"),
    # The alpha notice centres itself on the title scene it is shown over.
    ("entities_2d/alpha_notice_entity.cpp", "scenes/title_scene.h"),
    # The rocket indicator reads the race's rockets and camera.
    ("entities_2d/rocket_indicator_entity.cpp", "scenes/gameplay_scene.h"),
]

# Implementation headers other libraries may include. The framework's renderer, which the 3D engine and the add-ons
# draw through; the framework's throw-on-error handler, whose exception the shader manager's hot reload catches to
# keep the old program when an edited shader fails; the 3D engine's mesh in memory with its vertex record, which
# the racing libraries build meshes from.
SHARED_IMPLEMENTATION_HEADERS = [
    "quorvel/graphics/implementation/qvi_renderer.h",
    "quorvel/core/implementation/qvi_exceptional_error_handler.h",
    "pyl/implementation/pyl_mesh_implementation.h",
]

# The built-in self-test units: the framework's, and the racetrack's beside the racetrack. Only the harness (and a
# unit's own source) includes them.
SELF_TEST_UNIT_PREFIXES = ["quorvel/tests/"]
SELF_TEST_UNITS = ["gridwell/racetrack_unit_test."]
SELF_TEST_HARNESS = "quorvel/tests/harness/"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Where the compiler looks, after the including file's own directory for a quoted include.
INCLUDE_ROOTS = ["", "gridwell/source/"]


def longest_match(table, path):
    best = None
    for prefix, value in table:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, value)
    return best[1]


def logical(relative):
    """A path below source/ as the layers name it: Gridwell's files without their include root."""
    if relative.startswith("gridwell/source/"):
        return relative[len("gridwell/source/"):]
    return relative


def resolve(source_root, including_directory, form, name):
    """The file below source/ that an include names, or None for a header from outside the tree."""
    candidates = []
    if '"' == form:
        candidates.append(os.path.join(including_directory, name))
    candidates += [os.path.join(source_root, root, name) for root in INCLUDE_ROOTS]
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(candidate):
            relative = os.path.relpath(candidate, source_root).replace(os.sep, "/")
            if relative.startswith("../"):
                return None  # outside source/: a test helper or a third-party header
            return logical(relative)
    return None


def is_self_test_unit(path):
    if path.startswith(SELF_TEST_HARNESS):
        return False
    return (any(path.startswith(prefix) for prefix in SELF_TEST_UNIT_PREFIXES)
            or any(path.startswith(unit) for unit in SELF_TEST_UNITS))


def stem(path):
    return os.path.splitext(path)[0]


def problem_of(including, included):
    """Why the include is not allowed, or None."""
    if is_self_test_unit(included):
        if including.startswith(SELF_TEST_HARNESS) or stem(including) == stem(included):
            return None
        return f"includes the self-test unit \"{included}\", which only the self-test harness may include"

    if longest_match(LAYERS, included) > longest_match(LAYERS, including):
        if any(including.startswith(prefix) and included == header for prefix, header in ALLOWED_UPWARD):
            return None
        return f"includes \"{included}\" from a layer above"

    if any((including.startswith(a) and included.startswith(b)) or (including.startswith(b) and included.startswith(a))
           for a, b in SIBLINGS):
        return f"includes \"{included}\" from a layer beside its own"

    if "/implementation/" in included and included not in SHARED_IMPLEMENTATION_HEADERS:
        owner = longest_match(LIBRARIES, included)
        if longest_match(LIBRARIES, including) != owner:
            return f"includes \"{included}\", internal to {owner}"
    return None


# The CMake files that declare the libraries with skidrift_add_library(name ... PUBLIC ... PRIVATE ...).
LIBRARY_DECLARATIONS = ["source/CMakeLists.txt", "source/quorvel/CMakeLists.txt"]
# Includes no link answers for: the hazards' seam into the game shell, resolved where the game (or a test's stand-in
# scene) is linked, since the shell links the racing world.
UNLINKED = [("skidrift_world", "skidrift_game")]
DECLARATION = re.compile(r"skidrift_add_library\(\s*(\w+)(.*?)\)", re.S)


def declared_links(root):
    """{library: (public libraries, private libraries)} as the CMake files declare them, ours only."""
    ours = {name for _, name in LIBRARIES}
    declared = {}
    for name in LIBRARY_DECLARATIONS:
        path = os.path.join(root, name)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as handle:
            text = re.sub(r"#[^\n]*", "", handle.read())
        for match in DECLARATION.finditer(text):
            section, links = None, {"PUBLIC": set(), "PRIVATE": set()}
            for word in match.group(2).split():
                if word.isupper() and word.isalpha():
                    section = word
                elif section in links and word in ours:
                    links[section].add(word)
            declared[match.group(1)] = (links["PUBLIC"], links["PRIVATE"])
    return declared


def link_problems(root, used):
    """Each declared library must link exactly the libraries of ours its files include: PUBLIC those its headers
    include, PRIVATE those only its sources do."""
    problems = []
    for library, (public, private) in sorted(declared_links(root).items()):
        headers = used.get((library, True), set()) - {library}
        sources = used.get((library, False), set()) - {library} - headers
        headers -= {b for a, b in UNLINKED if a == library}
        sources -= {b for a, b in UNLINKED if a == library}
        for wanted, declared, kind in ((headers, public, "PUBLIC"), (sources, private, "PRIVATE")):
            for missing in sorted(wanted - declared):
                problems.append(f"{library}: its {'headers' if 'PUBLIC' == kind else 'sources'} include {missing}, "
                                f"which it does not link {kind}")
            for unused in sorted(declared - wanted):
                problems.append(f"{library}: links {unused} {kind}, which its "
                                f"{'headers' if 'PUBLIC' == kind else 'sources alone'} do not include")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    source_root = os.path.normpath(os.path.join(root, "source"))
    problems = []
    used = {}  # (library, is a header) -> the libraries of ours its files include
    for directory, subdirectories, files in os.walk(source_root):
        subdirectories.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".c", ".inl")):
                continue
            full = os.path.join(directory, name)
            including = logical(os.path.relpath(full, source_root).replace(os.sep, "/"))
            with open(full, encoding="utf-8", errors="replace") as handle:
                for number, line in enumerate(handle, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = resolve(source_root, directory, match.group(1), match.group(2))
                    if included is None:
                        continue
                    problem = problem_of(including, included)
                    if problem is not None:
                        problems.append(f"{including}:{number}: {problem}")
                    if not is_self_test_unit(including) and not including.startswith(SELF_TEST_HARNESS):
                        key = (longest_match(LIBRARIES, including), name.endswith((".h", ".hpp", ".inl")))
                        used.setdefault(key, set()).add(longest_match(LIBRARIES, included))
    problems += link_problems(root, used)
    for problem in problems:
        print(problem)
    print(f"include layers: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
