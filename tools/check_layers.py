#!/usr/bin/env python3
"""Fails when a file includes from a higher layer, or a CMake module depends on one.

The layer order of the tree is written here, once, lowest first. A file may include files of its
own layer and of the layers below it. A file belongs to the layer with the longest matching path
prefix. Includes are spelt from a root on the include path ("core/X.h" is src/core/X.h,
"engine/io/X.h" and "server/X.h" are taken from the top); system includes (<...>) and names that
resolve to no file of the tree are not checked.

The CMake modules (quor_module(NAME ... DEPS ...)) follow the same order: a module may depend on
targets of its own layer and of the layers below it.

src/README.md states the same order as a table, lowest first, one line per layer (name, folders);
the check fails when the two differ. Every folder with a CMakeLists.txt belongs to a layer: the
build takes its folders from here (--module-dirs), lowest first.

Usage: check_layers.py [--module-dirs] [ROOT]   (ROOT defaults to the tree this script lives in)
"""

import os
import re
import sys

# Lowest first. Each entry: (layer name, path prefixes relative to the root).
LAYERS = [
    ("engine/runtime", ["engine/runtime/"]),
    ("engine/io", ["engine/io/"]),
    ("engine/scene", ["engine/scene/"]),
    ("engine/tween", ["engine/tween/"]),
    ("engine/text", ["engine/text/"]),
    ("engine/render", ["engine/render/"]),
    ("engine/audio", ["engine/audio/"]),
    ("engine/device", ["engine/device/"]),
    ("engine/testing", ["engine/testing/"]),
    ("core", ["src/core/"]),
    ("ui", ["src/ui/"]),
    ("api/records", ["src/api/records/"]),
    ("card/records", ["src/card/records/"]),
    ("api/net", ["src/api/net/"]),
    ("api/services", ["src/api/services/"]),
    ("content", ["src/content/"]),
    ("app", ["src/app/"]),
    ("card/model", ["src/card/model/"]),
    ("card/canvas", ["src/card/canvas/"]),
    ("collection", ["src/collection/"]),
    ("editor/tools", ["src/editor/tools/"]),
    ("editor", ["src/editor/"]),
    ("exchange", ["src/exchange/"]),
    ("gallery", ["src/gallery/"]),
    ("social", ["src/social/"]),
    # The composition root: the root manager and the assembly it calls see every subsystem.
    ("root", ["src/root/"]),
    ("apps", ["server/", "apps/"]),
]

CHECKED = ("engine/", "src/", "apps/", "server/")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
MODULE = re.compile(r"quor_module\s*\(\s*NAME\s+(\S+)([^)]*)\)", re.DOTALL)
README = "src/README.md"


def layer_of(path):
    """Index into LAYERS of a root-relative path, or None outside every layer."""
    best, best_len = None, -1
    for index, (_, prefixes) in enumerate(LAYERS):
        for prefix in prefixes:
            if path.startswith(prefix) and len(prefix) > best_len:
                best, best_len = index, len(prefix)
    return best


def resolve(root, including, name):
    """The root-relative path an include names, or None when it names no file of the tree."""
    for candidate in (name, "src/" + name, os.path.join(os.path.dirname(including), name)):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def source_files(root):
    for top in CHECKED:
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for folder, dirs, files in os.walk(base):
            dirs[:] = sorted(d for d in dirs if d not in ("fixtures",))
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def include_violations(root):
    found = []
    for path in source_files(root):
        source_layer = layer_of(path)
        if source_layer is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for match in INCLUDE.finditer(text):
            target = resolve(root, path, match.group(1))
            if target is None:
                continue
            target_layer = layer_of(target)
            if target_layer is not None and target_layer > source_layer:
                line = text.count("\n", 0, match.start()) + 1
                found.append(
                    f"{path}:{line}: includes {match.group(1)} ({LAYERS[target_layer][0]}), "
                    f"above its own layer {LAYERS[source_layer][0]}"
                )
    return found


