/*
 * Keeps an open selection window in CZemInfo::ms between mouse events. Anchor sets state 1 and
 * both corners, Follow moves the band, and Take erases it, converts the corners to base points,
 * fills block 1 and clears the state. Anchor has to run first, since Take reads its first corner
 * from ms.pt[0]. ShowRemovalMode stands apart and only redraws the selection's marks.
 */
#include "shared/selection_window.h"

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"

namespace selection_window {

namespace {
constexpr unsigned kShiftFlag = 4;
constexpr unsigned kMiddleFlag = 0x10;
}  // namespace

DPT Anchor(int x, int y) {
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = DPT{static_cast<double>(x), static_cast<double>(y)};
    CZemInfo::ms.pt[1] = CZemInfo::ms.pt[0];
    CZemInfo::f_dsp.repainted = 1;
    return command_shared::ToBase(x, y, CPenSpec::hfig.group, true);
}

void Follow(CDrawData& module, const DPT& anchor, int x, int y) {
    CZemInfo zem;
    PTDT from{}, to{};
    from.header.group = CPenSpec::hfig.group;
    from.x = anchor.x;
    from.y = anchor.y;
    zem.BasToDspPoint(0.0, &from, &to);
    // The fixed corner is worked out again from its base point on each move, so it still fits when
    // the view has changed since the click.
    CZemInfo::ms.pt[0] = DPT{to.x, to.y};
    (void)module;
    window_band::Follow(POINT{x, y});
    CNavigate::UnPrtMessage();
}

void TakeBandOff() {
    // A band drawn through the set comes off through it; one a module drew
    // itself (CDrawData::DragRectangle) by drawing it once more.
    if (window_band::Shown().Count(CFeedback::kBand) > 0) {
        window_band::TakeOff();
        return;
    }
    if (command_shared::ScreenFresh()) return;
    CClientDC dc(command_shared::DrawingWindow());
    // R2_NOT inverts the pixels, so the same rectangle drawn a second time restores them.
    dc.SetROP2(R2_NOT);
    CDraw(&dc).RectFig(static_cast<LONG>(CDraw::AgColor), &CZemInfo::ms.pt[0], &CZemInfo::ms.pt[1]);
}

int Take(CDrawData& module, int x, int y, unsigned flags, bool figures_only) {
    TakeBandOff();
    // The window ends where the user clicked, whether or not a move
    // reported that point first.
    DPT c1 = CZemInfo::ms.pt[0];
    DPT c2{static_cast<double>(x), static_cast<double>(y)};
    // Either bit is enough: flags of 5 leave 4 under the mask 0x14, which selects the inside-only
    // calls.
    const bool inside = (flags & (kShiftFlag | kMiddleFlag)) != 0;
    int group = inside ? module.GetExtentGroup2(&c1, &c2) : module.GetExtentGroup(&c1, &c2);
    // On -1 the current pen's group stands in; both corners are then converted in that one group.
    if (group == -1) group = CPenSpec::hfig.group;
    DPT b1 = command_shared::ToBase(c1.x, c1.y, group, true);
    DPT b2 = command_shared::ToBase(c2.x, c2.y, group, true);
    if (figures_only) {
        struct FigureTake : CDrawData {
            using CWorkList::GetSngData;
            using CWorkList::GetSngData2;
        } take;
        if (inside) {
            take.GetSngData2(group, &b1, &b2);
        } else {
            take.GetSngData(group, &b1, &b2);
        }
    } else if (inside) {
        module.GetZemData2(group, &b1, &b2);
    } else {
        module.GetZemData(group, &b1, &b2);
    }
    // The frames' memory is released while their count still stands; ExistData then answers
    // without them.
    if (CWorkList::obj.num[kObjFrame] > 0) module.ReleasePfrmMemory();
    CWorkList::obj.num[kObjFrame] = 0;
    CZemInfo::ms.state = 0;
    return module.ExistData();
}

void ShowRemovalMode(CDrawData& module, bool removing) {
    if (removing) {
        module.PrtRectWrkList1(2);
        module.PrtSelectedData1(1);
    } else {
        module.PrtSelectedData1(1);
        module.PrtRectWrkList1(4);
    }
}

}  // namespace selection_window
