/*
 * Keeps the openings of a drawing in one array shared by every list object, with a record count, a
 * capacity and an id seed beside it. The two MakeOpenwall overloads for frames build a zeroed
 * record, measure its lines and pass it to the overload for records, which makes room, numbers the
 * figures and appends. The seed has to follow the records: adding counts the first figure slots
 * in, deleting takes them out, and a change does both around the edit. Queries by index check it
 * first and read the flat figure arrays, not the frame.
 */
#include "openset/openset.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "platform/clock.h"

OPEN* COpenwallList::data = nullptr;
int32_t COpenwallList::No = 0;
long COpenwallList::no_block = 0;
// Wrapping sum of what SeedOfFirstSlots gives for the stored records; MakeOpenwall adds it to the
// tick count to get the base for new ids.
int32_t COpenwallList::id_seed = 0;

namespace {

constexpr uint8_t kOpeningKind = 64;  // flag byte of every figure of an opening

void Mark(H_FIG* header, int32_t id) {
    header->id = id;
    header->flag = kOpeningKind;
}

// Numbers the two frame sides from `first`: an arc side gives its face arc
// and its cap of the same index one id, a straight side one id per line.
// The figures copied from the frame get the same ids, so the running number
// follows the order of the figure arrays.
void NumberFrame(OPEN* rec, int32_t first) {
    // Straight frame with first 1000: side 0 takes 1000 to 1003, side 1 takes 1004 to 1007. Arc
    // frame: 1000 and 1001, then 1002 and 1003, each shared by a face and its cap.
    int32_t k = 0;
    for (GUIDE_SIDE& side : rec->frame) {
        if (rec->circle_count > 0) {
            for (int e = 0; e < 2; ++e, ++k) {
                Mark(&side.arc.faces[e].header, first + k);
                Mark(&side.arc.caps[e].header, first + k);
            }
        } else {
            for (LINE& line : side.straight.lines) Mark(&line.header, first + k++);
        }
    }
}

// Ids the frame and the figures take from the first: the larger of the
// frame's running number and the figure counts.
int32_t IdsNeeded(const OPEN& rec) {
    // A record read from an old layout may count 2 lines and 2 arcs, yet its arc frame still uses
    // 4 ids, so the figure counts alone would be too few.
    const int32_t frameFigures = rec.circle_count > 0 ? 4 : 8;
    return std::max({frameFigures, rec.line_count, rec.circle_count});
}

OPEN* NewZeroedRecord() {
    OPEN* rec = new OPEN;
    std::memset(rec, 0, sizeof *rec);
    return rec;
}

}  // namespace

COpenwallList::COpenwallList() = default;

// The store is static and outlives the object; FreeMemory releases it.
COpenwallList::~COpenwallList() = default;

int COpenwallList::FreeMemory() {
    listcommon::ReleaseStore(data, no_block);
    No = 0;
    id_seed = 0;
    return 1;
}

void COpenwallList::ForgetSeed(const OPEN& rec) {
    // Call it while slot 0 still holds the values that were counted in; wrapping arithmetic lets
    // the subtraction undo the addition exactly even after an overflow.
    id_seed = listcommon::WrapSubtract(id_seed, listcommon::SeedOfFirstSlots(rec.lines[0], rec.circles[0]));
}

void COpenwallList::CountSeed(const OPEN& rec) {
    id_seed = listcommon::WrapAdd(id_seed, listcommon::SeedOfFirstSlots(rec.lines[0], rec.circles[0]));
}

int COpenwallList::MakeOpenwall(OPEN* rec) {
    // The counts bound the loops below and the fixed arrays, so they are checked before anything
    // is changed.
    if (rec == nullptr || !listcommon::CountFits(rec->line_count, kElementFigures) ||
        !listcommon::CountFits(rec->circle_count, kElementFigures)) {
        return 0;
    }
    if (listcommon::GrowStore(data, No, no_block) < 0) return 0;

    const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), id_seed);
    const int32_t first = listcommon::TakeIds(base, IdsNeeded(*rec));
    NumberFrame(rec, first);
    for (int32_t i = 0; i < rec->line_count; ++i) Mark(&rec->lines[i].header, first + i);
    for (int32_t i = 0; i < rec->circle_count; ++i) Mark(&rec->circles[i].header, first + i);

    // The ids are set in rec before the copy, so the caller's record and the stored one carry the
    // same ids.
    std::memcpy(&data[No], rec, sizeof *rec);
    ++No;
    CountSeed(*rec);
    return 1;
}

int COpenwallList::MakeOpenwall(const B_OPEN* param, FRAME1* frame) {
    if (param == nullptr || frame == nullptr) return 0;
    std::unique_ptr<OPEN> rec(NewZeroedRecord());
    rec->param = *param;
    rec->line_count = 8;
    rec->circle_count = 0;
    for (int s = 0; s < 2; ++s) {
        for (int e = 0; e < 4; ++e) {
            LINE& line = frame->sides[s].lines[e];
            // Measures the caller's line in place, so the frame keeps the measures even when the
            // record is then refused.
            listcommon::MeasureLine(&line);
            rec->lines[4 * s + e] = line;
        }
        rec->frame[s].straight = frame->sides[s];
    }
    if (MakeOpenwall(rec.get()) != 1) return 0;
    for (int s = 0; s < 2; ++s) frame->sides[s] = rec->frame[s].straight;  // the ids its figures got
    return 1;
}

