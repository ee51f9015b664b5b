#!/usr/bin/env python3
"""The shape of src/ by #include: arrows that run back up the layers, the largest circle of
files, and circles that cross game folders.

A file here is a unit: x.h and x.cpp together, so a circle means units that reach each other.
Layers, top to bottom: app, scenes, the game folders, leveldata (the level files, no engine),
platform, core. An include that points up (core -> platform, leveldata -> a game folder, a game
folder -> scenes, ...) is an arrow back up, and so is one from leveldata into the engine (any of
platform but its JSON reader and file caps). Game folders may use
each other, but two that reach each other form one circle across folders.

    tools/include_graph.py [SRC]          the report (SRC defaults to src/ beside this tool)
    tools/include_graph.py --files [SRC]  each file its own unit: circles of headers only
    tools/include_graph.py --check [SRC]  the same, failing when an arrow runs back up or a
                                          circle crosses game folders
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LAYER = {"core": 0, "platform": 1, "leveldata": 1.5, "scenes": 3, "app": 4}  # others: game (2)
# The level data holds no engine: of platform it may use only the JSON reader and the file caps.
ENGINE_FREE = {"platform/json", "platform/file_caps"}


def folder_of(unit):
    return unit.split("/", 1)[0]


def layer_of(unit):
    return LAYER.get(folder_of(unit), 2)


def is_game(unit):
    return layer_of(unit) == 2


def read_units(src, whole_files=False):
    """unit -> set of units it includes (units only from src/). With whole_files each file is
    its own unit, so only headers that include each other make a circle."""
    files = {}
    for root, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(root, name)
                files[os.path.relpath(path, src)] = path
    name = (lambda rel: rel) if whole_files else (lambda rel: os.path.splitext(rel)[0])
    units = {name(rel) for rel in files}
    edges = defaultdict(set)
    for rel, path in files.items():
        unit = name(rel)
        edges[unit]
        with open(path, encoding="utf-8", errors="replace") as f:
            for inc in INCLUDE.findall(f.read()):
                target = name(inc)
                if target in units and target != unit:
                    edges[unit].add(target)
    return edges


def strongly_connected(edges):
    """Tarjan's components, iteratively (the tree is deep enough to hit Python's recursion)."""
    index, low, on_stack, stack, out = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    component.append(top)
                    if top == node:
                        break
                out.append(sorted(component))
    return out


def report(src, whole_files=False):
    edges = read_units(src, whole_files)
    back_up = sorted(
        (a, b)
        for a, targets in edges.items()
        for b in targets
        if layer_of(b) > layer_of(a)
        or (
            folder_of(a) == "leveldata"
            and folder_of(b) == "platform"
            and os.path.splitext(b)[0] not in ENGINE_FREE
        )
    )
    components = [c for c in strongly_connected(edges) if len(c) > 1]
    components.sort(key=len, reverse=True)
    # Circles across game folders: the game units of one circle that sit in two or more folders.
    crossing = []
    for c in components:
        game = [u for u in c if is_game(u)]
        if len({folder_of(u) for u in game}) > 1:
            inside = set(c)
            arrows = sorted(
                (a, b)
                for a in game
                for b in edges[a]
                if b in inside and is_game(b) and folder_of(a) != folder_of(b)
            )
            crossing.append((sorted({folder_of(u) for u in game}), game, arrows))

    print(f"units: {len(edges)}, includes: {sum(len(t) for t in edges.values())}")
    print(f"arrows back up: {len(back_up)}")
    for a, b in back_up:
        print(f"  {a} -> {b}")
    largest = components[0] if components else []
    print(f"largest circle: {len(largest)} units")
    if largest:
        print("  " + " ".join(largest))
    print(f"circles across game folders: {len(crossing)}")
    for folders, game, arrows in crossing:
        print(f"  {' + '.join(folders)}: {len(game)} units")
        for a, b in arrows:
            print(f"    {a} -> {b}")
    return len(back_up), len(crossing)


def main(argv):
    check = "--check" in argv
    whole_files = "--files" in argv
    rest = [a for a in argv if a not in ("--check", "--files")]
    src = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(src):
        print(f"include_graph: {src}: no such folder", file=sys.stderr)
        return 2
    back_up, crossing = report(src, whole_files)
    return 1 if check and (back_up or crossing) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
