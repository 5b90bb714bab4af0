/*
 * Rebuilds the figureless walls and pillars of the drawing whose guide frames cross frames of
 * records held in the work buffer. RenewWallsAndPillars first copies the buffer's usable frames
 * into three plain lists, then compares each candidate with them and renews it at the first
 * crossing. The released records must therefore still be in the buffer when it runs.
 */
#include "objects/release_renewal.h"

#include <cstddef>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"
#include "workset/workset.h"

namespace release_renewal {
namespace {

// Only side 0 takes part in the crossing; the rest of the copy stays zero.
FRAME1 Side0(const void* frame) {
    FRAME1 out{};
    // Copies by bytes, so `frame` may be unaligned, but it must point at a whole STRAIGHT_SIDE
    // that begins with side 0.
    std::memcpy(&out.sides[0], frame, sizeof(STRAIGHT_SIDE));
    return out;
}

// The frames of the buffer's records of one kind that can renew: straight
// walls and square pillars (circle count 0) or every fitting. The records
// are packed, so each field is copied out of its bytes.
std::vector<FRAME1> BufferFrames(int kind) {
    std::vector<FRAME1> frames;
    const int32_t n = CWorkList::obj.num[kind];
    const auto* base = static_cast<const unsigned char*>(CWorkList::obj.blk1[kind]);
    if (base == nullptr || n <= 0) return frames;
    const size_t size = WorkObjRecordSize(kind);
    for (int32_t k = 0; k < n; ++k) {
        // Steps in bytes, not in typed records: record 2 begins 2 * size bytes after the base.
        const unsigned char* rec = base + static_cast<size_t>(k) * size;
        int32_t circles = 0;
        switch (kind) {
            case kObjWall:
                std::memcpy(&circles, rec + offsetof(WALL, circle_count), sizeof circles);
                if (circles == 0) frames.push_back(Side0(rec + offsetof(WALL, frame)));
                break;
            case kObjPillar:
                std::memcpy(&circles, rec + offsetof(PILLAR, circle_count), sizeof circles);
                if (circles == 0) frames.push_back(Side0(rec + offsetof(PILLAR, outline)));
                break;
            case kObjArcObj: {
                DPT corners[4];
                // The corners lie inside the record's `param`, so their place is the sum of the
                // two offsets.
                std::memcpy(corners, rec + offsetof(ARCOBJ, param) + offsetof(B_ARCOBJ, corners), sizeof corners);
                frames.push_back(FittingFrame(corners));
                break;
            }
            default: break;
        }
    }
    return frames;
}

// `own` is a copy, so the caller's frame stays as it was for the next list. An empty list gives
// false.
bool CrossesAny(CBundleObject& bundle, FRAME1 own, const std::vector<FRAME1>& frames) {
    for (const FRAME1& f : frames) {
        if (bundle.CrossedFrame(&own, &f) != 0) return true;
    }
    return false;
}

}  // namespace

FRAME1 FittingFrame(const DPT corners[4]) {
    FRAME1 frame{};
    for (int k = 0; k < 4; ++k) {
        LINE& l = frame.sides[0].lines[k];
        l.x1 = corners[k].x;
        l.y1 = corners[k].y;
        // At k = 3 the index (3 + 1) % 4 is 0, so the last line ends at the first corner and
        // closes the ring.
        l.x2 = corners[(k + 1) % 4].x;
        l.y2 = corners[(k + 1) % 4].y;
    }
    return frame;
}

Renewed RenewWallsAndPillars() {
    Renewed renewed;
    CBundleObject bundle;
    const std::vector<FRAME1> walls = BufferFrames(kObjWall);
    const std::vector<FRAME1> pillars = BufferFrames(kObjPillar);
    const std::vector<FRAME1> fittings = BufferFrames(kObjArcObj);
    if (walls.empty() && pillars.empty() && fittings.empty()) return renewed;

    for (long i = 0; i < CWallList::No; ++i) {
        const WALL& wall = CWallList::data[i];
        const int32_t lines = wall.line_count, circles = wall.circle_count;
        // A wall with 2 lines and 0 circles sums to 2 and is passed over.
        if (lines + circles != 0) continue;
        const FRAME1 own = Side0(reinterpret_cast<const unsigned char*>(&wall) + offsetof(WALL, frame));
        // The || stops at the first list with a crossing, so a wall that crosses several frames is
        // still renewed and recorded once.
        if (CrossesAny(bundle, own, walls) || CrossesAny(bundle, own, pillars) || CrossesAny(bundle, own, fittings)) {
            bundle.RenewWall(i);
            renewed.walls.push_back(i);
        }
    }
    for (long i = 0; i < CPillarList::No; ++i) {
        const PILLAR& pillar = CPillarList::data[i];
        const int32_t lines = pillar.line_count, circles = pillar.circle_count;
        if (lines + circles != 0) continue;
        const FRAME1 own = Side0(reinterpret_cast<const unsigned char*>(&pillar) + offsetof(PILLAR, outline));
        if (CrossesAny(bundle, own, pillars) || CrossesAny(bundle, own, walls)) {
            bundle.RenewPillar(i);
            renewed.pillars.push_back(i);
        }
    }
    return renewed;
}

}  // namespace release_renewal
