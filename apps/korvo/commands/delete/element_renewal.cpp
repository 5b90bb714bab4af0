#include "delete/element_renewal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "geomkit/geometry.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "shared/pillar_command.h"
#include "wallset/wallset.h"
#include "shared/undo_step.h"

namespace element_renewal {

namespace {

// The figures of an element's outline that the touch tests compare, and
// the box around them (an arc counted with its whole circle), which lets
// most pairs be told apart without a crossing test.
struct Outline {
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    DPT low{1e300, 1e300};
    DPT high{-1e300, -1e300};

    void Grow(double x, double y) {
        if (x < low.x) low.x = x;
        if (y < low.y) low.y = y;
        if (x > high.x) high.x = x;
        if (y > high.y) high.y = y;
    }
    void Close() {
        for (const LINE& l : lines) {
            Grow(l.x1, l.y1);
            Grow(l.x2, l.y2);
        }
        for (const CIRL& c : arcs) {
            const double x = c.x, y = c.y, r = std::fabs(static_cast<double>(c.radius));
            Grow(x - r, y - r);
            Grow(x + r, y + r);
        }
    }
};

// The crossing tests allow 0.001; the boxes are compared with more.
constexpr double kBoxSlack = 0.01;

bool BoxesMeet(const Outline& a, const Outline& b) {
    return a.low.x <= b.high.x + kBoxSlack && b.low.x <= a.high.x + kBoxSlack && a.low.y <= b.high.y + kBoxSlack &&
           b.low.y <= a.high.y + kBoxSlack;
}

bool Crossed(const LINE& a, const LINE& b) {
    DPT out[4];
    return PtCrsLineLine(&a, &b, out) != 0;
}
bool Crossed(const LINE& a, const CIRL& b) {
    DPT out[6];
    return PtCrsLineCircle(&a, &b, out) != 0;
}
bool Crossed(const CIRL& a, const CIRL& b) {
    DPT out[6];
    return PtCrsCircleCircle(&a, &b, out) != 0;
}

// Two outlines touch when one figure of the one crosses one of the other.
bool Touch(const Outline& a, const Outline& b) {
    if (!BoxesMeet(a, b)) return false;
    for (const LINE& l : a.lines) {
        for (const LINE& m : b.lines) {
            if (Crossed(l, m)) return true;
        }
        for (const CIRL& c : b.arcs) {
            if (Crossed(l, c)) return true;
        }
    }
    for (const CIRL& c : a.arcs) {
        for (const LINE& m : b.lines) {
            if (Crossed(m, c)) return true;
        }
        for (const CIRL& d : b.arcs) {
            if (Crossed(c, d)) return true;
        }
    }
    return false;
}

// The outlines of the walls or pillars left, with a grid of their boxes,
// so that a removed element compares only the outlines whose boxes can
// meet its own. An element's cells are those its box covers, clamped to
// the grid (so boxes that meet always share a cell); an outline that
// changes is entered again under its new box, and its old cells are left:
// the touch test reads the outline itself, so a cell it no longer covers
// only offers it once too often. Boxes that are not finite, or that cover
// too many cells, are offered to every question.
class OutlineIndex {
public:
    explicit OutlineIndex(std::vector<Outline> outlines) : outlines_(std::move(outlines)) {
        Frame();
        for (size_t i = 0; i < outlines_.size(); ++i) Enter(static_cast<int32_t>(i));
    }

    const Outline& operator[](size_t i) const { return outlines_[i]; }
    size_t size() const { return outlines_.size(); }

    void Replace(int32_t i, Outline outline) {
        outlines_[static_cast<size_t>(i)] = std::move(outline);
        Enter(i);
    }

    // The elements whose boxes can meet `box`'s, once each, in list order.
    const std::vector<int32_t>& Near(const Outline& box) {
        ++question_;
        near_.clear();
        for (int32_t i : everywhere_) Offer(i);
        Cells cells{};
        if (CellsOf(box, &cells)) {
            for (int32_t cy = cells.y0; cy <= cells.y1; ++cy) {
                for (int32_t cx = cells.x0; cx <= cells.x1; ++cx) {
                    for (int32_t i : grid_[static_cast<size_t>(cy) * columns_ + static_cast<size_t>(cx)]) Offer(i);
                }
            }
        }
        std::sort(near_.begin(), near_.end());
        return near_;
    }

private:
    struct Cells {
        int32_t x0, y0, x1, y1;
    };
    // About one cell per element, but no more than this many on a side.
    static constexpr int32_t kMaxSide = 1024;
    static constexpr int64_t kMaxCellsOfOne = 256;

