// What the readers and writers of the fixed-record sections (pillars,
// steel) share: the text copy of a field read from a file, the records a
// reader stages before the list takes them, and the section of a count and
// that many records of one layout.
//
// A reader takes the whole section apart into staged records and hands them
// to the list only when every record was whole and sound, so a damaged
// section leaves the list as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "platform/file.h"

namespace listcommon {

// Copies a text field that may lack its zero byte (a caller's record, a
// damaged file) into a field of `dstSize` bytes: whole Shift-JIS
// characters, terminated, the rest zero. `src` and `dst` may be one field.
void CopyFieldText(char* dst, size_t dstSize, const char* src, size_t srcSize);

// The records a reader has taken apart so far, in a zero-filled array from
// the page allocator that the list takes over when the whole section was
// good and that is released otherwise.
template <typename Record>
class StagedRecords {
public:
    StagedRecords() = default;
    StagedRecords(const StagedRecords&) = delete;
    StagedRecords& operator=(const StagedRecords&) = delete;
    ~StagedRecords() { ReleaseStore(records_, capacity_); }

    // Room for `count` records; false when it cannot be had.
    bool Reserve(int32_t count) { return ReserveStore(records_, 0, capacity_, count); }
    Record& operator[](int32_t i) { return records_[i]; }
    // Hands the array over; the holder is then empty.
    Record* Release(long* capacity) {
        Record* records = records_;
        *capacity = capacity_;
        records_ = nullptr;
        capacity_ = 0;
        return records;
    }

private:
    Record* records_ = nullptr;
    long capacity_ = 0;
};

// Reads a section of an int32 count and that many `Stored` records from the
// file's position. `take(const Stored&, Record*)` checks each record and
// fills its staged record; it answers false for a damaged one. When the
// whole section was good, `commit(Record* records, int32_t count, long
// capacity)` takes the staged array over and the answer is 1. A negative
// count, one the file cannot hold, a missing record or one `take` refuses
// answer 0 and commit nothing.
template <typename Record, typename Stored, typename Take, typename Commit>
int ReadStagedSection(CFile* file, Take take, Commit commit) {
    SectionIn in(file);
    StagedRecords<Record> staged;
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, sizeof(Stored)) || !staged.Reserve(count)) return 0;
    Stored record;
    for (int32_t i = 0; i < count; ++i) {
        if (!in.ReadRecord(&record) || !take(record, &staged[i])) return 0;
    }
    in.Finish();
    long capacity = 0;
    Record* records = staged.Release(&capacity);
    commit(records, count, capacity);
    return 1;
}

// Writes a section of the `count` records that `keep(const Record&)`
// accepts, each in the form `convert(const Record&)` gives: their number,
// then the records. 0 for a negative count, else 1; file errors throw.
template <typename Record, typename Keep, typename Convert>
int WriteKeptSection(CFile* file, const Record* records, int32_t count, Keep keep, Convert convert) {
    if (count < 0) return 0;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) kept += keep(records[i]) ? 1 : 0;
    SectionOut out(file);
    out.WriteInt32(kept);
    for (int32_t i = 0; i < count; ++i) {
        if (keep(records[i])) out.WriteRecord(convert(records[i]));
    }
    out.Flush();
    return 1;
}

// Runs a section reader. When it refuses, or the file fails under it, the
// file goes back to where the section starts, so nothing of a refused read
// is left behind.
template <typename Reader>
int ReadRestoringPosition(CFile* file, Reader read) {
    const ULONGLONG start = file->GetPosition();
    int done = 0;
    try {
        done = read();
    } catch (const CFileException&) {
        done = 0;
    }
    if (!done) file->Seek(static_cast<LONGLONG>(start), CFile::begin);
    return done;
}

// The layouts that have a fixed-record section: 3.5, 4.0 and 5.0.
inline bool HasFixedSection(SectionLayout layout) {
    return layout == SectionLayout::k35 || layout == SectionLayout::k40 || layout == SectionLayout::k50;
}

// Calls the member of `list` that serves `layout` with `arg`: `for35`,
// `for40` or `for50`; `none` for a layout without a fixed-record section.
template <typename List, typename Result, typename Arg>
Result CallForLayout(SectionLayout layout, List& list, Arg arg, Result none, Result (List::*for35)(Arg),
                     Result (List::*for40)(Arg), Result (List::*for50)(Arg)) {
    switch (layout) {
    case SectionLayout::k35:
        return (list.*for35)(arg);
    case SectionLayout::k40:
        return (list.*for40)(arg);
    case SectionLayout::k50:
        return (list.*for50)(arg);
    default:
        return none;
    }
}

// The same for the lists that have no 3.5 section: `for40` or `for50`;
// `none` for any other layout.
template <typename List, typename Result, typename Arg>
Result CallForLayout(SectionLayout layout, List& list, Arg arg, Result none, Result (List::*for40)(Arg),
                     Result (List::*for50)(Arg)) {
    if (layout == SectionLayout::k35) return none;
    return CallForLayout(layout, list, arg, none, for40, for40, for50);
}

// A list's section read, written or walked in the layout the current tag
// gives its family, 4.0 or 5.0, through the list's own members (a list that
// uses these names LayoutMembers its friend). A read that refuses leaves the
// file where the section starts; a tag without the section empties the list
// on reading (FreeMemory's answer), writes nothing and answers 1, and has
// no end to seek (0).
struct LayoutMembers {
    template <typename List>
    static int Read(SectionFamily family, List& list, CFile* file) {
        if (file == nullptr) return 0;
        const SectionLayout layout = ReadLayout(family);
        if (layout == SectionLayout::kNone) return list.FreeMemory();
        return ReadRestoringPosition(file, [&] {
            return layout == SectionLayout::k40 ? list.Read_40_Zemformat(file) : list.Read_50_Zemformat(file);
        });
    }
    template <typename List>
    static int Write(SectionFamily family, List& list, CFile* file) {
        if (file == nullptr) return 0;
        return CallForLayout(WriteLayout(family), list, file, 1, &List::Write_40_Zemformat, &List::Write_50_Zemformat);
    }
    template <typename List>
    static ULONGLONG SeekEnd(SectionFamily family, List& list, const char* path) {
        return CallForLayout(SeekLayout(family), list, path, ULONGLONG{0}, &List::SeekToEnd_40, &List::SeekToEnd_50);
    }
};

}  // namespace listcommon
