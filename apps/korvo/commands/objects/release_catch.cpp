/*
 * Decides whether one listed element falls to a rectangular window. Caught checks the index, then
 * hands the element to the tester for its kind. Blocks, multi-line texts and the kinds of the
 * default case go through a Scan, which carries one verdict across several figure lists and stops
 * testing once it is settled; the other kinds are tested as a single record under one owner. Both
 * ways end in Passes, which turns the record by its group's angle and compares it with the window.
 */
#include "objects/release_catch.h"

#include <cmath>
#include <type_traits>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "balloonset/balloonset.h"
#include "clothoidset/clothoidset.h"
#include "geomkit/element_tests.h"
#include "geomkit/recttests.h"
#include "labelset/labelset.h"
#include "mtextset/mtextset.h"
#include "objects/element_hit_test.h"
#include "objects/element_owner.h"
#include "objset/objset.h"
#include "polyset/polyset.h"
#include "shared/command_shared.h"
#include "shared/window_tests.h"
#include "shared/element_arrays.h"
#include "splineset/splineset.h"
#include "zeminfo/zeminfo.h"

namespace release_catch {

namespace {

using element_figures::ElementKind;
using element_figures::Figures;
using element_hit_test::Pickable;
using element_owner::Held;
using element_owner::Of;
using element_owner::Owner;
using element_owner::OwnerOf;
using element_owner::PatternOwner;
using K = ElementKind;

bool Shown(const Owner& o) { return Pickable(o.group, o.layer); }

// A record tested as its group turns it: a copy with arrays of its own is
// turned, never the drawing's record.
template <typename T>
bool Passes(CZemInfo& zem, const Window& w, const T& record, int group) {
    const double angle = command_shared::GroupAngle(group);
    const T* tested = &record;
    // Declared ahead of the branch so that it lives until the comparison below, where `tested` may
    // point at the copy it handed out.
    ElementArrays arrays;
    if (angle != 0.0) {
        T* copy = arrays.Of(record);
        const DPT origin{0.0, 0.0};
        zem.Rotate(angle, &origin, copy);
        tested = copy;
    }
    const int result = w.inside ? command_shared::InsideWindow(&w.first, &w.second, tested)
                                : command_shared::TouchesWindow(&w.first, &w.second, tested);
    // A result of 1 alone is a pass; whatever else the window test returns counts as a miss.
    return result == 1;
}

// The walk of one element's tested figures, list by list, until decided.
class Scan {
public:
    Scan(CZemInfo& zem, const Window& w) : zem_(zem), w_(w) {}

    // One tested figure shown with `owner` (checked unless `checked` is
    // false); false when its list ends here.
    template <typename T>
    bool Figure(const T& f, const Owner& owner, bool checked = true) {
        // Once the verdict is settled, figures of later lists are refused here, so they cannot
        // overturn it.
        if (state_ != kOpen) return false;
        // In crossing mode the state stays open: with the second of three lines hidden, the third
        // line goes untested but the circles that follow are still tried.
        if (checked && !Shown(owner)) {
            if (w_.inside) state_ = kKept;
            return false;
        }
        // Without this mark an inside scan over empty lists would end open and count as a catch.
        tested_ = true;
        const bool passes = Passes(zem_, w_, f, owner.group);
        // One figure can settle each mode in one direction: a miss keeps the element in inside
        // mode, a touch catches it in crossing mode. The opposite result leaves the scan open.
        if (w_.inside && !passes) state_ = kKept;
        if (!w_.inside && passes) state_ = kCaught;
        return true;
    }
    template <typename T>
    void List(const T* figures, long n, bool checked = true) {
        // A null array counts as an empty list whatever `n` says, and a negative `n` runs no step.
        for (long k = 0; figures != nullptr && k < n; ++k) {
            if (!Figure(figures[k], Of(figures[k].header), checked)) return;
        }
    }
    template <typename T>
    void List(const std::vector<T>& figures, bool checked = true) {
        List(figures.data(), static_cast<long>(figures.size()), checked);
    }

