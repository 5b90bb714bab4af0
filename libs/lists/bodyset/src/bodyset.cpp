/*
 * Keeps the process-wide array of structural bodies and answers pick, group and extent queries on
 * it. An append checks the caller's record, gets all memory it needs, numbers the figures in that
 * record and only then copies it into the next free slot. A delete erases the body on screen,
 * releases its outline arrays and fills the gap with the last record. The static id_seed must
 * match the stored bodies at all times, so a body's share is added once its slot is filled and
 * taken out while its figures are still there.
 */
#include "bodyset/bodyset.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/memory.h"

KUTAI* CKutaiList::data = nullptr;
int32_t CKutaiList::No = 0;
long CKutaiList::capacity = 0;
int32_t CKutaiList::id_seed = 0;

namespace {

constexpr uint8_t kStructureKind = 20;  // flag byte of a structure-outline figure
constexpr uint8_t kFinishKind = 52;     // ... of a finish-outline figure

// Page memory for `count` records of `size` bytes; null for 0 or too many.
void* NewArray(int32_t count, size_t size) {
    // Dividing the limit by the size tests for overflow without computing a product that could
    // itself wrap. The test for 0 and below comes first, because a negative count would turn into
    // a huge unsigned one.
    if (count <= 0 || static_cast<uint64_t>(count) > std::numeric_limits<size_t>::max() / size) {
        return nullptr;
    }
    // Pages fresh from VirtualAlloc are zero-filled, so the arrays need no clearing.
    return VirtualAlloc(nullptr, static_cast<size_t>(count) * size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void ReleaseArray(void* array) {
    // MEM_RELEASE requires a size of 0 and the address VirtualAlloc returned; it frees the whole
    // array.
    if (array != nullptr) VirtualFree(array, 0, MEM_RELEASE);
}

bool FrameFits(const FRM_KTI& frame) {
    // A count of 0 passes whatever its pointer holds, since nothing is then read through it.
    return frame.line_count >= 0 && frame.circle_count >= 0 &&
           (frame.line_count == 0 || frame.lines != nullptr) &&
           (frame.circle_count == 0 || frame.circles != nullptr);
}

bool BodyFits(const KUTAI& body) {
    // The own figures sit in fixed arrays inside the record, so this limit is also what keeps the
    // copies in MakeKutai within bounds.
    return listcommon::CountFits(body.line_count, kElementFigures) &&
           listcommon::CountFits(body.circle_count, kElementFigures) && FrameFits(body.frames[0]) &&
           FrameFits(body.frames[1]);
}

// The kind code of a body's own figure i of n: the first pairs count as
// structure, what lies beyond the last whole pair as finish.
uint8_t OwnFigureKind(int32_t i, int32_t n) { return i / 2 < n / 2 ? kStructureKind : kFinishKind; }

void Mark(H_FIG* header, int32_t id, uint8_t kind) {
    header->id = id;
    header->flag = kind;
}

// Every own line and circle of a stored body adds to the id base.
int32_t SeedOf(const KUTAI& body) {
    // The sum must come out the same when a body is counted and when it is forgotten; own figures
    // changed in between would leave a remainder in id_seed.
    listcommon::IdSeedSum seed;
    const int32_t lines = listcommon::UsableCount(body.line_count, kElementFigures);
    const int32_t circles = listcommon::UsableCount(body.circle_count, kElementFigures);
    for (int32_t k = 0; k < lines; ++k) seed.AddLine(body.lines[k]);
    for (int32_t k = 0; k < circles; ++k) seed.AddCircle(body.circles[k]);
    return seed.Sum();
}

// Numbers the body's outlines and own figures from `first` and gives them
// their kind codes and line measures.
void NumberFigures(KUTAI* body, int32_t first) {
    // k is not reset between the frames: with 4 lines in each, frame 0 gets first to first + 3 and
    // frame 1 gets first + 4 to first + 7.
    int32_t k = 0;
    for (int f = 0; f < 2; ++f) {
        FRM_KTI& frame = body->frames[f];
        for (int32_t i = 0; i < frame.line_count; ++i, ++k) {
            Mark(&frame.lines[i].header, first + k, f == 0 ? kStructureKind : kFinishKind);
            listcommon::MeasureLine(&frame.lines[i]);
        }
    }
    // Circles start again at the same first id, so a line and a circle of one body can share an
    // id, and an id alone does not name a figure.
    k = 0;
    for (int f = 0; f < 2; ++f) {
        FRM_KTI& frame = body->frames[f];
        for (int32_t i = 0; i < frame.circle_count; ++i, ++k) {
            Mark(&frame.circles[i].header, first + k, f == 0 ? kStructureKind : kFinishKind);
        }
    }
    for (int32_t i = 0; i < body->line_count; ++i) {
        // With 5 lines, i / 2 gives 0, 0, 1, 1, 2 against 5 / 2 = 2, so the first four count as
        // structure and the fifth as finish. An even count is all structure, and a single line is
        // finish.
        Mark(&body->lines[i].header, first + i, OwnFigureKind(i, body->line_count));
        listcommon::MeasureLine(&body->lines[i]);
    }
    for (int32_t i = 0; i < body->circle_count; ++i) {
        Mark(&body->circles[i].header, first + i, OwnFigureKind(i, body->circle_count));
    }
}

int32_t IdsNeeded(const KUTAI& body) {
    // Added in 64 bits, because two large 32-bit counts could overflow.
    const int64_t frameLines = int64_t{body.frames[0].line_count} + body.frames[1].line_count;
    const int64_t frameCircles = int64_t{body.frames[0].circle_count} + body.frames[1].circle_count;
    // The four runs share their numbers, so the longest decides: 4 + 4 outline lines and 3 own
    // lines need 8 ids, not 11.
    const int64_t most =
        std::max({frameLines, frameCircles, int64_t{body.line_count}, int64_t{body.circle_count}});
    return static_cast<int32_t>(std::min<int64_t>(most, std::numeric_limits<int32_t>::max()));
}

// Widens lo..hi by lines and arcs; `started` says whether lo and hi hold a
// box yet.
class Box {
public:
    void Lines(const LINE* lines, int32_t count) {
        // A null array counts as empty whatever its count says, since the records measured here
        // need not have passed BodyFits.
        for (int32_t k = 0; lines != nullptr && k < count; ++k) {
            // The box must begin at a real point. Widening from the zero-filled corners would draw
            // the origin in, so a line from (5, 5) to (8, 9) would give a box from (0, 0).
            Start({lines[k].x1, lines[k].y1});
            listcommon::WidenByLine(lines[k], &lo_, &hi_);
        }
    }
    void Arcs(const CIRL* arcs, int32_t count) {
        for (int32_t k = 0; arcs != nullptr && k < count; ++k) {
            DPT points[5];
            listcommon::ArcExtentPoints(arcs[k], points);
            // One extent point is enough to begin with; WidenByArc then takes in the rest.
            Start(points[0]);
            listcommon::WidenByArc(arcs[k], &lo_, &hi_);
        }
    }
    // Hands the box over; false, leaving lo and hi alone, when it holds no
    // figure.
    bool Give(DPT* lo, DPT* hi) const {
        if (!started_) return false;
        *lo = lo_;
        *hi = hi_;
        return true;
    }

private:
    void Start(const DPT& p) {
        // Only the first figure sets the box, so lines and arcs can be added in any order and over
        // several calls.
        if (started_) return;
        lo_ = p;
        hi_ = p;
        started_ = true;
    }

    DPT lo_{};
    DPT hi_{};
    bool started_ = false;
};

}  // namespace

CKutaiList::CKutaiList() = default;

CKutaiList::~CKutaiList() = default;

LINE* CKutaiList::NewLines(int32_t count) { return static_cast<LINE*>(NewArray(count, sizeof(LINE))); }

CIRL* CKutaiList::NewCircles(int32_t count) { return static_cast<CIRL*>(NewArray(count, sizeof(CIRL))); }

void CKutaiList::ReleaseLines(LINE* lines) { ReleaseArray(lines); }

void CKutaiList::ReleaseCircles(CIRL* circles) { ReleaseArray(circles); }

// Clears the pointers but leaves the counts, so the record no longer fits its own counts and the
// caller must drop or overwrite it at once.
void CKutaiList::ReleaseFrames(KUTAI* body) {
    for (FRM_KTI& frame : body->frames) {
        ReleaseLines(frame.lines);
        ReleaseCircles(frame.circles);
        frame.lines = nullptr;
        frame.circles = nullptr;
    }
}

int CKutaiList::FreeMemory() {
    // The outline arrays go first, because their addresses are known only from the records that
    // are released next.
    for (int32_t r = 0; r < No; ++r) ReleaseFrames(&data[r]);
    listcommon::ReleaseStore(data, capacity);
    No = 0;
    id_seed = 0;
    return 1;
}

// Addition and subtraction both wrap, so taking a share out exactly undoes adding it, even after
// the sum has overflowed.
void CKutaiList::ForgetSeed(const KUTAI& body) { id_seed = listcommon::WrapSubtract(id_seed, SeedOf(body)); }

void CKutaiList::CountSeed(const KUTAI& body) { id_seed = listcommon::WrapAdd(id_seed, SeedOf(body)); }

int CKutaiList::MakeKutai(KUTAI* body) {
    if (body == nullptr || !BodyFits(*body)) return 0;

    // The new arrays are held here until nothing can fail any more; up to that point neither the
    // store's records nor the caller's record has been written.
    FRM_KTI owned[2] = {};
    bool allocated = true;
    for (int f = 0; f < 2; ++f) {
        owned[f].line_count = body->frames[f].line_count;
        owned[f].circle_count = body->frames[f].circle_count;
        owned[f].lines = NewLines(owned[f].line_count);
        owned[f].circles = NewCircles(owned[f].circle_count);
        // Null is the proper result for a count of 0, so it means failure only where figures were
        // asked for.
        allocated = allocated && (owned[f].line_count == 0 || owned[f].lines != nullptr) &&
                    (owned[f].circle_count == 0 || owned[f].circles != nullptr);
    }
    // The store is not grown when an array is missing. On failure the arrays already obtained are
    // released, and null ones are skipped.
    if (!allocated || listcommon::GrowStore(data, No, capacity) < 0) {
        for (FRM_KTI& frame : owned) {
            ReleaseLines(frame.lines);
            ReleaseCircles(frame.circles);
        }
        return 0;
    }

    // The seed does not yet include the new body: at tick 1000 with stored bodies adding 50, the
    // base is 1050.
    const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), id_seed);
    // Numbering runs on the caller's figures before the copies below, so caller and store end up
    // with the same ids, kinds and measures.
    NumberFigures(body, listcommon::TakeIds(base, IdsNeeded(*body)));

