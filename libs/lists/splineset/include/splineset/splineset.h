// CSplineList: the drawing's free curves, one SPLN record each: type 0 a
// uniform quadratic B-spline through a row of control points, type 1 a chain
// of cubic Bezier pieces. Every record owns its point array.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 directly: slots at or beyond No then carry no
// meaning, so the list sizes its growth from its own capacity and never
// frees an array found there.
//
// File sections: 4.0 and 5.0 drawings hold an int32 count and then per
// curve its head (4.0: H_FIG40, type, reserved, count; 5.0: H_FIG, type,
// reserved, count) and its points (4.0 relative to the sheet centre).
// 2.0 and 3.56 drawings hold three-point splines in a fixed place of the
// file; they are read, never written. Readers check every count against
// the bytes left and take the whole section apart before the list changes,
// so a damaged section is refused and the list stays as it was; the writers
// check the whole list before writing a byte.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/figures.h"

class CSplineList {
public:
    static constexpr uint8_t kKindCode = 23;

    CSplineList() = default;
    ~CSplineList() = default;
    CSplineList(const CSplineList&) {}
    CSplineList& operator=(const CSplineList&) { return *this; }

    // Releases every record's points and the record array. 1.
    int FreeMemory();
    // Appends a copy of `s` with its own copy of the points, a new id and
    // the kind code, which are also written into `s`. 0, nothing changed,
    // for a type-0 curve of fewer than 3 points, a type-1 curve of fewer
    // than 4, a negative count, a missing point array or when memory cannot
    // be had.
    int MakeSpline(SPLN* s);
    // Erases curve i from the drawing window and removes it; the last curve
    // takes its slot. 0 for an index out of range.
    int Delete(long i);
    // 1 when curve i passes within 0.001 of the rectangle c1..c2 (corners
    // in any order); 0 out of range and for a type other than 0 and 1.
    int IsRectData(long i, const DPT* c1, const DPT* c2);
    // IsRectData for the stored curve with s's id; 0 when none has it.
    int Selected(const DPT* c1, const DPT* c2, const SPLN* s);

    // Extents of the curve as sampled (control points beyond the curve do
    // not count): of `s`, of stored curve i, of the whole list. 0, with the
    // corners untouched, for an unsound curve, an index out of range or a
    // list without a measurable curve.
    int GetOutsideRect(const SPLN* s, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // Offsets of the section's count and of the byte after the section in
    // the drawing at `path`; 0 when not found.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // The section in the layout of CZemInfo::version, at the file's
    // position. Reading replaces the list; 0, with the list and the file
    // position as they were, for a damaged section. Writing answers 0, with
    // nothing written, when a curve cannot be written. A tag without a
    // layout reads and writes nothing and answers 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    static SPLN* data;
    static int32_t No;

protected:
    // The end of the section whose count is at `start` under the current
    // tag; 0 when start is 0, the tag has no section or the walk would pass
    // the end of the file.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    // Records to walk: those of data, within the list's own capacity when
    // data is the list's array.
    static long Count();
    // Whether appends and deletes may touch data: it is the list's own
    // array, or none (other code may point data at an array of its own).
    static bool OwnsData();
    // Makes the list's array current with room for one more record.
    static bool Grow();
    // The seed the stored curves add to an append's id: cutup(x + y) of
    // every control point. Kept as a running sum as curves come and go, and
    // walked again only when other code changed data or No behind the
    // list's back.
    static int32_t StoredSeed();
    // Takes `seed` as the running sum of the list as it now is.
    static void KeepSeed(int32_t seed);
    // Puts the curves `records` (their arrays then belong to the list) in
    // place of the list's contents, with fresh ids.
    bool Install(SPLN* records, long count);

    static SPLN* block;    // the array the list made
    static long no_block;  // its capacity, in records
    static int32_t id_seed;          // the running sum of StoredSeed
    static const SPLN* seeded_data;  // the data and No it was kept for
    static int32_t seeded_no;
};
