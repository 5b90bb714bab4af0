// The spline store: appending, deleting, the rectangle test and extents.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "geomkit/texts.h"
#include "listcommon/attached_lists.h"
#include "listcommon/owned_store.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "splineset/splineset.h"
#include "zeminfo/zeminfo.h"

SPLN* CSplineList::data = nullptr;
int32_t CSplineList::No = 0;
SPLN* CSplineList::block = nullptr;
long CSplineList::no_block = 0;
int32_t CSplineList::id_seed = 0;
const SPLN* CSplineList::seeded_data = nullptr;
int32_t CSplineList::seeded_no = 0;

namespace {

// The fewest control points a curve of `type` is made of.
int32_t MinimumPoints(uint8_t type) {
    switch (type) {
    case 0:
        return 3;
    case 1:
        return 4;
    default:
        return 0;
    }
}

bool HasEnoughPoints(const SPLN& s) {
    return s.count >= 0 && s.count >= MinimumPoints(s.type) && (s.count == 0 || s.points != nullptr);
}

int32_t SeedOf(const SPLN& s) {
    int32_t seed = 0;
    if (s.points == nullptr) return 0;
    for (int32_t k = 0; k < s.count; ++k) seed = listcommon::WrapAdd(seed, cutup(s.points[k].x + s.points[k].y));
    return seed;
}

// A new array holding a copy of `n` points; null for none or no memory.
DPT* CopyOfPoints(const DPT* from, int32_t n) {
    if (n <= 0) return nullptr;
    DPT* points = new (std::nothrow) DPT[static_cast<size_t>(n)];
    if (points != nullptr) std::memcpy(points, from, sizeof(DPT) * static_cast<size_t>(n));
    return points;
}

// The curve as the polyline of its samples, released with the object.
class SampledCurve {
public:
    explicit SampledCurve(const SPLN& s) {
        CZemInfo zem;
        sound_ = zem.Exchange(&s, &poly_) == 1;
    }
    ~SampledCurve() {
        if (sound_) delete[] poly_.points;
    }
    SampledCurve(const SampledCurve&) = delete;
    SampledCurve& operator=(const SampledCurve&) = delete;

    bool HasPoints() const { return sound_ && poly_.count > 0; }
    int32_t Count() const { return sound_ ? poly_.count : 0; }
    const DPT& At(int32_t k) const { return poly_.points[k]; }

    // The box of the samples; false, corners untouched, when there is none.
    bool Box(DPT* min, DPT* max) const {
        if (!HasPoints()) return false;
        DPT lo = At(0);
        DPT hi = At(0);
        for (int32_t k = 1; k < Count(); ++k) listcommon::WidenToPoint(At(k), &lo, &hi);
        *min = lo;
        *max = hi;
        return true;
    }

private:
    POLY poly_{};
    bool sound_ = false;
};

// Each line from one sample to the next, the segments of a Bezier chain
// and the end lines of a B-spline included, tested against the rectangle
// grown by 0.001 on every side. A curve of one sample is tested as a point.
bool CurveTouches(const SPLN& s, const DPT* c1, const DPT* c2) {
    const SampledCurve curve(s);
    if (!curve.HasPoints()) return false;
    const DPT lo{std::min(c1->x, c2->x) - 0.001, std::min(c1->y, c2->y) - 0.001};
    const DPT hi{std::max(c1->x, c2->x) + 0.001, std::max(c1->y, c2->y) + 0.001};
    LINE line{};
    line.header = s.header;
    for (int32_t k = 0; k < curve.Count(); ++k) {
        const DPT& from = curve.At(k == 0 ? 0 : k - 1);
        const DPT& to = curve.At(k);
        line.x1 = from.x;
        line.y1 = from.y;
        line.x2 = to.x;
        line.y2 = to.y;
        if (IsRectLine(&lo, &hi, &line)) return true;
    }
    return false;
}

// Draws the curve once more in the background colour on the drawing
// window; nothing without a window surface (tests, converters).
void EraseOnScreen(const SPLN& s) {
    const HWND window = CZemInfo::_tbl ? CZemInfo::_tbl->head.drawing.window : 0;
    if (GetWindowSurface(window) == nullptr || s.count <= 0 || s.points == nullptr) return;
    std::unique_ptr<DPT[]> shownPoints(new (std::nothrow) DPT[static_cast<size_t>(s.count)]);
    if (!shownPoints) return;
    CZemInfo zem;
    SPLN shown{};
    shown.header = s.header;
    shown.points = shownPoints.get();
    if (!zem.BasToDspSpline(&s, &shown)) return;
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    CClientDC dc(window);
    CDraw draw(&dc);
    draw.Spline(&shown);
}

}  // namespace

