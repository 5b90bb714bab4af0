// CMeasureList: the drawing's dimensions, one MEASURE record each (aligned,
// horizontal, vertical, radius, leader, angle, diameter and arc-length
// dimensions), and the arrowheads and text layout the dimension, label,
// balloon and edit commands build with it.
//
// A dimension holds its figures in fixed slots (2 points, 11 lines, 5
// circles, 3 texts) with their counts; its own lines come first and the
// arrowhead lines after them (from slot 4 for the linear kinds 500..502,
// from slot 2 for the others). Slots keep their roles: removing a figure
// blanks its slot with zero bytes and leaves the count as it was. The
// colour and coordinate group of the whole dimension are those of text 0.
// Figures of a dimension carry the kind code 18 (H_FIG +4, H_WRD +5).
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 directly; the array grows from the list's own
// capacity in blocks of 100 records.
//
// Ids: an append numbers point k, line k, circle k and text k from one base,
// the tick count plus cutup(x + y) of line slot 0's start and of text slot
// 0's first corner of every stored dimension; the base is taken through the
// process-wide id source so no id repeats.
//
// File sections (4.0 and 5.0 drawings only): an int32 count, then that many
// records of 1657 bytes (5.0, the memory record) or 1619 bytes (4.0: old
// headers, no extension-length fields, positions relative to the sheet
// centre, the arc dimension's own figures behind its arrowhead figures).
// Readers check every count against the record's room and the bytes left
// and take the whole section apart before the list changes; writers check
// the whole list before writing a byte.
//
// Answers are 1 for done and 0 for refused; a refused call changes nothing.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/annotation.h"

class CMeasureList {
public:
    static constexpr uint8_t kKindCode = 18;

    CMeasureList() = default;
    ~CMeasureList() = default;
    CMeasureList(const CMeasureList&) {}
    CMeasureList& operator=(const CMeasureList&) { return *this; }

    static MEASURE* data;
    static int32_t No;

    // ---- store

    // Empties the list and releases its array. 1.
    int FreeMemory();
    // Appends a copy of `m`, writing the new ids and the kind code into `m`
    // first (texts keep their flag byte). Refused for figure counts beyond
    // the record's slots or when the store cannot grow.
    int MakeMeasure(MEASURE* m);
    // Erases dimension i from the drawing window (arrowhead fill, points,
    // every line whatever the show flags, circles, texts) and removes it;
    // the last dimension takes its slot.
    int Delete(long i);
    // Draws dimension i on the drawing window: points, lines (an angle
    // dimension leaves out a hidden extension line), circles, the arrowhead
    // fill, texts. A figure in the background colour is drawn in AgColor.
    int Draw(int i);

    // Erases the first figure of that kind with the given figure's id and
    // fills its slot with zero bytes; counts stay. 1 also when none has it.
    int Remove(int i, const PTDT* point);
    int Remove(int i, const LINE* line);
    int Remove(int i, const CIRL* circle);
    int Remove(int i, const TEXT* text);
    // Replaces the first figure of that kind whose id is `id` by the given
    // one, with kind code 18 and the id: tick count + the rounded reference
    // sums of all the dimension's figures of that kind + the slot. Nothing
    // is drawn. 1 also when none has the id.
    int Modify(int i, int id, const LINE* line);
    int Modify(int i, int id, const CIRL* circle);
    int Modify(int i, int id, const TEXT* text);
    // The same for the first dimension holding a figure with the given
    // figure's id; 0 when none does.
    int Modify(const LINE* line);
    int Modify(const CIRL* circle);
    int Modify(const TEXT* text);

    // 1 when a point, line, circle or text of dimension i touches the
    // rectangle c1..c2 (any order, grown by 0.001).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // ---- section chain

    // Where the dimension section of the drawing at `path` starts (where
    // the multi-line text section ends) and ends, for the current version
    // tag; 0 when not found, the file cannot be opened, the section runs
    // past the end of the file or the tag has no dimension section.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // ---- arrowheads

