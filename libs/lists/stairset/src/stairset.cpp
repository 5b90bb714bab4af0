/*
 * Keeps the stairs in one static array, each record owning its page-allocated line and circle
 * arrays, and answers edits, hit tests and extents on them. MakeStair copies a caller's stair into
 * the next slot with fresh ids, Delete closes the gap with the last stair, and FreeMemory empties
 * the list. Ids rest on the tick count plus id_seed, a running sum that CountSeed raises once a
 * stair is stored and ForgetSeed lowers before its figures go.
 */
#include "stairset/stairset.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/memory.h"

STAIR* CStairList::data = nullptr;
int32_t CStairList::No = 0;
long CStairList::capacity = 0;
int32_t CStairList::id_seed = 0;

namespace {

constexpr uint8_t kStairKind = 19;  // flag byte of every figure of a stair

// Page memory for `count` records of `size` bytes; null for 0 or too many.
void* NewArray(int32_t count, size_t size) {
    // Dividing keeps the test itself from overflowing, where count * size could wrap to a small
    // number. A null for count 0 looks the same as a failure, so MakeStair compares the count as
    // well.
    if (count <= 0 || static_cast<uint64_t>(count) > std::numeric_limits<size_t>::max() / size) {
        return nullptr;
    }
    // Committed pages come zero-filled, so the new figures need no clearing.
    return VirtualAlloc(nullptr, static_cast<size_t>(count) * size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void ReleaseArray(void* array) {
    if (array != nullptr) VirtualFree(array, 0, MEM_RELEASE);
}

bool ArraysMatchCounts(const STAIR& stair) {
    if (stair.line_count < 0 || stair.circle_count < 0) return false;
    return (stair.line_count == 0 || stair.lines != nullptr) &&
           (stair.circle_count == 0 || stair.circles != nullptr);
}

// What a stored stair adds to the id base: its first line and its first
// circle, each only when it has one.
int32_t SeedOf(const STAIR& stair) {
    // Rests on element 0 of each array alone, so the value taken out of id_seed matches the one
    // put in only while those first figures are unchanged.
    listcommon::IdSeedSum seed;
    if (stair.line_count > 0 && stair.lines != nullptr) seed.AddLine(stair.lines[0]);
    if (stair.circle_count > 0 && stair.circles != nullptr) seed.AddCircle(stair.circles[0]);
    return seed.Sum();
}

// Widens lo..hi by a line's ends and by the whole circle of each circle or
// arc; `started` says whether lo and hi hold a box yet.
void WidenByStair(const STAIR& stair, DPT* lo, DPT* hi, bool* started) {
    auto widen = [&](double x1, double y1, double x2, double y2) {
        // The first figure sets both corners to one of its own points; a box begun at (0, 0) would
        // take in the origin as well.
        if (!*started) {
            *lo = {x1, y1};
            *hi = *lo;
            *started = true;
        }
        lo->x = std::min({lo->x, x1, x2});
        lo->y = std::min({lo->y, y1, y2});
        hi->x = std::max({hi->x, x1, x2});
        hi->y = std::max({hi->y, y1, y2});
    };
    if (stair.lines != nullptr) {
        for (int32_t k = 0; k < stair.line_count; ++k) {
            const LINE& l = stair.lines[k];
            widen(l.x1, l.y1, l.x2, l.y2);
        }
    }
    if (stair.circles != nullptr) {
        for (int32_t k = 0; k < stair.circle_count; ++k) {
            const CIRL& c = stair.circles[k];
            widen(c.x - c.radius, c.y - c.radius, c.x + c.radius, c.y + c.radius);
        }
    }
}

}  // namespace

CStairList::CStairList() = default;

CStairList::~CStairList() = default;

LINE* CStairList::NewLines(int32_t count) { return static_cast<LINE*>(NewArray(count, sizeof(LINE))); }

CIRL* CStairList::NewCircles(int32_t count) { return static_cast<CIRL*>(NewArray(count, sizeof(CIRL))); }

void CStairList::ReleaseLines(LINE* lines) { ReleaseArray(lines); }

void CStairList::ReleaseCircles(CIRL* circles) { ReleaseArray(circles); }

void CStairList::ReleaseArrays(STAIR* stair) {
    ReleaseLines(stair->lines);
    ReleaseCircles(stair->circles);
    stair->lines = nullptr;
    stair->circles = nullptr;
}

int CStairList::FreeMemory() {
    // The arrays go first, since their pointers live in the records that the next call gives back.
    for (int32_t r = 0; r < No; ++r) ReleaseArrays(&data[r]);
    listcommon::ReleaseStore(data, capacity);
    No = 0;
    id_seed = 0;
    return 1;
}

void CStairList::ForgetSeed(const STAIR& stair) {
    // Wrapping arithmetic makes this the exact reverse of CountSeed even when the sum has passed
    // the range of int32_t.
    id_seed = listcommon::WrapSubtract(id_seed, SeedOf(stair));
}

void CStairList::CountSeed(const STAIR& stair) { id_seed = listcommon::WrapAdd(id_seed, SeedOf(stair)); }

int CStairList::MakeStair(STAIR* stair) {
    if (stair == nullptr || !ArraysMatchCounts(*stair)) return 0;
    LINE* lines = NewLines(stair->line_count);
    CIRL* circles = NewCircles(stair->circle_count);
    // Everything that can fail is done before the caller's figures are touched, so a refusal
    // leaves their ids as they were and gives back the arrays already obtained.
    if ((stair->line_count > 0 && lines == nullptr) || (stair->circle_count > 0 && circles == nullptr) ||
        listcommon::GrowStore(data, No, capacity) < 0) {
        ReleaseLines(lines);
        ReleaseCircles(circles);
        return 0;
    }

    const int32_t lineCount = stair->line_count;
    const int32_t circleCount = stair->circle_count;
    const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), id_seed);
    // Line i and circle i share an id, so the longer array sets how many are needed: 12 lines and
    // 2 circles take 12 ids, not 14.
    const int32_t first = listcommon::TakeIds(base, std::max(lineCount, circleCount));
    for (int32_t i = 0; i < stair->line_count; ++i) {
        stair->lines[i].header.id = first + i;
        stair->lines[i].header.flag = kStairKind;
    }
    for (int32_t i = 0; i < stair->circle_count; ++i) {
        stair->circles[i].header.id = first + i;
        stair->circles[i].header.flag = kStairKind;
    }
    // Copied after the ids and kind codes are written, so the stored figures carry them.
    if (lines != nullptr) std::memcpy(lines, stair->lines, sizeof(LINE) * stair->line_count);
    if (circles != nullptr) std::memcpy(circles, stair->circles, sizeof(CIRL) * stair->circle_count);

