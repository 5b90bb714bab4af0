/*
 * Writes an edited line back through whatever owns it and finds the line under the cursor for the
 * commands that do so. The header's owner flag chooses the path: flag 0 goes to the corner picks'
 * replacement, while another accepted flag is turned into an element kind, which selects both the
 * list holding the record and that list's own Modify. Element and dimension changes keep one
 * order: record the old state, open the undo step, change the list, then add the new state to the
 * same step. The display list is rebuilt from the element lists only after that.
 */
#include "edit/element_line.h"

#include <cstring>
#include <utility>
#include <vector>

#include "CrossList/CrossList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "bodyset/bodyset.h"
#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "pillarset/pillarset.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace element_line {

namespace {

// The element kind that owns lines of an owner flag; -1 for a plain line or
// a flag whose lines cannot be changed.
int KindOfFlag(int flag) {
    // Three kinds answer to two flags that differ by 32: 8 and 40, 16 and 48, 20 and 52.
    switch (flag) {
        case 1: return kObjStreet;
        case 2: return kObjRebarMark;
        case 3: return kObjFrame;
        case 4: return kObjHatch;
        case 8:
        case 40: return kObjWall;
        case 16:
        case 48: return kObjPillar;
        case 18: return kObjMeasure;
        case 20:
        case 52: return kObjKutai;
        case 29: return kObjSection;
        case 31: return kObjRebarDim;
        default: return -1;
    }
}

// Element i of `kind` in its list.
char* RecordOf(int kind, long i) {
    // The pointer leads into the list's own array, not to a copy, so it shows the element as it
    // stands when read.
    switch (kind) {
        case kObjStreet: return reinterpret_cast<char*>(&CStreetList::data[i]);
        case kObjRebarMark: return reinterpret_cast<char*>(&CRebarMarkList::data[i]);
        case kObjFrame: return reinterpret_cast<char*>(&CSheetFrameList::data[i]);
        case kObjHatch: return reinterpret_cast<char*>(&CHatchingList::data[i]);
        case kObjWall: return reinterpret_cast<char*>(&CWallList::data[i]);
        case kObjPillar: return reinterpret_cast<char*>(&CPillarList::data[i]);
        case kObjMeasure: return reinterpret_cast<char*>(&CMeasureList::data[i]);
        case kObjKutai: return reinterpret_cast<char*>(&CKutaiList::data[i]);
        case kObjSection: return reinterpret_cast<char*>(&CCrossList::data[i]);
        case kObjRebarDim: return reinterpret_cast<char*>(&CRebarDimList::data[i]);
        default: return nullptr;
    }
}

// The element's own change of its line with `id`.
int ModifyLine(int kind, long i, int32_t id, LINE* line) {
    // Lists differ in index type, and three take a further argument of 1. The caller counts only a
    // result of 1 as success, so the 0 for an unknown kind reads as a refusal.
    const int n = static_cast<int>(i);
    switch (kind) {
        case kObjStreet: return CStreetList().Modify(n, id, line);
        case kObjRebarMark: return CRebarMarkList().Modify(n, id, line);
        case kObjFrame: return CSheetFrameList().Modify(n, id, line);
        case kObjHatch: return CHatchingList().Modify(n, id, line);
        case kObjWall: return CWallList().Modify(i, id, line, 1);
        case kObjPillar: return CPillarList().Modify(i, id, line, 1);
        case kObjMeasure: return CMeasureList().Modify(n, id, line);
        case kObjKutai: return CKutaiList().Modify(i, id, line, 1);
        case kObjSection: return CCrossList().Modify(n, id, line);
        case kObjRebarDim: return CRebarDimList().Modify(n, id, line);
        default: return 0;
    }
}

}  // namespace

// Flag 0 needs its own test because KindOfFlag gives -1 for a plain line as well as for an unknown
// flag.
bool AcceptedFlag(int flag) { return flag == 0 || KindOfFlag(flag) >= 0; }

bool Editable(const H_FIG& header) {
    if (!AcceptedFlag(header.flag)) return false;
    // The owner flag has been checked by now, so it is cleared in a copy and the rest of the
    // header is judged as a plain line's.
    H_FIG plain = header;
    plain.flag = 0;
    return corner_figures::PlainEditable(plain);
}

}  // namespace element_line

bool CElementLine::Replace(const LINE& original, const LINE& changed) {
    ClearBuffer();
    // The flag of `changed` decides the path; `original` is used only for a plain line.
    if (changed.header.flag != 0) return ReplaceInElement(changed);
    corner_figures::CCornerPicks picks;
    return picks.Replace({original}, {}, {changed}, {});
}