    static bool Finite(const Outline& o) {
        return std::isfinite(o.low.x) && std::isfinite(o.low.y) && std::isfinite(o.high.x) &&
               std::isfinite(o.high.y) && o.low.x <= o.high.x && o.low.y <= o.high.y;
    }

    void Frame() {
        DPT low{1e300, 1e300}, high{-1e300, -1e300};
        size_t framed = 0;
        for (const Outline& o : outlines_) {
            if (!Finite(o)) continue;
            low.x = std::fmin(low.x, o.low.x), low.y = std::fmin(low.y, o.low.y);
            high.x = std::fmax(high.x, o.high.x), high.y = std::fmax(high.y, o.high.y);
            ++framed;
        }
        if (framed == 0) return;
        origin_ = DPT{low.x - kBoxSlack, low.y - kBoxSlack};
        const double w = high.x - low.x + 2 * kBoxSlack, h = high.y - low.y + 2 * kBoxSlack;
        // Cells about square, as many as the elements.
        const double n = static_cast<double>(framed);
        const double across = std::sqrt(n * w / h);
        columns_ = static_cast<int32_t>(std::fmax(1, std::fmin(std::ceil(across), kMaxSide)));
        rows_ = static_cast<int32_t>(std::fmax(1, std::fmin(std::ceil(n / columns_), kMaxSide)));
        cell_ = DPT{w / columns_, h / rows_};
        if (!(std::isfinite(cell_.x) && std::isfinite(cell_.y) && cell_.x > 0 && cell_.y > 0)) {
            columns_ = rows_ = 0;
            return;
        }
        grid_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
    }

    static int32_t Clamp(double c, int32_t n) {
        if (!(c > 0)) return 0;
        if (c >= n - 1) return n - 1;
        return static_cast<int32_t>(c);
    }

    // The cells a box widened by the slack covers; false for no box at all.
    bool CellsOf(const Outline& o, Cells* cells) const {
        if (columns_ == 0 || !(o.low.x <= o.high.x && o.low.y <= o.high.y)) return false;
        cells->x0 = Clamp((o.low.x - kBoxSlack - origin_.x) / cell_.x, columns_);
        cells->x1 = Clamp((o.high.x + kBoxSlack - origin_.x) / cell_.x, columns_);
        cells->y0 = Clamp((o.low.y - kBoxSlack - origin_.y) / cell_.y, rows_);
        cells->y1 = Clamp((o.high.y + kBoxSlack - origin_.y) / cell_.y, rows_);
        return true;
    }

    void Enter(int32_t i) {
        const Outline& o = outlines_[static_cast<size_t>(i)];
        if (o.lines.empty() && o.arcs.empty()) return;  // touches nothing
        Cells cells{};
        const bool boxed = Finite(o) && CellsOf(o, &cells);
        const int64_t covered =
            boxed ? int64_t{cells.x1 - cells.x0 + 1} * int64_t{cells.y1 - cells.y0 + 1} : kMaxCellsOfOne + 1;
        if (covered > kMaxCellsOfOne) {
            if (std::find(everywhere_.begin(), everywhere_.end(), i) == everywhere_.end()) everywhere_.push_back(i);
            return;
        }
        for (int32_t cy = cells.y0; cy <= cells.y1; ++cy) {
            for (int32_t cx = cells.x0; cx <= cells.x1; ++cx) {
                std::vector<int32_t>& cell = grid_[static_cast<size_t>(cy) * columns_ + static_cast<size_t>(cx)];
                if (cell.empty() || cell.back() != i) cell.push_back(i);
            }
        }
    }

    void Offer(int32_t i) {
        if (asked_.size() < outlines_.size()) asked_.resize(outlines_.size(), 0);
        uint32_t& last = asked_[static_cast<size_t>(i)];
        if (last == question_) return;
        last = question_;
        near_.push_back(i);
    }