long CSplineList::Count() { return listcommon::RecordsToWalk(data, No, block, no_block); }

void CSplineList::KeepSeed(int32_t seed) {
    id_seed = seed;
    seeded_data = data;
    seeded_no = No;
}

bool CSplineList::OwnsData() { return listcommon::OwnsRecords(data, block); }

bool CSplineList::Grow() { return listcommon::GrowOwnedStore(data, No, block, no_block); }

int32_t CSplineList::StoredSeed() {
    if (seeded_data != data || seeded_no != No) {
        id_seed = 0;
        const long used = Count();
        for (long i = 0; i < used; ++i) id_seed = listcommon::WrapAdd(id_seed, SeedOf(data[i]));
        seeded_data = data;
        seeded_no = No;
    }
    return id_seed;
}

int CSplineList::FreeMemory() {
    listcommon::ReleaseOwnedStore(data, No, block, no_block, [](SPLN* s) { delete[] s->points; });
    id_seed = 0;
    seeded_data = nullptr;
    seeded_no = 0;
    return 1;
}

int CSplineList::MakeSpline(SPLN* s) {
    if (s == nullptr || !HasEnoughPoints(*s)) return 0;
    const int32_t seed = StoredSeed();
    const int32_t proposed = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), seed);
    DPT* points = CopyOfPoints(s->points, s->count);
    if ((s->count > 0 && points == nullptr) || !Grow()) {
        delete[] points;
        return 0;
    }
    s->header.id = NextId(proposed);
    s->header.flag = kKindCode;
    const long used = Count();
    SPLN& stored = data[used];
    stored = *s;
    stored.points = points;
    No = static_cast<int32_t>(used + 1);
    KeepSeed(listcommon::WrapAdd(seed, SeedOf(stored)));
    return 1;
}

int CSplineList::Delete(long i) {
    const long used = Count();
    if (!OwnsData() || !listcommon::IsIndexIn(i, used)) return 0;
    const int32_t seed = listcommon::WrapSubtract(StoredSeed(), SeedOf(data[i]));
    EraseOnScreen(data[i]);
    delete[] data[i].points;
    listcommon::RemoveOwnedRecord(data, i, used, No);
    KeepSeed(seed);
    return 1;
}

int CSplineList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, Count()) || c1 == nullptr || c2 == nullptr) return 0;
    return CurveTouches(data[i], c1, c2) ? 1 : 0;
}

int CSplineList::Selected(const DPT* c1, const DPT* c2, const SPLN* s) {
    if (s == nullptr) return 0;
    const long used = Count();
    for (long i = 0; i < used; ++i) {
        if (data[i].header.id == s->header.id) return IsRectData(i, c1, c2);
    }
    return 0;
}

int CSplineList::GetOutsideRect(const SPLN* s, DPT* min, DPT* max) {
    if (s == nullptr || min == nullptr || max == nullptr) return 0;
    return SampledCurve(*s).Box(min, max) ? 1 : 0;
}

int CSplineList::GetOutsideRect(long i, DPT* min, DPT* max) {
    if (!listcommon::IsIndexIn(i, Count())) return 0;
    return GetOutsideRect(&data[i], min, max);
}

int CSplineList::GetOutsideRect(DPT* min, DPT* max) {
    if (min == nullptr || max == nullptr) return 0;
    const auto boxOf = [](long i, DPT* lo, DPT* hi) { return SampledCurve(data[i]).Box(lo, hi); };
    return listcommon::BoxAroundAll(Count(), boxOf, min, max) ? 1 : 0;
}

bool CSplineList::Install(SPLN* records, long count) {
    if (!listcommon::RenewOwnedStore(data, block, no_block, count, [this] { FreeMemory(); })) return false;
    // Each curve's id is proposed from the curves before it, as appending
    // them one by one would; the running sum keeps a large read linear.
    listcommon::IdSeedSum seeds;
    for (long i = 0; i < count; ++i) {
        data[i] = records[i];
        data[i].header.flag = kKindCode;
        data[i].header.id = NextId(seeds.ProposedBase());
        seeds.Add(SeedOf(data[i]));
    }
    No = static_cast<int32_t>(count);
    KeepSeed(seeds.Sum());
    return true;
}
