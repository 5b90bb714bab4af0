// What the source units of the partial delete share: the statics that
// outlive one event, and the drawing of its figures on the drawing window.
#pragma once

#include <memory>

#include "delete/part_delete_command.h"
#include "draw/draw.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"

namespace part_delete {

constexpr int kNone = 0;
constexpr int kLine = 1;
constexpr int kCircle = 2;
constexpr int kEllipse = 3;

struct State {
    int step = CPartDeleteCommand::kStepFigure;
    // The figure marked by the hover of the figure's step (base millimetres).
    int hover_kind = kNone;
    LINE hover_line{};
    CIRL hover_circle{};
    DAEN hover_ellipse{};
    // The picked figure (base millimetres).
    int kind = kNone;
    LINE line{};
    CIRL circle{};
    DAEN ellipse{};
    // The base points, in the picked figure's group.
    DPT p1{}, p2{};
    // The point tracking of the base points' steps (window pixels, inverted): a
    // line through the point and a small circle on it.
    LINE feedback_line{};
    CIRL feedback_marker{};
    // The pieces the preview of the part's step shows.
    CPartDeleteCommand::Pieces<LINE> lines{};
    CPartDeleteCommand::Pieces<CIRL> circles{};
    CPartDeleteCommand::Pieces<DAEN> ellipses{};
};
State& S();

using command_shared::ToBase;
using command_shared::ToWindow;

// How a figure is drawn: its hover mark on and off, its selection on and
// off, in its own colour (a background-coloured one in the contrast
// colour), or in the background's colour (taken off the window).
enum Paint { kHoverOn, kHoverOff, kSelectOn, kSelectOff, kOwnColour, kWipe };

inline void PaintOn(CDraw& d, Paint how, LINE* f) {
    switch (how) {
        case kHoverOn: d.MarkLine(1, f); break;
        case kHoverOff: d.MarkLine(2, f); break;
        case kSelectOn: d.SelectedLine(1, f); break;
        case kSelectOff: d.SelectedLine(2, f); break;
        default: d.Line(f); break;
    }
}
inline void PaintOn(CDraw& d, Paint how, CIRL* f) {
    switch (how) {
        case kHoverOn: d.MarkCircle(1, f); break;
        case kHoverOff: d.MarkCircle(2, f); break;
        case kSelectOn: d.SelectedCircle(1, f); break;
        case kSelectOff: d.SelectedCircle(2, f); break;
        default: d.Circle(f); break;
    }
}
inline void PaintOn(CDraw& d, Paint how, DAEN* f) {
    switch (how) {
        case kHoverOn: d.MarkEllipse(1, f); break;
        case kHoverOff: d.MarkEllipse(2, f); break;
        case kSelectOn: d.SelectedEllipse(1, f); break;
        case kSelectOff: d.SelectedEllipse(2, f); break;
        default: d.Ellipse(f); break;
    }
}

// The figure (base millimetres) drawn `how` on `dc`, or on the drawing
// window without one. A record cleared to zeros draws nothing.
template <typename R>
void PaintFigure(const R& base, Paint how, CDC* dc = nullptr) {
    R shown = ToWindow(base);
    if (how == kOwnColour) shown = command_shared::InCommittedColour(shown);
    if (how == kWipe) shown = command_shared::InColourFor(shown, command_shared::kBackground);
    std::unique_ptr<CClientDC> own;
    if (dc == nullptr) {
        own = std::make_unique<CClientDC>(command_shared::DrawingWindow());
        dc = own.get();
    }
    CDraw draw(dc);
    PaintOn(draw, how, &shown);
}

// The pick forgotten: no figure, no pieces, no point taken; the work
// buffer emptied of it.
void ForgetPick();

// The work buffer's steps the partial delete's helpers call on a buffer
// object of their own.
struct Work : CDrawData {
    using CWorkList::RecordMemoryFile;
    using CWorkList::RemoveDataFromList;
};

// The picked figure drawn `how`.
void PaintPicked(Paint how, CDC* dc = nullptr);
// The square mark of a base point (base millimetres of the picked
// figure's group) shown over the figure.
void ShowPointMark(const DPT& p);
// The point tracking and the base points' marks.
CFeedback& Shown();
// The picked figure's coordinate group.
int PickedGroup();

}  // namespace part_delete
