#!/usr/bin/env python3
"""Checks the graph of the tree's libraries (build/library_graph.txt).

Every library of platform/, outside/ and libs/ is a node, and an edge goes
from a library to each one it links. The check fails when
  - the links make a cycle, or
  - a library's sources include the public header of another library
    (<folder>/include/<name>/...) that it does not reach through its links:
    such an include is an edge the graph does not show, and could close a
    cycle the linker never sees.
It prints the order of the libraries from the bottom up, each with the
outside/ or libs/ libraries it stands on, when given --order.

Usage: check_library_graph.py <library_graph.txt> <source folder> [--order]
"""
import os
import re
import sys


def read_graph(path):
    graph, folders = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 3:
                continue
            name, folder, links = parts
            folders[name] = folder
            graph[name] = [l for l in links.split(";") if l]
    for name in graph:
        graph[name] = [l for l in graph[name] if l in graph]
    return graph, folders


def find_cycle(graph):
    state, stack = {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph[node]:
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def reach(graph):
    memo = {}

    def below(node):
        if node not in memo:
            memo[node] = set()
            for nxt in graph[node]:
                memo[node] |= {nxt} | below(nxt)
        return memo[node]

    return {node: below(node) for node in graph}


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/', re.M)


def hidden_includes(graph, folders, root):
    # Which library owns a header folder name (several may share one).
    owners = {}
    for name, folder in folders.items():
        include = os.path.join(root, folder, "include")
        if os.path.isdir(include):
            for sub in os.listdir(include):
                if os.path.isdir(os.path.join(include, sub)):
                    owners.setdefault(sub, set()).add(name)
    reached = reach(graph)
    found = []
    for name, folder in sorted(folders.items()):
        if not folder.startswith(("platform", "outside", "libs")):
            continue
        base = os.path.join(root, folder)
        for top in ("src", "include", "api", "editions", "."):
            where = os.path.join(base, top)
            if not os.path.isdir(where):
                continue
            walk = os.walk(where) if top != "." else [(where, [], os.listdir(where))]
            for dirpath, _, files in walk:
                if "/tests" in dirpath[len(base):]:
                    continue
                for file in files:
                    if not file.endswith((".cpp", ".h")):
                        continue
                    path = os.path.join(dirpath, file)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        text = f.read()
                    for sub in set(INCLUDE.findall(text)):
                        libs = owners.get(sub)
                        if not libs or name in libs or libs & reached[name]:
                            continue
                        found.append((name, os.path.relpath(path, root), sub, sorted(libs)))
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    graph, folders = read_graph(sys.argv[1])
    if not graph:
        print("no libraries in", sys.argv[1])
        return 1
    failed = False
    cycle = find_cycle(graph)
    if cycle:
        print("the libraries' links make a cycle:", " -> ".join(cycle))
        failed = True
    for name, path, sub, libs in hidden_includes(graph, folders, sys.argv[2]):
        print(f"{path}: {name} includes \"{sub}/...\" of {', '.join(libs)} without linking it")
        failed = True
    if "--order" in sys.argv and not cycle:
        reached = reach(graph)
        for name in sorted(graph, key=lambda n: (len(reached[n]), n)):
            layer = folders[name].split("/")[0]
            if layer not in ("outside", "libs"):
                continue
            other = "libs" if layer == "outside" else "outside"
            on = sorted(l for l in graph[name] if folders[l].startswith(other))
            print(f"{layer:8} {name:20} on {other}: {', '.join(on) if on else '-'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
