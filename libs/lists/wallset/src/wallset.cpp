// The wall store: growth, appending with ids, delete, group, layer and the
// rectangle test.
#include "wallset/wallset.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "platform/clock.h"

using listcommon::FigureEraser;

WALL* CWallList::data = nullptr;
int32_t CWallList::No = 0;
long CWallList::no_block = 0;
long CWallList::fresh_from = 0;
int32_t CWallList::id_seed = 0;
WLL_REGION* CWallList::region = nullptr;
long CWallList::no_region = 0;

namespace {

constexpr uint8_t kBodyFlag = 8;     // figures of the body outline
constexpr uint8_t kFinishFlag = 40;  // figures of the finish outline

void Label(H_FIG* header, int32_t id, uint8_t flag) {
    header->id = id;
    header->flag = flag;
}

// Frame figures: an arc side's face e and cap e share one number; a
// straight side's four lines take one each. Side 0 is the body, side 1 the
// finish. Answers how many numbers were used.
int32_t LabelFrame(WALL* wall, int32_t first) {
    int32_t k = 0;
    for (int s = 0; s < 2; ++s) {
        const uint8_t flag = s == 0 ? kBodyFlag : kFinishFlag;
        if (wall->circle_count > 0) {
            for (int e = 0; e < 2; ++e, ++k) {
                Label(&wall->frame[s].arc.faces[e].header, first + k, flag);
                Label(&wall->frame[s].arc.caps[e].header, first + k, flag);
            }
        } else {
            for (int e = 0; e < 4; ++e, ++k) Label(&wall->frame[s].straight.lines[e].header, first + k, flag);
        }
    }
    return k;
}

// The wall's own figures: line i and circle i get number i; the finish
// outline's figures are flagged as such (lines 4..7 of a straight wall,
// lines and circles 2 and 3 of an arc wall).
void LabelFigures(WALL* wall, int32_t first) {
    for (int32_t i = 0; i < wall->line_count; ++i) Label(&wall->lines[i].header, first + i, kBodyFlag);
    for (int32_t i = 0; i < wall->circle_count; ++i) Label(&wall->circles[i].header, first + i, kBodyFlag);
    if (wall->circle_count == 0) {
        for (int i = 4; i < 8; ++i) wall->lines[i].header.flag = kFinishFlag;
    } else {
        for (int i = 2; i < 4; ++i) {
            wall->lines[i].header.flag = kFinishFlag;
            wall->circles[i].header.flag = kFinishFlag;
        }
    }
}

bool CountsFit(const WALL& wall) {
    return listcommon::CountFits(wall.line_count, kElementFigures) &&
           listcommon::CountFits(wall.circle_count, kElementFigures);
}

}  // namespace

CWallList::CWallList() = default;

CWallList::~CWallList() = default;

int CWallList::FreeMemory() {
    listcommon::ReleaseStore(data, no_block);
    fresh_from = 0;
    No = 0;
    id_seed = 0;
    return 1;
}

void CWallList::ForgetSeed(const WALL& wall) {
    id_seed = listcommon::WrapSubtract(id_seed, listcommon::SeedOfFirstSlots(wall.lines[0], wall.circles[0]));
}

void CWallList::CountSeed(const WALL& wall) {
    id_seed = listcommon::WrapAdd(id_seed, listcommon::SeedOfFirstSlots(wall.lines[0], wall.circles[0]));
}

int CWallList::AllocateMemory() {
    const int grew = listcommon::GrowStore(data, No, no_block);
    if (grew == 1) fresh_from = No;
    return grew;
}

int CWallList::Reserve(long more) {
    if (more <= 0) return 1;
    bool moved = false;
    if (!listcommon::ReserveStore(data, No, no_block, No + more, &moved)) return 0;
    if (moved) fresh_from = No;
    return 1;
}

namespace {

bool AllZero(const void* bytes, size_t count) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    unsigned char any = 0;
    for (size_t i = 0; i < count; ++i) any |= b[i];
    return any == 0;
}

