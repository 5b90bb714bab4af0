// CSignList: the drawing's signs, architectural symbols drawn from a
// parameter block and up to 10 lines, 5 circles and 5 texts held in fixed
// slots of the SIGN record. The sign commands compute the figures; the list
// stores what it is given and never rebuilds figures from the parameters.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place. The array grows in blocks of 100 records from the page allocator.
//
// Every line, circle and text of a sign carries the kind code 17. Ids: an
// appended sign's line k, circle k and text k all get base + k, the base
// proposed from the tick count plus cutup(x + y) of the first line's start
// and of the first circle's centre of every stored sign (the slots are read
// whatever the counts), and taken through the process-wide id source.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing. Element indices name stored signs, 0 to No - 1. Counts that
// other code wrote into a record are read only as far as the slots go.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/annotation.h"

class CSignList {
public:
    static constexpr uint8_t kKindCode = 17;

    CSignList();
    ~CSignList();
    // Objects hold nothing of their own: copying one copies nothing.
    CSignList(const CSignList&) = default;
    CSignList& operator=(const CSignList&) = default;

    static SIGN* data;
    static int32_t No;

    // Empties the list and releases its array. 1.
    int FreeMemory();

    // Appends a sign of the given parameters and figures. The figures get
    // their ids and the kind code, in the caller's arrays too. Refused for a
    // count below 0 or beyond the slots (10 lines, 5 circles, 5 texts), a
    // missing array for a positive count, or when the store cannot grow.
    int MakeArcSign(B_SIGN* param, int lineCount, LINE* lines, int circleCount, CIRL* circles, int textCount,
                    TEXT* texts);

    // Removes sign i, erasing its lines, circles and texts from the drawing
    // window; the last sign moves into its slot.
    int Delete(long i);

    // Removes sign i's first line (circle, text) whose id is the given
    // figure's, erasing it; the kind's last figure takes its slot. 1 also
    // when none has the id.
    int Remove(int i, LINE* line);
    int Remove(int i, CIRL* circle);
    int Remove(int i, TEXT* text);

    // Puts the given figure in place of sign i's first line (circle, text)
    // whose id is `id`, with the kind code and a new id: the tick count plus
    // cutup(x + y) of a line's start, of a circle's centre, of a text's first
    // corner x and third corner y. Nothing is drawn. 1 also when none has
    // the id.
    int Modify(int i, int id, LINE* line);
    int Modify(int i, int id, CIRL* circle);
    int Modify(int i, int id, TEXT* text);
    // The same for the first sign holding a figure of that kind with the
    // given figure's id; 0 when no sign holds one.
    int Modify(LINE* line);
    int Modify(CIRL* circle);
    int Modify(TEXT* text);

    // 1 when a line, circle or text of sign i touches the rectangle with
    // corners c1 and c2 (in any order, grown by 0.001).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // ---- the section walk: where the section lies in a drawing file on
    // disk, in the layout of the current version tag, without reading it.
    // 0 when it cannot be found or would run past the end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The group or layer of sign i's first line, else its first circle,
    // else its first text; -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);

    // The box of a sign: from the start of its line slot 0 (also without
    // lines) over both ends of every line and the whole circle of every
    // circle, whatever its angles; texts do not count. For a record the
    // caller holds (1), for sign i, for every sign (0 for an empty list).
    // Refusals leave lo and hi as they were.
    int GetOutsideRect(const SIGN* rec, DPT* lo, DPT* hi);
    int GetOutsideRect(long i, DPT* lo, DPT* hi);
    int GetOutsideRect(DPT* lo, DPT* hi);

    // The sign section at the file's position in the layout of the current
    // version tag: 3.5 (read for 3.53 to 3.56, with the shorter text slots
    // of 3.53 and 3.54; written for 3.56), 4.0 and 5.0. Reading replaces
    // the list, every sign getting new ids; a tag without a sign section
    // reads an empty list and writes nothing (1). A damaged section (a count
    // that is negative or beyond what the file holds, figure counts beyond
    // the layout's slots) is refused with 0, the list and the file position
    // as they were. Writing refuses (0, nothing written) a negative No or a
    // sign whose counts lie outside its slots. The 3.5 and 4.0 layouts hold
    // 5 lines: a sign with more is written with its first 5, and the writer
    // beeps a warning once.
    int ReadZemformat(CFile* file);
    int WriteZemformat(CFile* file);

private:
    // Makes room for one more record: 1 when the array grew, 0 when there
    // was room, -1 when it could not grow.
    int AllocateMemory();
    // Appends `counts` of the figures given, numbering the caller's figures.
    int MakeArcSign(B_SIGN* param, SGN_NO* counts, LINE* lines, CIRL* circles, TEXT* texts);

    // Signs to walk: No within the array the list holds.
    static long Used();
    // Runs `edit(SIGN&)` on sign i, keeping the id seed up when it changed
    // the sign (answers true). 0 for an index out of range, else 1.
    template <typename Edit>
    static int EditSign(long i, Edit edit);

    // The seed part of the id base, kept up as signs come, change and go;
    // walked again only when other code changed No behind the list's back.
    static int32_t IdSeed();
    static void Reseed(const SIGN& rec, int32_t before);

    ULONGLONG SeekToEnd_35(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_50(const char* path);
    int Read_35_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Write_35_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_50_Zemformat(CFile* file);

    // Replaces the list by the `count` signs staged in `records`, an array
    // of `capacity` from the page allocator that the list takes over,
    // numbering their figures as appends do.
    static void CommitRead(SIGN* records, int32_t count, long capacity);

    static long no_block;
    static int32_t id_seed;
    static int32_t seeded_no;  // the No that id_seed was kept for
};
