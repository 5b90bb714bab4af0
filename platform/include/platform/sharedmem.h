// Named shared-memory sections.
//
// The figure stores, the display list and the work buffer keep their records
// in sections that a companion program opens by name. A section lives in
// POSIX shared memory and is known to the callers by the system's own name
// ("SingleList.0", "WorkList.3", "PrtMgr.dat", ...).
//
// Naming. The object is "/korvo.<uid>.<tag>.<name>": <uid> keeps the sections
// of different users apart, <tag> is the value of KORVO_SHM_TAG (absent when
// the variable is unset or empty) and lets tests and parallel runs use names
// of their own. Every byte of the tag and of the name other than a letter, a
// digit, '.' or '-' is written as '_' and two hex digits, so distinct names
// give distinct objects.
//
// Lifetime. The object exists while some process uses it, and is zero-filled
// when it is created. Beside it lives a lock file "korvo-lock.<uid>.<tag>.<name>"
// in $XDG_RUNTIME_DIR (else /dev/shm, else /tmp). Every handle holds a shared
// open-file-description lock on that file for as long as the section is open
// (the handle or any view of it). Giving up the last handle and view of a
// section, a process waits for its turn to leave (users leaving at one moment
// go one after the other, so that the last of them finds itself alone), then
// tries to turn its lock exclusive without waiting; when that succeeds no one
// else uses the section, so the object and the lock file are removed before
// the lock is let go. The kernel drops the locks of a
// process that dies, so its sections are removed by the next user who closes
// them; a section whose users all died is found unused (the exclusive lock is
// granted) by the next create, which starts it afresh, or the next open,
// which removes it and fails. An opener that waited for a closer checks that
// the lock file it holds is still the one of that name, and starts again when
// it is not.
//
// Handles are entries of this layer's own table: null means failure, and
// GetLastError tells why. A view keeps its section open after CloseHandle,
// until UnmapViewOfFile. Handles are not inherited: a forked child keeps its
// copies of the views but is not a user of the parent's sections.
#pragma once

#include <cstddef>
#include <string>

#include "platform/memory.h"
#include "platform/types.h"

using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});

// Access to a section.
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Error codes of GetLastError.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_INVALID_ADDRESS = 487;

// The calling thread's last error, set by the calls of this header.
DWORD GetLastError();
void SetLastError(DWORD error);

// Creates the section `name` of sizeHigh:sizeLow bytes, zero-filled, and
// returns a handle to it. When a section of that name is already in use it is
// opened instead (its own size counts, the given one is ignored) and
// GetLastError gives ERROR_ALREADY_EXISTS; after a fresh create it gives
// ERROR_SUCCESS. Only sections in memory are made: `file` must be
// INVALID_HANDLE_VALUE, `protect` PAGE_READWRITE, the size above 0 and the
// name not empty. `security` is not used. Null on failure.
HANDLE CreateFileMapping(HANDLE file, const void* security, DWORD protect, DWORD sizeHigh,
                         DWORD sizeLow, const char* name);

// Opens the section `name` that another handle (of any process) holds open.
// Null with ERROR_FILE_NOT_FOUND when there is none. `inherit` is not used.
HANDLE OpenFileMapping(DWORD access, BOOL inherit, const char* name);

// Maps `bytes` bytes of the section from the offset offsetHigh:offsetLow (a
// multiple of the page size), or the rest of the section when `bytes` is 0.
// FILE_MAP_READ alone gives a read-only view; FILE_MAP_WRITE or
// FILE_MAP_ALL_ACCESS a writable one. Null when the range does not lie in the
// section or the mapping fails.
void* MapViewOfFile(HANDLE section, DWORD access, DWORD offsetHigh, DWORD offsetLow,
                    size_t bytes);

// Unmaps a view; `view` must be the address MapViewOfFile gave.
BOOL UnmapViewOfFile(const void* view);

// Closes a section handle. FALSE with ERROR_INVALID_HANDLE for a value that
// is not an open handle (INVALID_HANDLE_VALUE included).
BOOL CloseHandle(HANDLE handle);

// Removes the sections of this user that no process uses any more: those
// whose every user died (a killed program's), found by the lock their users
// hold. A section in use is never touched, nor one whose lock file is not
// where this process keeps them (its users may keep theirs elsewhere). The
// number of sections removed.
int RemoveUnusedSections();

// The shared-memory object and lock file that a section name stands for
// under the current KORVO_SHM_TAG (empty when the name cannot be used), for
// tools and tests that look at the system from outside.
std::string SharedMemoryObjectName(const char* name);
std::string SharedMemoryLockPath(const char* name);
