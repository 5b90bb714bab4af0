// CArcObjList: the drawing's architectural objects (doors, windows and other
// fittings). One object is one ARCOBJ: the fitting's parameter block, its
// figure counts and room for 100 lines and 100 circles, every figure
// carrying the kind code 32.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place, may set No to 0 directly (slots at or beyond No then carry no
// meaning) or point data at an array of their own, which the list then
// only reads: it grows and edits only the array it made itself.
//
// Ids: the figures of an appended object are numbered from the tick count
// plus, over every stored object, cutup(x1 + y1) of its first line slot and
// cutup(x + y) of its first circle's centre; line k and circle k share the
// id base + k. Every load gives new ids.
//
// File section (after the steel section, before the signs): an int32
// count, then the records in the layout of the version tag. 5.0 holds the
// memory record; 4.0 (11842 bytes) and 3.5 (12892 bytes for 3.56, 12868 for
// 3.53 to 3.55, which lack the reveal sizes and shift) hold the figures
// with the old headers and every position relative to the paper centre
// (3.5 with y downwards), converted with the one group of the object's
// first figure. Older layouts keep 50 bytes of the text, the low byte of a
// group and (3.5) of a layer, and the old line kinds. Readers check every
// count against the record's 100 slots and the bytes left and take the
// whole section apart before the list changes, so a damaged section is
// refused with the list and the file position as they were.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/annotation.h"

class CArcObjList {
public:
    static constexpr uint8_t kKindCode = 32;

    CArcObjList();
    ~CArcObjList();
    CArcObjList(const CArcObjList&) {}
    CArcObjList& operator=(const CArcObjList&) { return *this; }

    static ARCOBJ* data;
    static int32_t No;

    // Empties the list and releases its array. 1.
    int FreeMemory();

    // Appends an object of `lineCount` lines and `circleCount` circles from
    // the given arrays; those figures of the caller's arrays get their ids
    // and the kind code in place. The slots beyond the counts of the stored
    // record are zero. Refused for a count outside 0..100, a missing array
    // for a positive count, a data array the list did not make, or when the
    // store cannot grow; the caller's arrays are then unchanged.
    int MakeArcObject(const B_ARCOBJ* param, int lineCount, LINE* lines, int circleCount, CIRL* circles);

    // Erases object i's lines and circles from the drawing window and
    // removes it; the last object moves into its slot.
    int Delete(long i);

    // Removes object i's first line (circle) with the given figure's id,
    // erasing the stored figure; the object's last line (circle) takes its
    // slot. 1 also when none has the id; 0 for an index out of range.
    int Remove(int i, LINE* line);
    int Remove(int i, CIRL* circle);

    // 1 when a line or circle of object i touches the rectangle with
    // corners c1 and c2 (in any order, grown by 0.001).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // ---- file section

    // Where the section begins in the drawing file at `path` (where the
    // steel section ends) and where it ends, in the layout of the current
    // version tag (the 3.5 record size by the tag the file carries); 0 when
    // the steel section is not found, the file cannot be opened, the count
    // is negative, the section would pass the end of the file, or the tag
    // has no layout here.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // The section at the file's position in the layout of CZemInfo::version
    // (read: 3.53 to 3.56, 4.0, 5.0; written: 3.56, 4.0, 5.0). Reading
    // replaces the list and renews every id; 0, with the list and the file
    // position as they were, for a damaged section (a negative count, one
    // the file cannot hold, a figure count outside 0..100). Writing answers
    // 0, with nothing written, for a negative No or an object whose counts
    // lie outside 0..100. A tag without a layout reads an empty list, writes
    // nothing and answers 1. A file that fails under either answers 0.
    int ReadZemformat(CFile* file);
    int WriteZemformat(CFile* file);

protected:
    // The group or layer of object i's first line, else of its first
    // circle; -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);

    // The box of an object: its lines' ends and five points of each of its
    // arcs, not the whole circle (a whole circle, start and end within
    // 0.001 degree, by its four extremes). It starts at the first line's
    // start; without lines at the first arc point of its first circle (its
    // start, or the point at angle 0 of a whole circle), so that an object
    // of circles alone is not stretched to its empty line slot; without
    // either at line slot 0's start. Of a record the caller holds (1), of
    // object i (0 out of range) or of every object, starting from object 0
    // (0 for an empty list). Refusals leave min and max.
    int GetOutsideRect(const ARCOBJ* rec, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

private:
    // Appends an object of `counts` figures, writing new ids and the kind
    // code into the given figures first (also the readers' way in).
    int MakeArcObject(const B_ARCOBJ* param, const ARC_NO* counts, LINE* lines, CIRL* circles);
    // Makes room for one more record: 1 when the array grew, 0 when there
    // was room, -1 when it could not grow.
    int AllocateMemory();

    int Write_35_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_50_Zemformat(CFile* file);
    int Read_35_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    ULONGLONG SeekToEnd_35(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_50(const char* path);

    // Records to walk: those of data, within the list's own capacity when
    // data is the list's array.
    static long Count();
    // Whether appends and deletes may touch data: it is the list's own
    // array, or none.
    static bool OwnsData();
    // The seed part of an append's id base, kept as a running sum over the
    // stored objects; summed again only when other code changed data or No.
    static int32_t StoredSeed();
    static void AddSeed(int32_t seed);
    // Replaces the list by the `count` records staged in `records`, an array
    // of `capacity` from the page allocator that the list takes over,
    // numbering their figures as appends do.
    static void CommitRead(ARCOBJ* records, int32_t count, long capacity);

    static ARCOBJ* block;        // the array the list made
    static long no_block;        // its capacity, in records
    static int32_t id_seed;      // the seeds of the stored objects ...
    static const ARCOBJ* seed_data;  // ... of this array
    static long seed_count;          // ... and this many of its records
};