    // The slot is looked up only now, since growing the array may have moved it.
    KUTAI& slot = data[No];
    // Clears what a deleted body may have left here, including own figures beyond the new counts.
    std::memset(&slot, 0, sizeof slot);
    slot.head = body->head;
    for (int f = 0; f < 2; ++f) {
        const FRM_KTI& given = body->frames[f];
        if (owned[f].lines) std::memcpy(owned[f].lines, given.lines, sizeof(LINE) * given.line_count);
        if (owned[f].circles) std::memcpy(owned[f].circles, given.circles, sizeof(CIRL) * given.circle_count);
        slot.frames[f] = owned[f];
    }
    slot.line_count = body->line_count;
    slot.circle_count = body->circle_count;
    std::memcpy(slot.lines, body->lines, sizeof(LINE) * body->line_count);
    std::memcpy(slot.circles, body->circles, sizeof(CIRL) * body->circle_count);
    // The record becomes visible to the walks over 0 to No - 1 only once it is complete.
    ++No;
    CountSeed(slot);
    return 1;
}

int CKutaiList::Delete(long i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    KUTAI& body = data[i];
    {
        // The eraser reads the figures from the slot, so it has to finish, at the end of this
        // block, before another record moves in.
        listcommon::FigureEraser eraser;
        eraser.Lines(body.lines, body.line_count, kElementFigures);
        eraser.Circles(body.circles, body.circle_count, kElementFigures);
    }
    // The seed and the arrays are both reached through this record, so they are dealt with before
    // the move overwrites it; otherwise the arrays would leak and the wrong share would be
    // subtracted.
    ForgetSeed(body);
    ReleaseFrames(&body);
    // No still counts the deleted body here. Deleting 1 of 5 puts body 4 into slot 1, so indices
    // held by callers may now name another body. The moved record takes its outline pointers
    // along, and its old slot falls outside the list.
    listcommon::MoveLastInto(data, i, No);
    --No;
    return 1;
}

