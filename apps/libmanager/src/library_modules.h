// The editing commands of the library drawing: the main program's own
// command modules, registered in this program's registry, with the command
// ids the library cells start each of them with.
#pragma once

namespace libmanager {

// One editing module: its class name in the main program's module table,
// the ids the cells start it with (the first `count` of `ids`), and its
// registration.
struct LibraryModule {
    const char* name;
    int count;
    int ids[6];
    int (*install)();
    const int* begin() const { return ids; }
    const int* end() const { return ids + count; }
};

// The fourteen modules, in the order the cells' popup lists them.
const LibraryModule* LibraryModules(int* count);

// The module of editing id `id`; null for an id the cells start no module
// with.
const LibraryModule* LibraryModuleOf(int id);

// Registers the fourteen modules (once; again does nothing).
void InstallLibraryModules();

}  // namespace libmanager