    STAIR& slot = data[No];
    slot.head = stair->head;
    slot.line_count = stair->line_count;
    slot.circle_count = stair->circle_count;
    slot.lines = lines;
    slot.circles = circles;
    ++No;
    CountSeed(slot);
    return 1;
}

int CStairList::Delete(long i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    STAIR& stair = data[i];
    {
        listcommon::FigureEraser eraser;
        if (stair.lines != nullptr) eraser.Lines(stair.lines, stair.line_count, stair.line_count);
        if (stair.circles != nullptr) eraser.Circles(stair.circles, stair.circle_count, stair.circle_count);
    }
    // The eraser and SeedOf both read the figures, so they have to finish before the arrays are
    // released.
    ForgetSeed(stair);
    ReleaseArrays(&stair);
    // Needs the old No to find the last stair: deleting 0 of three leaves the former 2 in slot 0.
    // From here on the reference may name a different stair.
    listcommon::MoveLastInto(data, i, No);
    --No;
    return 1;
}

int CStairList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, No) || c1 == nullptr || c2 == nullptr) return 0;
    const listcommon::RectProbe probe(c1, c2);
    const STAIR& stair = data[i];
    return (stair.lines != nullptr && probe.AnyLine(stair.lines, stair.line_count, stair.line_count)) ||
           (stair.circles != nullptr &&
            probe.AnyCircle(stair.circles, stair.circle_count, stair.circle_count));
}

int CStairList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const STAIR& stair = data[i];
    return listcommon::GroupOf(
        listcommon::FirstFigureHeader(stair.lines, stair.line_count, stair.circles, stair.circle_count));
}

int CStairList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const STAIR& stair = data[i];
    return listcommon::LayerOf(
        listcommon::FirstFigureHeader(stair.lines, stair.line_count, stair.circles, stair.circle_count));
}

int CStairList::GetOutsideRect(const STAIR* stair, DPT* lo, DPT* hi) {
    if (stair == nullptr || lo == nullptr || hi == nullptr) return 0;
    // The box grows in locals, and lo and hi are written only once a figure has been found.
    DPT boxLo{};
    DPT boxHi{};
    bool started = false;
    WidenByStair(*stair, &boxLo, &boxHi, &started);
    if (!started) return 0;
    *lo = boxLo;
    *hi = boxHi;
    return 1;
}

int CStairList::GetOutsideRect(long i, DPT* lo, DPT* hi) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    return GetOutsideRect(&data[i], lo, hi);
}

int CStairList::GetOutsideRect(DPT* lo, DPT* hi) {
    if (lo == nullptr || hi == nullptr) return 0;
    DPT boxLo{};
    DPT boxHi{};
    bool started = false;
    // One started flag runs through the whole list, so stairs without figures are passed over and
    // an empty list ends as a refusal.
    for (int32_t r = 0; r < No; ++r) WidenByStair(data[r], &boxLo, &boxHi, &started);
    if (!started) return 0;
    *lo = boxLo;
    *hi = boxHi;
    return 1;
}
