// What the work buffer's sources share: one kind of the paged section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "workset/workset.h"

struct CWorkList::PageKind {
    char* area;          // the kind's N records in this program's areas
    size_t size;         // bytes of one record
    long capacity;       // N
    char* buffer;        // the page buffer in `data`
    int32_t* count;      // block-1 records held
    int16_t* page;       // c
    int16_t* filePage;   // f
    std::string spill;   // the spill file of this program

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

}  // namespace workset_internal
