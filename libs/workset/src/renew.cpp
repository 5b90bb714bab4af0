// Writing the buffer back in place: each block-2 record overwrites the
// drawing record it was taken from, walls and pillars are deleted and
// appended again, and the walls, pillars and bodies around the old and the
// new places are renewed.
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "BundleObj/BundleObj.h"
#include "commit_internal.h"
#include "remove_internal.h"
#include "take_internal.h"

using namespace workset_internal;
using namespace workset_remove;

namespace {

// The drawing's elements of a kind, to find the sources of block 1's
// records in.
SourceIndex SourcesOf(int kind) {
    const DrawingList list = ListOf(kind);
    return SourceIndex(kind, list.data, list.count, WorkObjRecordSize(kind));
}

// The kinds written over in place, in the order of the renewal.
constexpr int kInPlace[] = {kObjStreet, kObjArcObj,   kObjOpen,      kObjSteel,   kObjSign,    kObjHatch,   kObjObject,
                            kObjLink,   kObjStair,    kObjKutai,     kObjMtext,   kObjMeasure, kObjBitmap,  kObjSpline,
                            kObjPoly,   kObjLabel,    kObjBalloon,   kObjContour, kObjSurvey,  kObjSection, kObjFrame,
                            kObjRebar,  kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};

// The drawing's element outlines that the re-join tests against, with
// their boxes.
struct Outlines {
    std::vector<CBundleObject::Outline> shapes;
    std::vector<std::array<double, 4>> boxes;
    void Add(CBundleObject::Outline o) {
        std::array<double, 4> b{1e300, 1e300, -1e300, -1e300};
        for (const DPT& p : o) {
            b[0] = std::min(b[0], p.x), b[1] = std::min(b[1], p.y);
            b[2] = std::max(b[2], p.x), b[3] = std::max(b[3], p.y);
        }
        shapes.push_back(std::move(o));
        boxes.push_back(b);
    }
};

bool Overlap(const std::array<double, 4>& a, const std::array<double, 4>& b) {
    constexpr double kSlack = 1e-6;
    return a[0] <= b[2] + kSlack && b[0] <= a[2] + kSlack && a[1] <= b[3] + kSlack && b[1] <= a[3] + kSlack;
}

CBundleObject::Outline WallOutline(const WALL& w) {
    if (w.circle_count == 0) return CBundleObject::OutlineOf(FRAME1{{w.frame[0].straight, w.frame[1].straight}});
    return CBundleObject::OutlineOf(FRAME2{{w.frame[0].arc, w.frame[1].arc}});
}

CBundleObject::Outline PillarOutline(const PILLAR& p) {
    if (p.circle_count != 0) return CBundleObject::OutlineOf(p.outline[0].circle);
    FRAME1 f{};
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k) f.sides[s].lines[k] = p.outline[s].lines[k];
    return CBundleObject::OutlineOf(f);
}

Outlines DrawingWalls() {
    Outlines o;
    for (long i = 0; i < CWallList::No; ++i) o.Add(WallOutline(CWallList::data[i]));
    return o;
}
Outlines DrawingPillars() {
    Outlines o;
    for (long i = 0; i < CPillarList::No; ++i) o.Add(PillarOutline(CPillarList::data[i]));
    return o;
}
Outlines DrawingBodies() {
    Outlines o;
    for (long i = 0; i < CKutaiList::No; ++i) o.Add(CBundleObject::OutlineOf(CKutaiList::data[i].frames[0]));
    return o;
}

struct Rejoin {
    RENEW walls, pillars, bodies;
    CBundleObject bundle;

    // Every wall, pillar and body crossed by the outline renewed, once per
    // list.
    void Around(const CBundleObject::Outline& shape, const Outlines& w, const Outlines& p, const Outlines& b) {
        Outlines one;
        one.Add(shape);
        const auto each = [&](const Outlines& all, RENEW* done, auto renew) {
            for (size_t i = 0; i < all.shapes.size(); ++i) {
                if (!Overlap(one.boxes[0], all.boxes[i]) || !CBundleObject::Crossed(shape, all.shapes[i])) continue;
                if (CWorkList::CheckObjectOf(static_cast<long>(i), done) == 1) renew(static_cast<long>(i));
            }
        };
        each(w, &walls, [&](long i) { bundle.RenewWall(i); });
        each(p, &pillars, [&](long i) { bundle.RenewPillar(i); });
        each(b, &bodies, [&](long i) { bundle.RenewKutai(i); });
    }

    // The walls and pillars of a block, then the walls around its fittings
    // and openings.
    void Block(int block) {
        const Outlines w = DrawingWalls();
        const Outlines p = DrawingPillars();
        const Outlines b = DrawingBodies();
        const auto* bw =
            static_cast<const WALL*>(block == 1 ? CWorkList::obj.blk1[kObjWall] : CWorkList::obj.blk2[kObjWall]);
        for (long i = 0; bw != nullptr && i < CWorkList::obj.num[kObjWall]; ++i) Around(WallOutline(bw[i]), w, p, b);
        const auto* bp =
            static_cast<const PILLAR*>(block == 1 ? CWorkList::obj.blk1[kObjPillar] : CWorkList::obj.blk2[kObjPillar]);
        for (long i = 0; bp != nullptr && i < CWorkList::obj.num[kObjPillar]; ++i)
            Around(PillarOutline(bp[i]), w, p, b);
        const auto* ba =
            static_cast<const ARCOBJ*>(block == 1 ? CWorkList::obj.blk1[kObjArcObj] : CWorkList::obj.blk2[kObjArcObj]);
        for (long i = 0; ba != nullptr && i < CWorkList::obj.num[kObjArcObj]; ++i)
            RenewWallsAround(ArcObjCentre(ba[i]), &walls, &bundle);
        const auto* bo =
            static_cast<const OPEN*>(block == 1 ? CWorkList::obj.blk1[kObjOpen] : CWorkList::obj.blk2[kObjOpen]);
        for (long i = 0; bo != nullptr && i < CWorkList::obj.num[kObjOpen]; ++i)
            RenewWallsAround(OpeningCentre(bo[i]), &walls, &bundle);
    }
};

}  // namespace

