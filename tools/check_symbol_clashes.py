#!/usr/bin/env python3
"""Fails when a library of the tree defines, as its own, a name that one of
the system's libraries the program loads defines too.

The dynamic loader binds every name to the first definition in the
program's lookup order, and the program names some of the tree's
libraries (the platform layer among them) before system libraries that
bind their own functions through that order (cmake/Korvo.cmake,
korvo_program_lookup_order). A function or variable of ours with the name
of one of theirs would then take over their calls to it: a `crc32` of ours
would answer zlib's callers. Copies that C++ makes in every library that
uses them (templates, inline functions and variables, type information:
weak or unique definitions) are alike in every library and are left out.

    check_symbol_clashes.py <readelf> <program> <folder of the tree's libraries>
"""
import os
import re
import subprocess
import sys

SYMBOL = re.compile(r"\s*\d+: [0-9a-f]+\s+\d+\s+(FUNC|OBJECT|TLS|IFUNC)\s+(GLOBAL|WEAK|UNIQUE)\s+DEFAULT\s+\d+\s+(\S+)")


def loaded_objects(program):
    """The shared objects the program loads, by their real paths."""
    out = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    found = []
    for line in out.splitlines():
        m = re.match(r"\s*\S+ => (/\S+)", line)
        if m:
            found.append(os.path.realpath(m.group(1)))
    return found


def defined(readelf, library):
    """name -> binding of the names the library defines for others."""
    out = subprocess.run([readelf, "-W", "--dyn-syms", library], capture_output=True, text=True, check=True).stdout
    names = {}
    for line in out.splitlines():
        m = SYMBOL.match(line)
        if m:
            names[m.group(3).split("@")[0]] = m.group(2)
    return names


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    readelf, program, tree = argv[1], argv[2], os.path.realpath(argv[3]) + os.sep
    ours, theirs = {}, {}
    objects = loaded_objects(program)
    for library in objects:
        names = defined(readelf, library)
        if library.startswith(tree):
            for name, binding in names.items():
                if binding == "GLOBAL":
                    ours.setdefault(name, []).append(os.path.basename(library))
        else:
            for name in names:
                theirs.setdefault(name, []).append(os.path.basename(library))
    if not ours or not theirs:
        print("%s loads no library of %s, or none of the system's" % (program, tree), file=sys.stderr)
        return 1
    clashes = sorted(set(ours) & set(theirs))
    for name in clashes:
        print("%s: defined by %s and by %s" % (name, ", ".join(ours[name]), ", ".join(theirs[name])))
    print("%d libraries, %d names of the tree's own, %d of them also a system library's" %
          (len(objects), len(ours), len(clashes)))
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
