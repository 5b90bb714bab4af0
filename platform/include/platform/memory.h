// Page and global memory.
//
// The record stores take their arrays from the page allocator: whole pages,
// zero-filled, released as one block. Image exchange uses the global-memory
// calls (a handle that is locked to reach the bytes). Both sit on anonymous
// mmap, so an impossible size fails with a null result instead of ending the
// process.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Allocation types of VirtualAlloc and VirtualFree.
constexpr DWORD MEM_COMMIT = 0x00001000;
constexpr DWORD MEM_RESERVE = 0x00002000;
constexpr DWORD MEM_RELEASE = 0x00008000;

// Page protections, also used by the shared-memory sections.
constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;

// Takes a new block of whole pages, zero-filled, readable and writable.
// `address` must be null (blocks are never placed by the caller), `type` must
// contain MEM_COMMIT or MEM_RESERVE (both mean the same here: the pages are
// usable at once) and `protect` must be PAGE_READWRITE. The size is rounded
// up to whole pages. Returns null for a size of 0, an impossible size or any
// other argument.
void* VirtualAlloc(void* address, size_t size, DWORD type, DWORD protect);

// Releases a block from VirtualAlloc: `address` must be the address it gave
// and the call must be MEM_RELEASE with size 0 (the whole block). Returns
// FALSE, changing nothing, for anything else.
BOOL VirtualFree(void* address, size_t size, DWORD type);

// A global-memory block. For a fixed block the handle is the address of its
// bytes; for a moveable block it is a separate value that only GlobalLock
// turns into the address.
using HGLOBAL = void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Takes a block of `bytes` bytes (always zero-filled, with or without
// GMEM_ZEROINIT). Returns null when it cannot be had or for unknown flags.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);

// The address of the block's bytes; a moveable block counts one more lock.
// Null for a handle that is not a live block.
void* GlobalLock(HGLOBAL block);

// Counts one lock less on a moveable block. Returns TRUE while the block is
// still locked, FALSE when it is now unlocked, was not locked, is fixed or is
// not a live block.
BOOL GlobalUnlock(HGLOBAL block);

// Frees the block, locked or not. Returns null on success and the handle
// itself when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

// The size the block was asked for; 0 for a handle that is not a live block.
size_t GlobalSize(HGLOBAL block);