    std::vector<Outline> outlines_;
    int32_t columns_ = 0, rows_ = 0;
    DPT origin_{};
    DPT cell_{};
    std::vector<std::vector<int32_t>> grid_;
    std::vector<int32_t> everywhere_;
    std::vector<uint32_t> asked_;
    uint32_t question_ = 0;
    std::vector<int32_t> near_;
};

FRAME1 StraightFrame(const GUIDE_SIDE (&frame)[2]) {
    FRAME1 f{};
    for (int k = 0; k < 2; ++k) std::memcpy(&f.sides[k], &frame[k].straight, sizeof f.sides[k]);
    return f;
}
FRAME2 ArcFrame(const GUIDE_SIDE (&frame)[2]) {
    FRAME2 f{};
    for (int k = 0; k < 2; ++k) std::memcpy(&f.sides[k], &frame[k].arc, sizeof f.sides[k]);
    return f;
}

// A wall's or an opening's guide frame: four lines when straight; two face
// arcs and two caps when made from an arc frame.
Outline FrameOutline(const GUIDE_SIDE (&frame)[2], bool arc) {
    Outline o;
    if (arc) {
        const FRAME2 f = ArcFrame(frame);
        for (int k = 0; k < 2; ++k) {
            o.arcs.push_back(f.sides[0].faces[k]);
            o.lines.push_back(f.sides[0].caps[k]);
        }
    } else {
        const FRAME1 f = StraightFrame(frame);
        for (const LINE& l : f.sides[0].lines) o.lines.push_back(l);
    }
    o.Close();
    return o;
}

bool ArcWall(const WALL& w) { return w.circle_count != 0; }
bool ArcOpening(const OPEN& o) { return o.circle_count != 0; }
bool RoundPillar(const PILLAR& p) { return p.circle_count != 0; }

Outline WallOutline(const WALL& w) { return FrameOutline(w.frame, ArcWall(w)); }

Outline PillarOutline(const PILLAR& p) {
    Outline o;
    PILLAR_SIDE side{};
    std::memcpy(&side, &p.outline[0], sizeof side);
    if (RoundPillar(p)) {
        o.arcs.push_back(side.circle);
    } else {
        for (const LINE& l : side.lines) o.lines.push_back(l);
    }
    o.Close();
    return o;
}

bool InsideWall(const WALL& w, const DPT& p) {
    CBundleObject bundle;
    if (ArcWall(w)) {
        const FRAME2 f = ArcFrame(w.frame);
        return bundle.PtInsideFrame(&p, &f) == 1;
    }
    const FRAME1 f = StraightFrame(w.frame);
    return bundle.PtInsideFrame(&p, &f) == 1;
}

// The point an opening is placed by: the middle of a straight opening's
// faces, or the middle of an arc opening's mean arc.
DPT OpeningCentre(const OPEN& o) {
    if (ArcOpening(o)) {
        const FRAME2 f = ArcFrame(o.frame);
        CIRL mean = f.sides[0].faces[0];
        mean.radius = (static_cast<double>(f.sides[0].faces[0].radius) + f.sides[0].faces[1].radius) / 2;
        DPT c{};
        GetCircleMpt(&mean, &c);
        return c;
    }
    const FRAME1 f = StraightFrame(o.frame);
    const DPT a = command_shared::StartOf(f.sides[0].lines[0]);
    const DPT b = command_shared::EndOf(f.sides[0].lines[1]);
    return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The points of a removed opening that tell which wall held it: the ends
// of its four outline lines, or the start, middle and end of its two arcs.
std::vector<DPT> OpeningPoints(const OPEN& o) {
    std::vector<DPT> points;
    if (ArcOpening(o)) {
        const FRAME2 f = ArcFrame(o.frame);
        for (const CIRL& arc : f.sides[0].faces) {
            DPT p{};
            GetCircleSpt(&arc, &p);
            points.push_back(p);
            GetCircleMpt(&arc, &p);
            points.push_back(p);
            GetCircleEpt(&arc, &p);
            points.push_back(p);
        }
    } else {
        const FRAME1 f = StraightFrame(o.frame);
        for (const LINE& l : f.sides[0].lines) {
            points.push_back(command_shared::StartOf(l));
            points.push_back(command_shared::EndOf(l));
        }
    }
    return points;
}

std::vector<Outline> WallOutlines() {
    std::vector<Outline> out;
    for (int32_t i = 0; i < CWallList::No; ++i) out.push_back(WallOutline(CWallList::data[i]));
    return out;
}
std::vector<Outline> PillarOutlines() {
    std::vector<Outline> out;
    for (int32_t i = 0; i < CPillarList::No; ++i) out.push_back(PillarOutline(CPillarList::data[i]));
    return out;
}

template <typename R>
std::vector<R> Removed(int kind) {
    std::vector<R> out;
    const int32_t n = CWorkList::obj.num[kind];
    const R* records = static_cast<const R*>(CWorkList::obj.blk1[kind]);
    if (records == nullptr) return out;
    for (int32_t i = 0; i < n; ++i) out.push_back(records[i]);
    return out;
}

// The repairs after a removal. The range delete's rules, which the object
// delete's window shares, and those of the object delete's click differ in
// three places: around a removed pillar the click renews the pillars first
// and runs walls on only into a square pillar; a removed opening renews
// only the first wall holding it; a removed fitting every wall holding its
// middle.
class Renewal {
public:
    Renewal(bool picked, Changes* changes)
        : picked_(picked), changes_(changes), walls_(WallOutlines()), pillars_(PillarOutlines()) {}

    int Run() {
        for (const WALL& w : Removed<WALL>(kObjWall)) AroundWall(w);
        for (const PILLAR& p : Removed<PILLAR>(kObjPillar)) {
            if (picked_) {
                AroundPickedPillar(p);
            } else {
                AroundPillar(p);
            }
        }
        for (const OPEN& o : Removed<OPEN>(kObjOpen)) AroundOpening(o);
        for (const ARCOBJ& a : Removed<ARCOBJ>(kObjArcObj)) AroundFitting(a);
        return renewals_;
    }
    int Released() const { return released_; }

private:
    void RenewWall(long i) {
        bundle_.RenewWall(i);
        ++renewals_;
    }
    void RenewPillar(long i) {
        bundle_.RenewPillar(i);
        ++renewals_;
    }
    // The wall run on to the removed pillar's point; its outline is read
    // again when its frame changed.
    void Extend(const PILLAR& removed, long i) {
        const WALL before = CWallList::data[i];
        if (CPillarCommand().ExtendWallToPillar(&removed, &CWallList::data[i]) != 1) return;
        walls_.Replace(static_cast<int32_t>(i), WallOutline(CWallList::data[i]));
        Keep(&Changes::walls, i, before);
    }
    // The first state of a changed element, once.
    template <typename R>
    void Keep(std::vector<std::pair<long, R>> Changes::*kind, long i, const R& before) {
        if (changes_ == nullptr) return;
        std::vector<std::pair<long, R>>& kept = changes_->*kind;
        const bool known = std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == i; });
        if (!known) kept.emplace_back(i, before);
    }