int COpenwallList::MakeOpenwall(const B_OPEN* param, FRAME2* frame) {
    if (param == nullptr || frame == nullptr) return 0;
    std::unique_ptr<OPEN> rec(NewZeroedRecord());
    rec->param = *param;
    rec->line_count = 4;
    rec->circle_count = 4;
    for (int s = 0; s < 2; ++s) {
        ARC_SIDE& side = frame->sides[s];
        for (int e = 0; e < 2; ++e) {
            listcommon::MeasureLine(&side.caps[e]);
            // Caps go to the lines and faces to the circles at the same index, so side 1's second
            // pair lands in slot 3 and gets the id first + 3 that NumberFrame gives it.
            rec->lines[2 * s + e] = side.caps[e];
            rec->circles[2 * s + e] = side.faces[e];
        }
        rec->frame[s].arc = side;
    }
    if (MakeOpenwall(rec.get()) != 1) return 0;
    for (int s = 0; s < 2; ++s) frame->sides[s] = rec->frame[s].arc;
    return 1;
}

int COpenwallList::Modify(long i, const B_OPEN* param, const LINE* lines) {
    if (!listcommon::IsIndexIn(i, No) || param == nullptr || lines == nullptr) return 0;
    OPEN& rec = data[i];
    if (rec.circle_count != 0) return 0;

    ForgetSeed(rec);
    rec.param = *param;
    for (int k = 0; k < 4; ++k) {
        LINE& line = rec.frame[0].straight.lines[k];
        // Only the end points are copied; the header with its id, group and layer stays as held.
        line.x1 = lines[k].x1;
        line.y1 = lines[k].y1;
        line.x2 = lines[k].x2;
        line.y2 = lines[k].y2;
        listcommon::MeasureLine(&line);
        rec.lines[k] = line;
    }
    rec.line_count = 4;
    rec.circle_count = 0;
    CountSeed(rec);
    return 1;
}

int COpenwallList::Delete(long i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    {
        // The block ends the eraser before the record whose figures it was given is overwritten.
        listcommon::FigureEraser eraser;
        eraser.Lines(data[i].lines, data[i].line_count, kElementFigures);
        eraser.Circles(data[i].circles, data[i].circle_count, kElementFigures);
    }
    ForgetSeed(data[i]);
    listcommon::MoveLastInto(data, i, No);
    --No;
    return 1;
}

int COpenwallList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, No) || c1 == nullptr || c2 == nullptr) return 0;
    const listcommon::RectProbe probe(c1, c2);
    const OPEN& rec = data[i];
    return probe.AnyLine(rec.lines, rec.line_count, kElementFigures) ||
           probe.AnyCircle(rec.circles, rec.circle_count, kElementFigures);
}

int COpenwallList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const OPEN& rec = data[i];
    return listcommon::GroupOf(
        listcommon::FirstFigureHeader(rec.lines, rec.line_count, rec.circles, rec.circle_count));
}

int COpenwallList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const OPEN& rec = data[i];
    return listcommon::LayerOf(
        listcommon::FirstFigureHeader(rec.lines, rec.line_count, rec.circles, rec.circle_count));
}

namespace {

void WidenByOpening(const OPEN& rec, DPT* lo, DPT* hi) {
    const int32_t lines = listcommon::UsableCount(rec.line_count, kElementFigures);
    const int32_t arcs = listcommon::UsableCount(rec.circle_count, kElementFigures);
    for (int32_t k = 0; k < lines; ++k) listcommon::WidenByLine(rec.lines[k], lo, hi);
    for (int32_t k = 0; k < arcs; ++k) listcommon::WidenByArc(rec.circles[k], lo, hi);
}

void StartAtFirstLine(const OPEN& rec, DPT* lo, DPT* hi) {
    *lo = {rec.lines[0].x1, rec.lines[0].y1};
    *hi = *lo;
}

}  // namespace

int COpenwallList::GetOutsideRect(const OPEN* rec, DPT* lo, DPT* hi) {
    if (rec == nullptr || lo == nullptr || hi == nullptr) return 0;
    StartAtFirstLine(*rec, lo, hi);
    WidenByOpening(*rec, lo, hi);
    return 1;
}

int COpenwallList::GetOutsideRect(long i, DPT* lo, DPT* hi) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    return GetOutsideRect(&data[i], lo, hi);
}

int COpenwallList::GetOutsideRect(DPT* lo, DPT* hi) {
    if (No < 1 || lo == nullptr || hi == nullptr) return 0;
    // Starts from a point of the first opening, so that the origin does not widen the rectangle.
    StartAtFirstLine(data[0], lo, hi);
    for (int32_t r = 0; r < No; ++r) WidenByOpening(data[r], lo, hi);
    return 1;
}
