// CSurveyPtList: the drawing's surveys. A survey (SURVEY) is a set of
// surveyed points kept and drawn as one element: per point an entry
// (PT_SRV: name, display, style, name anchor, position, elevation) and a
// figure block (SRV_FIG) with the symbol's points and line, the marking
// circle and the name text, built from the entry and the survey's head.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place, copy them out with their arrays, change entries, display bytes and
// point counts directly and may set No to 0 (slots at or beyond No then
// carry no meaning). Every stored survey owns its two arrays, which hold at
// least its point count of elements.
//
// Units: entries are in metres when the high nibble of the options byte is
// 0 (the unit factor is then 1000), else in drawing units; figure blocks
// are always in drawing units. Sizes in the head are in drawing units.
//
// Ids: an append proposes the tick count plus cutup(x + y) of every entry
// of every stored survey (as stored) and numbers the stored copy's figures
// from there, entry by entry: points, lines, circles, texts. The survey's
// id is its first figure's id; every numbered figure carries the kind code
// 28. Ids come from the process-wide id source.
//
// File section: only in 5.0 files (tag "Korvo-3D-Vr5.0") whose first 100
// bytes hold a service-pack mark: an int32 count, then per survey its
// 61-byte head (point count included) and its entries and blocks
// alternating (91 and 1644 bytes). "+ServicePack" files read every point as
// shown; files marked "ServicePack" alone keep the old layout (a 308-byte
// head and the entries only), whose figures are built on reading. Readers
// check every count against the bytes that remain and stage the whole
// section before the list changes; the writer checks the whole list before
// it writes a byte.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/civil.h"
#include "records/figures.h"

class CSurveyPtList {
public:
    static constexpr uint8_t kKindCode = 28;

    CSurveyPtList();
    ~CSurveyPtList();
    CSurveyPtList(const CSurveyPtList&) {}
    CSurveyPtList& operator=(const CSurveyPtList&) { return *this; }

    static SURVEY* data;
    static int32_t No;

    // Releases every survey's arrays and the record array; No 0. 1.
    int FreeMemory();

    // Appends a copy of `r` (head, entries and blocks as they are; nothing
    // is built) with arrays of its own, numbered as above; the survey's id
    // and its figures' ids and kind codes are written into `r` and its
    // blocks too (unless `r` is a stored survey, which keeps its own). 0,
    // nothing changed, for a null record, a negative point count, a count
    // without its arrays, or when memory cannot be had.
    int MakeSurvey(SURVEY* r);

    // Appends `r` itself, as MakeSurvey appends its copy, but without
    // copying: its arrays, which NewArrays made, become the survey's own and
    // are numbered in place, `r` keeping the pointers. 0, nothing changed
    // and the arrays still the caller's, for a null record, one the store
    // holds, a negative point count, a count without its arrays, or when
    // memory cannot be had.
    int TakeSurvey(SURVEY* r);

    // Zeroed arrays of `n` entries and `n` blocks for `s` (pointers it held
    // are overwritten, not released), of the kind the store keeps, so that
    // TakeSurvey can take them; none for n <= 0. Arrays of many megabytes
    // are asked for in huge pages (a hint), since the survey's figures are
    // then built into them. False, both null, when memory cannot be had.
    // ReleaseArrays frees them and nulls the pointers.
    static bool NewArrays(int32_t n, SURVEY* s);
    static void ReleaseArrays(SURVEY* s);

    // Adds the entries of `s` to survey a, building their figures from
    // survey a's head; the new figures keep id 0 and nothing is drawn. On an
    // empty list, a = 0 first makes survey 0 (id 0, no points) with the
    // options and settings (head bytes 5 to 56) of `s`. Survey a's head is
    // otherwise not changed; the blocks of `s` are not used. 0, nothing
    // changed, for an index that names no survey, a null or unsound `s`, or
    // when memory cannot be had.
    int AddSrvPoint(int a, const SURVEY* s);

    // Rebuilds the figure block of every entry of `r` (any survey whose two
    // arrays hold its points, stored or not). 1; 0 for an unsound survey.
    int Extend(SURVEY* r);

    // Erases survey i from the drawing window and removes it, releasing its
    // arrays; the last survey takes its slot. 0 for an index out of range.
    int Delete(long i);

    // Replaces the first point (line, circle, text) of survey i whose id is
    // `id` by a copy of the given one, with the kind code and the id
    // GetTickCount() + cutup of its key coordinates (a point's x + y, a
    // line's x1 + y2, a circle's centre x + y, a text's first corner x plus
    // third corner y). Nothing is drawn. 1 also when none matched; 0 for an
    // index out of range.
    int Modify(int i, int id, const PTDT* f);
    int Modify(int i, int id, const LINE* f);
    int Modify(int i, int id, const CIRL* f);
    int Modify(int i, int id, const S_WORD* f);
    // The same in the first survey holding a figure of that type with the
    // given one's id; 0 when none holds one.
    int Modify(const PTDT* f);
    int Modify(const LINE* f);
    int Modify(const CIRL* f);
    int Modify(const S_WORD* f);

    // Draw `r` (base coordinates) on the drawing window in its figures' own
    // colours, a figure in the background colour shown in CDraw::AgColor;
    // Erase paints every figure in CDraw::BkColor. Nothing is drawn without
    // a window surface. 1; 0 for a null or unsound survey.
    int Draw(const SURVEY* r);
    int Erase(const SURVEY* r);

    // 1 when a point, line, circle or text in use of survey i touches the
    // rectangle c1..c2 (corners in any order) grown by 0.001; else 0, also
    // out of range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // Extents: the box starts at entry 0's point times the unit factor and
    // grows by every point figure's position, both ends of every line and
    // every circle's centre (radii and texts do not count). A survey without
    // points has no box: 0, corners untouched. For the list, the box starts
    // at the first survey with points and takes the figures of every survey;
    // 0 when there is none.
    int GetOutsideRect(const SURVEY* r, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The section at the file's position. Reading replaces the list; under
    // another tag than 5.0, or in a file without a mark, it empties the list
    // and reads nothing (1). A damaged section answers 0 with the list and
    // the file position as they were. Writing (5.0 only, the current
    // layout) answers 0 with nothing written when a survey cannot be
    // written; other tags write nothing and answer 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    // The section walk. SeekToTop is the end of the contour-line section;
    // SeekToEnd the offset just after this section, walked in the layout the
    // file's mark gives, as the reader reads it (a file without a mark has
    // an empty section: it ends where it starts). Both 0 when not found:
    // another tag, a file that cannot be opened, a predecessor that answers
    // 0, a negative count or a walk that would pass the end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // Rebuilds block i of `r` from entry i and the head: 0 for a hidden
    // entry (its block then holds no figures) and for an index outside the
    // survey, else 1.
    int GetPtstyle(int i, SURVEY* r);

    // The end of a survey section that starts at `start` in the file at
    // `path`, by the file's mark; 0 as SeekToEnd.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);
};
