// CRouteList: the drawing's roads. A road (ROAD) is the centre line of a
// road, a chain of polylines and circular arcs from a start point, with
// stations at a fixed pitch along it: each station a tick mark across the
// line and a label with its distance from the start in metres.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 directly: slots at or beyond No then carry no
// meaning, so the list sizes its growth from its own capacity and never
// frees an array found there. When `data` is set from outside to an array
// the list did not make, the list only reads it.
//
// Ownership. Every stored road owns four kinds of arrays (new[]): its
// stations, its polyline table, one vertex array per polyline and its arcs.
// MakeRoad stores copies of the caller's arrays; Delete and FreeMemory
// release them. Growing the store moves the records, the arrays stay.
//
// File section. It follows the clothoid section and exists only in 5.0
// drawings that carry "+++ServicePack" within their first 100 bytes: an
// int32 count, then per road its 91-byte head (the station count last), the
// stations (188 bytes each), the centre-line length (double) with the
// polyline and arc counts (int32 each), every polyline as its H_FIG, its
// int32 vertex count and its vertices (16 bytes each), and the arcs (CIRL,
// 55 bytes each). The reader checks every count against the bytes that
// remain and takes the whole section apart before the list changes; the
// writer checks the whole list before it writes a byte.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/civil.h"

class CRouteList {
public:
    static constexpr uint8_t kKindCode = 6;
    // Arcs a road's centre line may have for MakeRoadScale.
    static constexpr int32_t kMaxArcs = 1024;
    // Stations MakeRoadScale places at most.
    static constexpr int32_t kMaxStations = 1000000;

    CRouteList() = default;
    ~CRouteList() = default;

    // Appends a copy of `r` with copies of its stations, polylines (each
    // with its vertices) and arcs. The road's id (the tick count plus the
    // new road count) and the kind code go into its header and into r's;
    // the headers inside the arrays are kept as they are. Refused for a
    // negative count, a count without its array, or when memory cannot be
    // had.
    int MakeRoad(ROAD* r);

    // Measures the centre line of `r` and places its stations: one every
    // `pitch` along the chain of pieces that starts at `start`, each piece
    // touching the end of the one before (a polyline with its first vertex,
    // an arc with either end). Writes `centre_length`, `station_count` and
    // `stations`: a new array (new[]) of floor(length / pitch) + 10
    // stations that the caller releases with delete[] once MakeRoad has
    // copied it; an array r held before is replaced, not released. Refused,
    // with r as it was, for a pitch that is not above 0, more than kMaxArcs
    // arcs, a negative count or a count without its array, a road group
    // without a usable scale, more than kMaxStations stations, or a chain
    // that breaks off before every piece was walked.
    int MakeRoadScale(ROAD* r);

    // Erases road i from the drawing window and removes it; the last road
    // takes its slot. 0 for an index out of range.
    int Delete(long i);
    // Releases every road's arrays and the record array. 1.
    int FreeMemory();

    // 1 when a segment of a polyline or an arc of the centre line of stored
    // road i (of `r`) passes within 0.001 of the rectangle c1..c2 (corners
    // in any order); stations, ticks and labels do not count. 0 out of
    // range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);
    int Selected(const DPT* c1, const DPT* c2, const ROAD* r);

    // Extents: the start point, every polyline vertex and the reach of
    // every arc (stations, labels and the end point do not count). For the
    // whole list the start point of road 0 only. 0, corners untouched, for
    // a road whose counts do not match its arrays, an index out of range or
    // an empty list.
    int GetOutsideRect(const ROAD* r, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // Offsets of the section's count and of the byte after the section in
    // the drawing at `path`, under the current tag; 0 when not found: the
    // clothoid section is not found, the tag is not 5.0, the file holds no
    // "+++ServicePack" mark, or the walk would pass the end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // The section at the file's position under CZemInfo::version. Reading
    // replaces the list; a damaged section answers 0 with the list and the
    // file position as they were. A 5.0 drawing without the mark, or
    // another tag, has no road section: the list is emptied, nothing is
    // read and the answer is 1. Writing answers 0, with nothing written,
    // when a road cannot be written; other tags than 5.0 write nothing and
    // answer 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    static ROAD* data;
    static int32_t No;

protected:
    // The end of the section whose count is at `start` in the drawing at
    // `path`; 0 when start is 0, the tag or the file has no road section or
    // the walk would pass the end of the file.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    // Records to walk: those of data, within the list's own capacity when
    // data is the list's array.
    static long Count();
    // Whether appends and deletes may touch data.
    static bool OwnsData();
    // Puts the roads `records` (their arrays then belong to the list) in
    // place of the list's contents, with fresh ids; false, nothing changed,
    // when memory cannot be had.
    bool Install(ROAD* records, long count);

    static ROAD* block;    // the array the list made
    static long no_block;  // its capacity, in records
};