    // Builds the heads at both ends of the line tip1..tip2: the scales
    // default to size / 2.5, the counts are cleared and the figures (zero
    // headers; a dot has point style 3) appended by shape family. 1.
    int MakeArrow(ARROW* a);
    // The same at the two ends of the arc in circle slot 0, whose ends are
    // tip1 and tip2; both heads take end 1's kind, direction and scale.
    // Refused (0, `a` unchanged) when the head's chord is longer than the
    // arc's diameter or the radius is not positive. A direction byte of 2
    // puts the heads outside the arc, any other value inside.
    int MakeArrow2(ARROW* a);
    // Paints the filled or blanked heads of dimension i (or of `m`) and
    // redraws their outlines; 0 when the index is out of range or end 1's
    // kind has no fill (only 1, 2, 3, 5, 6 and 7 have one). End 1's kind
    // serves both ends. Blanked heads (1, 2, 3) are painted in the
    // background colour, filled ones (5, 6, 7) in text 0's colour (AgColor
    // where that is the background's): triangles and squares as the
    // polygons of their lines, a filled dot as a disc of its point's size, a
    // blanked dot as the inside of its circle. Only counted figures are
    // painted, and a triangle without a third vertex is left out. The index
    // form answers 1 for every stored dimension.
    int PrtFilledArrow(int i);
    int PrtFilledArrow(const MEASURE* m);

    // ---- text placement and re-forming

    // Lays out words[0..n-1] (text, height and width filled in) beside the
    // dimension line `line` (base coordinates) on the side of the mouse
    // `pt` (window pixels), turned to read along the line: their corners
    // and angles in window pixels. n outside 1..3, or a line in a group the
    // drawing holds no display rates for, is refused.
    int GetTxtPosition(POINT pt, int n, S_WORD* words, const LINE* line);
    // Rebuilds linear dimension `m` after its measured points moved:
    // moves[0] went to moves[2], moves[1] to moves[3]. The dimension line
    // keeps its distance and, for an aligned dimension, its side; the
    // extension lines, arrowheads and value are made again and the texts
    // follow. 0, `m` unchanged, for another kind or when no measured point
    // moved.
    int ReMakeForm(const DPT* moves, MEASURE* m);
    // Trims `l` to its crossings with the blanked heads (kinds 1, 2, 3) of
    // `a`; at most two crossings are taken, and with fewer than two the
    // ends without one stay. 1.
    int ModifyMsrLine(const ARROW* a, LINE* l);
    // Does nothing. 1.
    int ModifyMsrLine(const ARROW* a, CIRL* c);

protected:
    // Group or layer of the first point, else line, circle, text; -999 for
    // none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);

    // Extents: of `m` (lines with two distinct ends, arcs by their start,
    // end and middle points, points, text corners), of stored dimension i
    // and of the whole list (both without circles). 0, corners untouched,
    // for an index out of range or an empty list.
    int GetOutsideRect(const MEASURE* m, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The section at the file's position in the layout of CZemInfo::version.
    // Reading replaces the list (new ids); a damaged section (a negative
    // count, one the file cannot hold, figure counts beyond the slots) is
    // refused with 0, the list and the file position as they were. Writing
    // answers 0 with nothing written when a record cannot be written (No
    // negative, counts beyond the slots). A tag without a dimension section
    // reads an empty list, writes nothing and answers 1.
    int ReadZemformat(CFile* file);
    int WriteZemformat(CFile* file);

    // The length of a head along its line, for MakeArrow2.
    static double GetArrowSize(int kind, double scale);
    // Mirror image of q in the line through p at `angle`.
    static DPT PtSym(const DPT* p, double angle, const DPT* q);
    // The fill alone in `colour` (blanked kinds: the background colour).
    int PrtFilledArrow(unsigned long colour, const MEASURE* m);

private:
    int AllocateMemory();
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_50(const char* path);
    int Read_40_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_50_Zemformat(CFile* file);

    // Replaces the list by `count` staged records in an array of
    // `capacity` from the page allocator, numbering them as appends do.
    static void CommitRead(MEASURE* records, int32_t count, long capacity);

    static long no_block;
    // The seed part of the id base over the stored dimensions, kept up on
    // append, delete and read so an append does not walk the list.
    static int32_t id_seed;
};