// Every byte of the figure arrays past the counts zero.
bool ZeroPastCounts(const WALL& wall) {
    return AllZero(&wall.lines[wall.line_count], (kElementFigures - wall.line_count) * sizeof(LINE)) &&
           AllZero(&wall.circles[wall.circle_count], (kElementFigures - wall.circle_count) * sizeof(CIRL));
}

}  // namespace

int CWallList::MakeWall(WALL* wall) {
    if (wall == nullptr || !CountsFit(*wall)) return 0;
    return Append(wall, ZeroPastCounts(*wall));
}

int CWallList::Append(WALL* wall, bool zero_past_counts) {
    if (wall == nullptr || !CountsFit(*wall)) return 0;
    if (AllocateMemory() < 0) return 0;
    NumberFigures(wall);
    if (zero_past_counts && No >= fresh_from) {
        // The slot is still zero: the head, frame and counts, then the used
        // figures only.
        WALL& slot = data[No];
        std::memcpy(&slot, wall, offsetof(WALL, lines));
        std::memcpy(slot.lines, wall->lines, static_cast<size_t>(wall->line_count) * sizeof(LINE));
        std::memcpy(slot.circles, wall->circles, static_cast<size_t>(wall->circle_count) * sizeof(CIRL));
    } else {
        data[No] = *wall;
    }
    fresh_from = std::max<long>(fresh_from, No + 1);
    ++No;
    CountSeed(*wall);
    return 1;
}

int CWallList::RestoreFigures(long i, const WALL& recorded) {
    if (!listcommon::IsIndexIn(i, No) || !CountsFit(recorded)) return 0;
    WALL& wall = data[i];
    if ((wall.circle_count > 0) != (recorded.circle_count > 0)) return 0;
    ForgetSeed(wall);
    wall.line_count = recorded.line_count;
    wall.circle_count = recorded.circle_count;
    std::memcpy(wall.lines, recorded.lines, sizeof wall.lines);
    std::memcpy(wall.circles, recorded.circles, sizeof wall.circles);
    NumberFigures(&wall);
    // Each figure keeps the outline it belongs to: a cut wall's pieces of
    // body and finish do not lie where an uncut wall's would.
    for (int32_t k = 0; k < wall.line_count; ++k) {
        const uint8_t flag = recorded.lines[k].header.flag;
        if (flag == kBodyFlag || flag == kFinishFlag) wall.lines[k].header.flag = flag;
    }
    for (int32_t k = 0; k < wall.circle_count; ++k) {
        const uint8_t flag = recorded.circles[k].header.flag;
        if (flag == kBodyFlag || flag == kFinishFlag) wall.circles[k].header.flag = flag;
    }
    CountSeed(wall);
    return 1;
}

void CWallList::NumberFigures(WALL* wall) {
    const int32_t frameFigures = wall->circle_count > 0 ? 4 : 8;
    const int32_t needed = std::max({frameFigures, wall->line_count, wall->circle_count});
    const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), id_seed);
    const int32_t first = listcommon::TakeIds(base, needed);
    LabelFrame(wall, first);
    LabelFigures(wall, first);
}

int CWallList::Delete(long i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    {
        FigureEraser eraser;
        eraser.Lines(data[i].lines, data[i].line_count, kElementFigures);
        eraser.Circles(data[i].circles, data[i].circle_count, kElementFigures);
    }
    ForgetSeed(data[i]);
    listcommon::MoveLastInto(data, i, No);
    --No;
    return 1;
}

int CWallList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const WALL& w = data[i];
    return listcommon::GroupOf(listcommon::FirstFigureHeader(w.lines, w.line_count, w.circles, w.circle_count));
}

int CWallList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const WALL& w = data[i];
    return listcommon::LayerOf(listcommon::FirstFigureHeader(w.lines, w.line_count, w.circles, w.circle_count));
}

int CWallList::IsRectData(long i, DPT* corner1, DPT* corner2) {
    if (!listcommon::IsIndexIn(i, No) || corner1 == nullptr || corner2 == nullptr) return 0;
    const listcommon::RectProbe probe(corner1, corner2);
    const WALL& w = data[i];
    return probe.AnyLine(w.lines, w.line_count, kElementFigures) ||
           probe.AnyCircle(w.circles, w.circle_count, kElementFigures);
}