    // Inside mode is decided by running out of figures: three lines that all pass leave the state
    // open with tested_ set, which is a catch. A crossing scan still open at the end is a miss.
    bool Caught() const { return state_ == kCaught || (w_.inside && state_ == kOpen && tested_); }

private:
    enum State { kOpen, kCaught, kKept };
    CZemInfo& zem_;
    // Held by reference, so the window must outlive the scan; each scan here is local to a
    // function that was given the window.
    const Window& w_;
    State state_ = kOpen;
    bool tested_ = false;
};

// Each part of a block whose list is tested whole, by its own owner.
template <typename T>
void Parts(Scan& s, const T* parts, long n) {
    for (long k = 0; parts != nullptr && k < n; ++k) {
        if (!s.Figure(parts[k], OwnerOf(parts[k]))) return;
    }
}

bool BlockCaught(CZemInfo& zem, const Window& w, const OBJECT& b) {
    const OBJ_COUNT c = b.counts;
    Scan s(zem, w);
    s.List(b.points, Held(c.point_count, b.points));
    s.List(b.lines, Held(c.line_count, b.lines));
    s.List(b.circles, Held(c.circle_count, b.circles));
    s.List(b.ellipses, Held(c.ellipse_count, b.ellipses));
    s.List(b.texts, Held(c.text_count, b.texts));
    Parts(s, b.splines, Held(c.spline_count, b.splines));
    Parts(s, b.polylines, Held(c.polyline_count, b.polylines));
    Parts(s, b.labels, Held(c.label_count, b.labels));
    Parts(s, b.balloons, Held(c.balloon_count, b.balloons));
    for (long k = 0; k < Held(c.measure_count, b.measures); ++k) {
        // A dimension is tested as one record, with the group and layer taken from its first text
        // slot.
        const MEASURE& m = b.measures[k];
        // This ends the dimensions alone; the hatchings are still offered, and Figure refuses them
        // if the verdict is already settled.
        if (!s.Figure(m, Of(m.texts[0].header))) break;
    }
    // A hatching whose pattern is empty draws nothing, so it is neither
    // tested nor does it end the list.
    for (long k = 0; k < Held(c.hatch_count, b.hatchings); ++k) {
        Owner owner{};
        if (!PatternOwner(b.hatchings[k], &owner)) continue;
        if (!s.Figure(b.hatchings[k], owner)) break;
    }
    return s.Caught();
}

bool MultiTextCaught(CZemInfo& zem, const Window& w, const MTEXT& text) {
    if (!Shown(Of(text.head.header))) return false;
    Figures f;
    const CMtextList texts;
    element_figures::Append(texts, text, &f);
    Scan s(zem, w);
    // The lines go unchecked because the owner in the head was tested above; each line is still
    // turned by the group in its own header.
    s.List(f.texts, false);
    return s.Caught();
}

template <typename T>
bool WholeCaught(CZemInfo& zem, const Window& w, const T& record) {
    // With a single record, passing and being caught are the same thing in both modes, so no Scan
    // is needed.
    const Owner owner = OwnerOf(record);
    if (!Shown(owner)) return false;
    return Passes(zem, w, record, owner.group);
}

// The kinds tested figure by figure through the figures they give: a grid
// and a sign by their lines and circles only, the others by all of them.
bool FiguresCaught(CZemInfo& zem, const Window& w, ElementKind kind, long index) {
    Figures f;
    // A false return means not caught, whatever `f` already holds by then.
    if (!element_figures::AppendListed(zem, kind, index, element_figures::Release::kRectangle, &f)) return false;
    Scan s(zem, w);
    const bool all = kind != K::kGrid && kind != K::kSign;
    if (all) s.List(f.points);
    s.List(f.lines);
    s.List(f.circles);
    if (all) {
        s.List(f.ellipses);
        s.List(f.texts);
    }
    return s.Caught();
}

}  // namespace

bool Caught(CZemInfo& zem, ElementKind kind, long index, const Window& w) {
    // The switch indexes the list stores directly, so this check has to come first.
    if (index < 0 || index >= element_figures::CountOf(kind)) return false;
    switch (kind) {
        case K::kBlock: return BlockCaught(zem, w, CObjectList::data[index]);
        case K::kMultiText: return MultiTextCaught(zem, w, CMtextList::data[index]);
        case K::kSpline: return WholeCaught(zem, w, CSplineList::data[index]);
        case K::kPolyline: return WholeCaught(zem, w, CPolyList::data[index]);
        case K::kLabel: return WholeCaught(zem, w, CLabelList::data[index]);
        case K::kBalloon: return WholeCaught(zem, w, CBalloonList::data[index]);
        case K::kContour: return WholeCaught(zem, w, CIsoLineList::data[index]);
        case K::kSurvey: return WholeCaught(zem, w, CSurveyPtList::data[index]);
        case K::kSection: return WholeCaught(zem, w, CCrossList::data[index]);
        case K::kPaperFrame: return WholeCaught(zem, w, CSheetFrameList::data[index]);
        case K::kRebar: return WholeCaught(zem, w, CRebarList::data[index]);
        case K::kRebarDim: return WholeCaught(zem, w, CRebarDimList::data[index]);
        case K::kRebarMark: return WholeCaught(zem, w, CRebarMarkList::data[index]);
        case K::kClothoid: return WholeCaught(zem, w, CClosoidList::data[index]);
        case K::kRoad: return WholeCaught(zem, w, CRouteList::data[index]);
        default: return FiguresCaught(zem, w, kind, index);
    }
}

}  // namespace release_catch
