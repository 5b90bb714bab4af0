// CCrossList: the drawing's civil sections. A section (SECTION) is built
// from a table of station rows: a cross-section (low nibble of
// `section_type` 0: the ground and plan line of one station with its centre
// line, datum-level line and the texts "GH=", "PH=", "DL=") or a
// longitudinal section (1: the profile lines along the stations, a height
// scale, a legend and the station table below the datum level). The builders
// (Extend) turn the rows into lines and texts before the record is stored,
// so a stored section carries its finished figures.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 directly: slots at or beyond No then carry no
// meaning, so the list sizes its growth from its own capacity and never
// frees an array found there. Every stored record owns its station rows and
// the line and text arrays of its two groups and of all ten profile blocks
// (a block not in use keeps its figures; they are written and released
// with the record, but never numbered, tested, measured or edited).
//
// Ids: an append proposes the tick count plus cutup(distance + values[0])
// of every station row of every stored section, and numbers the stored
// copy's figures with one counter from there: the main group's lines, its
// texts, the table group's lines, its texts, then each block in use, its
// lines and then its texts. Every stored figure carries the kind code 29.
// The caller's record gets only the element id (its first figure's id).
//
// File section: only in 5.0 files (tag "Korvo-3D-Vr5.0") whose first 100
// bytes hold a service-pack mark. "+ServicePack" files hold layout 1 (read
// only; each record is rebuilt by Extend), "++ServicePack" and
// "+++ServicePack" files layout 2 (read and written): an int32 count, then
// per section its 382-byte head, its rows (149 bytes each), the main
// group's two counts, lines (63 bytes) and texts (521 bytes), the table
// group's likewise, then the ten blocks: used byte, 50-byte name, two
// counts, lines, texts. Readers check every count against the bytes that
// remain and take the whole section apart before the list changes; the
// writer checks the whole list before it writes a byte.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/civil.h"
#include "records/figures.h"

// How many figures each array of a section can take: what a caller hands a
// builder, and what a builder needs (CCrossList::RoomNeeded).
struct SectionRoom {
    int32_t lines = 0;  // the main group
    int32_t texts = 0;
    int32_t table_lines = 0;
    int32_t table_texts = 0;
    int32_t block_lines[kSectionBlocks] = {};
    int32_t block_texts[kSectionBlocks] = {};
};

class CCrossList {
public:
    static constexpr uint8_t kKindCode = 29;

    CCrossList() = default;
    ~CCrossList() = default;
    CCrossList(const CCrossList&) {}
    CCrossList& operator=(const CCrossList&) { return *this; }

    // Releases every record's arrays and the record array; `No` 0. 1.
    int FreeMemory();
    // Appends a copy of `s` with its own copies of the rows and of every
    // group's and block's figures, numbered as above; s->head.id gets the
    // element id. 0, nothing changed, for a negative count, a count without
    // its array, or when memory cannot be had.
    int MakeSection(SECTION* s);
    // Erases section i from the drawing window and removes it; the last
    // section takes its slot. 0 for an index out of range.
    int Delete(long i);

    // Draw `s` (base coordinates) on the drawing window: a figure whose
    // colour is the background colour is drawn in CDraw::AgColor. Erase
    // draws every figure, those of blocks not in use included, in
    // CDraw::BkColor. Nothing is drawn without a window surface. 0 for a
    // record with a negative count or a count without its array.
    int Draw(const SECTION* s);
    int Erase(const SECTION* s);

    // Removes the line (text) with the given figure's id from section i: the
    // first such in the main group and, independently, in the table group,
    // then in the first block in use that holds one. The group's or block's
    // last figure takes the freed slot; the removed figure is erased on
    // screen. 1 also when none matched; 0 for an index out of range.
    int Remove(int i, const LINE* l);
    int Remove(int i, const S_WORD* w);
    // Replaces the line (text) with id `id` in the same places by a copy of
    // the given one, with the kind code and a new id from the tick count.
    // Nothing is drawn. 1 also when none matched; 0 out of range.
    int Modify(int i, int id, const LINE* l);
    int Modify(int i, int id, const S_WORD* w);
    // The same in the first section (slot order) holding a figure with the
    // given one's id; 0 when none holds one.
    int Modify(const LINE* l);
    int Modify(const S_WORD* w);

    // 1 when a line or text of section i (its two groups and its blocks in
    // use) touches the rectangle c1..c2 (corners in any order) grown by
    // 0.001; 0 out of range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // Extents: both ends of every line and all four corners of every text
    // of the two groups and of the blocks in use. A section with no block in
    // use has no extent: 0, corners untouched. For the list, the box around
    // every section that has one; 0 when none has (or the list is empty).
    int GetOutsideRect(const SECTION* s, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The builders. Extend builds by the type (low nibble 0: Extend_1, 1:
    // Extend_2, else nothing). Each builds the figures from the rows and the
    // head into the record's own arrays, whose capacities the caller gives
    // in `room`: the arrays are never grown, and a build that needs more
    // room than given (or an array that is missing) is refused with 0,
    // leaving the record as it was. RoomNeeded tells what a build of `s`
    // takes. On success the counts are those of the new figures, the rows
    // are back in their own unit (a cross-section's rows from row 1 on keep
    // the shifts shift_x and shift_y), and a longitudinal section holds
    // its M, Gx and Gy in shift_x, shift_y and gap_y. Also 0 for a null
    // record, a negative row count or rows without their array, and for a
    // longitudinal section whose height scale would need more than 100,000
    // ticks of one kind.
    static SectionRoom RoomNeeded(const SECTION* s);
    int Extend(SECTION* s, const SectionRoom& room);
    int Extend_1(SECTION* s, const SectionRoom& room);
    int Extend_2(SECTION* s, const SectionRoom& room);

    // The data origin of stored cross-section i: where its first used
    // block's first line starts, less the unit factor times that block's
    // first row with a value (distance, height). 0, x and y untouched, out
    // of range, for a longitudinal section, or when that block has no line
    // or that row is missing.
    int GetOffset(int i, double* x, double* y);

    // Offsets of the section's count (the end of the survey section) and
    // of the byte after the section in the drawing at `path`, by the file's
    // service-pack mark; 0 when not found (another tag, no mark, a
    // predecessor that answers 0, a damaged count or a walk past the end).
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // The section at the file's position. Reading replaces the list; a
    // file without a mark, or a tag other than 5.0, empties it and reads
    // nothing (1). A damaged section answers 0 with the list and the file
    // position as they were. Writing (5.0 only, layout 2) answers 0 with
    // nothing written when a section cannot be written; other tags write
    // nothing and answer 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    static SECTION* data;
    static int32_t No;

protected:
    // The end of a section that starts at `start` in the file at `path`;
    // 0 as SeekToEnd.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    // Records to walk: those of data, within the list's own capacity when
    // data is the list's array.
    static long Count();
    // Whether appends and deletes may touch data.
    static bool OwnsData();
    // The part of an append's id base that the stored sections give.
    static int32_t StoredSeed();
    // Takes the records of a read (their arrays then belong to the list)
    // in place of the list's contents, with fresh ids.
    bool Install(SECTION* records, long count);
    // Appends `s`, whose arrays are already the list's, numbering it.
    static void Place(SECTION* s, int32_t base);

    static SECTION* block;    // the array the list made
    static long no_block;     // its capacity, in records
    static int32_t seed_sum;  // the stored sections' seed, kept as they come and go
    static long seed_records; // how many records seed_sum covers
};
