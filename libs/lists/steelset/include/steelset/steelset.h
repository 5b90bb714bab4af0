// CSteelList: the drawing's steel members.
//
// A steel member is the outline of a column's cross-section, one of six
// section kinds (0 H-section, 1 box, 2 round pipe, 3 channel, 4 lipped
// channel, 5 unequal angle), as lines and arcs in base coordinates. The
// steel commands compute and place the outline; the list stores it with
// its parameters and never rebuilds it.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
// The array grows in blocks of 100 records from the page allocator.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing. Element indices name stored members, 0 to No - 1.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/structural.h"

class CSteelList {
public:
    CSteelList();
    ~CSteelList();
    // Objects hold nothing of their own: copying one copies nothing.
    CSteelList(const CSteelList& other) = default;
    CSteelList& operator=(const CSteelList& other) = default;

    // Room for `more` pillars beyond those held, made at once, so that
    // appending many grows the array once instead of doubling it step by
    // step. 1; 0, the list unchanged, when the room cannot be had.
    int Reserve(long more);

    static STEEL* data;
    static int32_t No;

    // Empties the list and releases its array. 1.
    int FreeMemory();
    // Removes member i, erasing its lines and circles from the drawing
    // window; the last member moves into its slot.
    int Delete(long i);
    // 1 when a line or circle of member i touches the rectangle with
    // corners c1 and c2 (in any order, grown by 0.001).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // Appends a member of the kind in `param`, taking from `line` and
    // `cirl` as many lines and circles as the kind has (H-section 12 and 4,
    // box 8 and 8, pipe 0 and 2, channel 8 and 4, lipped channel 12 and 8,
    // unequal angle 6 and 3). Those figures of the caller's arrays get their
    // line measures, new ids and the steel flag in place. Refused for a kind
    // outside 0..5 or when the store cannot grow; the caller's arrays are
    // then unchanged.
    int MakePillar(const B_STEEL* param, LINE* line, CIRL* cirl);

    // Removes member i's first line (circle) with the given figure's id,
    // erasing the stored figure; 1 also when none matched.
    int Remove(long i, LINE* line);
    int Remove(long i, CIRL* cirl);

    // ---- file section

    // Where the steel section of the drawing file at `path` begins (just
    // behind the openings' section) or ends, for the current version tag;
    // 0 when the openings' section cannot be found, the file cannot be
    // opened, the tag has no steel section, or the section runs past the
    // end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The group or layer of member i's first line, else of its first
    // circle; -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);

    // The box of a member's lines and circles (arcs by their five extent
    // points), starting from its first line's start point, or without lines
    // from its first circle's centre: of a record the caller holds (always
    // 1), of member i, or of every member together (0 for an empty list).
    // Refusals leave lo and hi.
    int GetOutsideRect(const STEEL* rec, DPT* lo, DPT* hi);
    int GetOutsideRect(long i, DPT* lo, DPT* hi);
    int GetOutsideRect(DPT* lo, DPT* hi);

    // The steel section at the file's position in the layout of the
    // current version tag (3.5 for 3.53 to 3.56, written for 3.56 only;
    // 4.0; 5.0). Every member is written. The 3.5 layout keeps no group of
    // the member (it reads back as group 0) and both older layouts keep only
    // the low byte of a group. Reading replaces the list; every member gets
    // new figure ids. A tag without a steel section writes nothing and reads
    // an empty list (1). A damaged section (a negative count or one the file
    // cannot hold, figure counts beyond 100) is refused with 0 and the list
    // stays as it was; a writer refuses a negative No. File errors throw
    // CFileException.
    int WriteZemformat(CFile* file);
    int ReadZemformat(CFile* file);

private:
    // Makes room for one more record: 1 when the array grew, 0 when there
    // was room, -1 when it could not grow.
    int AllocateMemory();
    // Appends a member of `counts` figures, writing new ids and the steel
    // flag into the given figures first. Refused for counts outside 0..100.
    int MakePillar(const B_STEEL* param, const STL_NO* counts, LINE* line, CIRL* cirl);

    int Write_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_35_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    int Read_35_Zemformat(CFile* file);
    ULONGLONG SeekToEnd_50(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_35(const char* path);

    // Replaces the list by the `count` records staged in `records`, an
    // array of `capacity` from the page allocator that the list takes over,
    // numbering their figures as appends do.
    static void CommitRead(STEEL* records, int32_t count, long capacity);

    static long no_block;
    // The seed part of the id base: the sum over every stored member of its
    // first line and circle slots, kept up as members come and go so that
    // an append does not walk the list.
    static int32_t id_seed;
};