    void AroundWall(const WALL& removed) {
        for (int32_t i = 0; i < COpenwallList::No; ++i) {
            OPEN& o = COpenwallList::data[i];
            if (!InsideWall(removed, OpeningCentre(o))) continue;
            Keep(&Changes::openings, i, o);
            o.param.sill = 0;
            if (ArcOpening(o)) {
                o.line_count = 2;
                o.circle_count = 2;
            } else {
                o.line_count = 4;
            }
            ++released_;
        }
        const Outline outline = WallOutline(removed);
        for (int32_t i : pillars_.Near(outline)) {
            if (Touch(outline, pillars_[i])) RenewPillar(i);
        }
        for (int32_t i : walls_.Near(outline)) {
            if (Touch(outline, walls_[i])) RenewWall(i);
        }
    }

    // The range's rules: the walls first, every straight one run on to the
    // pillar's point, then the pillars.
    void AroundPillar(const PILLAR& removed) {
        const Outline outline = PillarOutline(removed);
        for (int32_t i : walls_.Near(outline)) {
            if (!Touch(outline, walls_[i])) continue;
            if (!ArcWall(CWallList::data[i])) Extend(removed, i);
            RenewWall(i);
        }
        for (int32_t i : pillars_.Near(outline)) {
            if (Touch(outline, pillars_[i])) RenewPillar(i);
        }
    }