int CWorkList::RenewSngData() {
    TopWorkList();
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        const int32_t c = data.pos.count[kind];
        const size_t size = kRecordSize[kind];
        const size_t mark = kind == 4 ? offsetof(H_WRD, kind) : offsetof(H_FIG, flag);
        int i = 0;
        for (int32_t j = 0; j < c; ++j) {
            if (i == kWorkHalfPage) {
                if (Next(kind, false) != 0) {
                    Report().figures[kind] += c - j;
                    break;
                }
                i = 0;
            }
            char* r = PageBufferOf(kind) + (kWorkHalfPage + i) * size;
            ++i;
            if (r[mark] != 0) continue;
            int32_t index;
            std::memcpy(&index, r, sizeof index);
            int done = 0;
            switch (kind) {
                case 0: done = CSingleList::RenewPoint(index, reinterpret_cast<PTDT*>(r)); break;
                case 1: done = CSingleList::RenewLine(index, reinterpret_cast<LINE*>(r)); break;
                case 2: done = CSingleList::RenewCircle(index, reinterpret_cast<CIRL*>(r)); break;
                case 3: done = CSingleList::RenewEllipse(index, reinterpret_cast<DAEN*>(r)); break;
                default: done = CSingleList::RenewWord(index, reinterpret_cast<S_WORD*>(r)); break;
            }
            if (done != 1) ++Report().figures[kind];
        }
    }
    return 1;
}

int CWorkList::RenewElements() {
    for (int kind : kInPlace) {
        const char* one = static_cast<const char*>(obj.blk1[kind]);
        const char* two = static_cast<const char*>(obj.blk2[kind]);
        const long n = obj.num[kind];
        if (n <= 0 || one == nullptr || two == nullptr) continue;
        SourceIndex sources = SourcesOf(kind);
        const DrawingList list = ListOf(kind);
        const size_t size = WorkObjRecordSize(kind);
        for (long k = 0; k < n; ++k) {
            const long i = sources.Take(one + k * size);
            if (i < 0) {
                ++Report().unmatched[kind];
                continue;
            }
            char* target = const_cast<char*>(list.data) + static_cast<size_t>(i) * size;
            // The drawing's arrays keep their size: a copy that would not fit
            // in them is left out rather than written past them.
            SlotRoom room;
            Widen(kind, target, &room);
            if (!workset_take::Fits(kind, two + k * size, room)) {
                ++Report().refused[kind];
                continue;
            }
            CopyContents(kind, two + k * size, target);
        }
    }
    return 1;
}

// The drawing walls (pillars) that block 1's walls (pillars) were taken
// from, deleted; which block-2 records had a source.
std::vector<bool> CWorkList::RemoveMatched(int kind) {
    const long n = obj.num[kind];
    std::vector<bool> found(static_cast<size_t>(std::max(0L, n)), false);
    const char* one = static_cast<const char*>(obj.blk1[kind]);
    if (n <= 0 || one == nullptr) return found;
    SourceIndex sources = SourcesOf(kind);
    const size_t size = WorkObjRecordSize(kind);
    std::vector<long> doomed;
    for (long k = 0; k < n; ++k) {
        const long i = sources.Take(one + k * size);
        if (i < 0) {
            ++Report().unmatched[kind];
            continue;
        }
        found[static_cast<size_t>(k)] = true;
        doomed.push_back(i);
    }
    // From the highest index down, so that every index still names its
    // element when its turn comes (a deletion moves the last into the slot).
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) DeleteElement(kind, *it);
    return found;
}

int CWorkList::RenewSelectedData() {
    if (ExistData() == 0) return 0;
    Report() = COMMIT_REPORT{};
    RenewSngData();
    RenewElements();
    const std::vector<bool> walls = RemoveMatched(kObjWall);
    const std::vector<bool> pillars = RemoveMatched(kObjPillar);

    Rejoin rejoin;
    rejoin.Block(1);
    // Only the walls and pillars whose source went come back: one without
    // a source would be a second copy beside what it was meant to replace.
    const auto append = [&](int kind, const std::vector<bool>& matched) {
        char* two = static_cast<char*>(obj.blk2[kind]);
        const size_t size = WorkObjRecordSize(kind);
        for (size_t k = 0; two != nullptr && k < matched.size(); ++k)
            if (matched[k] && !AppendElement(kind, two + k * size)) ++Report().refused[kind];
    };
    append(kObjWall, walls);
    append(kObjPillar, pillars);
    rejoin.walls = RENEW{};
    rejoin.pillars = RENEW{};
    rejoin.Block(2);

    CDisplayList::GetDataFromList();
    return 1;
}
