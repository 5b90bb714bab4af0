/*
 * Pins down the Win32 memory calls as the platform layer offers them: VirtualAlloc and VirtualFree
 * on whole pages, GlobalAlloc and its companions on fixed and moveable blocks. The cases cover
 * sizes, zero filling, lock counts and the return values of refused calls. Whether pages are
 * really gone is asked of the system through msync. One case runs only with the leak checker and
 * stores pointers to heap arrays inside both kinds of block.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
// Defined only if the address sanitizer is on and its leak interface can be included; the leak
// case skips itself otherwise.
#define KORVO_TEST_LSAN 1
#endif

namespace {

const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

bool AllZero(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        if (p[i] != 0) {
            return false;
        }
    }
    return true;
}

// msync fails with ENOMEM on an address range that is not mapped.
bool IsMapped(const void* address) {
    // msync wants a page-aligned address, so callers pass a block's start plus whole pages. It
    // answers for that one page only.
    return msync(const_cast<void*>(address), kPage, MS_ASYNC) == 0;
}

TEST(VirtualAllocTest, GivesWholeZeroFilledPages) {
    // One byte over three pages takes a fourth: with 4096-byte pages 12289 bytes are asked and
    // 16384 are given.
    const size_t asked = 3 * kPage + 1;
    auto* block = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, asked, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kPage, 0u);
    // The rounding up to whole pages is usable, not only the size asked.
    const size_t whole = 4 * kPage;
    EXPECT_TRUE(AllZero(block, whole));
    block[0] = 1;
    block[whole - 1] = 2;
    EXPECT_EQ(block[whole - 1], 2);
    EXPECT_EQ(VirtualFree(block, 0, MEM_RELEASE), TRUE);
}

TEST(VirtualAllocTest, ReleaseFreesTheWholeBlockOnce) {
    auto* block = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, 4 * kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);

    // Wrong calls leave the block alone.
    EXPECT_EQ(VirtualFree(block + kPage, 0, MEM_RELEASE), FALSE);
    // MEM_RELEASE goes with size 0 only, even when the size given is the right one.
    EXPECT_EQ(VirtualFree(block, 4 * kPage, MEM_RELEASE), FALSE);
    EXPECT_EQ(VirtualFree(block, 0, 0), FALSE);
    // The last page is looked at, so that a release of just the tail would show too.
    EXPECT_TRUE(IsMapped(block + 3 * kPage));

    EXPECT_EQ(VirtualFree(block, 0, MEM_RELEASE), TRUE);
    EXPECT_FALSE(IsMapped(block));
    EXPECT_FALSE(IsMapped(block + 3 * kPage));
    // The address names no block any more, so the second release is refused.
    EXPECT_EQ(VirtualFree(block, 0, MEM_RELEASE), FALSE);
    EXPECT_EQ(VirtualFree(nullptr, 0, MEM_RELEASE), FALSE);
}

TEST(VirtualAllocTest, RefusesWhatItCannotGive) {
    int local = 0;
    struct Case {
        const char* what;
        void* address;
        size_t size;
        DWORD type;
        DWORD protect;
    } cases[] = {
        {"size 0", nullptr, 0, MEM_COMMIT, PAGE_READWRITE},
        {"largest size", nullptr, SIZE_MAX, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE},
        {"beyond the address space", nullptr, SIZE_MAX / 2, MEM_COMMIT, PAGE_READWRITE},
        {"placed by the caller", &local, kPage, MEM_COMMIT, PAGE_READWRITE},
        {"no allocation type", nullptr, kPage, 0, PAGE_READWRITE},
        {"release as allocation", nullptr, kPage, MEM_RELEASE, PAGE_READWRITE},
        {"read-only pages", nullptr, kPage, MEM_COMMIT, PAGE_READONLY},
    };
    // Rounding SIZE_MAX up to whole pages would overflow to 0, while SIZE_MAX / 2 rounds without
    // overflow and still has to be refused.
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualAlloc(c.address, c.size, c.type, c.protect), nullptr) << c.what;
    }
}

// The lists keep packed records in page blocks, and a record may own heap
// arrays (a hatching's figures) through a pointer at any byte. Those arrays
// are not lost while the block lives: a sanitized korvo quitting with a
// hatched drawing open once reported each of them and ended with a failure.
#pragma pack(push, 1)
struct RecordOwningAnArray {
    char tag;
    int* array;  // at byte 1
};
#pragma pack(pop)
// One byte of tag and an 8-byte pointer. Unpacked, the pointer would move to byte 8 and the record
// would take 16.
static_assert(sizeof(RecordOwningAnArray) == 9, "packed as stored records are");

TEST(VirtualAllocTest, HeapArraysNamedOnlyFromABlockAreNotTakenForLeaks) {
#ifndef KORVO_TEST_LSAN
    GTEST_SKIP() << "needs the leak checker";
#else
    // Record i has its pointer at byte 9 * i + 1, which is a multiple of 8 only for i = 7 (64) and
    // i = 15 (136). A search of aligned words alone would miss the other fourteen.
    constexpr int kRecords = 16;
    auto* block = static_cast<RecordOwningAnArray*>(
        VirtualAlloc(nullptr, kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, kPage);
    ASSERT_NE(global, nullptr);
    auto* locked = static_cast<RecordOwningAnArray*>(GlobalLock(global));
    ASSERT_NE(locked, nullptr);
    for (int i = 0; i < kRecords; ++i) {
        block[i].array = new int[1000];
        locked[i].array = new int[1000];
    }
    // Cleared so that this variable does not lead to the memory: the arrays must be found while
    // only the handle is held.
    locked = nullptr;
    GlobalUnlock(global);
    // Returns 0 when nothing leaked, and lets the process go on if something did.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);

    // The arrays go before the blocks, which hold the only pointers to them.
    locked = static_cast<RecordOwningAnArray*>(GlobalLock(global));
    for (int i = 0; i < kRecords; ++i) {
        delete[] block[i].array;
        delete[] locked[i].array;
    }
    GlobalUnlock(global);
    EXPECT_EQ(GlobalFree(global), nullptr);
    EXPECT_EQ(VirtualFree(block, 0, MEM_RELEASE), TRUE);
#endif
}

TEST(GlobalAllocTest, FixedBlockIsItsOwnAddress) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), block);
    EXPECT_EQ(GlobalSize(block), 100u);
    EXPECT_TRUE(AllZero(block, 100));
    // A fixed block has no lock count to lower, so FALSE here is the normal answer.
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalAllocTest, MoveableBlockIsReachedByLocking) {
    HGLOBAL block = GlobalAlloc(GHND, 40 + 256 * 4);
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // A moveable handle is not the address of the bytes; they are reached through GlobalLock
    // alone.
    EXPECT_NE(static_cast<void*>(bytes), block);
    EXPECT_TRUE(AllZero(bytes, 40 + 256 * 4));
    bytes[40 + 256 * 4 - 1] = 7;

    // The second lock gives the same address and raises the count to two, hence the two unlocks
    // before it is free.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_EQ(GlobalUnlock(block), TRUE);   // still locked once
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // now unlocked
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // was not locked
    // The contents outlast the unlocking. This lock is left open on purpose for the free below.
    EXPECT_EQ(static_cast<unsigned char*>(GlobalLock(block))[40 + 256 * 4 - 1], 7);

    EXPECT_EQ(GlobalFree(block), nullptr);  // locked blocks are freed too
    // GlobalFree answers null on success and the handle itself on failure, here because the block
    // is already gone.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
}

TEST(GlobalAllocTest, RefusesWhatItCannotGive) {
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_MAX), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, SIZE_MAX / 2), nullptr);
    EXPECT_EQ(GlobalAlloc(0x8000, 16), nullptr);
    int local = 0;
    // An address that is no handle must be refused without being used as one.
    EXPECT_EQ(GlobalLock(&local), nullptr);
    EXPECT_EQ(GlobalFree(&local), &local);
}

}  // namespace
