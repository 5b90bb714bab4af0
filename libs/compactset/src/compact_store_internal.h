// What the parts of the compact copy store and their tests share.
#pragma once

#include <cstddef>

namespace compactset_internal {

// Takes a compact buffer of `size` bytes, zero-filled; null when it cannot.
using BufferAllocator = void* (*)(size_t size);

// The allocator AllocateMemory uses; null puts back the page allocator.
// Tests install one that fails.
void SetBufferAllocator(BufferAllocator allocator);

// Marks the copy in progress as damaged (CCompactList::CopyFailed).
void NoteCopyFailure();
// Failures noted since the last ClearCopyFailed: a change across one
// operation tells that it failed.
unsigned CopyFailures();

}  // namespace compactset_internal
