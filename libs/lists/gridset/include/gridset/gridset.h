// CStreetList: the drawing's structural grids, at most five.
//
// A grid is generated whole from its parameters (B_STREET) and an origin:
// the X and Y axes, a dimension chain on each chosen side of both
// directions and a circled mark at the end of every axis. Every change of
// the parameters regenerates the whole record in its slot.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
// Unlike the other lists, an object has data of its own: the working
// members the generator uses as scratch while it runs.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing. Grid indices name stored grids, 0 to No - 1.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/structural.h"

class CStreetList {
public:
    CStreetList();
    ~CStreetList();
    // Copies the working members; the store is shared anyway.
    CStreetList& operator=(const CStreetList& other) = default;
    CStreetList(const CStreetList& other) = default;

    // A fixed array: grids are never allocated or freed.
    static STREET data[kStreetCapacity];
    static int32_t No;

    // Empties the list. 1.
    int FreeMemory();
    // Removes grid i, erasing its figures from the drawing window; the last
    // grid moves into its slot.
    int Delete(int i);
    // 1 when a figure of grid i touches the rectangle with corners c1 and c2
    // (in any order, grown by 0.001 on every side).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // ---- generation

    // Generates a grid from `param` with its first X axis crossing its first
    // Y axis at `origin` and appends it. Refused with 5 grids, or when the
    // parameters do not make a grid that fits a record: pitch counts outside
    // 1..100, a side code other than 956, 957 and 958, more than 200 figures
    // of a kind, a dimension text longer than 19 bytes, or a pen group
    // without a usable scale. The figures take the group, layer and colour
    // of `param`; `origin` is not written into `param`.
    int MakeStreet(const DPT* origin, const B_STREET* param);
    // 1 when the figures of a grid of `param` fit a record: pitch counts
    // within 1..100, known side codes, at most 200 figures of a kind. What
    // a dialog checks before it hands the parameters on.
    static int FitsRecord(const B_STREET* param);
    // Generates and appends a grid from `grid`'s own parameters at their
    // origin, as above, and writes the grid as made, its figures with their
    // new ids, into `grid` (unless that is a stored grid, which keeps its
    // own). Refused as above.
    int MakeStreet(STREET* grid);
    // Generates grid g again from `param` (which may be grid g's own) in its
    // own slot; new figure ids, the same index. Refused as MakeStreet, and
    // for an index that names no grid; the grid then stays as it was.
    int ReMakeStreet(int g, const B_STREET* param);

    // ---- pitch edits: the pitch is named by an axis, a LINE whose id is
    // that of one of grid g's axes (X axis i owns X pitch i, Y axis j owns Y
    // pitch j). Each edit regenerates the grid; a refused one changes nothing.

    // Inserts `pitch` after the axis: the axes beyond it move on by `pitch`.
    // Refused when no axis has that id or the direction has 100 pitches.
    int InsertStreet(int g, double pitch, const LINE* axis);
    // Sets the axis's own pitch. Refused for the last axis of a direction
    // and for a line that is no axis of grid g.
    int ModifyPitch(int g, double pitch, const LINE* axis);
    // Removes the axis's own pitch: the next axis goes and those beyond move
    // back. Refused as ModifyPitch; a direction keeps at least one pitch,
    // and removing it is refused with the simple beep.
    int RemovePitch(int g, const LINE* axis);

    // ---- single figures inside a grid

    // Removes grid i's first point (line, circle, text) that is the same as
    // the given one (points within 0.08 of its position; lines and circles
    // with the same ends; texts with the same corners and text), erasing
    // the stored figure; 1 also when none is.
    int Remove(int i, PTDT* point);
    int Remove(int i, LINE* line);
    int Remove(int i, CIRL* circle);
    int Remove(int i, TEXT* text);
    // Replaces grid i's first line whose id is `id` by the n given lines,
    // stored as given; 1 also when none has the id. Refused for n < 0 and
    // beyond 200 lines.
    int Modify(int i, int id, LINE* lines, int n);
    // Replaces grid i's line (text) whose id is `id` by the given one, stored
    // as given in the kind's last slot; 1 also when none has the id.
    int Modify(int i, int id, LINE* line);
    int Modify(int i, int id, TEXT* text);
    // The same in the first grid that holds a line (text) with the given
    // figure's id; 0 when no grid does.
    int Modify(LINE* line);
    int Modify(TEXT* text);