    // The click's rules: the pillars first, then the walls; only a square
    // pillar has walls run on into it (arc walls stay as they are).
    void AroundPickedPillar(const PILLAR& removed) {
        const Outline outline = PillarOutline(removed);
        for (int32_t i : pillars_.Near(outline)) {
            if (Touch(outline, pillars_[i])) RenewPillar(i);
        }
        const bool square = !RoundPillar(removed);
        for (int32_t i : walls_.Near(outline)) {
            if (!Touch(outline, walls_[i])) continue;
            if (square) Extend(removed, i);
            RenewWall(i);
        }
    }

    // The walls of the opening's shape holding one of its points: every
    // one for the range, the first in list order for the click.
    void AroundOpening(const OPEN& removed) {
        const std::vector<DPT> points = OpeningPoints(removed);
        for (int32_t i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            if (ArcWall(w) != ArcOpening(removed)) continue;
            const bool holds = std::any_of(points.begin(), points.end(), [&](const DPT& p) { return InsideWall(w, p); });
            if (!holds) continue;
            RenewWall(i);
            if (picked_) return;
        }
    }

    // The walls holding the middle of the fitting's outline: the first in
    // list order for the range, every one for the click.
    void AroundFitting(const ARCOBJ& removed) {
        const DPT a = removed.param.corners[0];
        const DPT b = removed.param.corners[2];
        const DPT middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
        for (int32_t i = 0; i < CWallList::No; ++i) {
            if (!InsideWall(CWallList::data[i], middle)) continue;
            RenewWall(i);
            if (!picked_) return;
        }
    }

    bool picked_;
    Changes* changes_;
    CBundleObject bundle_;
    // The outlines of the walls and pillars left, in list order.
    OutlineIndex walls_;
    OutlineIndex pillars_;
    int renewals_ = 0;
    int released_ = 0;
};

}  // namespace

int RenewAroundRemoved(CDrawData& module, Changes* changes, Removal removal) {
    Renewal renewal(false, changes);
    const int renewals = renewal.Run();
    const bool changed = renewals > 0 || renewal.Released() > 0;
    const bool left_to_repairs = removal == Removal::kLeftToRepairs;
    if (changed || left_to_repairs) module.GetDataFromList();
    // The removal erased what it took out in the background's colour, over
    // the figures beneath too: the window is painted anew once, after the
    // one rebuild, or, when the removal rebuilt already, when a neighbour
    // changed.
    if (changed || left_to_repairs) {
        const HWND window = command_shared::DrawingWindow();
        if (window != 0) InvalidateRect(window, nullptr, TRUE);
    }
    return renewals;
}

int RepairAroundRemovedObjects(bool picked, Changes* changes) {
    Renewal renewal(picked, changes);
    const int renewals = renewal.Run();
    return renewals + renewal.Released();
}

int RecordRemoval(const Changes& changes) {
    // What the buffer removed, then each renewed neighbour as it was and
    // as it is, all in one step.
    CUndoStep removal;
    removal.AddBlock(CUndoStep::kReplaces, 1);
    if (!removal.Open()) return 0;
    CUndoStep renewed = CUndoStep::Continuing();
    bool whole = true;
    for (const auto& [i, before] : changes.openings) {
        renewed.Add(CUndoStep::kReplaces, kObjOpen, &before);
        if (i < COpenwallList::No) {
            renewed.Add(CUndoStep::kMakes, kObjOpen, &COpenwallList::data[i]);
        } else {
            whole = false;
        }
    }
    for (const auto& [i, before] : changes.walls) {
        renewed.Add(CUndoStep::kReplaces, kObjWall, &before);
        if (i < CWallList::No) {
            renewed.Add(CUndoStep::kMakes, kObjWall, &CWallList::data[i]);
        } else {
            whole = false;
        }
    }
    return renewed.Commit() && whole ? 1 : 0;
}

}  // namespace element_renewal
