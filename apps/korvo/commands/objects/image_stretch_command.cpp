// The steps of 709: the outline of the image under the cursor, the image
// picked, one of its corners picked, and the corner dragged while the
// opposite one stays. The work buffer's page buffers hold the figures: the
// outline in lines 0-3, the rubber outline in lines 100-103, the dragged
// corner in points 0 and 100.
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "bitmapset/bitmapset.h"
#include "draw/draw.h"
#include "objects/image_command.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using image_stretch::Move;

namespace {

constexpr int kRubber = 100;  // first line of the rubber outline
constexpr int kSelectedTag = 1;  // the picked image's selection marks

void CornersOf(const BMPDATA& image, DPT corners[4]) { std::memcpy(corners, image.corners, sizeof(DPT) * 4); }

int16_t GroupOf(const BMPDATA& image) {
    const H_FIG header = image.header;
    return header.group;
}

// Lines `first` to `first` + 3 of the page shown inverted through the
// module's feedback set.
void ShowInverted(int first) {
    LINE shown[4];
    for (int k = 0; k < 4; ++k) shown[k] = ToWindow(CWorkList::data.line[first + k]);
    CImageCommand::Feedback().Lines(shown, 4);
}

// The picked image's outline in lines 0-3 marked as selected, and its
// marks taken off by the outline drawn again in its own colour over the
// background's.
void ShowSelected() {
    LINE outline[4];
    std::memcpy(outline, CWorkList::data.line, sizeof outline);
    CImageCommand::Feedback().Figure(
        [outline](CDraw& draw) {
            for (const LINE& side : outline) {
                const LINE shown = ToWindow(side);
                draw.SelectedLine(1, &shown);
            }
        },
        [outline](CDraw& draw) {
            for (const LINE& side : outline) {
                LINE shown = ToWindow(side);
                draw.SelectedLine(2, &shown);
                shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                draw.Line(&shown);
            }
        },
        CFeedback::kKept, kSelectedTag);
}

bool ValidImage(int index) { return index >= 0 && index < CBitmapList::No && CBitmapList::data != nullptr; }

}  // namespace

int CImageCommand::ImageUnderCursor() const {
    CBundleObject bundle;
    for (int32_t i = 0; i < CBitmapList::No; ++i) {
        const BMPDATA& image = CBitmapList::data[i];
        DPT corners[4];
        CornersOf(image, corners);
        const int16_t group = GroupOf(image);
        FRAME1 frame{};
        image_stretch::OutlineOf(corners, group, frame.sides[0].lines);
        const DPT pt = ToBase(mouse_x, mouse_y, group);
        if (bundle.PtInsideFrame(&pt, &frame) == 1) return i;
    }
    return -1;
}

int CImageCommand::StretchMove() {
    switch (ImageState().step) {
        case ImageModuleState::kPickImage: return TrackHover();
        case ImageModuleState::kDragCorner: return TrackStretch();
        default: return 0;
    }
}

int CImageCommand::StretchClick() {
    switch (ImageState().step) {
        case ImageModuleState::kPickImage: PickImage(); return 1;
        case ImageModuleState::kPickCorner: PickCorner(); return 1;
        case ImageModuleState::kDragCorner: FinishStretch(); return 1;
        default: return 0;
    }
}

int CImageCommand::TrackHover() {
    ImageModuleState& s = ImageState();
    Feedback().TakeOff(CFeedback::kBand);
    s.hover_shown = false;
    CZemInfo::f_dsp.repainted = 0;
    data.pos.count[1] = 0;
    std::memset(data.line, 0, sizeof data.line);
    const int i = ImageUnderCursor();
    if (i < 0) return 1;
    DPT corners[4];
    CornersOf(CBitmapList::data[i], corners);
    image_stretch::OutlineOf(corners, GroupOf(CBitmapList::data[i]), data.line);
    data.pos.count[1] = 4;
    SaveLine(4, data.line);
    ShowInverted(0);
    s.hover_shown = true;
    return 1;
}

int CImageCommand::PickImage() {
    const int i = ImageUnderCursor();
    if (i < 0) return 0;
    ImageModuleState& s = ImageState();
    Feedback().TakeOff(CFeedback::kBand);
    s.hover_shown = false;
    s.step = ImageModuleState::kPickCorner;
    s.selected = i;
    DPT corners[4];
    CornersOf(CBitmapList::data[i], corners);
    image_stretch::OutlineOf(corners, GroupOf(CBitmapList::data[i]), data.line);
    data.pos.count[1] = 4;
    ShowSelected();
    SaveLine(4, data.line);
    return 1;
}

