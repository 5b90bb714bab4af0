// The home folder: the per-user folder that stands for the installation
// folder of the original, with its DATA (settings and presets), TEMP (work
// and spill files), CHGFILE (converted drawings) and BACKUP folders.
//
// It is $KORVO_HOME when set, else the installation folder the installer
// recorded (the registry file's "_dir" of the product key, when the file
// sets it to an absolute path), else $XDG_DATA_HOME/korvo/, else
// ~/.local/share/korvo/. The first use in a process makes it with its four
// folders and copies into DATA every default file that DATA lacks, from
// $KORVO_DEFAULTS_DIR when set, else the installed defaults when they exist,
// else the defaults of the build tree. Files already in DATA are never
// overwritten, and each copy takes its name only once it is whole.
#pragma once

#include <string>

#include "platform/types.h"

// The home folder, ending in '/'. When it cannot be made the path is still
// answered, and opening files under it fails.
std::string HomeDir();

// Turns one of the system's relative names ("DATA\\init_param.dat",
// "TEMP\\") into a path under the home folder: backslashes become '/', the
// case of the name is kept, and a 0x5C byte that is the second byte of a
// Shift-JIS character stays as it is. Since such names may come from files,
// absolute names ("\\x", "/x", "C:\\x") and ".." components are refused
// (FALSE, *path untouched).
BOOL HomePath(const char* name, std::string* path);

// Makes the defaults a fresh home lacks arrive beside the program's start:
// called before the first use of the home, it has that use make the
// folders and leave the files' copy to later: until the start is over
// (FlushHomeSeedNow, or a few seconds) only the files the start touches
// are placed, then the rest on a thread of its own. Until the copy ends,
// a file call of this process
// (CFile, CAtomicFile, the free file functions, HomePath) that names one of
// the files puts that file in place first, copying it itself when the
// thread has not reached it, and a listing of a folder inside DATA waits
// for all of them. Readers outside the file layer (std::ifstream, fopen of
// a path not made by HomePath) call WaitForHomeSeeded first.
void SeedHomeBesideTheStart();
// Until every default of the copy under way, if any, is in place (the
// rest of the copy starts at once).
void WaitForHomeSeeded();
// The start is over: the defaults not yet copied are copied now, and then
// flushed to the disk. Both slow a start they run beside, so until this is
// called (or a few seconds have passed) they wait; a program that ends
// first finishes the copy and does not wait for the flush.
void FlushHomeSeedNow();

// An absolute path written with backslashes (the home folder followed by a
// system name, say) with its separators turned into '/' by the same rule.
// Nothing else changes.
std::string ToNativePath(const char* path);
