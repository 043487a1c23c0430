#!/usr/bin/env python3
"""Checks that includes between source folders point down the declared order of layers.

LAYERS below is the one place the order is written: bottom first. A folder may include its own
headers and those of any folder on a lower line; folders on one line do not include each other.
A folder not named takes the place of the nearest named folder above it (engine/physics/internal
is part of engine/physics). Each module's CMake list must declare (DEPS) the modules it includes.

Prints each folder's includes of other folders with --list. Exit 1 on an include that runs up
(or sideways), or a dependency CMake does not declare; the message names the file and line.
"""
import os
import re
import sys

LAYERS = [
    # engine: core, the platform's services, the subsystems, the loops that drive them all
    ["engine/core"],
    ["engine/platform"],
    ["engine/input", "engine/physics", "engine/audio"],
    ["engine/render"],
    ["engine/anim", "engine/rope"],
    ["engine/ui"],
    ["engine/loop"],
    # game: the kit, stores and feedback, interfaces of the services, the stage model, plugs and
    # devices, building stages, the machines and hazards on them, the designer's templates, the flow
    # of a game, the economy's windows, the screens, the root that puts the game together
    ["game/kit"],
    ["game/persistence", "game/framework/remoteconfig"],
    ["game/feedback", "game/framework/analytics"],
    ["game/screens", "game/framework/ads"],
    ["game/framework/consent", "game/framework/store", "game/framework/crosspromotion"],
    ["game/services"],
    ["game/framework/user", "game/stage_model"],
    ["game/economy"],
    ["game/power"],
    ["game/devices"],
    ["game/stage"],
    ["game/mechanisms"],
    ["game/hazards"],
    ["game/pickups"],
    ["game/templates"],
    ["game/flow"],
    # the economy's windows (the roulette, the skin window) are screens of the running game
    ["game/economy/roulette", "game/economy/skin_window"],
    ["game/ads"],
    ["game/screens/panels"],
    ["game/modes"],
    ["game/root"],
    # the shells: the window, the runner and the tools
    ["app"],
    ["app/tools"],
]

# Includes allowed to run up, each (src, dst) with its reason and what would take it away. None
# today: keep it so; the check passes one listed here and says so, and fails on any other.
KNOWN_UPWARD = {}

ROOTS = ("engine", "game", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game|app)/[^"]+)"')


def layer_of(folder, ranks):
    probe = folder
    while probe:
        if probe in ranks:
            return probe
        probe = os.path.dirname(probe)
    return None


def includes(top):
    for root in ROOTS:
        for d, _, files in os.walk(os.path.join(top, root)):
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    path = os.path.join(d, f)
                    rel = os.path.relpath(path, top)
                    with open(path, errors="replace") as text:
                        for n, line in enumerate(text, 1):
                            m = INCLUDE.match(line)
                            if m:
                                yield rel, n, m.group(1)


def cmake_modules(top):
    """Module name -> (folder, declared deps) from every wattway_module() call."""
    modules = {}
    call = re.compile(r"wattway_module\(\s*(\S+)\s+(\S+)([^)]*)\)", re.S)
    for d in ("engine", "game"):
        path = os.path.join(top, d, "CMakeLists.txt")
        text = open(path).read()
        extra = re.findall(r"target_link_libraries\(\s*(\S+)\s+(?:PUBLIC|INTERFACE|PRIVATE)\s+([^)]*)\)", text)
        for name, folder, args in call.findall(text):
            deps = set(re.findall(r"\b(?:engine|game)_\w+", args))
            modules[name] = [d + "/" + folder, deps]
        for name, deps in extra:
            if name in modules:
                modules[name][1] |= set(re.findall(r"\b(?:engine|game)_\w+", deps))
    return modules


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ranks = {folder: i for i, line in enumerate(LAYERS) for folder in line}
    listing = "--list" in sys.argv[1:]
    edges = {}
    faults = []
    known_seen = set()
    for path, line, target in includes(top):
        src = layer_of(os.path.dirname(path), ranks)
        dst = layer_of(os.path.dirname(target), ranks)
        if src is None or dst is None:
            faults.append(f"{path}:{line}: folder of {path if src is None else target} is in no layer (scripts/check_layers.py)")
            continue
        if src == dst:
            continue
        edges.setdefault(src, {}).setdefault(dst, 0)
        edges[src][dst] += 1
        if ranks[dst] < ranks[src]:
            continue
        if (src, dst) in KNOWN_UPWARD:
            known_seen.add((src, dst))
            continue
        way = "up" if ranks[dst] > ranks[src] else "sideways"
        faults.append(f"{path}:{line}: {src} includes {target}, {way} the order of layers")

    modules = cmake_modules(top)
    folder_module = {folder: name for name, (folder, _) in modules.items()}
    module_folder = {name: folder for name, (folder, _) in modules.items()}

    def reach(name, seen):
        for dep in modules.get(name, [None, set()])[1]:
            if dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    for name, (folder, deps) in sorted(modules.items()):
        src = layer_of(folder, ranks)
        for dep in sorted(deps):
            dst = layer_of(module_folder.get(dep, ""), ranks)
            if src and dst and src != dst and ranks[dst] >= ranks[src]:
                if (src, dst) in KNOWN_UPWARD:
                    known_seen.add((src, dst))
                else:
                    faults.append(f"{name}: CMake declares {dep}, which is not below it")
    for src, targets in sorted(edges.items()):
        mod = folder_module.get(src)
        if mod is None:
            continue
        reachable = reach(mod, set())
        for dst in targets:
            dep = folder_module.get(dst)
            if dep and dep not in reachable and (src, dst) not in KNOWN_UPWARD:
                faults.append(f"{src}: includes {dst} but CMake's {mod} does not declare {dep}")

    if listing:
        for src in sorted(edges, key=lambda f: (ranks[f], f)):
            print(f"{src} -> " + ", ".join(f"{d} ({n})" for d, n in sorted(edges[src].items(), key=lambda e: (ranks[e[0]], e[0]))))
    for src, dst in sorted(known_seen):
        print(f"check_layers: known upward include {src} -> {dst}: {KNOWN_UPWARD[(src, dst)]}")
    for src, dst in sorted(set(KNOWN_UPWARD) - known_seen):
        print(f"check_layers: {src} -> {dst} no longer happens: remove it from KNOWN_UPWARD")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the order of layers in scripts/check_layers.py; "
              "move the shared piece down (or the includer up), or declare the dependency in CMake", file=sys.stderr)
        return 1
    print("check_layers: every include points down the order of layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
