// What the work buffer's sources share: one kind of the paged section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "workset/workset.h"

struct CWorkList::PageKind {
    char* area;         // the kind's N records in this program's areas
    size_t size;        // bytes of one record
    long capacity;      // N
    char* buffer;       // the page buffer in `data`
    int kind;           // its counts and cursors in `data.pos`
    std::string spill;  // the spill file of this program

    // `data.pos` lies unaligned in the packed `data`: its fields are read
    // and written by value, never through pointers.
    int32_t Count() const { return CWorkList::data.pos.count[kind]; }
    void SetCount(int32_t n) const { CWorkList::data.pos.count[kind] = n; }
    int16_t Page() const { return CWorkList::data.pos.page[kind]; }
    void SetPage(int p) const { CWorkList::data.pos.page[kind] = static_cast<int16_t>(p); }
    int16_t FilePage() const { return CWorkList::data.pos.window[kind]; }
    void SetFilePage(int f) const { CWorkList::data.pos.window[kind] = static_cast<int16_t>(f); }

    long Half() const { return capacity / 2; }
    int64_t PageBytes() const { return static_cast<int64_t>(kWorkPageRecords) * size; }
    int64_t HalfBytes() const { return static_cast<int64_t>(kWorkHalfPage) * size; }
    int64_t WindowBytes() const { return static_cast<int64_t>(capacity) * size; }
    // Block-1 record i within a window image or a spill file.
    int64_t Offset(long i) const {
        return (i / kWorkHalfPage) * PageBytes() + (i % kWorkHalfPage) * static_cast<int64_t>(size);
    }
};

namespace workset_internal {

// Spill-file suffixes and record sizes in kind order.
extern const char* const kSuffix[kWorkKinds];
extern const size_t kRecordSize[kWorkKinds];

// Deletes a file of the home folder ("TEMP\\obj_master.dat"); a missing one
// is no error.
void DeleteHomeFile(const char* relative);

}  // namespace workset_internal
