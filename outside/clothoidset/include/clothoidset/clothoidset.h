// CClosoidList: the drawing's clothoids.
//
// A clothoid is stored with its parameters and the points sampled from it,
// which everything that shows, tests or exports it uses as a polyline.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place and
// may rewrite their fields; each record's point array belongs to the list.
//
// Ownership. The list keeps its records in an array of its own and gives
// every stored record a point array of its own (new[], exactly
// `point_count` points; none for 0). Code outside the list may set No to 0
// to drop a drawing while the storage stays allocated; slots at or beyond
// No then carry no meaning, and the list never frees or reuses an array
// found there. When `data` is set from outside to an array the list did
// not make, the list only reads it: appends and deletes are refused until
// FreeMemory forgets it.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/figures.h"
#include "records/outside_lists.h"

class CClosoidList {
public:
    CClosoidList();
    ~CClosoidList();

    static CLOSOID* data;
    static int32_t No;

    // Sampled points a clothoid holds at most.
    static constexpr int32_t kMaxPoints = 256;
    // How far, in radians, a sampled curve may turn from its base direction
    // (more than three whole turns); the series loses its precision beyond.
    static constexpr double kMaxTurn = 20;
    // The curve's R, A and L are metres; its points drawing millimetres.
    static constexpr double kMillimetresPerMetre = 1000;

    // Appends a copy of `clothoid` and of its sampled points as the last
    // record, with a fresh id, which is written into the caller's record
    // too (unless that is a stored clothoid); the caller keeps its array. A
    // record whose figure header is all zeros (the clothoid command leaves
    // it so) is stored with the header of the current pen,
    // CPenSpec::hfig. Refused for a point count below 0 or above kMaxPoints,
    // a count without points, or when memory cannot be had.
    int MakeClosoid(CLOSOID* clothoid);

    // Samples the curve of `clothoid` into its own point array (which must
    // hold kMaxPoints points) and sets its point count; nothing else of the
    // record changes. The curve starts at the base point (`reference`) in
    // the direction angle `direction` with curvature 0, and its curvature
    // grows evenly with the arc length s, as s / A², up to s = L
    // (curve.length), these three in metres and the points in drawing
    // millimetres; it turns to the left of the direction (counter-
    // clockwise), the mirror image being the caller's business. The
    // accuracy gives the number of points, the base point first and the
    // end point last, at even steps of arc length; above kMaxPoints it
    // gives kMaxPoints. `direction` is the command's direction line, which
    // carries the same angle as the record; it is not read. Refused for a
    // parameter A or a length L that is not a finite number above 0, an
    // accuracy below 2, a curve that turns more than kMaxTurn, a base point
    // or direction that is not finite, or no point array.
    int MakeClosoid(const LINE* direction, CLOSOID* clothoid);

    // Removes clothoid i (0 <= i < No): its points are released and the
    // last clothoid moves into slot i. Nothing is drawn.
    int Delete(long i);

    // Empties the list, releasing the records and their points. 1.
    int FreeMemory();

    // Extents: the smallest box around the base point and the sampled
    // points, `lo` the least x and y, `hi` the greatest. For the whole list
    // 0, with lo and hi as they were, when the list is empty.
    int GetOutsideRect(const CLOSOID* clothoid, DPT* lo, DPT* hi) const;
    int GetOutsideRect(DPT* lo, DPT* hi) const;

    // The drawing file's section of clothoids. It follows the rebar-mark
    // section, and exists in every 5.0 file and in no older one: an int32
    // count, then per clothoid its 75-byte head (the point count last) and
    // 16 bytes per point. SeekToTop and SeekToEnd give the byte offsets of
    // its start and end in the file at `path`, by the layout of the current
    // version tag (CZemInfo::version); 0 when the file cannot be opened or
    // followed, the section would pass the end of the file, or the tag has
    // no such section. The section follows the rebar marks', which only
    // files with a service-pack mark hold.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // Reads the section at the file's position, replacing the list's
    // contents; the clothoids get fresh ids. A damaged section (a count
    // below 0 or beyond the bytes that remain, a point count above
    // kMaxPoints) is refused with 0, the list and the file position as they
    // were. A tag without the section empties the list, reads nothing and
    // answers 1.
    int ReadZemformat(CFile* file);
    // Writes the section at the file's position; 1 when written (or when the
    // tag has no such section), 0 with nothing written when a record is
    // unsound (a point count below 0 or above kMaxPoints, a count without
    // points) or the file fails.
    int WriteZemformat(CFile* file);

protected:
    // The end of a section that starts at `start` in the file at `path`; 0
    // when it cannot be followed.
    ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    static CLOSOID* block;  // the record array the list made
    static long capacity;   // records `block` holds

    // Records to walk: those of `data`, within the list's own capacity when
    // `data` is the list's array.
    static long Count();
};
