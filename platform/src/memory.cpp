#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define KORVO_LSAN_ROOTS 1
#endif

namespace {

// The leak checker scans the heap, the stacks and the globals for pointers,
// but not pages mapped outside malloc. The lists keep their records in these
// blocks, and the records own heap arrays (a hatching's boundary and pattern
// figures), so each block is named to the checker as a place to look:
// otherwise every array a block points to would be reported as lost.
void NameToLeakChecker(const void* pages, size_t length) {
#ifdef KORVO_LSAN_ROOTS
    __lsan_register_root_region(pages, length);
#else
    (void)pages;
    (void)length;
#endif
}
void ForgetForLeakChecker(const void* pages, size_t length) {
#ifdef KORVO_LSAN_ROOTS
    __lsan_unregister_root_region(pages, length);
#else
    (void)pages;
    (void)length;
#endif
}

size_t PageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// Rounds up to whole pages; 0 when the size is 0 or the rounding overflows.
size_t WholePages(size_t size) {
    const size_t page = PageSize();
    if (size == 0 || size > SIZE_MAX - (page - 1)) {
        return 0;
    }
    return (size + page - 1) / page * page;
}

// Anonymous private pages are zero-filled by the kernel.
void* MapZeroPages(size_t length) {
    void* pages = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

// Blocks of VirtualAlloc by address, with their mapped length, so that a
// release with size 0 frees the whole block and a wrong address is refused.
struct PageBlocks {
    std::mutex mutex;
    std::map<void*, size_t> lengths;
};

PageBlocks& Pages() {
    static PageBlocks blocks;
    return blocks;
}

struct GlobalBlock {
    void* bytes = nullptr;
    size_t requested = 0;
    size_t mapped = 0;
    bool moveable = false;
    unsigned locks = 0;
};

// Live global blocks by handle. A moveable block's handle is the address of
// its bookkeeping record, which is never the address of its bytes.
struct GlobalBlocks {
    std::mutex mutex;
    std::map<HGLOBAL, std::unique_ptr<GlobalBlock>> byHandle;
};

GlobalBlocks& Globals() {
    static GlobalBlocks blocks;
    return blocks;
}

constexpr UINT kKnownGlobalFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

}  // namespace

void* VirtualAlloc(void* address, size_t size, DWORD type, DWORD protect) {
    const bool typeKnown = (type & (MEM_COMMIT | MEM_RESERVE)) != 0 &&
                           (type & ~(MEM_COMMIT | MEM_RESERVE)) == 0;
    if (address != nullptr || !typeKnown || protect != PAGE_READWRITE) {
        return nullptr;
    }
    const size_t length = WholePages(size);
    if (length == 0) {
        return nullptr;
    }
    void* pages = MapZeroPages(length);
    if (pages == nullptr) {
        return nullptr;
    }
    PageBlocks& blocks = Pages();
    std::lock_guard<std::mutex> lock(blocks.mutex);
    blocks.lengths[pages] = length;
    NameToLeakChecker(pages, length);
    return pages;
}

BOOL VirtualFree(void* address, size_t size, DWORD type) {
    if (address == nullptr || size != 0 || type != MEM_RELEASE) {
        return FALSE;
    }
    size_t length = 0;
    {
        PageBlocks& blocks = Pages();
        std::lock_guard<std::mutex> lock(blocks.mutex);
        auto found = blocks.lengths.find(address);
        if (found == blocks.lengths.end()) {
            return FALSE;
        }
        length = found->second;
        blocks.lengths.erase(found);
    }
    ForgetForLeakChecker(address, length);
    munmap(address, length);
    return TRUE;
}

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    if ((flags & ~kKnownGlobalFlags) != 0) {
        return nullptr;
    }
    auto block = std::make_unique<GlobalBlock>();
    block->requested = bytes;
    block->mapped = WholePages(bytes == 0 ? 1 : bytes);
    block->moveable = (flags & GMEM_MOVEABLE) != 0;
    if (block->mapped == 0) {
        return nullptr;
    }
    block->bytes = MapZeroPages(block->mapped);
    if (block->bytes == nullptr) {
        return nullptr;
    }
    NameToLeakChecker(block->bytes, block->mapped);
    HGLOBAL handle = block->moveable ? static_cast<HGLOBAL>(block.get()) : block->bytes;
    GlobalBlocks& blocks = Globals();
    std::lock_guard<std::mutex> lock(blocks.mutex);
    blocks.byHandle[handle] = std::move(block);
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    GlobalBlocks& blocks = Globals();
    std::lock_guard<std::mutex> lock(blocks.mutex);
    auto found = blocks.byHandle.find(handle);
    if (found == blocks.byHandle.end()) {
        return nullptr;
    }
    GlobalBlock& block = *found->second;
    if (block.moveable) {
        ++block.locks;
    }
    return block.bytes;
}

BOOL GlobalUnlock(HGLOBAL handle) {
    GlobalBlocks& blocks = Globals();
    std::lock_guard<std::mutex> lock(blocks.mutex);
    auto found = blocks.byHandle.find(handle);
    if (found == blocks.byHandle.end()) {
        return FALSE;
    }
    GlobalBlock& block = *found->second;
    if (block.locks == 0) {
        return FALSE;
    }
    --block.locks;
    return block.locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    std::unique_ptr<GlobalBlock> block;
    {
        GlobalBlocks& blocks = Globals();
        std::lock_guard<std::mutex> lock(blocks.mutex);
        auto found = blocks.byHandle.find(handle);
        if (found == blocks.byHandle.end()) {
            return handle;
        }
        block = std::move(found->second);
        blocks.byHandle.erase(found);
    }
    ForgetForLeakChecker(block->bytes, block->mapped);
    munmap(block->bytes, block->mapped);
    return nullptr;
}

size_t GlobalSize(HGLOBAL handle) {
    GlobalBlocks& blocks = Globals();
    std::lock_guard<std::mutex> lock(blocks.mutex);
    auto found = blocks.byHandle.find(handle);
    return found == blocks.byHandle.end() ? 0 : found->second->requested;
}