int CKutaiList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, No) || c1 == nullptr || c2 == nullptr) return 0;
    const listcommon::RectProbe probe(c1, c2);
    const KUTAI& body = data[i];
    // Circles are tested only when no line touches the rectangle.
    return probe.AnyLine(body.lines, body.line_count, kElementFigures) ||
           probe.AnyCircle(body.circles, body.circle_count, kElementFigures);
}

int CKutaiList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const KUTAI& body = data[i];
    return listcommon::GroupOf(
        listcommon::FirstFigureHeader(body.lines, body.line_count, body.circles, body.circle_count));
}

int CKutaiList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const KUTAI& body = data[i];
    return listcommon::LayerOf(
        listcommon::FirstFigureHeader(body.lines, body.line_count, body.circles, body.circle_count));
}

int CKutaiList::GetOutsideRect(const KUTAI* body, DPT* lo, DPT* hi) {
    if (body == nullptr || lo == nullptr || hi == nullptr) return 0;
    const FRM_KTI& structure = body->frames[0];
    Box box;
    box.Lines(structure.lines, structure.line_count);
    box.Arcs(structure.circles, structure.circle_count);
    return box.Give(lo, hi) ? 1 : 0;
}

int CKutaiList::GetOutsideRect(long i, DPT* lo, DPT* hi) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    // Null lo or hi is refused by the record form, so only the index is checked here.
    return GetOutsideRect(&data[i], lo, hi);
}

int CKutaiList::GetOutsideRect(DPT* lo, DPT* hi) {
    if (lo == nullptr || hi == nullptr) return 0;
    Box box;
    // With an empty list the loop never runs, the box is never started, and Give refuses.
    for (int32_t r = 0; r < No; ++r) {
        box.Lines(data[r].lines, listcommon::UsableCount(data[r].line_count, kElementFigures));
        box.Arcs(data[r].circles, listcommon::UsableCount(data[r].circle_count, kElementFigures));
    }
    return box.Give(lo, hi) ? 1 : 0;
}
