// CHatchingList: the drawing's hatchings.
//
// A hatching is a closed boundary of lines and arcs, the pattern figures
// that fill it (points, lines, circles, ellipses) and the parameters of the
// pattern that produced them. The hatching commands compute everything;
// the list stores what it is given. Each HATCH record owns its six figure
// arrays (boundary lines and circles, pattern points, lines, circles and
// ellipses).
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 directly: slots at or beyond No then carry no
// meaning, so the list sizes its growth from its own capacity and never
// frees an array found there. The record array grows in blocks (first 100
// records, then doubling); a record's arrays move with it, so n appends
// cost O(n) overall.
//
// Ids: the pattern figures of an appended hatching are numbered per kind
// from one base: the k-th point, line, circle and ellipse all get base + k,
// and kind code 4 in their header flag. The base is the tick count plus,
// for every stored hatching, cutup(x1 + y1) of its first pattern line and
// cutup(x + y) of its first pattern circle (where it has them), taken
// through the process-wide id source. The boundary figures keep the headers
// their caller gave them. Every load renews the ids.
//
// Only the pattern figures are erased, tested against rectangles and asked
// for group and layer; only the boundary counts for the extents.
//
// File sections (3.5 for the tags 3.53 to 3.56, written for 3.56 only; 4.0;
// 5.0): an int32 count, then per hatching its pattern head (3.5: 164 bytes,
// else 114), its loop table (201), the boundary line and circle counts and
// figures, the four pattern counts and the pattern figures, in the figure
// layouts of the version (positions from the sheet centre in 4.0 and 3.5,
// y downwards in 3.5). Hatchings without a boundary figure or without a
// pattern figure are neither written nor kept when read. Readers check
// every count against the bytes left and take the whole section apart
// before the list changes, so a damaged section is refused and the list
// stays as it was; writers check the whole list before writing a byte.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/annotation.h"

class CHatchingList {
public:
    static constexpr uint8_t kKindCode = 4;

    CHatchingList();
    ~CHatchingList();
    // Objects hold nothing of their own: copying one copies nothing.
    CHatchingList(const CHatchingList&) {}
    CHatchingList& operator=(const CHatchingList&) { return *this; }

    static HATCH* data;
    static int32_t No;

    // Appends a copy of `h` with copies of its six arrays. h's own pattern
    // figures receive the new ids and the kind code. 0, nothing changed
    // (h included), for a negative count, a missing array behind a positive
    // count, when other code has pointed data at an array of its own, or
    // when memory cannot be had.
    int MakeHatching(HATCH* h);
    // Erases hatching i's pattern figures from the drawing window (a solid
    // fill, pattern 125, as one polygon through its points) and removes it;
    // the last hatching takes its slot. Deleting the only one releases the
    // record array. 0 for an index out of range (or data not the list's).
    int Delete(long i);
    // Releases every record's arrays and the record array. 1.
    int FreeMemory();

    // Removes from hatching i the first pattern figure of p's kind that
    // lies where p lies (points within 0.08; lines the same segment either
    // way; circles and ellipses by their start, middle and end points),
    // erasing it; the kind's last figure takes its slot. 1 when one was
    // removed, 0 when none coincides or i is out of range.
    int Remove(int i, const PTDT* p);
    int Remove(int i, const LINE* p);
    int Remove(int i, const CIRL* p);
    int Remove(int i, const DAEN* p);

    // Gives the first pattern figure of p's kind with that id p's geometry;
    // its header (id, kind code, group, layer, colour, line kind, width)
    // stays. Nothing is drawn. 1 also when no figure has the id; 0 when i
    // is out of range.
    int Modify(int i, int id, const PTDT* p);
    int Modify(int i, int id, const LINE* p);
    int Modify(int i, int id, const CIRL* p);
    int Modify(int i, int id, const DAEN* p);
    // Replaces the first pattern figure of that kind with that id by the n
    // figures at p, stored as given (headers and ids included): the kind's
    // last figure takes the freed slot and the n follow at the end. 1 also
    // when no figure has the id; 0, nothing changed, when i is out of range,
    // n is negative, p is missing for n > 0 or memory cannot be had.
    int Modify(int i, int id, const LINE* p, int n);
    int Modify(int i, int id, const CIRL* p, int n);
    int Modify(int i, int id, const DAEN* p, int n);

    // 1 when a pattern figure of hatching i touches the rectangle c1..c2
    // (corners in any order, grown by 0.001 on every side); the boundary
    // is not tested. 0 otherwise and for an index out of range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // The box of h's boundary: its lines' ends and five extent points of
    // each boundary arc (the circle's extremes where the arc passes them).
    // The corners keep the values passed when h has no boundary figure.
    // Always 1 (0 only for missing arguments).
    int GetOutsideRect(const HATCH* h, DPT* min, DPT* max);

    // Offsets of the section's count (the end of the sign section) and of
    // the byte after the section in the drawing at `path`, in the layout of
    // the current version tag; 0 when not found, when the file cannot be
    // opened, the tag has no layout, or the walk would pass the end of the
    // file (a damaged section).
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The group (layer) of hatching i's first pattern point, else its first
    // pattern line, circle, ellipse; -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);
    // The boundary box of hatching i (0 out of range) and of every hatching
    // (0 for an empty list; hatchings without a boundary take no part, and
    // when none has one the corners stay as passed).
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The section at the file's position in the layout of CZemInfo::version.
    // Reading replaces the list; 0, with the list and the file position as
    // they were, for a damaged section or when memory cannot be had.
    // Writing answers 0, with nothing written, when a hatching cannot be
    // written or the file fails. A tag without a layout reads an empty list,
    // writes nothing and answers 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

private:
    // What FreeMemory does.
    static void Empty();
    // Makes the list's own array current with room for one more record.
    static bool AllocateMemory();
    // Records to walk: those of data, within the list's own capacity when
    // data is the list's array.
    static long Count();
    // Whether appends and deletes may touch data: it is the list's own
    // array, or none.
    static bool OwnsData();
    // The stored hatchings' part of an append's id base.
    static int32_t StoredSeed();
    // Adds a change of a stored hatching's seed to the running sum.
    static void SeedChanged(int32_t before, int32_t after);
    // Puts the `count` hatchings at `records` (their arrays then belong to
    // the list) in place of the list's contents, numbered as appends would
    // number them. False, nothing changed, when memory cannot be had.
    static bool Install(HATCH* records, long count);

    int Read_35_Zemformat(CFile* f);
    int Read_40_Zemformat(CFile* f);
    int Read_50_Zemformat(CFile* f);
    int Write_35_Zemformat(CFile* f);
    int Write_40_Zemformat(CFile* f);
    int Write_50_Zemformat(CFile* f);
    ULONGLONG SeekToEnd_35(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_50(const char* path);

    static HATCH* block;    // the array the list made
    static long no_block;   // its capacity, in records
    // The sum of the stored hatchings' seeds, kept up by appends, deletes,
    // edits and reads; it covers the first `seeded` records, and is summed
    // again when other code changed the count under it.
    static int32_t id_seed;
    static long seeded;
};
