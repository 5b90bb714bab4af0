#!/usr/bin/env python3
"""Proposes the order in which a program names its libraries first
(KORVO_LOOKUP_ORDER, cmake/Korvo.cmake), from one start of it.

The dynamic loader loads a program's libraries level by level: the
program's own list of needed libraries, then each loaded library's list.
It matches every entry of every list against the libraries loaded so far,
from the first, and looks every symbol it binds up through the libraries
in that same order until one defines it. Both walks cost by how far down
the order the library they end at lies. This counts both for a proposed
list of the program's and improves the list by moving, adding and
removing names while the weighted sum falls (a name is about 176
instructions of the loader per library passed in a list match and 55 per
library passed in a lookup, as callgrind counted them in a start).

    LD_DEBUG=bindings LD_DEBUG_OUTPUT=<log> <program>   (one start, to idle)
    lookup_order.py <program> <log>.<pid>

prints the counts of the program's list as it is and of the one proposed,
then the proposed list, by sonames; the tree's libraries go into the
CMake list by their target names, the system's by their names up to
".so". Only the bindings before the loader hands over to the program are
counted.
"""
import re
import subprocess
import sys

LIST_MATCH = 176
LOOKUP_PASS = 55


def needed_and_soname(path):
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True).stdout
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)
    soname = re.search(r"\(SONAME\)\s+Library soname: \[([^\]]+)\]", out)
    return needed, soname.group(1) if soname else path.rsplit("/", 1)[-1]


def loaded_objects(program):
    out = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    paths = []
    for line in out.splitlines():
        m = re.match(r"\s*\S+ => (/\S+)", line) or re.match(r"\s*(/\S+) \(0x", line)
        if m:
            paths.append(m.group(1))
    return paths


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, log = sys.argv[1], sys.argv[2]
    program_needed, program_name = needed_and_soname(program)
    lists = {}
    by_file = {}
    for path in loaded_objects(program):
        needed, soname = needed_and_soname(path)
        lists[soname] = needed
        by_file[path.rsplit("/", 1)[-1]] = soname
        by_file[soname] = soname
    by_file[program.rsplit("/", 1)[-1]] = program_name

    bindings = {}
    with open(log, errors="replace") as f:
        for line in f:
            if "transferring control" in line:
                break
            m = re.search(r"binding file \S+ \[0\] to (\S+) \[0\]", line)
            if m:
                to = by_file.get(m.group(1).rsplit("/", 1)[-1], m.group(1))
                bindings[to] = bindings.get(to, 0) + 1

    def counts(first):
        loaded, queue, passed = [program_name, "linux-vdso.so.1"], [program_name], 0
        i = 0
        while i < len(queue):
            names = first if i == 0 else lists.get(queue[i], [])
            i += 1
            for name in names:
                if name in loaded:
                    passed += loaded.index(name) + 1
                else:
                    passed += len(loaded)
                    loaded.append(name)
                    queue.append(name)
        place = {name: k for k, name in enumerate(queue)}
        lookups = sum((place.get(name, len(queue)) + 1) * n for name, n in bindings.items())
        return passed, lookups

    def cost(first):
        passed, lookups = counts(first)
        return LIST_MATCH * passed + LOOKUP_PASS * lookups

    best_list, best = list(program_needed), cost(program_needed)
    candidates = [name for name in lists if name not in program_needed]
    improved = True
    while improved:
        improved = False
        for name in list(best_list):
            i = best_list.index(name)
            for j in range(len(best_list)):
                trial = best_list[:i] + best_list[i + 1:]
                trial.insert(j, name)
                c = cost(trial)
                if c < best:
                    best_list, best, improved = trial, c, True
                    i = best_list.index(name)
        for name in candidates:
            if name in best_list:
                continue
            for j in range(len(best_list) + 1):
                trial = best_list[:j] + [name] + best_list[j:]
                c = cost(trial)
                if c < best:
                    best_list, best, improved = trial, c, True
                    break
        for name in [n for n in best_list if n not in program_needed]:
            trial = [n for n in best_list if n != name]
            c = cost(trial)
            if c < best:
                best_list, best, improved = trial, c, True

    for label, first in (("as it is", program_needed), ("proposed", best_list)):
        passed, lookups = counts(first)
        print(f"{label}: {passed} libraries passed in list matches, {lookups} in lookups, "
              f"about {cost(first) / 1e6:.1f} million instructions")
    print(" ".join(best_list))


if __name__ == "__main__":
    main()