def cmake_modules(root):
    """Target name -> (root-relative folder, dependency names)."""
    modules = {}
    for top in CHECKED:
        base = os.path.join(root, top)
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            if "CMakeLists.txt" not in files:
                continue
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as handle:
                text = handle.read()
            for match in MODULE.finditer(text):
                words = match.group(2).split()
                rel = os.path.relpath(folder, root).replace(os.sep, "/") + "/"
                deps = section(words, "DEPS")
                # A module of named sources sits where its highest source does.
                places = [rel + source for source in section(words, "SOURCES")] or [rel]
                modules[match.group(1)] = (max(places, key=lambda p: layer_of(p) or -1), deps)
    return modules


def section(words, keyword):
    """The words after keyword up to the next keyword of quor_module."""
    if keyword not in words:
        return []
    out = []
    for word in words[words.index(keyword) + 1 :]:
        if word in ("SOURCES", "EXCLUDE", "DEPS"):
            break
        out.append(word)
    return out


def module_violations(root):
    found = []
    modules = cmake_modules(root)
    for name, (folder, deps) in sorted(modules.items()):
        own = layer_of(folder)
        for dep in deps:
            if dep not in modules:
                continue  # a library of the system
            other = layer_of(modules[dep][0])
            if own is not None and other is not None and other > own:
                found.append(
                    f"{os.path.dirname(folder)}/CMakeLists.txt: {name} depends on {dep} ({LAYERS[other][0]}), "
                    f"above its own layer {LAYERS[own][0]}"
                )
    return found


def module_dirs(root):
    """Root-relative folders holding a CMakeLists.txt, lowest layer first: a layer's own folder, or
    when it has none, the folders just inside it."""
    found = []
    for _, prefixes in LAYERS:
        for prefix in prefixes:
            base = os.path.join(root, prefix)
            if not prefix.endswith("/") or not os.path.isdir(base):
                continue
            if os.path.isfile(os.path.join(base, "CMakeLists.txt")):
                found.append(prefix.rstrip("/"))
                continue
            for name in sorted(os.listdir(base)):
                if os.path.isfile(os.path.join(base, name, "CMakeLists.txt")):
                    found.append(prefix + name)
    return found


def unplaced_module_violations(root):
    """Folders with a CMakeLists.txt that no layer places, which the build would leave out."""
    placed = set(module_dirs(root))
    found = []
    for top in CHECKED:
        base = os.path.join(root, top)
        for folder, dirs, files in os.walk(base):
            dirs[:] = sorted(d for d in dirs if d not in ("fixtures",))
            rel = os.path.relpath(folder, root).replace(os.sep, "/")
            if "CMakeLists.txt" in files and rel not in placed:
                found.append(f"{rel}/CMakeLists.txt: a module folder no layer of the order places")
    return found


def readme_layers(root):
    """(layer name, folders) of each row of the README's layer table, or None without the file."""
    path = os.path.join(root, README)
    if not os.path.isfile(path):
        return None
    rows = []
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            if not line.startswith("|"):
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if cells[0] == "layer" or set(line.strip()) <= set("|-: "):
                continue  # the header and the rule under it
            folders = [folder.strip().strip("`") for folder in cells[1].split(",")] if len(cells) > 1 else []
            rows.append((cells[0].strip("`"), folders))
    return rows


def readme_violations(root):
    rows = readme_layers(root)
    if rows is None:
        return [f"{README}: missing; it states the layer order"]
    found = []
    expected = [(name, list(prefixes)) for name, prefixes in LAYERS]
    for index in range(max(len(rows), len(expected))):
        have = rows[index] if index < len(rows) else None
        want = expected[index] if index < len(expected) else None
        if have != want:
            found.append(f"{README}: layer {index + 1} reads {describe(have)}, the order here has {describe(want)}")
    return found


def describe(row):
    return "nothing" if row is None else f"{row[0]} ({', '.join(row[1])})"


def main(argv):
    args = argv[1:]
    listing = "--module-dirs" in args
    args = [arg for arg in args if arg != "--module-dirs"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    if listing:
        print("\n".join(module_dirs(root)))
        return 0
    problems = (
        include_violations(root) + module_violations(root) + unplaced_module_violations(root) + readme_violations(root)
    )
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} faults against the layer order")
        return 1
    print("check_layers: every include, module and folder keeps to the layer order, and src/README.md states it")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
