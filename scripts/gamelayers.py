"""The game layer's figures for scripts/check-layering: its libraries' floors, the link cycles
among them, and the includes of its sources that run back up the floors."""
import os
import re

LIBRARY = re.compile(r"kesto_library\((\w+)\s+SOURCES\s+(.*?)\s+(?:PUBLIC_DEPS|DEPS|\))", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"(game/[^"]+)"', re.M)
# The game core and the UI toolkit use each other by design; the pair counts as one.
ASIDE = {"game_core", "zunda"}


def is_game(name):
    return name.startswith("game_")


def owners(top):
    """Source path (relative to top, without suffix) -> library, from the game's CMakeLists.txt
    files; a header without a listed source belongs to the first library of its folder, or, in a
    folder without a CMakeLists.txt, to the first library listing a source there."""
    files, folders = {}, {}
    for root, _dirs, names in os.walk(os.path.join(top, "game")):
        if "CMakeLists.txt" not in names:
            continue
        with open(os.path.join(root, "CMakeLists.txt")) as text:
            for library, listed in LIBRARY.findall(text.read()):
                folder = os.path.relpath(root, top)
                folders.setdefault(folder, library)
                for source in listed.split():
                    stem = os.path.normpath(os.path.splitext(os.path.join(folder, source))[0])
                    files[stem] = library
                    if not stem.startswith(folder + os.sep):
                        folders.setdefault(os.path.dirname(stem), library)
    return files, folders


def owner_of(path, files, folders):
    stem = os.path.splitext(path)[0]
    if stem in files:
        return files[stem]
    folder = os.path.dirname(path)
    while folder and folder not in folders:
        folder = os.path.dirname(folder)
    return folders.get(folder)


def floors(graph, components):
    """Library -> floor in the game's library graph (cycles as one node): 0 for a library that uses
    no other game library, else one above the highest it uses."""
    group = {}
    for component in components:
        for member in component:
            group[member] = component
    game = [name for name in graph if is_game(name)]
    floor = {}

    def of(name, stack=()):
        key = group.get(name, frozenset([name]))
        if key in floor:
            return floor[key]
        below = [d for m in key for d in graph.get(m, ()) if is_game(d) and d not in key]
        floor[key] = 1 + max((of(d) for d in below), default=-1)
        return floor[key]

    return {name: of(name) for name in game}


def figures(top, graph, components, declared):
    files, folders = owners(top)
    floor = floors(graph, components)
    upward = []
    for root, _dirs, names in os.walk(os.path.join(top, "game")):
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(root, name), top)
            source = owner_of(path, files, folders)
            with open(os.path.join(top, path), encoding="utf-8", errors="replace") as text:
                included = INCLUDE.findall(text.read())
            for header in included:
                target = owner_of(header, files, folders)
                if source in floor and target in floor and target != source and floor[target] > floor[source]:
                    upward.append((path, header, source, target))
    game_cycles = [c for c in declared if any(is_game(m) for m in c) and not c <= ASIDE]
    return {
        "floors": 1 + max(floor.values(), default=-1),
        "declared": len(declared),
        "game_cycles": game_cycles,
        "upward": upward,
    }
