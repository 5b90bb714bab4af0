// Scaling the reinforcement elements: bars, bar dimensions and bar marks.
// Their settings (pitch, sizes, text heights as entered) describe how they
// were built and are left as they are; their figures carry the new shape.
#include <initializer_list>

#include "records/civil.h"
#include "scale_rules.h"
#include "zoom/zoom.h"

namespace {

// The slots in use: the count taken within the record's slots.
int32_t InUse(int32_t count, int32_t slots) { return count < 0 ? 0 : (count > slots ? slots : count); }

// Stricter than a test for missing vertices: a negative count is refused too, not taken as empty.
// These counts belong to arrays behind pointers, whose real size is not known here, so they cannot
// be cut to a slot limit as InUse does.
bool HasArray(int32_t count, const void* array) { return count >= 0 && (count == 0 || array != nullptr); }

}  // namespace

int CZoom::_zmrcbone(const DPT* centre, RCBONE* bar) const { return _zmrcbone(fx_, fy_, centre, bar); }

// The three arrays are tested together before anything moves, because a refusal halfway through
// would leave lines scaled and items not. The results of the inner calls can be ignored: centre
// and the element addresses are not null by then, and that is all those operations refuse.
int CZoom::_zmrcbone(double fx, double fy, const DPT* centre, RCBONE* bar) const {
    if (centre == nullptr || bar == nullptr) return 0;
    if (!HasArray(bar->line_count, bar->lines) || !HasArray(bar->circle_count, bar->circles) ||
        !HasArray(bar->item_count, bar->items)) {
        return 0;
    }
    for (int32_t k = 0; k < bar->line_count; ++k) _zmline(fx, fy, centre, &bar->lines[k]);
    for (int32_t k = 0; k < bar->circle_count; ++k) _zmcirl(fx, fy, centre, &bar->circles[k]);
    // An item holds its figures in fixed slots, so its counts are cut to the slots instead of
    // refusing the bar: with 10 slots a count of 12 scales 10 figures and -1 scales none.
    for (int32_t i = 0; i < bar->item_count; ++i) {
        RCB_ITEM& item = bar->items[i];
        for (int32_t k = 0; k < InUse(item.point_count, kBarItemFigures); ++k) _zmptdt(fx, fy, centre, &item.points[k]);
        for (int32_t k = 0; k < InUse(item.line_count, kBarItemFigures); ++k) _zmline(fx, fy, centre, &item.lines[k]);
        for (int32_t k = 0; k < InUse(item.circle_count, kBarItemFigures); ++k) {
            _zmcirl(fx, fy, centre, &item.circles[k]);
        }
        // The hooks' copies keep matching the item figures they copy.
        for (RCB_HOOK* hook : {&item.start, &item.end}) {
            // A hook has no count of its own, so its line and circle are scaled even when the
            // item's counts are 0. Using the same operations and factors as for the item's figures
            // gives equal copies equal results; leaving one out would part the hook from its bar.
            _zmline(fx, fy, centre, &hook->line);
            _zmcirl(fx, fy, centre, &hook->circle);
        }
    }
    return 1;
}

int CZoom::_zmrcbmsr(const DPT* centre, RCBMSR* dimension) const { return _zmrcbmsr(fx_, fy_, centre, dimension); }

// The base points are bare positions without a size or angle, so they go straight through
// ScalePoint. Only null pointers are refused; counts out of range are cut to the slots.
int CZoom::_zmrcbmsr(double fx, double fy, const DPT* centre, RCBMSR* dimension) const {
    if (centre == nullptr || dimension == nullptr) return 0;
    const zoom_rules::Factors f{fx, fy};
    dimension->base1 = zoom_rules::ScalePoint(dimension->base1, *centre, f);
    dimension->base2 = zoom_rules::ScalePoint(dimension->base2, *centre, f);
    for (int32_t k = 0; k < InUse(dimension->point_count, kBarDimPoints); ++k) {
        _zmptdt(fx, fy, centre, &dimension->points[k]);
    }
    for (int32_t k = 0; k < InUse(dimension->line_count, kBarDimLines); ++k) {
        _zmline(fx, fy, centre, &dimension->lines[k]);
    }
    for (int32_t k = 0; k < InUse(dimension->circle_count, kBarDimCircles); ++k) {
        _zmcirl(fx, fy, centre, &dimension->circles[k]);
    }
    for (int32_t k = 0; k < InUse(dimension->text_count, kBarDimTexts); ++k) {
        _zmword(fx, fy, centre, &dimension->texts[k]);
    }
    return 1;
}

int CZoom::_zmrcbsign(const DPT* centre, RCBSIGN* mark) const { return _zmrcbsign(fx_, fy_, centre, mark); }

// Scaled circles keep their shape under unequal factors while lines and texts stretch along both
// axes, so a mark's figures may then no longer touch as they did before.
int CZoom::_zmrcbsign(double fx, double fy, const DPT* centre, RCBSIGN* mark) const {
    if (centre == nullptr || mark == nullptr) return 0;
    for (int32_t k = 0; k < InUse(mark->line_count, kBarMarkLines); ++k) _zmline(fx, fy, centre, &mark->lines[k]);
    for (int32_t k = 0; k < InUse(mark->circle_count, kBarMarkCircles); ++k) {
        _zmcirl(fx, fy, centre, &mark->circles[k]);
    }
    for (int32_t k = 0; k < InUse(mark->text_count, kBarMarkTexts); ++k) _zmword(fx, fy, centre, &mark->texts[k]);
    return 1;
}
