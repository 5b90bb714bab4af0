// The parts of a SECTION as the list walks them: its station rows and its
// twelve figure lists (the main group, the table group and the ten profile
// blocks, in that order), each a line array and a text array with counts.
// The records are packed, so the lists are reached by number, not by
// reference to their fields.
#pragma once

#include <cstdint>
#include <new>

#include "records/civil.h"

namespace crosslist {

constexpr int kMainGroup = 0;
constexpr int kTableGroup = 1;
constexpr int kFirstBlock = 2;
constexpr int kFigureLists = kFirstBlock + kSectionBlocks;

inline int ListOfBlock(int k) { return kFirstBlock + k; }

int32_t LineCount(const SECTION& s, int list);
int32_t TextCount(const SECTION& s, int list);
LINE* Lines(const SECTION& s, int list);
S_WORD* Texts(const SECTION& s, int list);
void SetLineCount(SECTION* s, int list, int32_t n);
void SetTextCount(SECTION* s, int list, int32_t n);
void SetLines(SECTION* s, int list, LINE* lines);
void SetTexts(SECTION* s, int list, S_WORD* texts);

// The two groups always; a block only while it is in use (`used` not 0).
bool IsInUse(const SECTION& s, int list);

// Every count is 0 or more and comes with its array.
bool IsSound(const SECTION& s);

// The figures an append numbers: both groups and the blocks in use.
int32_t NumberedFigures(const SECTION& s);

// The seed a stored section gives later appends: cutup(distance +
// values[0]) of each of its rows.
int32_t SeedOf(const SECTION& s);

// Gives `to` (whose head, counts and block names are copied from `from`)
// new arrays holding copies of every row and figure of `from`. False, with
// `to`'s array pointers null, when memory cannot be had.
bool CopyWithOwnArrays(const SECTION& from, SECTION* to);

// Releases every array of the record and sets its pointers to null.
void ReleaseArrays(SECTION* s);

// A new zero-filled array of n elements; null for n of 0 or less or when
// memory cannot be had.
template <typename T>
T* NewArray(int32_t n) {
    if (n <= 0) return nullptr;
    return new (std::nothrow) T[static_cast<size_t>(n)]();
}

// A section record that owns its arrays, released with the object.
class OwnedSection {
public:
    OwnedSection() = default;
    ~OwnedSection() { ReleaseArrays(&record_); }
    OwnedSection(const OwnedSection&) = delete;
    OwnedSection& operator=(const OwnedSection&) = delete;

    // Arrays with room for `rows` rows and the figures of `room`-like
    // capacities (counts stay 0); false when memory cannot be had.
    bool Allocate(int32_t rows, const int32_t lines[kFigureLists], const int32_t texts[kFigureLists]);
    SECTION* Get() { return &record_; }

private:
    SECTION record_{};
};

}  // namespace crosslist