    // ---- axis queries

    // X axis i (0 to the X pitch count) or Y axis j of grid g, as stored.
    int GetXstreet(int g, int i, LINE* out);
    int GetYstreet(int g, int j, LINE* out);
    // The crossing of X axis i and Y axis j of grid g.
    int GetCrossPt(int g, int i, int j, DPT* out);

    // ---- text placing

    // Lays the box of `word` centred on `line` (base coordinates of its
    // group), on the side of the window point `pt`: sets the four corners,
    // in window pixels, and the angle, so that the text reads along the line
    // from left to right when `pt` lies above or left of it and half a turn
    // round when below or right. Height and width are read as base lengths.
    // Refused when the line's group cannot be shown.
    int GetWordPosition(POINT pt, S_WORD* word, const LINE* line);
    int GetWordPosition(POINT pt, TEXT* word, const LINE* line);

    // ---- file section

    // Where the grid section of the drawing file at `path` begins (just
    // behind the single-figure section) or ends, for the current version
    // tag; 0 when the file cannot be opened, the tag is not one with a grid
    // section, or the file is damaged or ends before that point.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The group or layer of grid i's first figure (points, lines, circles,
    // texts in that order); -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);

    // The box of every counted figure of a grid (circles whole). The record
    // form starts from its point slot 0 whatever its point count and refuses
    // counts beyond the record; the index form refuses an index out of
    // range, the all-grids form an empty list. A refusal leaves min and max.
    int GetOutsideRect(const STREET* rec, DPT* min, DPT* max);
    int GetOutsideRect(long g, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The grid section at the file's position in the layout of the current
    // version tag. A tag without a grid section reads an empty list and
    // writes nothing. A damaged section is refused with 0 and the list stays
    // as it was; file errors throw CFileException.
    int WriteZemformat(CFile* file);
    int ReadZemformat(CFile* file);

private:
    int Write_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_35_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    int Read_35_Zemformat(CFile* file);
    int Read_34_Zemformat(CFile* file);
    ULONGLONG SeekToBegin(const char* path);

    // Generation steps, working on the record being built.
    bool MakeXYstreet(STREET* grid);
    bool MakeMeasure(STREET* grid);
    bool xMeasure(STREET* grid);
    bool yMeasure(STREET* grid);
    bool MakeXstreetSign(STREET* grid);
    bool MakeYstreetSign(STREET* grid);
    bool MakeDimensionText(STREET* grid, const PTDT& from, const PTDT& to, bool alongX);
    void TurnGrid(STREET* grid) const;
    void NumberFigures(STREET* grid) const;

    // The working members of the generator; nothing reads them between
    // calls.
    double sum_x = 0;  // sum of the X pitches
    double sum_y = 0;  // sum of the Y pitches
    double overhang =
        0;            // 10 paper mm: how far axes run past the outer axes, a mark leader's length
    double gap1 = 0;  // extension gap in group units
    double gap2 = 0;  // extension overshoot in group units
    double ext1 = 0;  // distance to the pitch dimension line in group units
    double ext2 = 0;  // pitch to overall dimension line in group units
    int32_t first_axis = 0;   // line index of the first axis of the direction in work
    int32_t first_point = 0;  // point index of the first point of the chain being labelled
    DPT origin{};
    int32_t n_point = 0;
    int32_t n_line = 0;
    int32_t n_circle = 0;
    int32_t n_text = 0;
    POINT word_pt{};   // window point handed to GetWordPosition
    double scale = 1;  // x scale of the pen's group while generating
};
