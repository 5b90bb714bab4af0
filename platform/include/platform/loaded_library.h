// Libraries of the tree that a program opens at the first call of one of
// their entry points instead of linking them: what its start never calls
// (the exchange ports and what only they use) then costs the start nothing.
//
// Such a library exports one C function that hands back a table of typed
// entry points, a struct declared in the library's header under
// include/loaded/ together with the library's file and the function's
// name (a LoadedLibrary). The caller asks for the table with
// korvo_loaded::Entries<Table>(library, &why) and calls through it.
//
// The library is opened from the folder of the tree's own libraries, the
// one this loader lies in (the build's lib/, the installation's
// ZEMP50/lib/, where the package lays out every library of the tree,
// linked or loaded). It is opened once and stays loaded for the
// process's life; every later call hands back the same table without
// opening anything. A library that cannot be opened, or that lacks its
// function, answers null with the system's reason in *why; the next call
// tries again.
#pragma once

#include <string>

namespace korvo_loaded {

// A library loaded at first use: its file ("libP21Port.so") and the name of
// the C function that hands back its table of entry points.
struct LoadedLibrary {
    const char* file;
    const char* entries;
};

// The address of `library`'s entries function, the library opened at the
// first call; null, with why, when the library or the function cannot be
// had. Callers use Entries below.
void* EntriesFunction(const LoadedLibrary& library, std::string* why);

// The table of entry points `library` hands back; null with why (the
// library's file and the system's reason) when it cannot be loaded.
template <class Table>
const Table* Entries(const LoadedLibrary& library, std::string* why) {
    using Function = const Table* (*)();
    void* function = EntriesFunction(library, why);
    if (function == nullptr) return nullptr;
    const Table* table = reinterpret_cast<Function>(function)();
    if (table == nullptr && why != nullptr) *why = std::string(library.file) + ": no entry points";
    return table;
}

// The folder (ending in '/') libraries are opened from: the loader's own.
std::string LibraryFolder();

// Tests: libraries not yet opened are opened from `folder` (ending in '/')
// instead; an empty folder goes back to the loader's own.
void SetLibraryFolderForTesting(const std::string& folder);

}  // namespace korvo_loaded