bool CElementLine::ReplaceInElement(const LINE& changed) {
    const int kind = element_line::KindOfFlag(changed.header.flag);
    if (kind < 0) return false;
    const int32_t id = changed.header.id;
    const std::vector<char> none;
    std::vector<long> found;
    // The element is looked up by the line's id, and the first one found is changed.
    if (!FindDrawingElements(kind, {{id, &none}}, &found) || found.empty()) return false;
    const long i = found.front();
    char* record = element_line::RecordOf(kind, i);
    if (record == nullptr) return false;
    // The element as it was is written to the history before it changes:
    // what its record points to changes with it.
    CUndoStep taken;
    taken.Add(CUndoStep::kReplaces, kind, record);
    if (!taken.Open()) return false;
    LINE line = changed;
    // Continues the step opened by `taken`, so that old and new state are undone together.
    CUndoStep made = CUndoStep::Continuing();
    if (element_line::ModifyLine(kind, i, id, &line) != 1) {
        // The step then holds the element unchanged on both sides, and
        // taking it back leaves the drawing as it is.
        made.Add(CUndoStep::kMakes, kind, record);
        made.Commit();
        CUndoStep::Withdraw();
        return false;
    }
    // The record is fetched anew after the change instead of relying on the earlier pointer.
    made.Add(CUndoStep::kMakes, kind, element_line::RecordOf(kind, i));
    made.Commit();
    GetDataFromList();
    InvalidateRect(command_shared::DrawingWindow(), nullptr, TRUE);
    return true;
}

bool CElementLine::FollowDimension(const DPT& moved, const DPT& fixed, const DPT& to, const DPT& new_fixed) {
    // The search runs on after a match, so the last dimension with either measured point at
    // `moved` wins.
    long match = -1;
    for (long i = 0; i < CMeasureList::No; ++i) {
        const DPT p0 = CMeasureList::data[i].def_points[0];
        const DPT p1 = CMeasureList::data[i].def_points[1];
        if (SamePoint(&p0, &moved) != 0 || SamePoint(&p1, &moved) != 0) match = i;
    }
    if (match < 0) return false;
    // The copy must be taken before Delete, since the new dimension is formed from it.
    MEASURE copy = CMeasureList::data[match];
    ClearBuffer();
    CUndoStep taken;
    taken.Add(CUndoStep::kReplaces, kObjMeasure, &CMeasureList::data[match]);
    if (!taken.Open()) return false;
    CMeasureList list;
    // Each measured point goes where its end of the line went.
    DPT moves[4] = {copy.def_points[0], copy.def_points[1], copy.def_points[0], copy.def_points[1]};
    for (int k = 0; k < 2; ++k) {
        const DPT p = copy.def_points[k];
        if (SamePoint(&p, &moved) != 0) {
            moves[2 + k] = to;
        } else if (SamePoint(&p, &fixed) != 0) {
            moves[2 + k] = new_fixed;
        }
    }
    list.ReMakeForm(moves, &copy);
    list.Delete(match);
    if (list.MakeMeasure(&copy) != 1) {
        CUndoStep::Withdraw();
        return false;
    }
    // The remade dimension is read at the end of the list, not at `match`, for drawing and for the
    // undo record.
    list.Draw(static_cast<int>(CMeasureList::No - 1));
    CUndoStep made = CUndoStep::Continuing();
    made.Add(CUndoStep::kMakes, kObjMeasure, &CMeasureList::data[CMeasureList::No - 1]);
    made.Commit();
    GetDataFromList();
    return true;
}

bool CElementLine::FirstLineAt(POINT at, bool (*accept)(const H_FIG& header), LINE* shown) {
    CZemInfo zem;
    // A line whose box misses the pick box (widened by a pixel) cannot be
    // hit: the hit test is spared for nearly every line of a large drawing.
    const double reach = zem.aperture + 1.0;
    // With an aperture of 5 and the cursor at x = 100, the box runs from 94 to 106, so a line from
    // x = 80 to x = 93 is skipped.
    const double left = at.x - reach, right = at.x + reach, top = at.y - reach, bottom = at.y + reach;
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[1];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        // `j` indexes the loaded window of records while `i` counts the whole list; at the
        // window's end NextLine supplies the index to go on from.
        if (j == kWorkHalfPage) j = CDisplayList::NextLine();
        const LINE& line = CDisplayList::data.line[j++];
        const double x1 = line.x1, x2 = line.x2, y1 = line.y1, y2 = line.y2;
        // Only a line with both ends beyond the same side is dropped. A slanting line that passes
        // a corner of the box still reaches the hit test.
        if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < top && y2 < top) ||
            (y1 > bottom && y2 > bottom)) {
            continue;
        }
        DPT end{};
        // `accept` is asked only about lines that are hit, and a refused one lets the walk go on
        // to a line beneath it.
        if (zem.IsLine(at, &line, &end) == 0 || !accept(line.header)) continue;
        *shown = line;
        return true;
    }
    return false;
}