int CImageCommand::PickCorner() {
    ImageModuleState& s = ImageState();
    if (!ValidImage(s.selected)) return 0;
    const BMPDATA& image = CBitmapList::data[s.selected];
    const int16_t group = GroupOf(image);
    const DPT pt = ToBase(mouse_x, mouse_y, group);
    const double rate =
        CZemInfo::xRate != nullptr && GroupRecord(group) != nullptr ? CZemInfo::xRate[group] : 1.0;
    DPT corners[4];
    CornersOf(image, corners);
    const int k = image_stretch::CornerAt(corners, pt, 5.0 * rate);
    if (k < 0) return 0;
    Feedback().TakeFigureOff(kSelectedTag);
    s.step = ImageModuleState::kDragCorner;
    s.rubber_shown = false;
    CZemInfo::f_dsp.repainted = 1;
    s.tracker.Begin(corners[k]);
    PTDT corner{};
    corner.header.group = group;
    corner.x = corners[k].x;
    corner.y = corners[k].y;
    data.ptdt[0] = corner;
    data.ptdt[kRubber] = corner;
    data.pos.count[0] = 1;
    SavePoint(1, data.ptdt);
    return 1;
}

int CImageCommand::TrackStretch() {
    ImageModuleState& s = ImageState();
    Feedback().TakeOff(CFeedback::kBand);
    s.rubber_shown = false;
    if (!ValidImage(s.selected)) return 0;
    const BMPDATA& image = CBitmapList::data[s.selected];
    const int16_t group = GroupOf(image);
    DPT corners[4];
    CornersOf(image, corners);
    const DPT pt = ToBase(mouse_x, mouse_y, group);
    if (s.tracker.Track(corners, pt) == Move::kNoCorner) return 0;
    // A position past the opposite sides, or an image without width or
    // height, keeps the outline where it last was valid.
    if (!s.tracker.HasPosition()) return 1;
    image_stretch::OutlineOf(s.tracker.Position(), group, data.line + kRubber);
    ShowInverted(kRubber);
    s.rubber_shown = true;
    return 1;
}

int CImageCommand::FinishStretch() {
    ImageModuleState& s = ImageState();
    if (TrackStretch() == 0) return 0;
    // A click before any valid position has nothing to apply.
    if (!s.tracker.HasPosition() || !ValidImage(s.selected)) {
        RefuseBeep();
        return 0;
    }
    // The rubber outline leaves the screen before the image is drawn, so
    // that the cancel below has nothing to paint over the new image.
    Feedback().TakeOff(CFeedback::kBand);
    s.rubber_shown = false;
    BMPDATA image = CBitmapList::data[s.selected];
    const int16_t group = GroupOf(image);
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // The old area painted over before the image is drawn in its new one.
    DPT area[4];
    for (int k = 0; k < 4; ++k) area[k] = ToWindow(image.corners[k], group);
    POLYGON old{};
    old.header.group = group;
    old.header.colour = static_cast<int32_t>(CDraw::BkColor);
    old.count = 4;
    old.points = area;
    draw.Polygon(&old);
    std::memcpy(image.corners, s.tracker.Position(), sizeof(DPT) * 4);
    CBitmapList().Modify(s.selected, &image);
    // The display copy shares the record's palette and rows: only its
    // corners are in window pixels.
    BMPDATA shown = CBitmapList::data[s.selected];
    for (int k = 0; k < 4; ++k) shown.corners[k] = ToWindow(image.corners[k], group);
    draw.Bitmap(&shown);
    Cancel();
    return 1;
}

void CImageCommand::EraseStretchFeedback() {
    ImageModuleState& s = ImageState();
    // The hover outline and the rubber outline come off by inverting, the
    // selection marks by the outline drawn again.
    Feedback().TakeOff();
    if (s.step == ImageModuleState::kDragCorner && s.rubber_shown) {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (int k = 0; k < 4; ++k) {
            LINE shown = ToWindow(data.line[kRubber + k]);
            shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
            draw.Line(&shown);
        }
    }
    s.hover_shown = false;
    s.rubber_shown = false;
}
